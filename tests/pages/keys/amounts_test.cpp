// A text that is no amount, typed into an amount box of a page: every way out of the box and every
// save refuses it with one message, keeps it in the box with the focus, and writes nothing.
#include "app/wiring.h"
#include "pages/pagefixture.h"
#include "pages/income/frmcalcint.h"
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

// Types `typed` over what the box holds (an empty text empties it) and leaves it by Tab: the amount
// check's `message` is shown, or none when it is empty.
void retypeAndTab(QWidget* box, const char* typed, const QString& message)
{
    testui::focus(box);
    testui::press(Qt::Key_Home);
    testui::press(Qt::Key_End, Qt::ShiftModifier);
    testui::type(QString::fromLatin1(typed));
    if (!*typed)
        testui::press(Qt::Key_Delete);
    testui::MessageScript messages;
    if (!message.isEmpty())
        messages.expect(QStringLiteral("Check Currency"), message);
    testui::press(Qt::Key_Tab);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(messages.shown().size(), message.isEmpty() ? 0 : 1);
}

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

// The texts every amount entry refuses, and the two it takes as 0, on a page box: refused with the
// message, kept with the focus, nothing written; "-0" stands and is stored as typed (every reader
// takes it as 0), an emptied box becomes "0".
TEST_F(BadAmountTest, APageBoxRefusesWhatIsNoFigureAndTakesMinusNoughtAndEmptyAsNought)
{
    const QString notValid = QStringLiteral("Data entered is not a valid amount.");
    const struct
    {
        const char* typed;
        QString message; // empty: taken
        const char* shown;
        const char* stored;
    } cases[] = {
        {"1O00", notValid, "1O00", "500"},
        {"1,O00", notValid, "1,O00", "500"},
        {"abc", notValid, "abc", "500"},
        {"12345678901234", QStringLiteral("Data entered too long."), "12345678901234", "500"},
        {"-0", QString(), "-0", "-0"},
        {"", QString(), "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::int32_t person =
            addReturn({{.form = "TR", .page = 3, .values = {{QStringLiteral("10_1"), vb::Variant(QStringLiteral("500"))}}}});
        pages::PageBase* page = openPage(QStringLiteral("TR"), 3);
        ASSERT_NE(page, nullptr);
        testui::activate(m_main.get());
        QWidget* box = control(QStringLiteral("mtxAmount(0)"));
        showPartOf(box);
        retypeAndTab(box, c.typed, c.message);
        EXPECT_EQ(testui::focused() == box, !c.message.isEmpty());
        EXPECT_EQ(text(QStringLiteral("mtxAmount(0)")), QString::fromLatin1(c.shown));
        if (c.message.isEmpty())
            saveByNext();
        EXPECT_EQ(column(QStringLiteral("_TR3"), person, QStringLiteral("10_1")).toString(), QString::fromLatin1(c.stored));
        if (openedPage())
            closeQuietly(openedPage());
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

// The interest calculator's boxes over the same texts: refused with the message and kept, nothing
// worked out from them; "-0" and an emptied box work out from 0.
TEST_F(BadAmountTest, TheInterestCalculatorTakesWhatThePagesTake)
{
    const QString notValid = QStringLiteral("Data entered is not a valid amount.");
    const struct
    {
        const char* typed;
        QString message; // empty: taken
    } cases[] = {
        {"1O00", notValid},
        {"1,O00", notValid},
        {"abc", notValid},
        {"12345678901234", QStringLiteral("Data entered too long.")},
        {"-0", QString()},
        {"", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        testui::ModalScript modal;
        modal.expect(QStringLiteral("Interest Calculator"), [&](QWidget* window) {
            QWidget* net = testui::child<QWidget>(window, QStringLiteral("mtxCalc(2)"));
            QWidget* gross = testui::child<QWidget>(window, QStringLiteral("mtxCalc(0)"));
            testui::typeInto(net, QStringLiteral("80"));
            testui::press(Qt::Key_Tab);
            const QString worked = testui::shownText(gross);
            ASSERT_NE(worked, u"£0.00");
            retypeAndTab(net, c.typed, c.message);
            if (c.message.isEmpty()) {
                EXPECT_EQ(testui::shownText(gross), u"£0.00");
            } else {
                EXPECT_EQ(testui::focused(), net);
                EXPECT_EQ(testui::shownText(net), QString::fromLatin1(c.typed));
                EXPECT_EQ(testui::shownText(gross), worked);
                testui::press(Qt::Key_Home);
                testui::press(Qt::Key_End, Qt::ShiftModifier);
                testui::type(QStringLiteral("80"));
            }
            testui::click(testui::child<QWidget>(window, QStringLiteral("cmdClose")));
        });
        EXPECT_TRUE(menucommands::showWindow(QStringLiteral("frmCalcInt")));
        EXPECT_EQ(modal.pending(), 0);
    }
    menucommands::setWindow(QStringLiteral("frmCalcInt"), {});
}

// Finish by its key leaves no box: a figure still being typed is taken as if its box were left,
// and a text that is no figure is refused there, the calculator staying open.
TEST_F(BadAmountTest, TheInterestCalculatorsFinishTakesTheFigureStillBeingTyped)
{
    for (const bool figure : {true, false}) {
        SCOPED_TRACE(figure);
        income::frmCalcInt calc({.fromWizard = true, .hasRow = true});
        testui::ModalScript modal;
        modal.expect(QStringLiteral("Interest Calculator"), [&](QWidget* window) {
            QWidget* net = testui::child<QWidget>(window, QStringLiteral("mtxCalc(2)"));
            testui::typeInto(net, figure ? QStringLiteral("80") : QStringLiteral("1O00"));
            if (!figure) {
                testui::MessageScript messages;
                messages.expect(QStringLiteral("Check Currency"), QStringLiteral("Data entered is not a valid amount."));
                calc.cmdSave_Click();
                EXPECT_EQ(messages.pending(), 0);
                EXPECT_TRUE(window->isVisible());
                EXPECT_EQ(testui::focused(), net);
                testui::press(Qt::Key_Home);
                testui::press(Qt::Key_End, Qt::ShiftModifier);
                testui::type(QStringLiteral("80"));
            }
            calc.cmdSave_Click();
        });
        const income::CalcIntResult result = calc.run();
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_TRUE(result.finished);
        EXPECT_EQ(result.figures.net, vb::Currency(80));
        EXPECT_EQ(result.figures.gross, vb::Currency(100));
    }
}

} // namespace
