// The calculator with gains driven as a user meets it: opened from its Tools item on returns with
// capital gains, read tab by tab, stepped through with Next, and closed with Cancel. Every figure
// expected below was worked by hand from the 1996-97 rates (20% to 3,900, 24% to 25,500, 40% above;
// the gains taxed as the top slice above all the income, savings included), box 8.8 being the
// gains already net of the exemption.
#include "calcdrive.h"

#include "calc/windows/frmtaxgain.h"
#include "calc/windows/gainspanes.h"
#include "forms/bars.h"
#include "forms/buttons.h"
#include "forms/maskededit.h"
#include "forms/panels.h"
#include "forms/msgbox.h"
#include "ui/input.h"
#include "ui/messagescript.h"
#include "ui/modalscript.h"
#include "shell/menucommands.h"

#include <gtest/gtest.h>

using calcdrive::frontPane;
using calcdrive::shown;
using taxcase::boxRow;

namespace {

// One person serves every case, so the allowance is 3765 throughout and only the rows differ.
const taxcase::Person GainsWindowPerson = {.dob = vb::Date::fromYmd(1955, 9, 1), .wifeDob = {}};

// A return and the boxes it must fill, each given as control name, displayed text and working.
struct GainsWindowCase
{
    const char* name;
    QList<taxcase::Row> rows;
    // The text is compared as shown, so "" means an empty box and "0" a printed zero; the two are
    // not interchangeable.
    QList<calcdrive::HandBox> boxes;
};

void PrintTo(const GainsWindowCase& c, std::ostream* out)
{
    *out << c.name;
}

// Builds the employment row the cases share: pay in box 1_8 and the tax already deducted in box
// 1_11.
taxcase::Row gainsWindowPay(const char* pay, const char* paye)
{
    return boxRow("_EP1", 1, {{"1_8", pay}, {"1_11", paye}});
}

// The sheet adds rates up in layers: 20% on everything taxable, 4% more above 3900, and 16% more
// above 25500, which makes 20%, 24% and 40%. In the last case 36235 gives 7247, then 32335 at 4% =
// 1293, then 10735 at 16% = 1718, together 10258. Each layer is rounded to whole pounds before it
// is added. The gains go through the same layers, starting where the income stops.
const GainsWindowCase kGainsWindowCases[] = {
    {"basic rate taxpayer, gains running into the higher rate",
     {gainsWindowPay("20000", "3740"), boxRow("_CG1", 0, {{"8_8", "15000"}})},
     {{"mskCalc(3)", "16,235", "20000 - 3765 personal allowance"},
      {"mskTax(0)", "3,247", "16235 at 20%"},
      {"mskGain(0)", "15,000", "box 8.8 on Income Tax"},
      {"mskGain(1)", "15,000", "and again on Gains Tax"},
      {"mskTax(1)", "493", "12335 above band 1 at 4% = 493.4"},
      {"mskTax(4)", "3,740", "3247 + 493"},
      {"mskTaxG(0)", "3,000", "15000 at 20%"},
      {"mskTaxG(6)", "600", "band 1 is full of income: all 15000 at 4%"},
      {"mskGain(3)", "9,265", "25500 - 16235 left in band 2"},
      {"mskGain(5)", "5,735", "15000 - 9265 above band 2"},
      {"mskTaxG(2)", "918", "5735 at 16% = 917.6"},
      {"mskTaxG(5)", "4,518", "3000 + 600 + 918"},
      {"mskTax(8)", "3,740", "no reliefs"},
      {"mskCalc(28)", "3,740", "PAYE"},
      {"mskTax(13)", "4,518", "0 income tax left + the gains tax"},
      {"mskTax(14)", "4,518", "owed"},
      {"mskTax(18)", "0", "the gains tax stays out of the payments on account"},
      {"mskCalc(39)", "£0.00", ""}}},
    {"gains stacked above savings that fill band 1",
     {gainsWindowPay("3765", "0"), boxRow("_TR3", 0, {{"10_1", "8235"}}), boxRow("_CG1", 0, {{"8_8", "1000"}})},
     {{"mskCalc(3)", "8,235", "12000 - 3765"},
      {"mskTax(0)", "1,647", "8235 of savings at 20%"},
      {"mskCalc(4)", "8,235", "the savings"},
      {"mskCalc(5)", "0", "no other income above the allowance"},
      {"mskTax(4)", "1,647", ""},
      {"mskTaxG(0)", "200", "1000 at 20%"},
      {"mskTaxG(6)", "40", "the savings fill band 1: 1000 at 4%"},
      {"mskGain(4)", "", "band 2 is not reached: its gains lines stay empty"},
      {"mskTaxG(5)", "240", "200 + 40"},
      {"mskTax(13)", "1,887", "1647 + 240"},
      {"mskTax(18)", "1,647", "1887 less the gains tax"},
      {"mskTax(19)", "329", "1647 / 5 = 329.4"},
      {"mskCalc(39)", "£823.50", "1647 halved"},
      {"mskCalc(40)", "£823.50", ""}}},
    {"offshore trusts liability without gains",
     {boxRow("_CG1", 0, {{"8_8", "0"}, {"8_9", "300"}}), boxRow("_FR3", 1, {{"6_10", "100"}})},
     {{"mskGain(1)", "0", ""},
      {"mskTaxG(0)", "0", ""},
      {"mskTaxG(3)", "300", "box 8.9"},
      {"mskTaxG(4)", "100", "box 6.10"},
      {"mskTaxG(5)", "200", "300 - 100"},
      {"mskTax(13)", "200", "the gains tax alone"},
      {"mskTax(14)", "200", ""},
      {"mskTax(18)", "0", ""}}},
    {"higher rate taxpayer",
     {gainsWindowPay("40000", "9000"), boxRow("_CG1", 0, {{"8_8", "5000"}})},
     {{"mskCalc(10)", "25,500", "band 2 in the left box of its line"},
      {"mskCalc(9)", "10,735", "36235 - 25500 in the right box"},
      {"mskTax(2)", "1,718", "10735 at 16% = 1717.6"},
      {"mskTax(4)", "10,258", "7247 + 1293 + 1718"},
      {"mskGain(3)", "0", "no band 2 left"},
      {"mskGain(5)", "5,000", "all the gains above band 2"},
      {"mskTaxG(6)", "200", "5000 at 4%"},
      {"mskTaxG(2)", "800", "5000 at 16%"},
      {"mskTaxG(5)", "2,000", "1000 + 200 + 800: all at 40%"},
      {"mskTax(13)", "3,258", "10258 - 9000 + 2000"},
      {"mskTax(18)", "1,258", "3258 - 2000"},
      {"mskTax(19)", "2,052", "10258 / 5 = 2051.6"},
      {"mskCalc(39)", "£0.00", "1258 is below the fifth"}}},
};

// Joins the calculator fixture to the table of cases, so each case runs as a test of its own.
class GainsWindowCases : public calcdrive::CalculatorTest, public ::testing::WithParamInterface<GainsWindowCase>
{
};

} // namespace

TEST_P(GainsWindowCases, ShowsEveryFigureInItsPlaceAndCancelWritesNothing)
{
    const GainsWindowCase& c = GetParam();
    const std::int32_t person = addReturn(GainsWindowPerson, c.rows);
    // Taken after the return is written and before anything calculates, so the comparison at the
    // end covers the headless run as well as the window.
    const QByteArray before = taxcase::databaseHash(inst.databasePath());
    // Gives a second source for the figures: the window is checked against this record and against
    // the boxes worked by hand.
    const calc::Result headless = calc::calculate(inst.db(), person, calc::Calculator::Gains);
    const bool stayed = open("frmTaxGain", "Tax Calculator (with Gains)", [&](calcwindows::CalcWindow* window) {
        EXPECT_EQ(window->objectName(), QStringLiteral("frmTaxGain"));
        // Panes count from 0 while tabs count from 1, so pane 2 is the third tab and pane 3 the
        // fourth.
        calcdrive::expectOnPane(window, 2, {"mskCalc(9)", "mskCalc(10)", "mskTax(4)", "mskGain(0)"});
        calcdrive::expectOnPane(window, 3, {"mskGain(1)", "mskTaxG(5)", "mskTaxG(6)", "mskCalc(12)", "mskTax(8)"});
        calcdrive::expectCompletedRun(window, calcwindows::gainsSheetTabs(), headless.record, c.boxes, 100);
        // The gains show on both tabs.
        EXPECT_EQ(shown(window, "mskGain(0)"), shown(window, "mskGain(1)"));
        // Cancel from the keyboard.
        testui::focus(window->cmdClose);
        // Cancel is pressed only after all figures are read, because it closes the window.
        testui::press(Qt::Key_Space);
        testui::settle();
        EXPECT_FALSE(window->isVisible());
    });
    EXPECT_FALSE(stayed);
    // A hash of the whole file also catches a write to a table that this test does not know about.
    EXPECT_EQ(taxcase::databaseHash(inst.databasePath()), before) << "the calculator changed the file";
}

INSTANTIATE_TEST_SUITE_P(Cases, GainsWindowCases, ::testing::ValuesIn(kGainsWindowCases));

namespace {

class CalculatorItemsTest : public calcdrive::CalculatorTest
{
};

// The calculators' Tools items, captions and numbers of tabs.
struct CalculatorItem
{
    const char* command;
    const char* caption;
    int tabs;
};

// The tab count sets how far Next is walked, so it must change together with the tabs of the
// window.
const CalculatorItem CalculatorItems[] = {{"frmTaxCalc", "Tax Calculator", 5},
                                          {"frmTaxGain", "Tax Calculator (with Gains)", 6},
                                          {"frmTaxBoth", "Tax Calculator (with Lump Sums/Gains)", 6}};

} // namespace

TEST_F(CalculatorItemsTest, APersonWithoutARowGetsTheMessageOnceAndNextWalksTheTabs)
{
    // There is a current person, but no record behind it. The calculator therefore opens with
    // nothing calculated, unlike the test below, where it does not open at all.
    currentPersonWithoutRow();
    for (const CalculatorItem& item : CalculatorItems) {
        // A new script for each calculator, so that the counts checked after it belong to that
        // calculator alone.
        testui::MessageScript messages;
        messages.expect(QStringLiteral("Tax Calculator"), QStringLiteral("Person record,not found."),
                        forms::answer::OK, 48);
        open(item.command, item.caption, [&](calcwindows::CalcWindow* window) {
            // The state of a run that did not complete: Next can be used, but Finish is hidden and
            // Print disabled, so there is no way to save an empty sheet.
            EXPECT_TRUE(window->cmdNext->isVisible());
            EXPECT_FALSE(window->cmdSave->isVisible());
            EXPECT_FALSE(window->cmdPrint->isEnabled());
            EXPECT_EQ(window->prgStatus->value(), 0);
            EXPECT_EQ(shown(window, "mskIncome(0)"), QString());
            // Next by click and from the keyboard, through every tab and from the last back to the
            // first.
            for (int expected = 2; expected <= item.tabs + 1; ++expected) {
                // Odd steps use the space bar and even steps the mouse. With five tabs the wrap is
                // step 6, a click; with six tabs it is step 7, a key press, so both ways of
                // wrapping are covered.
                if (expected % 2) {
                    testui::focus(window->cmdNext);
                    testui::press(Qt::Key_Space);
                } else {
                    testui::click(window->cmdNext);
                }
                // One step past the last tab must arrive at the first: with five tabs, step 6
                // gives tab 1.
                const int tab = expected > item.tabs ? 1 : expected;
                EXPECT_EQ(window->tabCalc->selectedTab(), tab) << item.command;
                // The tab strip and the pane in front are separate controls, so both are checked;
                // a strip that moved without its pane would pass the line above.
                EXPECT_EQ(frontPane(window), tab - 1) << item.command;
            }
        });
        EXPECT_EQ(messages.pending(), 0) << item.command;
        // Walking through the tabs must not repeat the message, so exactly one was shown by the
        // end.
        EXPECT_EQ(messages.shown().size(), 1) << item.command;
    }
}

TEST_F(CalculatorItemsTest, WithNoPersonAtAllNoCalculatorOpens)
{
    for (const CalculatorItem& item : CalculatorItems) {
        testui::MessageScript messages;
        messages.expect(QStringLiteral("Tax Calculator"),
                        QStringLiteral("There is no current tax return. Please choose a person first."));
        // Nothing is expected of this script; it is there to record any window that opens despite
        // the refusal.
        testui::ModalScript modal;
        // The command counts as handled even though no window opens, so true does not mean that a
        // calculator was shown.
        EXPECT_TRUE(menucommands::showWindow(QString::fromUtf8(item.command)));
        EXPECT_TRUE(modal.shown().isEmpty()) << item.caption;
        EXPECT_EQ(messages.pending(), 0) << item.command;
    }
}
