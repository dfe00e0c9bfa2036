/*
 * Checks how report templates are found on disk, read into a ReportTemplate and refused when
 * malformed. The reading tests use the fixtures folder; the malformed ones are short texts passed
 * straight to parseTemplate. Failures are caught through errorOf, whose result is compared with an
 * error number and whose second argument receives the message.
 */
#include "fixtures.h"
#include "reports/errors.h"
#include "reports/template.h"
#include "vb/error.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reports;

using fixtures::errorOf;

TEST(ReportTemplate, FindsTheFileWithoutRegardToLetterCase)
{
    // Where file names are case-sensitive, a plain lookup of tr3.rpt would miss TR3.RPT. The
    // result must carry the name as it stands in the folder, and is empty if nothing matches.
    const QString dir = fixtures::templatesDir();
    // The folder holds TR3.RPT and employ.rpt.
    EXPECT_EQ(QFileInfo(findReportFile(dir + QStringLiteral("/tr3.rpt"))).fileName(),
              QStringLiteral("TR3.RPT"));
    EXPECT_EQ(QFileInfo(findReportFile(dir + QStringLiteral("/EMPLOY.RPT"))).fileName(),
              QStringLiteral("employ.rpt"));
    EXPECT_TRUE(findReportFile(dir + QStringLiteral("/tr9.rpt")).isEmpty());
}

TEST(ReportTemplate, AMissingFileIsAnInvalidFileName)
{
    QString text;
    EXPECT_EQ(errorOf([] { loadTemplate(fixtures::templatesDir() + QStringLiteral("/tr9.rpt")); }, &text),
              err::InvalidFileName);
    EXPECT_TRUE(text.contains(QStringLiteral("tr9.rpt"))) << text.toStdString();
}

TEST(ReportTemplate, ReadsThePageTemplate)
{
    const ReportTemplate report = loadTemplate(fixtures::templatesDir() + QStringLiteral("/tr3.rpt"));
    EXPECT_EQ(report.layout, Layout::Page);
    EXPECT_EQ(report.table, QStringLiteral("_TR3"));
    // The report's own table comes first, even though the first field read belongs to PERSONS.
    EXPECT_EQ(report.tables(), (QStringList{QStringLiteral("_TR3"), QStringLiteral("PERSONS")}));
    const QList<FieldRef> fields = report.fields();
    // Header fields first, then the body's boxes in order; each field once.
    ASSERT_GE(fields.size(), 4);
    EXPECT_EQ(fields[0].key(), QStringLiteral("PERSONS.SURNAME"));
    EXPECT_EQ(fields[2].key(), QStringLiteral("_TR3.Q10"));
    EXPECT_EQ(fields[3].key(), QStringLiteral("_TR3.10_1"));
    // Body items are counted from 0, so a line added near the top of the fixture's body shifts
    // this index and the one for body[5].
    const Item& line = report.body[3];
    ASSERT_EQ(line.kind, ItemKind::Line);
    ASSERT_EQ(line.boxes.size(), 3);
    EXPECT_EQ(line.boxes[1].number, QStringLiteral("10.2"));
    EXPECT_EQ(line.boxes[1].format, FieldFormat::Whole); // a box without a format counts as the pages do
    EXPECT_EQ(report.body[5].boxes[0].slot, 3);
}

TEST(ReportTemplate, BadTemplatesNameTheirLine)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"Title = x\n", "line 1"},
        {"[Report]\nTitle = x\n", "names no Table"},
        {"[Report]\nTable = T\n[Body]\nline | Label | 1.1\n", "line 4"},
        {"[Report]\nTable = T\n[Body]\nwobble | x\n", "unknown line kind"},
        {"[Report]\nTable = T\n[Body]\nline | L | 1.1 A shiny\n", "unknown format"},
        {"[Report]\nTable = T\n[Body]\nline | L | 1.1 OTHER.A\n", "does not read"},
        {"[Report]\nTable = T\nLayout = Listing\n", "[Columns]"},
        {"[Report]\nTable = T; DROP\n", "not a table name"},
        {"[Report]\nTable = T\n[Body]\nline | L | 1.1 A amount @7\n", "slot"},
        {"[Report]\nTable = T\n[Body]\ntext | {OTHER.A}\n", "does not read"},
        {"[Report]\nTable = T\nLayout = Listing\n[Group]\nA | A | text | 10\n", "Where"},
        {"[Report]\nTable = T\nLayout = Listing\n[Group]\nWhere = A = 1\n", "columns"},
        {"[Report]\nTable = T\nLayout = Listing\n[Group]\nWhere = A\nA | A | text | 10\n", "line 5"},
        {"[Report]\nTable = T\nLayout = Listing\n[Group]\nWhere = O.A = 1\nA | A | text | 10\n", "does not read"},
    };
    for (const Case& c : cases) {
        QString text;
        EXPECT_EQ(
            errorOf([&] { parseTemplate(QString::fromUtf8(c.text), QStringLiteral("bad.rpt")); }, &text),
            err::InvalidReport)
            << c.text;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.expected))) << c.text << " gave " << text.toStdString();
        // The name passed to parseTemplate must be in the message too, as no file is involved that
        // could supply it.
        EXPECT_TRUE(text.contains(QStringLiteral("bad.rpt"))) << text.toStdString();
    }
}
