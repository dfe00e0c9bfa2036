// The calculation reports of the two calculators with gains from the main window's menus: the
// calculator opened from Tools > Tax Calculators and finished, then Reports > Tax Calculations
// previewing the person's stored row; a person without a stored row gets an empty report.
#include "calc/windows/frmtaxcalc.h"
#include "db/testdb.h"
#include "forms/buttons.h"
#include "forms/form.h"
#include "forms/msgbox.h"
#include "pages/pagefixture.h"
#include "reports/control.h"
#include "reports/preview.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"
#include "shell/reports.h"
#include "ui/input.h"
#include "ui/modalscript.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the two calculators with gains purely through the main window's menus, so the menu
// wiring, the saved row and the report's person filter are tested together. Each test first
// finishes a calculator to store a row, then reads the report's preview back as text through
// previewed(), which depends on that stored row for its figures.
class GainsReportsMenuTest : public testpages::PageFixture
{
protected:
    void registerPages() override { calcwindows::registerCalculatorWindows(); }
    void TearDown() override
    {
        // An empty window is set for these commands so that what registerPages() put there does
        // not carry over into tests of other fixtures in the same process.
        for (const char* command : {"frmTaxCalc", "frmTaxGain", "frmTaxBoth"})
            menucommands::setWindow(QString::fromLatin1(command), {});
        kelbase::setStandardCalculatorLoader({});
        // The base teardown comes last, after the registrations made on top of it are gone.
        testpages::PageFixture::TearDown();
    }
    // The pages of the preview the Reports item shows, as text.
    QStringList previewed(const char* item)
    {
        testui::clickMenu(m_main.get(), {"mnuReports", "mnuReportsTax", item});
        testui::settle();
        reports::PreviewWindow* preview = kelbase::reportControl().previewWindow();
        EXPECT_NE(preview, nullptr) << item;
        // A function that returns a value cannot use ASSERT, so the null case is recorded by the
        // EXPECT above and then left here before the pointer is used.
        if (!preview)
            return {};
        QStringList texts;
        // The texts of all pages are joined in page order into one flat list. Callers can
        // therefore look for a whole printed item with contains(), or for the items that follow a
        // label by position.
        for (const reports::Page& page : preview->document().pages)
            texts += page.texts();
        // The texts are already copied, so the preview can go before the next report is asked for.
        preview->close();
        return texts;
    }
};

// One calculator with gains: how to reach it and its report, and what the report must then be
// bound to.
struct GainsMenuCase
{
    const char* tool;   // its Tools > Tax Calculators item
    const char* report; // its Reports > Tax Calculations item
    const char* caption;
    // Used twice: to count the stored row and to build the expected selection formula, so it must
    // be the exact table name.
    const char* table;
    const char* title;
};

const GainsMenuCase GainsMenuCases[] = {
    {"mnuToolsAssessGains", "mnuReportsTaxGains", "Tax Calculator (with Gains)", "TAXGAIN", "Tax Calculations Report (Capital Gains)"},
    {"mnuToolsAssessBoth", "mnuReportsTaxBoth", "Tax Calculator (with Lump Sums/Gains)", "TAXBOTH",
     "Tax Calculations Report (Lump Sums/Gains)"},
};

} // namespace

TEST_F(GainsReportsMenuTest, TheReportsMenuPrintsTheStoredCalculationAndAnEmptyOneWithoutARow)
{
    // Message boxes are collected rather than expected. Each is answered with OK so that it cannot
    // hold up the run, and is reported as a failure at the end with its title and text.
    QList<forms::MessageRequest> failures;
    const forms::MessageHandler previous = forms::setMessageHandler([&](const forms::MessageRequest& r) {
        failures.append(r);
        return forms::answer::OK;
    });
    // Pay of 23456 in box 1_8 and gains of 15000 in box 8_8 are the two figures looked for later
    // in print, as 23,456 and 15,000.
    const std::int32_t person = addReturn({{.form = "EP", .page = 1, .values = {{QStringLiteral("1_8"), QStringLiteral("23456")}}},
                                           {.form = "CG", .page = 1, .values = {{QStringLiteral("8_8"), QStringLiteral("15000")}}}},
                                          QStringLiteral("Ann Gains"));
    for (const GainsMenuCase& c : GainsMenuCases) {
        testui::ModalScript modal;
        // The script has to be in place before the menu click below, because the callback is what
        // presses Finish once a window with this caption appears.
        modal.expect(QString::fromUtf8(c.caption), [](QWidget* window) {
            testui::settle();
            (void)QTest::qWaitFor([window] { return forms::Form::activeForm() == window; }, 2000);
            testui::settle();
            testui::click(testui::child<QWidget>(window, QStringLiteral("cmdSave")));
        });
        testui::clickMenu(m_main.get(), {"mnuTools", "mnuToolsAssess", c.tool});
        testui::settle();
        // Zero pending means that the window really opened under its caption and the callback ran;
        // without this check a dead menu item would only show up as a missing row.
        EXPECT_EQ(modal.pending(), 0) << c.tool;
        EXPECT_EQ(testdb::countRows(db(), QString::fromLatin1(c.table), QStringLiteral("PERSONNO = ?"), {person}), 1);

        const QStringList texts = previewed(c.report);
        reports::ReportControl& report = kelbase::reportControl();
        EXPECT_EQ(report.windowTitle(), QString::fromUtf8(c.title));
        // For the first case this reads {TAXGAIN.PERSONNO} = followed by the person's number: the
        // report is filtered by the current person.
        EXPECT_EQ(report.selectionFormula(), QStringLiteral("{%1.PERSONNO} = %2").arg(QString::fromLatin1(c.table)).arg(person));
        // QStringList::contains compares whole items, so each figure must be printed as a text of
        // its own, with the thousands separator.
        EXPECT_TRUE(texts.contains(QStringLiteral("Ann Gains"))) << c.table;
        EXPECT_TRUE(texts.contains(QStringLiteral("23,456"))) << c.table;
        EXPECT_TRUE(texts.contains(QStringLiteral("15,000"))) << c.table;
    }
    // Someone who never calculated: the report prints with no figures.
    const std::int32_t other = addReturn({{.form = "EP", .page = 1, .values = {{QStringLiteral("1_8"), QStringLiteral("11111")}}}},
                                         QStringLiteral("Bob Nocalc"));
    // No calculator is run for this person. The formula must still move to the new number, which
    // shows that it is built afresh for each preview and not left from the first loop.
    for (const GainsMenuCase& c : GainsMenuCases) {
        const QStringList texts = previewed(c.report);
        EXPECT_EQ(kelbase::reportControl().selectionFormula(),
                  QStringLiteral("{%1.PERSONNO} = %2").arg(QString::fromLatin1(c.table)).arg(other));
        // The first person's rows are still in both tables, so this figure would appear if the
        // filter let them through.
        EXPECT_FALSE(texts.contains(QStringLiteral("23,456"))) << c.table;
        // 11,111 is in the return but was never calculated, so its absence shows that the report
        // reads the stored row and not the return's pages.
        EXPECT_FALSE(texts.contains(QStringLiteral("11,111"))) << c.table;
    }
    // The handler refers to the local list above, so it must be replaced before the test returns.
    forms::setMessageHandler(previous);
    for (const forms::MessageRequest& r : failures)
        ADD_FAILURE() << r.title.toStdString() << ": " << r.text.toStdString();
}

// The basic-rate line of the gains prints the amount its 4% is worked on: the gains less the part
// of them within band 1, which is all of them when the income already fills band 1.
TEST_F(GainsReportsMenuTest, TheBasicRateLineOfTheGainsPrintsWhatItsFourPerCentIsWorkedOn)
{
    const struct
    {
        const char* name;
        const char* pay;
        const char* gains;
        // Compared as printed text, so rounding counts: 2335 at 4% is 93.4 and prints as 93.
        QStringList printed; // the gains, the part within band 1, the 4%
    } cases[] = {
        // 23456 - 3765 = 19691 fills band 1: all 3700 at 4% = 148.
        {"band 1 full", "23456", "3700", {"3,700", "0", "148"}},
        // 5000 - 3765 = 1235 leaves 2665 of band 1: 5000 - 2665 = 2335 at 4% = 93.
        {"gains running past band 1", "5000", "5000", {"5,000", "2,665", "93"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        addReturn({{.form = "EP", .page = 1, .values = {{QStringLiteral("1_8"), QString::fromLatin1(c.pay)}}},
                   {.form = "CG", .page = 1, .values = {{QStringLiteral("8_8"), QString::fromLatin1(c.gains)}}}},
                  QString::fromLatin1(c.name));
        testui::ModalScript modal;
        modal.expect(QStringLiteral("Tax Calculator (with Lump Sums/Gains)"), [](QWidget* window) {
            testui::settle();
            (void)QTest::qWaitFor([window] { return forms::Form::activeForm() == window; }, 2000);
            testui::settle();
            testui::click(testui::child<QWidget>(window, QStringLiteral("cmdSave")));
        });
        testui::clickMenu(m_main.get(), {"mnuTools", "mnuToolsAssess", "mnuToolsAssessBoth"});
        testui::settle();
        // Stops here if the calculator never opened, since the preview would then have no row to
        // print.
        ASSERT_EQ(modal.pending(), 0);
        const QStringList texts = previewed("mnuReportsTaxBoth");
        const qsizetype at = texts.indexOf(QStringLiteral("Chargeable gains taxed at basic rate"));
        // indexOf gives -1 for a missing label, and mid() below would then start from the top of
        // the report and compare unrelated texts.
        ASSERT_GE(at, 0);
        // The line is printed as eight separate texts after its label: pound sign, gains, "less",
        // pound sign, part within band 1, rate, pound sign, tax.
        const QStringList expected = {QStringLiteral("£"), c.printed[0], QStringLiteral("less"), QStringLiteral("£"),
                                      c.printed[1], QStringLiteral("4%"),  QStringLiteral("£"), c.printed[2]};
        // Comparing the run of neighbours ties the figures to this line; contains() alone would
        // also accept a "0" printed elsewhere. If fewer than eight texts follow, mid() returns a
        // shorter list and the comparison fails.
        EXPECT_EQ(texts.mid(at + 1, expected.size()), expected);
    }
}
