// The interest calculator as it opens: "Gross from Net" chosen and only the net box taking input,
// the loaded figures standing; a gross amount is typed under "Net from Gross" and worked from.
#include "fixture.h"

#include "forms/buttons.h"
#include "forms/maskededit.h"
#include "pages/income/frmcalcint.h"
#include "pages/income/frminterest.h"

namespace incometest {
namespace {

forms::MaskedEdit* openingBox(QWidget* window, int index)
{
    return testui::child<forms::MaskedEdit>(window, QStringLiteral("mtxCalc(%1)").arg(index));
}

forms::OptionList* openingMode(QWidget* window)
{
    return testui::child<forms::OptionList>(window, QStringLiteral("optType"));
}

TEST(InterestCalculatorOpening, OnlyTheNetBoxTakesInputAndAGrossTypedUnderNetFromGrossStands)
{
    testui::ModalScript modal;
    modal.expect(QStringLiteral("Interest Calculator"), [](QWidget* window) {
        EXPECT_EQ(openingMode(window)->value(), 2);
        EXPECT_FALSE(openingBox(window, 0)->isEnabled());
        EXPECT_TRUE(openingBox(window, 2)->isEnabled());

        testui::click(openingMode(window)->option(1));
        EXPECT_TRUE(openingBox(window, 0)->isEnabled());
        EXPECT_FALSE(openingBox(window, 2)->isEnabled());
        testui::typeInto(openingBox(window, 0), QStringLiteral("100"));
        testui::focus(openingBox(window, 1));
        EXPECT_EQ(openingBox(window, 0)->text(), QStringLiteral("100"));
        EXPECT_EQ(openingBox(window, 1)->text(), QStringLiteral("20"));
        EXPECT_EQ(openingBox(window, 2)->text(), QStringLiteral("80"));

        // Back to "Gross from Net": worked from the net amount, which gives the same gross.
        testui::click(openingMode(window)->option(2));
        EXPECT_EQ(openingBox(window, 0)->text(), QStringLiteral("100"));
        testui::click(testui::child<QWidget>(window, QStringLiteral("cmdClose")));
    });
    income::showInterestCalculator();
    EXPECT_EQ(modal.pending(), 0);
}

} // namespace
} // namespace incometest
