// A text that is no amount, typed into an amount box of a page: every way out of the box and every
// save refuses it with one message, keeps it in the box with the focus, and writes nothing.
#include "app/wiring.h"
#include "pages/pagefixture.h"
#include "shell/menucommands.h"
#include "ui/modalscript.h"

#include <QMdiSubWindow>
#include <gtest/gtest.h>
#include <string>

namespace {

using testpages::closeQuietly;

class BadAmountTest : public testpages::PageFixture
{
protected:
    void registerPages() override { app::wireProgram(); }
};

TEST_F(BadAmountTest, EveryWayOutRefusesTheTextKeepsItAndWritesNothing)
{
    const struct
    {
        const char* form;
        int page;
        const char* box;
        const char* column;
        const char* other; // a box of the same part, clicked to leave
    } pages[] = {
        {"CG", 1, "mtxAmount(0)", "8_1", "mtxAmount(1)"},
        {"TR", 3, "mtxAmount(0)", "10_1", "mtxAmount(1)"},
        {"FR", 2, "mtxBefTax(0)", "ABT1", "mtxUKTax(0)"},
    };
    const char* const ways[] = {"Tab", "Enter", "click elsewhere", "toolbar Save", "Esc"};
    for (const auto& p : pages) {
        for (const char* typed : {"1O00", "xyz"}) {
            for (std::size_t w = 0; w < std::size(ways); ++w) {
                SCOPED_TRACE(std::string(p.form) + std::to_string(p.page) + " " + typed + " " + ways[w]);
                const QString name = QString::fromLatin1(p.column);
                const std::int32_t person = addReturn(
                    {{.form = p.form, .page = p.page, .values = {{name, vb::Variant(QStringLiteral("500"))}}}});
                pages::PageBase* page = openPage(QString::fromLatin1(p.form), p.page);
                ASSERT_NE(page, nullptr);
                testui::activate(m_main.get());
                QWidget* box = control(QString::fromLatin1(p.box));
                showPartOf(box);
                testui::focus(box);
                ASSERT_EQ(testui::focused(), box);
                testui::press(Qt::Key_Home);
                testui::press(Qt::Key_End, Qt::ShiftModifier);
                testui::type(QString::fromLatin1(typed));
                testui::MessageScript messages;
                messages.expect(QStringLiteral("Check Currency"), QStringLiteral("Data entered is not a valid amount."));
                switch (w) {
                case 0:
                    testui::press(Qt::Key_Tab);
                    break;
                case 1:
                    testui::press(Qt::Key_Return);
                    break;
                case 2:
                    testui::click(control(QString::fromLatin1(p.other)));
                    break;
                case 3:
                    testui::click(testui::child<QWidget>(m_main.get(), QStringLiteral("cmdMain_3")));
                    break;
                default:
                    testui::press(Qt::Key_Escape);
                    break;
                }
                testui::settle();
                EXPECT_EQ(messages.pending(), 0);
                EXPECT_EQ(messages.shown().size(), 1);
                ASSERT_EQ(openedPage(), page);
                EXPECT_EQ(testui::focused(), box);
                EXPECT_EQ(text(QString::fromLatin1(p.box)), QString::fromLatin1(typed));
                const QString table = QStringLiteral("_%1%2").arg(QString::fromLatin1(p.form)).arg(p.page);
                EXPECT_EQ(column(table, person, name).toString(), u"500");
                closeQuietly(page);
            }
        }
    }
}

// The interest calculator's input box checks its figure as the pages' boxes do: letters are refused
// and kept, and nothing is worked out from them.
TEST_F(BadAmountTest, TheInterestCalculatorRefusesLettersAndWorksNothingOut)
{
    testui::ModalScript modal;
    modal.expect(QStringLiteral("Interest Calculator"), [](QWidget* window) {
        QWidget* net = testui::child<QWidget>(window, QStringLiteral("mtxCalc(2)"));
        QWidget* gross = testui::child<QWidget>(window, QStringLiteral("mtxCalc(0)"));
        const QString grossBefore = testui::shownText(gross);
        testui::focus(net);
        testui::type(QStringLiteral("1O00"));
        {
            testui::MessageScript messages;
            messages.expect(QStringLiteral("Check Currency"), QStringLiteral("Data entered is not a valid amount."));
            testui::press(Qt::Key_Tab);
            EXPECT_EQ(messages.pending(), 0);
            EXPECT_EQ(messages.shown().size(), 1);
        }
        EXPECT_EQ(testui::focused(), net);
        EXPECT_EQ(testui::shownText(net), QStringLiteral("1O00"));
        EXPECT_EQ(testui::shownText(gross), grossBefore);
        // Put right, the figure is taken.
        testui::press(Qt::Key_Home);
        testui::press(Qt::Key_End, Qt::ShiftModifier);
        testui::type(QStringLiteral("80"));
        testui::press(Qt::Key_Tab);
        EXPECT_NE(testui::shownText(gross), grossBefore);
        testui::click(testui::child<QWidget>(window, QStringLiteral("cmdClose")));
    });
    EXPECT_TRUE(menucommands::showWindow(QStringLiteral("frmCalcInt")));
    EXPECT_EQ(modal.pending(), 0);
    menucommands::setWindow(QStringLiteral("frmCalcInt"), {});
}

} // namespace
