// Page 4's Wizard followed by Finish: the page was saved before the wizard opened and shows what
// the transfer wrote once it has closed.
#include "wizard_fixture.h"

#include "shell/checks.h"
#include "shell/kelbase.h"

namespace incometest {
namespace {

class WizardPage4Test : public WizardTest
{
protected:
    // Page 4's Wizard with the wizard ended by `end`; what the page's row held while the wizard was up.
    QString runWizard(const std::function<void(income::frmInterest&)>& end)
    {
        QString storedWhileOpen;
        testui::ModalScript modal;
        modal.expect(QStringLiteral("Interest and Dividends Wizard"), [&](QWidget* window) {
            storedWhileOpen = kelbase::vNullToText(column(4, m_person, QStringLiteral("11_8")));
            end(*qobject_cast<income::frmInterest*>(window));
        });
        openedPage()->Wizard();
        EXPECT_EQ(modal.pending(), 0);
        return storedWhileOpen;
    }
    std::int32_t m_person = 0;
};

TEST_F(WizardPage4Test, TheWizardSavesThePageFirstAndThePageShowsWhatFinishWrote)
{
    m_person = addWizardReturn();
    addItem(m_person, {"12_5", "Policy", vb::Null, vb::Null, "300.5", "3"});
    addItem(m_person, {"12_5", "Policy two", vb::Null, vb::Null, "100", "5"});
    pages::PageBase* page = openPage(4);
    ASSERT_NE(page, nullptr);
    typeAndLeave(QStringLiteral("mtxAmount(7)"), QStringLiteral("321"), QStringLiteral("mtxAmount(8)"));
    EXPECT_EQ(runWizard([](income::frmInterest& wizard) {
                  wizard.cmdNext_Click();
                  wizard.cmdSave_Click();
              }),
              QStringLiteral("321"));
    EXPECT_EQ(page->currentPart(), 2);
    EXPECT_EQ(text(QStringLiteral("mtxAmount(16)")), QStringLiteral("400.5"));
    EXPECT_EQ(text(QStringLiteral("mtxNumber(0)")), QStringLiteral("8"));
    EXPECT_EQ(text(QStringLiteral("mtxAmount(7)")), QStringLiteral("321"));
}

} // namespace
} // namespace incometest
