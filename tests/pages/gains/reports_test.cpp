// The report templates of the two capital gains pages print the person's boxes: page 1 its row,
// page 2 the 22 asset rows of every copy, one page each.
#include "db/testdb.h"
#include "reports/control.h"
#include "shell/kelbase.h"
#include "shell/reports.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

QString cgText(const char* text)
{
    return QString::fromUtf8(text);
}

// Each test gets a new fixture, so a new temporary installation holding the same two persons.
// Reports are printed for `person` alone, while `other` is given rows whose texts must not turn
// up, which is how the tests notice a selection that lets a second person's rows through.
class GainsReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Reports() is handed no database and no folder, so kelbase's globals have to point at the
        // temporary installation before a preview is opened.
        kelbase::setTaxDatabase(inst.db());
        kelbase::gsReportsPath = inst.paths().reports;
        kelbase::gsTaxDataPath = inst.paths().taxData;
        other = addPerson("Other Person");
        person = addPerson("Ann Smith");
    }
    // TearDown runs before the fixture's members are destroyed, so the database is closed in
    // kelbase while inst still exists.
    void TearDown() override { kelbase::closeTaxDatabase(); }

    std::int32_t addPerson(const char* name)
    {
        const std::int32_t no = testdb::addPerson(inst.db(), cgText(name));
        // The name is also stored in the person's _TR1 row, under copy 0. The gains rows added
        // below hold no name, yet the reports are expected to print it.
        testdb::addPageRow(inst.db(), cgText("_TR1"), no, 0, {{cgText("NAME"), cgText(name)}});
        return no;
    }

    // The preview's pages as their texts, after printing them to a PDF file when KELODGE_SCREENSHOTS
    // names a folder (for looking at them).
    QList<QStringList> preview(const char* file, const char* title, const char* table)
    {
        // For _CG1 and person number 2 this gives {_CG1.PERSONNO} = 2. The table has to be one the
        // report file reads.
        const QString formula = QStringLiteral("{%1.PERSONNO} = %2").arg(cgText(table)).arg(person);
        kelbase::Reports(cgText(file), cgText(title), formula, vb::Variant(true));
        // The window is fetched from the shared report control, and null means no preview opened.
        // ASSERT macros cannot be used in a function that returns a value, so the failure is added
        // by hand and the empty list then stops the caller at its check of the page count.
        reports::PreviewWindow* window = kelbase::reportControl().previewWindow();
        QList<QStringList> pages;
        if (!window) {
            ADD_FAILURE() << "no preview of " << file;
            return pages;
        }
        // The texts are collected before close(), because the document is reached through the
        // window.
        for (const reports::Page& page : window->document().pages)
            pages.append(page.texts());
        const QString folder = qEnvironmentVariable("KELODGE_SCREENSHOTS");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            // The variable holds for the whole process, so it is removed again right after this
            // one print.
            qputenv("KELODGE_PRINT_TO_PDF", folder.toUtf8());
            EXPECT_TRUE(window->printReport());
            qunsetenv("KELODGE_PRINT_TO_PDF");
        }
        window->close();
        return pages;
    }

    testdb::TempInstallation inst;
    std::int32_t other = 0;
    std::int32_t person = 0;
};

TEST_F(GainsReportTest, PageOnePrintsThePersonsBoxes)
{
    testdb::addPageRow(inst.db(), cgText("_CG1"), other, 1, {{cgText("8_1"), cgText("777")}});
    testdb::addPageRow(inst.db(), cgText("_CG1"), person, 1,
                       {{cgText("8_1"), cgText("5000")},
                        {cgText("8_2"), cgText("2000")},
                        {cgText("8_3"), cgText("3000")},
                        {cgText("8_12"), cgText("-300")},
                        {cgText("8_17"), cgText("1234")},
                        {cgText("ADD_INF"), cgText("Shares in the family company")}});
    const QList<QStringList> pages = preview("cg1.rpt", "Capital Gains - Page 1", "_CG1");
    ASSERT_EQ(pages.size(), 1);
    const QStringList& texts = pages[0];
    // contains() on a string list compares whole texts: "5,000" has to be a text of its own, not a
    // part of a longer one.
    for (const char* shown : {"Ann Smith", "5,000", "2,000", "3,000", "-300", "1,234", "8.17",
                              "Shares in the family company"})
        EXPECT_TRUE(texts.contains(cgText(shown))) << shown << ": " << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(cgText("777")));
    EXPECT_FALSE(texts.contains(cgText("Other Person")));
}

TEST_F(GainsReportTest, PageTwoPrintsEveryCopyWithItsAssetRows)
{
    // Copy 2 is stored before copy 1, so the pages come out right only when ordered by copy number
    // and not by entry.
    testdb::addPageRow(inst.db(), cgText("_CG2"), person, 2,
                       {{cgText("DOA1"), cgText("Second copy's asset")}, {cgText("DP1"), cgText("900")}});
    testdb::addPageRow(inst.db(), cgText("_CG2"), person, 1,
                       {{cgText("DOA1"), cgText("Shares in Alpha plc")},
                        {cgText("DP1"), cgText("12000")},
                        {cgText("NG1"), cgText("-1500")},
                        {cgText("HELD1"), vb::Variant(true)},
                        {cgText("DOA22"), cgText("Painting")},
                        {cgText("FI22"), cgText("Sold at auction")},
                        {cgText("NG22"), cgText("4000")}});
    testdb::addPageRow(inst.db(), cgText("_CG2"), other, 1, {{cgText("DOA1"), cgText("Not Ann's")}});
    // Each copy's 22 assets take one sheet, as the paper page does.
    const QList<QStringList> pages = preview("cg2.rpt", "Capital Gains - Page 2", "_CG2");
    ASSERT_EQ(pages.size(), 2);
    // Joined into one string, the page is searched for parts of texts. The bar between texts keeps
    // a match from running over two of them, so "22. Painting" must be printed as one text.
    const QString first = pages[0].join(u'|');
    const QString second = pages[1].join(u'|');
    for (const char* shown : {"Shares in Alpha plc", "12,000", "-1,500", "X", "22. Painting", "Sold at auction",
                              "4,000", "copy 1"})
        EXPECT_TRUE(first.contains(cgText(shown))) << shown << ": " << first.toStdString();
    EXPECT_TRUE(second.contains(cgText("Second copy's asset"))) << second.toStdString();
    EXPECT_TRUE(second.contains(cgText("copy 2")));
    EXPECT_FALSE(first.contains(cgText("Not Ann's")));
    EXPECT_FALSE(second.contains(cgText("Not Ann's")));
}

TEST_F(GainsReportTest, TheAssetListingPrintsThePersonsAssetsWithTheirTotals)
{
    const auto asset = [&](std::int32_t owner, const char* name, int proceeds, int net) {
        inst.db().Execute(cgText("insert into WIZ_GAIN (PERSONNO, ASSET, DISPOSED, AMOUNTA, AMOUNTI) values (?, ?, ?, ?, ?)"),
                          {vb::Variant(owner), vb::Variant(cgText(name)), vb::Variant(vb::Date::fromYmd(1996, 9, 30)),
                           vb::Variant(vb::Currency(proceeds)), vb::Variant(vb::Currency(net))});
    };
    // Zeta is entered first but must be listed second. The totals are 50,000 + 10,000 = 60,000 and
    // 26,500 - 2,000 = 24,500.
    asset(person, "Zeta shares", 50000, 26500);
    asset(person, "Alpha painting", 10000, -2000);
    asset(other, "Not Ann's", 98765, 98765);
    const QList<QStringList> pages = preview("assets.rpt", "Capital Gains Report", "WIZ_GAIN");
    ASSERT_EQ(pages.size(), 1);
    const QString printed = pages[0].join(u'|');
    for (const char* shown : {"Ann Smith", "Alpha painting", "Zeta shares", "30/09/1996", "26,500.00", "-2,000.00",
                              "60,000.00", "24,500.00", "Total"})
        EXPECT_TRUE(printed.contains(cgText(shown))) << shown << ": " << printed.toStdString();
    // indexOf gives -1 for a missing text, which would pass as "earlier"; the loop above has
    // already checked that both names are there.
    EXPECT_LT(printed.indexOf(cgText("Alpha painting")), printed.indexOf(cgText("Zeta shares")));
    EXPECT_FALSE(printed.contains(cgText("Not Ann's")));
    EXPECT_FALSE(printed.contains(cgText("98,765")));
}

} // namespace
