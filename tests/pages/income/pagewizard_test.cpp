// Pages 3 and 4 open the interest and dividends wizard from their Wizard: the page is written
// before and read again after; page 3 offers it to a beginner.
#include "wizard_fixture.h"

#include "shell/kelbase.h"

namespace incometest {
namespace {

const QString WizardTitle = QStringLiteral("Interest and Dividends Wizard");

class PageWizardTest : public WizardTest
{
};

TEST_F(PageWizardTest, Page4sWizardWritesTheRowAndLeavesThePartInView)
{
    const std::int32_t person = addWizardReturn(false);
    ASSERT_NE(openPage(4), nullptr);
    typeAndLeave(QStringLiteral("mtxAmount(13)"), QStringLiteral("500"), QStringLiteral("mtxAmount(14)"));
    testui::ModalScript modal;
    modal.expect(WizardTitle,
                 [](QWidget* window) { cancelWizard(*qobject_cast<income::frmInterest*>(window)); });
    openedPage()->Wizard();
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(column(4, person, QStringLiteral("12_1")).toString(), u"500");
    EXPECT_EQ(text(QStringLiteral("mtxAmount(13)")), u"500");
    EXPECT_EQ(openedPage()->currentPart(), 3);
    EXPECT_TRUE(openedPage()->rowFound());
}

TEST_F(PageWizardTest, Page3OffersItsWizardToABeginnerArrivingForward)
{
    addWizardReturn(false);
    kelbase::giUserLevel = 1;
    testui::MessageScript messages;
    messages.expect(QStringLiteral("Wizards"), QStringLiteral("Do you want to load the Wizard for this form"),
                    forms::answer::No);
    ASSERT_NE(openPage(3), nullptr);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(openedPage()->currentPart(), 1);
    closeQuietly(openedPage());

    // Page 4 offers nothing, and page 3 reached with Back neither.
    testui::MessageScript none;
    ASSERT_NE(openPage(4), nullptr);
    closeQuietly(openedPage());
    jet::Recordset* rs = m_main->sectionRecordset();
    rs->MoveFirst();
    kelbase::gbMoveBack = vb::True;
    m_main->FormEdit();
    testui::settle();
    ASSERT_NE(openedPage(), nullptr);
    EXPECT_EQ(openedPage()->currentPart(), 4);
    EXPECT_TRUE(none.shown().isEmpty());
    kelbase::giUserLevel = 0;
}

} // namespace
} // namespace incometest
