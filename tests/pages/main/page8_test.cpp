// Page 8 ends the return: Next on its last part saves and closes it and shows the closing message
// in place of another section.
#include "fixture.h"

namespace pagestest {
namespace {

class Page8Test : public PagesTest
{
};

TEST_F(Page8Test, NextOnTheLastPartSavesClosesAndShowsTheClosingMessage)
{
    const std::int32_t person = addReturn();
    db().Execute(QStringLiteral("update PERSONS_SECTIONS set STATUS = 3 where PERSONNO = ? and PAGE = 8"),
                 {vb::Variant(person)});
    choose(person);
    pages::PageBase* page = openRow(2);
    page->selectPart(1);
    testui::click(control(QStringLiteral("chkMain(2)")));
    page->selectPart(4);
    testui::MessageScript messages;
    // The section is complete already: no question, only the closing message.
    messages.expect(QStringLiteral("Tax Form Page 8"), Completed, forms::answer::OK, forms::mb::Information);
    page->Move_Next();
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(openPage(), nullptr);
    EXPECT_TRUE(column(QStringLiteral("_TR8"), person, QStringLiteral("22_3")).toBool());
    // No other section opened; the list stays on page 8's row.
    EXPECT_TRUE(m_main->isSectionListVisible());
    EXPECT_EQ(m_main->currentSection().page, 8);
}

TEST_F(Page8Test, WithoutItsRowNothingIsSavedAndNoClosingMessageShows)
{
    choose(addReturn({}, {}, {}, QStringLiteral("_TR8")));
    testui::MessageScript messages;
    messages.expect(QString(), QStringLiteral("An error has occured"));
    pages::PageBase* page = openRow(2);
    page->selectPart(4);
    page->Move_Next();
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(messages.shown().size(), 1);
}

// Enter in the additional information starts a new line; Esc closes the page from it as from any
// box, and the lines are written.
TEST_F(Page8Test, TheAdditionalInformationBoxKeepsEnterAndEscClosesThePage)
{
    const std::int32_t person = addReturn();
    choose(person);
    pages::PageBase* page = openRow(2);
    page->selectPart(3);
    QWidget* box = control(QStringLiteral("txtAddInf"));
    testui::typeInto(box, QStringLiteral("first"));
    testui::press(Qt::Key_Return);
    testui::type(QStringLiteral("second"));
    EXPECT_EQ(testui::focused(), box);
    testui::press(Qt::Key_Escape);
    EXPECT_EQ(openPage(), nullptr);
    EXPECT_EQ(column(QStringLiteral("_TR8"), person, QStringLiteral("ADDITIONAL_INF")).toString(), u"first\nsecond");
}

} // namespace
} // namespace pagestest
