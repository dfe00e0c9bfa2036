/*
 * Holds the columns that the calculators declare they read against the schema of a temporary
 * installation. One test opens each declared table and checks the column's type through
 * columnsKindFits, one rejects a column declared twice, and one scans test sources for statements
 * that change the schema. The last supports the first: agreement with the shipped schema means
 * little if fixtures alter it.
 */
#include "calc/income/columns.h"
#include "db/testdb.h"
#include "jet/recordset.h"

#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

#include <set>

using calc::ColumnKind;
using jet::FieldType;

namespace {

// Amount and Number accept Text beside the numeric types, since page boxes can hold amounts as
// text, such as "1,234". A kind without a case leaves the switch and returns false, so it fails
// the test instead of passing unchecked.
bool columnsKindFits(ColumnKind kind, FieldType type)
{
    switch (kind) {
    case ColumnKind::Tick:
        return type == FieldType::Boolean;
    case ColumnKind::Date:
        return type == FieldType::Date || type == FieldType::Text;
    case ColumnKind::Text:
        return type == FieldType::Text || type == FieldType::Memo;
    case ColumnKind::Amount:
    case ColumnKind::Number:
        return type == FieldType::Text || type == FieldType::Currency || type == FieldType::Long ||
               type == FieldType::Integer || type == FieldType::Double || type == FieldType::Single;
    }
    return false;
}

QString columnsName(std::string_view name)
{
    // A string_view need not end in a null character, so its size is passed along.
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

} // namespace

TEST(ColumnContract, EveryColumnReadIsInTheShippedSchemaWithItsKind)
{
    testdb::TempInstallation installation;
    std::size_t checked = 0;
    for (const calc::ColumnRead& column : calc::columnsRead()) {
        SCOPED_TRACE(std::string(column.table) + "." + std::string(column.column));
        jet::Recordset rs = installation.db().OpenRecordset(columnsName(column.table), jet::RecordsetType::Table);
        // Has to end the test, not just record a failure, because the next line asks for the type
        // of this field.
        ASSERT_TRUE(rs.FieldNames().contains(columnsName(column.column)));
        EXPECT_TRUE(columnsKindFits(column.kind, rs.fieldType(columnsName(column.column))));
        EXPECT_FALSE(column.feeds.empty());
        ++checked;
    }
    EXPECT_EQ(checked, calc::columnsRead().size());
    // An empty list would skip the loop and pass, so at least one column is required.
    EXPECT_GT(checked, 0u);
}

TEST(ColumnContract, DeclaresEachColumnOnce)
{
    std::set<std::pair<std::string_view, std::string_view>> seen;
    for (const calc::ColumnRead& column : calc::columnsRead())
        EXPECT_TRUE(seen.emplace(column.table, column.column).second) << column.table << "." << column.column;
}

// A fixture that added a column would hide a column missing from the shipped schema.
TEST(ColumnContract, NoFixtureOfTheCalculatorsChangesTheSchema)
{
    // Each phrase is joined from two literals because this source lies under /tests/calc itself
    // and would otherwise match its own search.
    const QStringList forbidden = {QStringLiteral("ALTER") + QStringLiteral(" TABLE"),
                                   QStringLiteral("CREATE") + QStringLiteral(" TABLE")};
    for (const char* folder : {"/tests/calc", "/tests/coder", "/tests/support/taxcase"}) {
        QDirIterator files(QStringLiteral(KELODGE_SOURCE_DIR) + QLatin1String(folder), QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            // A file that can't be opened ends the test as a failure, rather than counting as one
            // without the statements.
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            for (const QString& statement : forbidden)
                EXPECT_FALSE(text.contains(statement, Qt::CaseInsensitive)) << file.fileName().toStdString();
        }
    }
}
