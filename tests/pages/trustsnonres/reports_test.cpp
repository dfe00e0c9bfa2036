// The report templates of the trusts and non-residence pages print the person's own row, with its
// amounts in their columns, and nothing of another person's.
#include "db/testdb.h"
#include "pdftext.h"
#include "reports/control.h"
#include "shell/kelbase.h"
#include "shell/reports.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Lets the case table and the calls below use plain literals; the bytes are read as UTF-8.
QString tnrReportText(const char* text)
{
    return QString::fromUtf8(text);
}

struct TnrReportCase
{
    const char* file;
    const char* title;
    const char* table;
    const char* textColumn; // a text column, where the other person's row says "Not Ann's"
    testdb::Values values;
    std::vector<const char*> shown; // texts the printed page holds
};

// GoogleTest finds this by argument lookup and shows the template's file name for a failing case
// instead of the raw bytes of the struct. It has to stay in the namespace of TnrReportCase to be
// found.
void PrintTo(const TnrReportCase& c, std::ostream* out)
{
    *out << c.file;
}

// The expected texts are as printed, not as stored: 8000 appears as "8,000", a ticked box as "X",
// and "7.19" is the box's number beside its amount. Each must match a whole text of the page, not
// a part of one.
const TnrReportCase TnrReportCases[] = {
    {"ts1.rpt",
     "Trusts etc - Page 1",
     "_TS1",
     "ADD_INF",
     {{tnrReportText("7_1"), tnrReportText("8000")},
      {tnrReportText("7_2"), tnrReportText("2000")},
      {tnrReportText("7_19"), tnrReportText("150")},
      {tnrReportText("ADD_INF"), tnrReportText("Life interest in a family settlement")}},
     {"8,000", "2,000", "150", "7.19", "Life interest in a family settlement"}},
    {"ts2.rpt", "Trusts etc - Page 2", "_TS2", "ADD_INF", {{tnrReportText("ADD_INF"), tnrReportText("See the trustees' letter")}},
     {"See the trustees' letter"}},
    {"nr1.rpt",
     "Non-residence - Page 1",
     "_NR1",
     "9_15",
     {{tnrReportText("9_2"), vb::Variant(true)},
      {tnrReportText("9_11"), tnrReportText("45")},
      {tnrReportText("9_15"), tnrReportText("New Zealand")}},
     {"45", "X", "New Zealand"}},
    {"nr2.rpt",
     "Non-residence - Page 2",
     "_NR2",
     "9_32",
     {{tnrReportText("9_25"), tnrReportText("01/09/1996")}, {tnrReportText("9_32"), tnrReportText("Portugal")}},
     {"01/09/1996", "Portugal"}},
};

// The class serves both TEST_P and TEST_F. A test of the second sort has no parameter and must not
// call GetParam. The report code finds its database and folders through kelbase globals, which
// SetUp points at the temporary installation and which TearDown closes before that installation is
// destroyed.
class TnrReportTest : public ::testing::TestWithParam<TnrReportCase>
{
protected:
    void SetUp() override
    {
        kelbase::setTaxDatabase(inst.db());
        kelbase::gsReportsPath = inst.paths().reports;
        kelbase::gsTaxDataPath = inst.paths().taxData;
    }
    void TearDown() override { kelbase::closeTaxDatabase(); }

    std::int32_t addNamed(const char* name)
    {
        const std::int32_t no = testdb::addPerson(inst.db(), tnrReportText(name));
        // The name is stored in the person's record and again in the _TR1 row. The reports are
        // expected to print "Ann Smith" although the case tables give no name.
        testdb::addPageRow(inst.db(), tnrReportText("_TR1"), no, 0, {{tnrReportText("NAME"), tnrReportText(name)}});
        return no;
    }

    testdb::TempInstallation inst;
};

} // namespace

// The preview's text, after printing it to a PDF file when KELODGE_SCREENSHOTS names a folder (for
// looking at it).
TEST_P(TnrReportTest, PrintsThePersonsOwnRow)
{
    const TnrReportCase& c = GetParam();
    // The other person's row is in the same table before Ann's, so a report that ignored the
    // selection formula would print it and fail the last two checks.
    const std::int32_t other = addNamed("Other Person");
    testdb::addPageRow(inst.db(), tnrReportText(c.table), other, 0,
                       {{tnrReportText(c.textColumn), tnrReportText("Not Ann's")}});
    const std::int32_t person = addNamed("Ann Smith");
    testdb::addPageRow(inst.db(), tnrReportText(c.table), person, 0, c.values);

    const QString formula = QStringLiteral("{%1.PERSONNO} = %2").arg(tnrReportText(c.table)).arg(person);
    // With the last argument true the report opens in a preview window, whose texts are read
    // directly; the notes test below passes false and reads the printed file instead.
    kelbase::Reports(tnrReportText(c.file), tnrReportText(c.title), formula, vb::Variant(true));
    reports::PreviewWindow* window = kelbase::reportControl().previewWindow();
    ASSERT_NE(window, nullptr) << "no preview of " << c.file;
    QStringList texts;
    for (const reports::Page& page : window->document().pages)
        texts += page.texts();
    const QString folder = qEnvironmentVariable("KELODGE_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        qputenv("KELODGE_PRINT_TO_PDF", folder.toUtf8());
        EXPECT_TRUE(window->printReport());
        qunsetenv("KELODGE_PRINT_TO_PDF");
    }
    window->close();
    for (const char* shown : c.shown)
        EXPECT_TRUE(texts.contains(tnrReportText(shown))) << shown << ": " << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(tnrReportText("Ann Smith")));
    // The wanted texts are looked up as whole items, but these two are searched for in the joined
    // text, so that the other person's entry is found even as part of a longer one.
    EXPECT_FALSE(texts.join(u'|').contains(tnrReportText("Other Person")));
    EXPECT_FALSE(texts.join(u'|').contains(tnrReportText("Not Ann's")));
}

INSTANTIATE_TEST_SUITE_P(Pages, TnrReportTest, ::testing::ValuesIn(TnrReportCases));

// Additional information of several lines prints each of its lines whole, under its heading, on
// both trusts pages.
TEST_F(TnrReportTest, AdditionalInformationPrintsEveryLine)
{
    if (!testsupport::havePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    for (const char* page : {"1", "2"}) {
        SCOPED_TRACE(page);
        const QString table = QStringLiteral("_TS%1").arg(QLatin1String(page));
        const std::int32_t person = addNamed("Ann Smith");
        testdb::addPageRow(inst.db(), table, person, 0,
                           {{tnrReportText("ADD_INF"),
                             tnrReportText("The trust was wound up on 1 March 1997\nand its assets passed to the "
                                           "beneficiaries in equal shares")}});
        // A new folder for each page, removed with its contents at the end of the turn. The file
        // must therefore be read, and copied if wanted, inside the loop.
        QTemporaryDir pdfs;
        qputenv("KELODGE_PRINT_TO_PDF", pdfs.path().toUtf8());
        kelbase::Reports(QStringLiteral("ts%1.rpt").arg(QLatin1String(page)), QStringLiteral("Trusts"),
                         QStringLiteral("{%1.PERSONNO} = %2").arg(table).arg(person), vb::Variant(false));
        qunsetenv("KELODGE_PRINT_TO_PDF");
        const QString file = kelbase::reportControl().lastPrintFile();
        if (const QString folder = qEnvironmentVariable("KELODGE_SCREENSHOTS"); !folder.isEmpty()) {
            QDir().mkpath(folder);
            // QFile::copy does not overwrite, so the file of an earlier run is removed first.
            QFile::remove(QDir(folder).filePath(QStringLiteral("ts%1-notes.pdf").arg(QLatin1String(page))));
            QFile::copy(file, QDir(folder).filePath(QStringLiteral("ts%1-notes.pdf").arg(QLatin1String(page))));
        }
        const QString printed = testsupport::pdfText(file);
        // Blank lines are dropped and runs of spaces squeezed, so spacing on the page does not
        // matter and neighbouring entries are neighbouring lines of text.
        QStringList lines;
        for (const QString& line : printed.split(u'\n'))
            if (!line.trimmed().isEmpty())
                lines.append(line.simplified());
        const qsizetype first = lines.indexOf(QStringLiteral("The trust was wound up on 1 March 1997"));
        // indexOf gives -1 when the line is missing or was broken up. At least 1 also ensures a
        // line before it, where the heading is looked for.
        ASSERT_GE(first, 1) << printed.toStdString();
        EXPECT_EQ(lines.value(first - 1), u"Additional information");
        EXPECT_EQ(lines.value(first + 1), u"and its assets passed to the beneficiaries in equal shares");
    }
}

