// The calculator with lump sums and gains driven as a user meets it: opened from its Tools item,
// read tab by tab, stepped through with Next, and closed with Cancel. Expected figures were worked by
// hand from the 1996-97 rates and allowances.
#include "calcdrive.h"

#include "calc/windows/frmtaxboth.h"
#include "calc/windows/gainspanes.h"
#include "forms/bars.h"
#include "forms/buttons.h"
#include "forms/maskededit.h"
#include "forms/panels.h"
#include "forms/twips.h"
#include "ui/input.h"

#include <gtest/gtest.h>

using calcdrive::frontPane;
using calcdrive::shown;
using taxcase::boxRow;

namespace {

// All the cases share this person, so the allowance is 3,765 throughout and the figures differ
// only through the page rows.
const taxcase::Person BothWindowPerson = {.dob = vb::Date::fromYmd(1958, 2, 1), .wifeDob = {}};

// One return and its expected screen: addReturn stores the rows, and expectCompletedRun compares
// the boxes.
struct BothWindowCase
{
    const char* name;
    QList<taxcase::Row> rows;
    // These are compared as text, so thousands separators, signs and the pound sign must be
    // written just as the window shows them.
    QList<calcdrive::HandBox> boxes;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as the
// struct. Failures then print the case's name instead of its raw bytes.
void PrintTo(const BothWindowCase& c, std::ostream* out)
{
    *out << c.name;
}

// Tax is built in layers: 20% on the taxable amount, 4% more on what lies above 3,900 and 16% more
// on what lies above 25,500. For 28,235 that is 5,647 + 973 + 438 = 7,058. Each line shows whole
// pounds, to the nearest: 973.4 becomes 973 and 437.6 becomes 438. Income taken off and charged at
// the basic rate has its own line at 24%, the first two layers together. A change to an allowance
// or a band limit therefore moves many figures in a case, and they have to be worked again
// together.
const BothWindowCase kBothWindowCases[] = {
    {"employed with a life policy gain and venture capital subscriptions",
     {boxRow("_EP1", 1, {{"1_8", "20000"}, {"1_11", "3000"}}), boxRow("_TR4", 0, {{"12_5", "2000"}}),
      boxRow("_TR5", 0, {{"15_7", "10000"}})},
     {{"mskIncome(0)", "20,000", "box 1.8"},
      {"mskIncome(9)", "2,000", "the policy gain joins line 10"},
      {"mskIncome(11)", "22,000", "20000 + 2000"},
      {"mskAllow(0)", "3,765", "personal allowance"},
      {"mskCalc(3)", "18,235", "22000 - 3765"},
      {"mskCalc(4)", "0", "a gain without notional tax is not taken off"},
      {"mskCalc(6)", "18,235", "all of it at 20%"},
      {"mskTax(0)", "3,647", "18235 at 20%"},
      {"mskTax(2)", "573", "14335 above band 1 at 4% = 573.4"},
      {"mskTax(4)", "4,220", "3647 + 573"},
      {"mskRelief(12)", "10,000", "box 15.7"},
      {"mskTax(6)", "2,000", "10000 at 20%"},
      {"mskTax(9)", "2,220", "4220 - 2000"},
      {"mskCalc(19)", "3,000", "PAYE"},
      {"mskTax(13)", "-780", "2220 - 3000: overpaid"},
      {"mskTax(15)", "780", ""}}},
    {"gains starting inside band 1 and running past it",
     {boxRow("_EP1", 1, {{"1_8", "3000"}}), boxRow("_CG1", 0, {{"8_8", "6000"}})},
     {{"mskCalc(3)", "0", "3000 is below the allowance"},
      {"mskTax(4)", "0", "no taxable income"},
      {"mskGain(0)", "6,000", "box 8.8"},
      {"mskTaxG(0)", "1,200", "6000 at 20%"},
      {"mskGain(1)", "2,100", "the gains above band 1: 6000 - 3900"},
      {"mskTaxG(1)", "84", "2100 at 4%"},
      {"mskGain(2)", "0", "band 2 not reached"},
      {"mskTaxG(5)", "1,284", "1200 + 84"},
      {"mskTax(13)", "1,284", "the gains tax alone"},
      {"mskTax(18)", "0", "the gains tax stays out of the payments on account"}}},
    {"band 1 full of income: all the gains take the 4%, some the 16%",
     {boxRow("_EP1", 1, {{"1_8", "26000"}}), boxRow("_TR4", 0, {{"12_5", "6000"}}),
      calcdrive::eventItem("12_5", 6000, 3), boxRow("_CG1", 0, {{"8_8", "5000"}})},
     {{"mskCalc(3)", "28,235", "32000 - 3765"},
      {"mskTax(0)", "5,647", "28235 at 20%"},
      {"mskTax(2)", "973", "24335 above band 1 at 4% = 973.4"},
      {"mskCalc(13)", "2,735", "28235 - 25500"},
      {"mskTax(3)", "438", "2735 at 16% = 437.6"},
      {"mskTax(4)", "7,058", "5647 + 973 + 438"},
      {"mskGain(0)", "5,000", "box 8.8"},
      {"mskGain(1)", "5,000", "no gains above band 1 within it: the line shows all the gains"},
      {"mskTaxG(1)", "200", "5000 at 4%"},
      {"mskGain(2)", "3,735",
       "5000 less the 1265 left in band 2 under 25500 - (28235 - 6000 + the gain's slice 6000 / 3 = 2000)"},
      {"mskTaxG(2)", "598", "3735 at 16% = 597.6"},
      {"mskTaxG(5)", "1,798", "1000 + 200 + 598"},
      {"mskTax(5)", "438", "without the gain 22235: its 2000 slice stays below band 2, all 2735 at 16% relieved"},
      {"mskTax(9)", "6,620", "7058 - 438"},
      {"mskTax(13)", "8,418", "6620 + 1798"},
      {"mskTax(18)", "6,620", "8418 less the gains tax"},
      {"mskCalc(39)", "£3,310.00", "6620 halved"},
      {"mskCalc(40)", "£3,310.00", ""}}},
    {"life policy gain with notional tax: the event gains on two lines",
     {boxRow("_EP1", 1, {{"1_8", "27000"}}), boxRow("_TR4", 0, {{"12_8", "15000"}}),
      calcdrive::eventItem("12_8", 15000, 5)},
     {{"mskCalc(3)", "38,235", "42000 - 3765"},
      {"mskCalc(4)", "15,000", "box 12.8 taken off"},
      {"mskCalc(5)", "23,235", "38235 - 15000"},
      {"mskCalc(7)", "15,000", "and charged at the basic rate"},
      {"mskTax(1)", "3,600", "15000 at 24%"},
      {"mskTax(4)", "11,058", "4647 + 3600 + 773 + 2038"},
      {"mskTax(5)", "1,450", "2037.6 less 5 slices of 3000 at 16% on the 735 above 25500 = 588"},
      {"mskCalc(14)", "3,600", "the 24% given back as notional tax"},
      {"mskTax(8)", "5,050", "1450 + 3600"},
      {"mskTax(9)", "6,008", "11058 - 5050"},
      {"mskGain(0)", "0", "no chargeable gains"}}},
};

// CalculatorTest already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class BothWindowCases : public calcdrive::CalculatorTest, public ::testing::WithParamInterface<BothWindowCase>
{
};

} // namespace

// The same return is calculated twice, once without a window and once through it, so the window is
// held both to the hand-worked figures and to the full record of the headless run.
TEST_P(BothWindowCases, ShowsEveryFigureInItsPlaceAndCancelWritesNothing)
{
    const BothWindowCase& c = GetParam();
    const std::int32_t person = addReturn(BothWindowPerson, c.rows);
    // Taken after addReturn, which itself writes to the database; an earlier hash would differ
    // whatever the calculator did.
    const QByteArray before = taxcase::databaseHash(inst.databasePath());
    const calc::Result headless = calc::calculate(inst.db(), person, calc::Calculator::Both);
    // The body runs while the window is open, inside open(), so capturing locals by reference is
    // sound. It leaves the window open, and open() then clicks cmdClose.
    open("frmTaxBoth", "Tax Calculator (with Lump Sums/Gains)", [&](calcwindows::CalcWindow* window) {
        EXPECT_EQ(window->objectName(), QStringLiteral("frmTaxBoth"));
        calcdrive::expectCompletedRun(window, calcwindows::gainsSheetTabs(), headless.record, c.boxes, 80);
        // The reliefs given as tax stand on "Gains Tax", their amounts in the first column and their
        // tax in the second; this sheet has no savings or notional tax boxes.
        calcdrive::expectOnPane(window, 2, {"mskCalc(4)", "mskCalc(7)", "mskTax(4)"});
        // Panes count from 0 here, while the tabs count from 1, so pane 3 belongs to the fourth
        // tab.
        calcdrive::expectOnPane(window, 3, {"mskRelief(12)", "mskRelief(13)", "mskTax(5)", "mskTax(9)", "mskTaxG(5)"});
        // Positions are given in twips and converted before comparing, because x() is in pixels.
        // It is measured from the box's parent, not from the window.
        EXPECT_EQ(testui::child<QWidget>(window, QStringLiteral("mskRelief(12)"))->x(), forms::toPixels(1920));
        EXPECT_EQ(testui::child<QWidget>(window, QStringLiteral("mskTax(6)"))->x(), forms::toPixels(4140));
        // findChild gives nullptr for a name that does not exist, which is the expected answer for
        // these two.
        EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("mskSavings(0)")), nullptr);
        EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("mskNotion(0)")), nullptr);
        // "Tax Payment" stands a little lower than the other panes.
        EXPECT_EQ(window->picCalc[4]->y(), forms::toPixels(480));
        EXPECT_EQ(window->picCalc[3]->y(), forms::toPixels(420));
        // The event gains show on two lines of "Income Tax".
        EXPECT_EQ(shown(window, "mskCalc(4)"), shown(window, "mskCalc(7)"));
    });
    // Hashed once open() has returned, so the headless run, the window's own runs and its closing
    // are all covered.
    EXPECT_EQ(taxcase::databaseHash(inst.databasePath()), before) << "the calculator changed the file";
}

// No name generator is given, so the tests are numbered by their place in the table; inserting a
// case in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, BothWindowCases, ::testing::ValuesIn(kBothWindowCases));
