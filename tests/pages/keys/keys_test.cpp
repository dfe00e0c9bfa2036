// The keys of every page's boxes, as the whole program registers its pages: Enter moves on from
// every box of one line and types a new line in a box of several; a box of several lines lets
// Tab, PgDn, PgUp and Esc work as every other box does.
#include "app/wiring.h"
#include "pages/pagefixture.h"
#include "shell/kelbase.h"
#include "shell/pageregistry.h"

#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <string_view>

namespace {

using testpages::closeQuietly;

const char* const FormCodes[] = {"TR", "EP", "SS", "SE", "PS", "PF", "LP", "FR", "TS", "CG", "NR"};

class PageKeysTest : public testpages::PageFixture
{
protected:
    void registerPages() override { app::wireProgram(); }
    void TearDown() override
    {
        kelbase::gbMoveBack = vb::False;
        testpages::PageFixture::TearDown();
    }

    // Every page the program registers, one copy each, with empty rows.
    QList<testpages::Section> everyPage() const
    {
        QList<testpages::Section> sections;
        for (const char* code : FormCodes)
            for (std::int16_t page = 1; kelbase::isKnownPage(QString::fromLatin1(code), page); ++page)
                if (kelbase::isPageFormRegistered(QString::fromLatin1(code), page))
                    sections.append({.form = code, .page = page});
        return sections;
    }
};

// Each box the user types into, on every page: Enter from a box of one line goes where Tab goes;
// in a box of several lines it starts a new line there.
TEST_F(PageKeysTest, EnterMovesOnAsTabFromEveryBoxOfOneLine)
{
    const QList<testpages::Section> sections = everyPage();
    addReturn(sections);
    int oneLine = 0;
    int memos = 0;
    for (const testpages::Section& section : sections) {
        // Self-employment page 2 questions an empty turnover whenever it is left.
        if (section.form == std::string_view("SE") && section.page == 2)
            continue;
        const QString where =
            QStringLiteral("%1 page %2").arg(QString::fromLatin1(section.form)).arg(section.page);
        SCOPED_TRACE(where.toStdString());
        testui::MessageScript messages; // none expected: every box is left empty
        pages::PageBase* page = openPage(QString::fromLatin1(section.form), section.page);
        ASSERT_NE(page, nullptr);
        for (const pages::BoxDef& def : page->boxes()) {
            if (!def.holdsBox() || !def.enabled || def.kind == pages::BoxKind::Tick)
                continue;
            QWidget* box = page->control(def.array(), def.index);
            ASSERT_NE(box, nullptr);
            showPartOf(box);
            testui::focus(box);
            if (testui::focused() != box)
                continue; // a row the page does not show, or a box its rules have closed
            SCOPED_TRACE(box->objectName().toStdString());
            auto* memo = qobject_cast<QPlainTextEdit*>(box);
            QWidget* byTab = nullptr;
            if (!memo) {
                testui::press(Qt::Key_Tab);
                byTab = testui::focused();
                showPartOf(box);
                testui::focus(box);
            }
            testui::press(Qt::Key_Return);
            if (byTab) {
                EXPECT_EQ(testui::focused(), byTab);
                ++oneLine;
            } else {
                EXPECT_EQ(testui::focused(), box);
                EXPECT_EQ(memo->toPlainText(), QStringLiteral("\n"));
                memo->clear();
                ++memos;
            }
        }
        EXPECT_EQ(messages.pending(), 0);
        closeQuietly(openedPage());
    }
    EXPECT_GT(oneLine, 300);
    EXPECT_GE(memos, 5);
}

// The additional information of the pages that end with it: Enter and Ctrl+Tab type a new line and
// a tab, Tab leaves the box, PgUp goes back as from any box and Esc closes the page, writing the
// text typed.
TEST_F(PageKeysTest, TheAdditionalInformationLetsThePageKeysThrough)
{
    struct Case
    {
        const char* form;
        int page;
        const char* box;
    };
    const Case cases[] = {
        {"PS", 2, "txtAdd_Inf"}, {"SE", 4, "txtAdd_Inf"}, {"SS", 1, "txtAdd_Inf"},
        {"TS", 2, "txtAddInf"},  {"PF", 4, "txtAdd_Inf"},
    };
    const QList<testpages::Section> sections = everyPage();
    const std::int32_t person = addReturn(sections);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + std::to_string(c.page));
        pages::PageBase* page = openPage(QString::fromLatin1(c.form), c.page);
        ASSERT_NE(page, nullptr);
        auto* memo = qobject_cast<QPlainTextEdit*>(control(QString::fromLatin1(c.box)));
        ASSERT_NE(memo, nullptr);
        showPartOf(memo);
        const int part = page->currentPart();
        testui::typeInto(memo, QStringLiteral("one"));
        testui::press(Qt::Key_Return);
        testui::type(QStringLiteral("two"));
        testui::press(Qt::Key_Tab, Qt::ControlModifier);
        testui::type(QStringLiteral("three"));
        const QString typed = QStringLiteral("one\ntwo\tthree");
        EXPECT_EQ(memo->toPlainText(), typed);

        testui::press(Qt::Key_Tab);
        EXPECT_NE(testui::focused(), memo);
        EXPECT_TRUE(page->isAncestorOf(testui::focused()));
        testui::press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(testui::focused(), memo);

        if (part > 1) {
            testui::press(Qt::Key_PageUp);
            EXPECT_EQ(page->currentPart(), part - 1);
            testui::press(Qt::Key_PageDown);
            EXPECT_EQ(page->currentPart(), part);
            testui::focus(memo);
        }
        {
            // The change check counts figures only: a text changed closes without a question, written.
            testui::MessageScript messages;
            testui::press(Qt::Key_Escape);
            EXPECT_TRUE(messages.shown().isEmpty());
        }
        EXPECT_EQ(openedPage(), nullptr);
        EXPECT_EQ(column(QStringLiteral("_%1%2").arg(QString::fromLatin1(c.form)).arg(c.page), person,
                         QStringLiteral("ADD_INF"))
                      .toString(),
                  typed);
        if (openedPage())
            closeQuietly(openedPage());
    }
}

// PgUp from the additional information on a page of one part goes back to the section before, as
// Back does.
TEST_F(PageKeysTest, PageUpFromTheOnlyBoxOfAPageOpensTheSectionBefore)
{
    addReturn(everyPage());
    ASSERT_NE(openPage(QStringLiteral("PF"), 4), nullptr);
    testui::focus(control(QStringLiteral("txtAdd_Inf")));
    testui::MessageScript messages;
    messages.expect(QStringLiteral("Save Section"), QStringLiteral("Is this section complete ?"), forms::answer::No);
    testui::press(Qt::Key_PageUp);
    EXPECT_EQ(messages.pending(), 0);
    ASSERT_NE(openedPage(), nullptr);
    EXPECT_EQ(openedPage()->objectName(), u"frmPF3");
    closeQuietly(openedPage());
}

} // namespace
