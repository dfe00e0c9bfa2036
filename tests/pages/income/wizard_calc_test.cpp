/*
 * Checks the interest calculator at three levels: the bare calculation, its window opened alone,
 * and its window opened from the wizard. The calculation tests pass in one figure, gross or net,
 * and compare the other two. The window tests first script what is to happen in the modal window,
 * then make the call that opens it; a pending count of zero afterwards proves that the window
 * came. The last test follows the figures on from the calculator through the wizard's grid to the
 * stored item row.
 */
#include "wizard_fixture.h"

#include "forms/buttons.h"
#include "forms/datacontrol.h"
#include "forms/datagrid.h"
#include "forms/maskededit.h"
#include "forms/panels.h"
#include "pages/income/frmcalcint.h"
#include "shell/kelbase.h"
#include "taxcase/otheryear.h"

namespace incometest {
namespace {

using income::InterestFigures;

// Mode 1 starts from the gross and mode 2 from the net. Tax is a fifth of the gross or a quarter
// of the net: 10.01 net gives 2.5025 tax and 12.5125 gross. A fifth of 0.0001 is less than the
// four decimal places of a Currency can hold, so that tax is 0.
TEST(CalculateInterest, WorksEachFigureFromTheOthersWithoutRoundingToPence)
{
    const struct
    {
        int mode;
        const char* in;
        const char* tax;
        const char* other;
    } cases[] = {
        {1, "100", "20", "80"},
        {2, "80", "20", "100"},
        {1, "100.01", "20.002", "80.008"},
        {2, "10.01", "2.5025", "12.5125"},
        {1, "-50", "-10", "-40"},
        {1, "0.0001", "0", "0.0001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        InterestFigures in;
        (c.mode == 1 ? in.gross : in.net) = money(c.in);
        const InterestFigures out = income::calculateInterest(in, c.mode);
        EXPECT_EQ(out.tax, money(c.tax));
        EXPECT_EQ(c.mode == 1 ? out.net : out.gross, money(c.other));
    }
}

// The rate of tax at source is the year's: a quarter of the gross is a third of the net.
TEST(CalculateInterest, TakesTheRateOfTheYear)
{
    InterestFigures in;
    in.gross = money("120");
    EXPECT_EQ(income::calculateInterest(in, 1, taxcase::OtherYear).tax, money("30"));
    in = {};
    // The gross was cleared just before, so it can only come from the net: 90 and a third of it,
    // 30, make 120.
    in.net = money("90");
    EXPECT_EQ(income::calculateInterest(in, 2, taxcase::OtherYear).gross, money("120"));
}

// Index 0 is the gross, 1 the tax and 2 the net.
forms::MaskedEdit* box(QWidget* window, int index)
{
    return testui::child<forms::MaskedEdit>(window, QStringLiteral("mtxCalc(%1)").arg(index));
}

TEST(InterestCalculator, OnItsOwnStartsFromZeroAndOffersNoFinish)
{
    testui::ModalScript modal;
    modal.expect(QStringLiteral("Interest Calculator"), [](QWidget* window) {
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(box(window, i)->text(), QStringLiteral("0"));
        EXPECT_FALSE(testui::child<QWidget>(window, QStringLiteral("cmdSave"))->isEnabled());
        testui::child<forms::OptionList>(window, QStringLiteral("optType"))->setValue(1);
        testui::typeInto(box(window, 0), QStringLiteral("100"));
        // A typed tax feeds nothing; the next calculation overwrites it.
        testui::focus(box(window, 1));
        // Moving the focus off the gross box is enough to work out the net; cmdCalc is not needed
        // for it.
        EXPECT_EQ(box(window, 2)->text(), QStringLiteral("80"));
        testui::type(QStringLiteral("5"));
        testui::focus(box(window, 0));
        EXPECT_EQ(box(window, 2)->text(), QStringLiteral("80"));
        testui::click(testui::child<QWidget>(window, QStringLiteral("cmdCalc")));
        EXPECT_EQ(box(window, 1)->text(), QStringLiteral("20"));
        testui::click(testui::child<QWidget>(window, QStringLiteral("cmdClose")));
    });
    income::showInterestCalculator();
    EXPECT_EQ(modal.pending(), 0);
}

class WizardCalcTest : public WizardTest
{
};

TEST_F(WizardCalcTest, FinishWritesTheFiguresIntoTheWizardsCurrentRow)
{
    kelbase::giUserLevel = 1;
    const std::int32_t person = addWizardReturn();
    // Only the gross is given, so the tax and net have to come from the calculator.
    addItem(person, {"10_4", "Bank", "100"});
    withWizard([&](income::frmInterest& wizard) {
        testui::ModalScript modal;
        modal.expect(QStringLiteral("Interest Calculator"), [](QWidget* window) {
            // Empty tax and net read as 0.
            EXPECT_EQ(box(window, 0)->text(), QStringLiteral("100"));
            EXPECT_EQ(box(window, 2)->text(), QStringLiteral("0"));
            testui::child<forms::OptionList>(window, QStringLiteral("optType"))->setValue(1);
            testui::click(testui::child<QWidget>(window, QStringLiteral("cmdSave")));
        });
        testui::MessageScript messages;
        messages.expect(QStringLiteral("Interest Calculator"),
                        QStringLiteral("Interest totals have been entered into the Interest Wizard."));
        // The calculator and the message after it both come up within this call, so both scripts
        // must be set before it.
        wizard.cmdCalc_Click();
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(messages.pending(), 0);
        wizard.grid(1)->setCurrentCell(0, 5);
        EXPECT_EQ(wizard.grid(1)->columnText(5), QStringLiteral("£80.00"));
        cancelWizard(wizard);
    });
    // Counted after the wizard was cancelled: the figures reached the table before that, and
    // cancelling does not take them back.
    EXPECT_EQ(itemRows(person, QStringLiteral("GROSS = ? and TAX = ? and NET = ?"),
                       {vb::Variant(vb::Currency(100)), vb::Variant(vb::Currency(20)),
                        vb::Variant(vb::Currency(80))}),
              1);
}

} // namespace
} // namespace incometest
