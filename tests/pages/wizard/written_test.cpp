// What the transfers last wrote, as another program may have left it: a row holding a Null names no
// box and vouches for none, so the figure in that box counts as typed and is asked about.
#include "db/testdb.h"
#include "pages/wizard/transfer.h"

#include <gtest/gtest.h>

namespace {

TEST(WizardWritten, ARowHoldingANullVouchesForNoBox)
{
    testdb::TempInstallation inst;
    const jet::Database& db = inst.db();
    const char* rows[] = {
        "(7, NULL, 1, '1_10', '12')", "(7, '_SE1', NULL, '1_10', '12')", "(7, '_SE1', 1, NULL, '12')",
        "(7, '_SE1', 1, '1_11', NULL)", "(7, '_SE1', 1, '1_12', '30')",
    };
    for (const char* row : rows)
        db.Execute(QStringLiteral("insert into WIZ_WRITTEN (PERSONNO, PAGE, COPY, BOX, FIGURE) values ") +
                   QString::fromLatin1(row));
    const auto change = [](const char* column, const char* name, const char* before) {
        return wizard::BoxChange{.table = QStringLiteral("_SE1"), .copy = 1, .column = QString::fromLatin1(column),
                                 .name = QString::fromLatin1(name), .before = vb::Variant(QString::fromLatin1(before)),
                                 .after = vb::Variant(QStringLiteral("99"))};
    };
    const QList<wizard::BoxChange> changes{change("1_10", "1.10", "12"), change("1_11", "1.11", "5"),
                                           change("1_12", "1.12", "30")};
    QStringList asked;
    ASSERT_NO_THROW(asked = wizard::replacedFigures(db, 7, changes));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("1.10"), QStringLiteral("1.11")}));
}

} // namespace
