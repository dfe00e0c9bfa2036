// Typing into the employment pages as a user does, with the mouse and the keyboard: a figure too
// long for its box is refused with a word, a click into a box replaces what it held, and the
// keyboard goes on working across the parts of a page.
#include "fixture.h"

#include "forms/panels.h"
#include "ui/messagescript.h"

#include <QTabBar>
#include <QTest>

namespace employmenttest {
namespace {

using forms::answer::OK;

class EntryTest : public EmploymentTest
{
protected:
    pages::PageBase* openPage1(const testdb::Values& values = {})
    {
        m_person = addEmployments(1, values);
        pages::PageBase* page = openEmployment(1);
        testui::activate(m_main.get());
        return page;
    }
    // A click at the box's middle, as a user enters it with the mouse.
    void clickInto(const QString& box)
    {
        QWidget* widget = control(box);
        showPartOf(widget);
        testui::click(widget);
    }
    std::int32_t m_person = 0;
};

TEST_F(EntryTest, AFigureTooLongIsTakenWholeAndRefusedUntilShortened)
{
    openPage1();
    clickInto(QStringLiteral("mtxAmount(2)"));
    testui::type(QStringLiteral("12345678901"));
    EXPECT_EQ(text(QStringLiteral("mtxAmount(2)")), u"12345678901");
    {
        testui::MessageScript messages;
        messages.expect(QStringLiteral("Check Currency"), QStringLiteral("Data entered too long."), OK);
        testui::press(Qt::Key_Tab);
        EXPECT_EQ(messages.pending(), 0);
    }
    EXPECT_EQ(testui::focused(), control(QStringLiteral("mtxAmount(2)")));
    EXPECT_EQ(text(QStringLiteral("mtxAmount(2)")), u"12345678901");
    // Back in the box its text is selected again, so the figure typed replaces it.
    testui::type(QStringLiteral("1234567890"));
    testui::press(Qt::Key_Tab);
    EXPECT_EQ(testui::focused(), control(QStringLiteral("mtxAmount(3)")));
    saveByNext();
    EXPECT_EQ(stored(1, m_person, "1_10").toString(), u"1234567890");
}

// Whatever the box held and wherever the click lands in it, what is typed replaces it; an empty
// date box takes the digits from its first place.
TEST_F(EntryTest, AClickIntoABoxSelectsItSoThatTypingReplacesIt)
{
    const struct
    {
        const char* box;
        const char* column;
        const char* held;
        const char* typed;
        const char* stored;
    } cases[] = {
        // In an order where no box is the one the Tab before already entered.
        {"mtxAmount(2)", "1_10", "1,234", "150", "150"},
        {"mtxAmount(1)", "1_9", "200", "5", "5"},
        {"mtxAmount(0)", "1_8", "0", "123", "123"},
        {"mtxDate(1)", "1_4", "01/07/1996", "02081996", "02/08/1996"},
        {"mtxDate(0)", "1_3", nullptr, "01071996", "01/07/1996"},
    };
    testdb::Values values;
    for (const auto& c : cases)
        if (c.held)
            values.append({QString::fromLatin1(c.column), vb::Variant(QString::fromLatin1(c.held))});
    openPage1(values);
    testui::MessageScript none;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        clickInto(QString::fromLatin1(c.box));
        ASSERT_EQ(testui::focused(), control(QString::fromLatin1(c.box)));
        testui::type(QString::fromLatin1(c.typed));
        testui::press(Qt::Key_Tab);
        EXPECT_NE(testui::focused(), control(QString::fromLatin1(c.box)));
    }
    for (const forms::MessageRequest& shown : none.shown())
        ADD_FAILURE() << shown.title.toStdString() << ": " << shown.text.toStdString();
    saveByNext();
    for (const auto& c : cases)
        EXPECT_EQ(stored(1, m_person, c.column).toString(), QString::fromLatin1(c.stored)) << c.box;
}

TEST_F(EntryTest, AfterEachKindOfPartChangeThePartsFirstBoxHasTheFocus)
{
    pages::PageBase* page = openPage1();
    QTabBar* tabs = page->findChild<forms::TabStrip*>()->tabBar();
    const struct
    {
        const char* how;
        std::function<void()> move;
        int part;
        const char* first;
    } moves[] = {
        {"PgDn", [] { testui::press(Qt::Key_PageDown); }, 2, "mtxAmount(0)"},
        {"toolbar Next", [this] { testui::click(m_main->cmdMain[1]); }, 3, "mtxAmount(4)"},
        {"PgUp", [] { testui::press(Qt::Key_PageUp); }, 2, "mtxAmount(0)"},
        {"tab click",
         [tabs] {
             QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(2).center());
             testui::settle();
         },
         3, "mtxAmount(4)"},
        {"toolbar Back", [this] { testui::click(m_main->cmdMain[0]); }, 2, "mtxAmount(0)"},
    };
    clickInto(QStringLiteral("mtxText(0)"));
    for (const auto& m : moves) {
        SCOPED_TRACE(m.how);
        m.move();
        ASSERT_EQ(page->currentPart(), m.part);
        EXPECT_EQ(testui::focused(), control(QString::fromLatin1(m.first)));
    }
    // Digits typed right after PgDn go into the part's first box.
    testui::press(Qt::Key_PageDown);
    ASSERT_EQ(page->currentPart(), 3);
    testui::type(QStringLiteral("750"));
    testui::press(Qt::Key_Tab);
    EXPECT_EQ(testui::focused(), control(QStringLiteral("mtxAmount(5)")));
    testui::press(Qt::Key_PageUp);
    testui::type(QStringLiteral("1200"));
    testui::press(Qt::Key_Tab);
    EXPECT_EQ(testui::focused(), control(QStringLiteral("mtxAmount(1)")));
    saveByNext();
    EXPECT_EQ(stored(1, m_person, "1_8").toString(), u"1200");
    EXPECT_EQ(stored(1, m_person, "1_12").toString(), u"750");
    // The boxes passed over stay empty.
    for (const char* passed : {"1_10", "1_14"}) {
        const vb::Variant left = stored(1, m_person, passed);
        EXPECT_TRUE(left.isNull() || left.toString().isEmpty()) << passed;
    }
}

// Next past the last part of page 1 opens page 2 with its first box entered: digits typed at once
// go into 1.24.
TEST_F(EntryTest, APageReachedByNextTakesDigitsInItsFirstBox)
{
    openPage1();
    saveByNext();
    ASSERT_NE(openedPage(), nullptr);
    ASSERT_EQ(openedPage()->objectName(), u"frmEP2");
    EXPECT_EQ(testui::focused(), control(QStringLiteral("mtxAmount(0)")));
    testui::type(QStringLiteral("30000"));
    testui::press(Qt::Key_Tab);
    saveByNext();
    EXPECT_EQ(stored(2, m_person, "1_24").toString(), u"30000");
}

// A figure the check refuses as PgDn leaves its box keeps the box, its part and the figure; the
// figure typed then replaces it and PgDn goes on.
TEST_F(EntryTest, ARefusedFigureKeepsItsPartInView)
{
    pages::PageBase* page = openPage1();
    testui::press(Qt::Key_PageDown);
    ASSERT_EQ(testui::focused(), control(QStringLiteral("mtxAmount(0)")));
    testui::type(QStringLiteral("12345678901"));
    {
        testui::MessageScript messages;
        messages.expect(QStringLiteral("Check Currency"), QStringLiteral("Data entered too long."), OK);
        testui::press(Qt::Key_PageDown);
        EXPECT_EQ(messages.pending(), 0);
    }
    EXPECT_EQ(page->currentPart(), 2);
    QTabBar* tabs = page->findChild<forms::TabStrip*>()->tabBar();
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(testui::focused(), control(QStringLiteral("mtxAmount(0)")));
    EXPECT_EQ(text(QStringLiteral("mtxAmount(0)")), u"12345678901");
    // A click on another part's tab: said once, the part stays.
    {
        testui::MessageScript messages;
        messages.expect(QStringLiteral("Check Currency"), QStringLiteral("Data entered too long."), OK);
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(2).center());
        testui::settle();
        EXPECT_EQ(messages.pending(), 0);
    }
    EXPECT_EQ(page->currentPart(), 2);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(testui::focused(), control(QStringLiteral("mtxAmount(0)")));
    testui::type(QStringLiteral("1234"));
    testui::press(Qt::Key_PageDown);
    EXPECT_EQ(page->currentPart(), 3);
    saveByNext();
    EXPECT_EQ(stored(1, m_person, "1_8").toString(), u"1234");
}

// Page 2: Enter on the last box of the first part goes on to the second part, where the first Tab
// enters its first box and the page's keys work.
TEST_F(EntryTest, EnterOnAPartsLastBoxGoesOnToTheNextPart)
{
    m_person = addEmployments(1);
    pages::PageBase* page = openEmployment(2);
    testui::activate(m_main.get());
    testui::click(control(QStringLiteral("mtxAmount(0)")));
    testui::type(QStringLiteral("30000"));
    testui::press(Qt::Key_Return);
    testui::press(Qt::Key_Return);
    testui::type(QStringLiteral("5000"));
    testui::press(Qt::Key_Return);
    EXPECT_EQ(page->currentPart(), 2);
    EXPECT_EQ(testui::focused(), control(QStringLiteral("mtxAmount(3)")));
    testui::press(Qt::Key_PageDown);
    EXPECT_EQ(page->currentPart(), 3);
    saveByNext();
    EXPECT_EQ(stored(2, m_person, "1_24").toString(), u"30000");
    EXPECT_EQ(stored(2, m_person, "1_26").toString(), u"5000");
}

} // namespace
} // namespace employmenttest
