// The standard calculator driven as a user meets it: opened from its Tools item, read tab by tab,
// recalculated by a double-click on its button panel, and closed with Cancel.
#include "calcdrive.h"

#include "calc/income/calculate.h"
#include "calc/windows/frmtaxcalc.h"
#include "db/testdb.h"
#include "forms/bars.h"
#include "forms/buttons.h"
#include "forms/maskededit.h"
#include "forms/msgbox.h"
#include "forms/panels.h"
#include "shell/currentperson.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"
#include "taxcase/taxcase.h"
#include "ui/input.h"
#include "ui/messagescript.h"
#include "ui/modalscript.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace {

QString calcText(const char* text)
{
    return QString::fromUtf8(text);
}

class TaxCalcWindowTest : public calcdrive::CalculatorTest
{
protected:
    // Opens the calculator as its Tools item does, hands the shown window to `look`, then cancels.
    void openCalculator(const std::function<void(frmTaxCalc*)>& look)
    {
        // The cast is not checked at run time. It holds because the command named here opens a
        // frmTaxCalc; another command would need another type.
        open("frmTaxCalc", "Tax Calculator",
             [&](calcwindows::CalcWindow* window) { look(static_cast<frmTaxCalc*>(window)); });
    }
};

using calcdrive::allBoxes;
using calcdrive::frontPane;
using calcdrive::shown;

// Under 65 and without a wife's birth date, so the personal allowance of 3,765 is the only one in
// the figures below.
const taxcase::Person Single = {.dob = vb::Date::fromYmd(1960, 3, 1), .wifeDob = {}};

// One return together with the figures the window has to show for it.
struct WindowCase
{
    const char* name;
    QList<taxcase::Row> rows;
    // Boxes worked by hand: the element and what it shows.
    QList<calcdrive::HandBox> boxes;
};

// Lets the test framework name a failing case instead of printing the bytes of the structure.
void PrintTo(const WindowCase& c, std::ostream* out)
{
    *out << c.name;
}

// The tax boxes hold layers, not whole bands. In the first case mskTax(0) is 20% of all 16,235 =
// 3,247 and mskTax(1) the further 4% on 12,335 = 493, together 3,740. In the second, 30,000 -
// 3,765 = 26,235 passes the 25,500 limit by 735, and the further 16% on that is 117.6, shown as
// 118.
const WindowCase WindowCases[] = {
    // 20000 - 3765 = 16235; 3900 at 20% = 780 + 12335 at 24% = 2960: 3740 less PAYE 3700.
    {"employed, PAYE leaves a little to pay",
     {taxcase::boxRow("_EP1", 1, {{"1_8", "20000"}, {"1_11", "3700"}})},
     {{"mskIncome(0)", "20,000"}, {"mskIncome(11)", "20,000"}, {"mskAllow(0)", "3,765"},
      {"mskCalc(3)", "16,235"}, {"mskTax(0)", "3,247"}, {"mskTax(1)", "493"}, {"mskTax(4)", "3,740"},
      {"mskTax(8)", "3,740"}, {"mskCalc(28)", "3,700"}, {"mskTax(13)", "40"}, {"mskTax(14)", "40"},
      {"mskTax(15)", "0"}, {"mskTax(18)", "40"}, {"mskCalc(39)", "£0.00"}, {"mskCalc(40)", "£0.00"}}},
    // 27000 + 1000 + 2000 = 30000; tax 6167 less PAYE 4000 and the credit 400; 1767 owed, paid on
    // account in two halves of 883.50.
    {"employed with savings into the higher rate",
     {taxcase::boxRow("_EP1", 1, {{"1_8", "27000"}, {"1_11", "4000"}}),
      taxcase::boxRow("_TR3", 0, {{"10_1", "1000"}, {"10_16", "400"}, {"10_17", "2000"}})},
     {{"mskIncome(7)", "3,000"}, {"mskIncome(11)", "30,000"}, {"mskCalc(10)", "735"}, {"mskTax(2)", "118"},
      {"mskTax(4)", "6,167"}, {"mskCalc(28)", "4,400"}, {"mskTax(13)", "1,767"}, {"mskCalc(32)", "1,767"},
      {"mskTax(19)", "1,233"}, {"mskCalc(39)", "£883.50"}, {"mskCalc(40)", "£883.50"}}},
};

// The fixture already brings the framework's test base, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class TaxCalcWindowCases : public TaxCalcWindowTest, public ::testing::WithParamInterface<WindowCase>
{
};

} // namespace

// Checks the window against two sources: a calculation run without a window, and boxes worked by
// hand. The first covers the whole record, while the second catches a mistake that both runs would
// share.
TEST_P(TaxCalcWindowCases, ShowsEveryFigureInItsPlaceAndCancelWritesNothing)
{
    const WindowCase& c = GetParam();
    const std::int32_t person = addReturn(Single, c.rows);
    // Taken before the calculation without a window, so the comparison at the end covers that run
    // as well as the window's.
    const QByteArray before = taxcase::databaseHash(inst.databasePath());
    const calc::Result headless = calc::calculate(inst.db(), person, calc::Calculator::Standard);
    openCalculator([&](frmTaxCalc* window) {
        EXPECT_EQ(window->helpContextId(), 534);
        calcdrive::expectCompletedRun(window,
                                      {QStringLiteral("Income/Deductions"), QStringLiteral("Allowances/Reliefs"),
                                       QStringLiteral("Tax Calculation"), QStringLiteral("Tax Payment"),
                                       QStringLiteral("Tax Account")},
                                      headless.record, c.boxes, 90);
        // A box takes neither the cursor nor typing.
        auto* total = testui::child<forms::MaskedEdit>(window, calcText("mskIncome(11)"));
        testui::click(total);
        EXPECT_FALSE(total->hasFocus());
    });
    // Checked after Cancel has closed the window, so closing is covered too.
    EXPECT_EQ(taxcase::databaseHash(inst.databasePath()), before) << "the calculator changed the file";
}

INSTANTIATE_TEST_SUITE_P(Cases, TaxCalcWindowCases, ::testing::ValuesIn(WindowCases));

// Records every message itself instead of using a script, so an unexpected second message would
// show up in the list with its text.
TEST_F(TaxCalcWindowTest, AnOverflowShowsOneErrorAndLeavesNothingToSave)
{
    // 2147483647 + 1 is one past the top of a signed 32-bit whole number, though each box fits by
    // itself.
    addReturn(Single, {taxcase::boxRow("_EP1", 1, {{"1_8", "2147483647"}}),
                       taxcase::boxRow("_EP1", 2, {{"1_8", "1"}})});
    const QByteArray before = taxcase::databaseHash(inst.databasePath());
    QList<forms::MessageRequest> shownMessages;
    // The handler is shared by the whole program and refers to the local list above, so the former
    // one is kept and must be put back before this test ends.
    const forms::MessageHandler previous = forms::setMessageHandler([&](const forms::MessageRequest& r) {
        shownMessages.append(r);
        return forms::answer::Abort;
    });
    openCalculator([](frmTaxCalc* window) {
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->cmdNext->isVisible());
        EXPECT_FALSE(window->cmdSave->isVisible());
        EXPECT_FALSE(window->cmdPrint->isEnabled());
    });
    // Put back before the ASSERT below, which leaves the test at once on failure and would
    // otherwise leave a handler pointing at a list that is gone.
    forms::setMessageHandler(previous);
    // Has to stop the test on failure, because the next lines read the first message.
    ASSERT_EQ(shownMessages.size(), 1);
    EXPECT_EQ(shownMessages[0].title, calcText("Tax Calculator"));
    EXPECT_EQ(shownMessages[0].text, calcText("The total of employment income is too large to calculate."));
    EXPECT_EQ(taxcase::databaseHash(inst.databasePath()), before);
}

// Ticks, unticks and ticks the box again, then reruns the calculation with changed figures to see
// that the tick is kept and applied to the new amount.
TEST_F(TaxCalcWindowTest, CodingOutRefreshesOnlyTheTaxAccountAndARerunCodesOutTheNewTaxOwed)
{
    const std::int32_t person = addReturn(Single, {taxcase::boxRow("_EP1", 1, {{"1_8", "20000"}, {"1_11", "3700"}})});
    openCalculator([&](frmTaxCalc* window) {
        // There is 3740 - 3700 = 40 owed to code out. A failure here leaves only this callback;
        // the window is still closed in the usual way.
        ASSERT_TRUE(window->chkCode->isEnabled());
        // All boxes are kept by name, so that both the untouched panes and the return to the first
        // state can be compared.
        const std::map<QString, QString> before = allBoxes(window);
        testui::click(window->chkCode);
        EXPECT_EQ(window->chkCode->value(), 1);
        std::map<QString, QString> after = allBoxes(window);
        // 40 owed is coded out: nothing is left to pay on account.
        EXPECT_EQ(after[calcText("mskTax(17)")], calcText("40"));
        EXPECT_EQ(after[calcText("mskTax(18)")], calcText("0"));
        for (const auto& [name, text] : before) {
            // Only boxes inside the fifth pane, the tax account, may change with the tick; a
            // changed box on another pane fails.
            const bool onAccountPane = window->picCalc[4]->isAncestorOf(testui::child<QWidget>(window, name));
            if (!onAccountPane) {
                EXPECT_EQ(after[name], text) << name.toStdString();
            }
        }
        // Unticking must bring back every box, those of the account pane included.
        testui::click(window->chkCode);
        EXPECT_EQ(allBoxes(window), before);
        // Ticked again, with more tax owed by the time of the rerun: 3740 - 3650 = 90.
        testui::click(window->chkCode);
        // Changes the stored tax deducted behind the open window, which goes on showing the old
        // figures until it is rerun.
        inst.db().Execute(calcText("update _EP1 set [1_11] = ? where PERSONNO = ?"), {calcText("3650"), person});
        // The rerun has to read the database again: reusing the earlier figures would leave 40 in
        // the boxes instead of 90.
        testui::doubleClick(window->picToolbar);
        EXPECT_EQ(window->chkCode->value(), 1);
        EXPECT_EQ(shown(window, "mskTax(14)"), calcText("90"));
        EXPECT_EQ(shown(window, "mskTax(17)"), calcText("90"));
        EXPECT_EQ(shown(window, "mskTax(18)"), calcText("0"));
    });
}

// Opening another calculator first must load the standard one without showing or running it, and
// that hidden window must not be taken for the real one later.
TEST_F(TaxCalcWindowTest, AnotherCalculatorFirstLeavesTheStandardOneLoadedHiddenWithTheHelp)
{
    addReturn(Single, {taxcase::boxRow("_EP1", 1, {{"1_8", "20000"}})});
    // A plain form bearing the other calculator's name is enough, as the shell is told of the
    // opening directly and no gains calculation is needed.
    forms::Form other;
    other.setObjectName(calcText("frmTaxGain"));
    kelbase::FormOpened(calcwindows::CalcWindow::FormKind, &other);
    frmTaxCalc* hidden = nullptr;
    // The call hands back no window, so the hidden one is looked up by its object name among the
    // top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == calcText("frmTaxCalc"))
            hidden = static_cast<frmTaxCalc*>(w);
    // Stops before the pointer is used if no such window was loaded.
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(hidden->isLoaded());
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(hidden->helpContextId(), 534);
    // No progress and an empty income box show that the window was loaded but its calculation
    // never ran, although the return has 20,000 of pay.
    EXPECT_EQ(hidden->prgStatus->value(), 0);
    EXPECT_EQ(shown(hidden, "mskIncome(0)"), QString());
    // Reports the other form closed before the standard calculator is opened, so the two do not
    // count as open together.
    kelbase::FormClosed(calcwindows::CalcWindow::FormKind);
    // Opening the standard calculator now gives a window of its own that runs.
    openCalculator([](frmTaxCalc* window) { EXPECT_EQ(shown(window, "mskIncome(0)"), calcText("20,000")); });
}
