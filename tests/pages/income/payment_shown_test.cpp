// Page 7 shows the first payment on account as the calculators store it, pence included, and a
// save of the page leaves it as stored.
#include "fixture.h"

#include "pages/main/pagebase.h"
#include "ui/ui.h"

namespace incometest {
namespace {

class PaymentShownTest : public IncomeTest
{
};

TEST_F(PaymentShownTest, TheFirstPaymentOnAccountShowsItsPence)
{
    const std::int32_t person = addReturn(7, {{QStringLiteral("18_6"), vb::Variant(QStringLiteral("478.50"))}});
    pages::PageBase* page = openPage(7);
    ASSERT_NE(page, nullptr);
    page->selectPart(2);
    // Away from the box, it shows its figure in its format.
    control(QStringLiteral("mtxAmount(7)"))->setFocus();
    testui::settle();
    EXPECT_EQ(testui::shownText(control(QStringLiteral("mtxAmount(6)"))), u"478.50");
    saveByNext();
    EXPECT_EQ(column(7, person, QStringLiteral("18_6")).toString(), u"478.50");
}

} // namespace
} // namespace incometest
