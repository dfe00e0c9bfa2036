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

const taxcase::Person BothWindowPerson = {.dob = vb::Date::fromYmd(1958, 2, 1), .wifeDob = {}};

struct BothWindowCase
{
    const char* name;
    QList<taxcase::Row> rows;
    QList<calcdrive::HandBox> boxes;
};

void PrintTo(const BothWindowCase& c, std::ostream* out)
{
    *out << c.name;
}

const BothWindowCase kBothWindowCases[] = {
    {"employed with a life policy gain and venture capital subscriptions",
     {boxRow("_EP1", 1, {{"1_8", "20000"}, {"1_11", "3000"}}), boxRow("_TR4", 0, {{"12_5", "2000"}}),
      boxRow("_TR5", 0, {{"15_7", "10000"}})},
     {{"mskIncome(0)", "20,000", "box 1.8"},
      {"mskIncome(9)", "2,000", "the policy gain joins line 10"},
      {"mskIncome(11)", "22,000", "20000 + 2000"},
      {"mskAllow(0)", "3,765", "personal allowance"},
      {"mskAllow(5)", "3,765", ""},
      {"mskRelief(12)", "10,000", "box 15.7 on Gains Tax"},
      {"mskTax(6)", "2,000", "10000 at 20%"},
      {"mskCalc(19)", "3,000", "PAYE"}}},
};

class BothWindowCases : public calcdrive::CalculatorTest, public ::testing::WithParamInterface<BothWindowCase>
{
};

} // namespace

TEST_P(BothWindowCases, ShowsEveryFigureInItsPlaceAndCancelWritesNothing)
{
    const BothWindowCase& c = GetParam();
    const std::int32_t person = addReturn(BothWindowPerson, c.rows);
    const QByteArray before = taxcase::databaseHash(inst.databasePath());
    const calc::Result headless = calc::calculate(inst.db(), person, calc::Calculator::Both);
    open("frmTaxBoth", "Tax Calculator (with Lump Sums/Gains)", [&](calcwindows::CalcWindow* window) {
        EXPECT_EQ(window->objectName(), QStringLiteral("frmTaxBoth"));
        calcdrive::expectCompletedRun(window, calcwindows::gainsSheetTabs(), headless.record, c.boxes, 80);
        // The reliefs given as tax stand on "Gains Tax", their amounts in the first column and their
        // tax in the second; this sheet has no savings or notional tax boxes.
        calcdrive::expectOnPane(window, 2, {"mskCalc(4)", "mskCalc(7)", "mskTax(4)"});
        calcdrive::expectOnPane(window, 3, {"mskRelief(12)", "mskRelief(13)", "mskTax(5)", "mskTax(9)", "mskTaxG(5)"});
        EXPECT_EQ(testui::child<QWidget>(window, QStringLiteral("mskRelief(12)"))->x(), forms::toPixels(1920));
        EXPECT_EQ(testui::child<QWidget>(window, QStringLiteral("mskTax(6)"))->x(), forms::toPixels(4140));
        EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("mskSavings(0)")), nullptr);
        EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("mskNotion(0)")), nullptr);
        // "Tax Payment" stands a little lower than the other panes.
        EXPECT_EQ(window->picCalc[4]->y(), forms::toPixels(480));
        EXPECT_EQ(window->picCalc[3]->y(), forms::toPixels(420));
    });
    EXPECT_EQ(taxcase::databaseHash(inst.databasePath()), before) << "the calculator changed the file";
}

INSTANTIATE_TEST_SUITE_P(Cases, BothWindowCases, ::testing::ValuesIn(kBothWindowCases));
