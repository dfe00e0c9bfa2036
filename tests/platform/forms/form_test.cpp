// The form base: Load/Activate/Unload order, the two activation rules, KeyPreview, twips, centring,
// and the modal runner with the harness's scripts.
#include "forms/form.h"
#include "forms/keys.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/process.h"
#include "forms/twips.h"
#include "ui/ui.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStringList>
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace forms;

namespace {

// Records its events in a shared log.
class LogForm : public Form
{
public:
    // The name is also the window title, and that title is what the modal scripts below match, as
    // in expect("Calculator"). The log belongs to the caller and must outlive the form.
    LogForm(QString name, QStringList* log) : m_name(std::move(name)), m_log(log)
    {
        setWindowTitle(m_name);
        resize(300, 200);
    }
    // Copied into cancel at each QueryUnload, so a test can refuse one unload and then allow the
    // next on the same form.
    bool refuseUnload = false;
    // Runs after the event is noted, so the log holds Activate even when the hook unloads the
    // form.
    std::function<void()> onActivate;
    // Runs last in the query, after cancel is set, and may throw: one test ends the process from
    // here.
    std::function<void()> onQueryUnload;

protected:
    void formLoad() override { note(QStringLiteral("Load")); }
    void formActivate() override
    {
        note(QStringLiteral("Activate"));
        if (onActivate)
            onActivate();
    }
    // The mode goes into the log as a number. The tests below expect 1 when code calls unload()
    // and 0 when the window's close box is used.
    void formQueryUnload(bool& cancel, UnloadMode mode) override
    {
        note(QStringLiteral("QueryUnload%1").arg(int(mode)));
        cancel = refuseUnload;
        if (onQueryUnload)
            onQueryUnload();
    }
    void formUnload(bool&) override { note(QStringLiteral("Unload")); }
    // The key is noted before Escape is zeroed through the reference, so the log keeps the code
    // that came in.
    void formKeyDown(int& keyCode, int) override
    {
        note(QStringLiteral("KeyDown%1").arg(keyCode));
        if (keyCode == key::Escape)
            keyCode = 0;
    }

private:
    // The form's name leads each entry, so several forms can share one log and the order of events
    // between them can be checked.
    void note(const QString& event) { m_log->append(m_name + QLatin1Char(':') + event); }
    QString m_name;
    QStringList* m_log;
};

} // namespace

TEST(Form, LoadShowUnloadInOrderAndUnloadCanBeCancelled)
{
    // Declared before the form, so it is destroyed after the form that points to it.
    QStringList log;
    LogForm form(QStringLiteral("A"), &log);
    form.showForm();
    testui::activate(&form);
    EXPECT_EQ(log, (QStringList{"A:Load", "A:Activate"}));

    log.clear();
    form.refuseUnload = true;
    // A refused unload returns false and stops after QueryUnload: no Unload entry follows, and the
    // form stays loaded and visible.
    EXPECT_FALSE(form.unload());
    EXPECT_TRUE(form.isLoaded());
    EXPECT_TRUE(form.isVisible());

    form.refuseUnload = false;
    form.close(); // the close box
    EXPECT_FALSE(form.isLoaded());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(log, (QStringList{"A:QueryUnload1", "A:QueryUnload0", "A:Unload"}));
}

TEST(Form, TopLevelActivatesAgainWhenAModalFormOverItCloses)
{
    QStringList log;
    LogForm owner(QStringLiteral("Wizard"), &log);
    LogForm calculator(QStringLiteral("Calculator"), &log);
    owner.showForm();
    testui::activate(&owner);
    testui::ModalScript modals;
    // The script has to be in place before showModal(), which does not return until the form has
    // gone.
    modals.expect(QStringLiteral("Calculator"), [&](QWidget*) { calculator.unload(); });
    // Drops the owner's own Load and Activate, so the Wizard:Activate expected at the end can only
    // come from the calculator closing.
    log.clear();
    calculator.showModal();
    testui::settle();
    EXPECT_EQ(log, (QStringList{"Calculator:Load", "Calculator:Activate", "Calculator:QueryUnload1",
                                "Calculator:Unload", "Wizard:Activate"}));
}

TEST(Form, MessageBoxClosingDoesNotRunActivate)
{
    QStringList log;
    LogForm form(QStringLiteral("Dialog"), &log);
    form.showForm();
    testui::activate(&form);
    log.clear();
    // A real message box over the form, answered by the modal script.
    testui::ModalScript modals;
    // An OKOnly box has a single button, so the first one found is OK.
    modals.expect(QStringLiteral("Title"), [](QWidget* box) { box->findChild<QPushButton*>()->click(); });
    EXPECT_EQ(msgBox(QStringLiteral("Text"), mb::OKOnly, QStringLiteral("Title")), answer::OK);
    testui::settle();
    EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char(' ')).toStdString();
}

TEST(Form, MdiChildActivatesOnlyWhenItBecomesTheActiveChild)
{
    QStringList log;
    MdiForm main;
    main.load();
    main.resize(800, 600);
    testui::activate(&main);
    LogForm page(QStringLiteral("Page"), &log);
    page.setMdiChild(true);
    page.showForm();
    testui::settle();
    EXPECT_EQ(log, (QStringList{"Page:Load", "Page:Activate"}));
    EXPECT_EQ(main.activeChild(), &page);

    log.clear();
    LogForm wizard(QStringLiteral("Wizard"), &log);
    testui::ModalScript modals;
    modals.expect(QStringLiteral("Wizard"), [&](QWidget*) { wizard.unload(); });
    wizard.showModal();
    testui::settle();
    // The opposite of a top-level form: the page was the active child all along, so a modal form
    // closing over the main window gives it no new Activate.
    EXPECT_FALSE(log.contains(QStringLiteral("Page:Activate"))) << log.join(QLatin1Char(' ')).toStdString();

    log.clear();
    LogForm next(QStringLiteral("Next"), &log);
    next.setMdiChild(true);
    // The old page goes before the next one is shown, so the log must show its whole unload ahead
    // of Next:Load.
    page.unload();
    next.showForm();
    testui::settle();
    EXPECT_EQ(log, (QStringList{"Page:QueryUnload1", "Page:Unload", "Next:Load", "Next:Activate"}));
    next.unload();
}

TEST(Form, TwipsAndCentring)
{
    QStringList log;
    LogForm form(QStringLiteral("T"), &log);
    form.load();
    // All four values are whole multiples of 15 twips, the size of a pixel, so they survive the
    // trip to pixels and back: 9450 is 630 pixels and 4695 is 313.
    form.moveTo(30, 30, 9450, 4695);
    EXPECT_EQ(form.left(), 30);
    EXPECT_EQ(form.formWidth(), 9450);
    EXPECT_EQ(form.formHeight(), 4695);
    EXPECT_EQ(toPixels(15), 1);
    EXPECT_EQ(toTwips(640), 9600);

    struct Case
    {
        double w, h, sw, sh;
        QPoint expected;
    };
    const Case cases[] = {
        {8670, 5115, 9600, 7200, {465, 842}},      // an ordinary dialog
        {9601, 7000, 9600, 7200, {0, -100}},       // (-1) \ 2 drops toward zero
        {12000, 9000, 9600, 7200, {-1200, -1100}}, // larger than the screen
        {8670.5, 5115, 9600, 7200, {465, 842}},    // 929.5 rounds to the even 930
    };
    for (const Case& c : cases)
        EXPECT_EQ(centeredPosition(c.w, c.h, c.sw, c.sh), c.expected) << c.w << "x" << c.h;
}

TEST(Harness, MessageScriptFailsOnAnUnexpectedMessage)
{
    // The inner script expects nothing, so the box is reported as a failure, which the macro
    // catches and compares with the text. That script is gone before the next one is made.
    EXPECT_NONFATAL_FAILURE(
        {
            testui::MessageScript script;
            msgBox(QStringLiteral("Something else"), mb::OKOnly, QStringLiteral("Check Date"));
        },
        "unexpected message box");
    testui::MessageScript script;
    // expect() takes title, text, answer and style, while msgBox() takes text, style and title.
    script.expect(QStringLiteral("Exit Lodgeon"), QStringLiteral("Are you sure ?"), answer::No, 36);
    EXPECT_EQ(msgBox(QStringLiteral("Are you sure ?"), 36, QStringLiteral("Exit Lodgeon")), answer::No);
    // Nothing pending means the box used up the expectation.
    EXPECT_EQ(script.pending(), 0);
}

TEST(Harness, UnexpectedModalWindowFailsAndIsClosed)
{
    QStringList log;
    LogForm form(QStringLiteral("Surprise"), &log);
    // The script has no expectations, so it must both report the window and close it; otherwise
    // showModal() would not return.
    EXPECT_NONFATAL_FAILURE(
        {
            testui::ModalScript modals;
            form.showModal();
        },
        "unexpected modal window");
    EXPECT_FALSE(form.isVisible());
}

// Code that asks the same thing whatever it is answered would keep the test in its loop forever.
TEST(Harness, MessageScriptGivesUpOnMessagesThatKeepComing)
{
    int asked = 0;
    bool gaveUp = false;
    ::testing::TestPartResultArray failures;
    {
        // EXPECT_NONFATAL_FAILURE accepts exactly one failure and this loop makes many, so they
        // are collected by hand. The reporter must go out of scope before the checks below, or
        // their own failures would be swallowed too.
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        testui::MessageScript script;
        try {
            while (msgBox(QStringLiteral("Type mismatch"), mb::Exclamation) == answer::OK)
                ++asked;
        } catch (const testui::GivenUp&) {
            gaveUp = true;
        }
    }
    EXPECT_TRUE(gaveUp);
    // The message that reaches the limit is reported but throws instead of answering, so there is
    // one answer fewer than there are failures.
    EXPECT_EQ(asked, testui::MessageScript::UnexpectedLimit - 1);
    // An assertion, so the loop below does not run over a list of the wrong length.
    ASSERT_EQ(failures.size(), testui::MessageScript::UnexpectedLimit);
    for (int i = 0; i < failures.size(); ++i)
        EXPECT_THAT(failures.GetTestPartResult(i).message(), ::testing::HasSubstr("unexpected message box: [] Type mismatch"));
}

// With no script installed a modal window would wait for a user who never comes: the tests' main
// fails the test and closes it.
TEST(Harness, AModalWindowWithNoScriptFailsAndIsClosed)
{
    QStringList log;
    LogForm form(QStringLiteral("Nobody drives me"), &log);
    EXPECT_NONFATAL_FAILURE(form.showModal(), "no script to drive it");
    EXPECT_FALSE(form.isVisible());
    // The inner EXPECT_EQ has to pass: a wrong answer would add a second failure, and the outer
    // macro accepts only one.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(msgBox(QStringLiteral("Sure ?"), mb::YesNo, QStringLiteral("Close")), answer::No),
                            "no script to drive it");
}

// An end that a test intercepts, reached through a window's close box, stops at the window: it does
// not unwind through Qt's delivery of the close.
TEST(Harness, AnEndThroughTheCloseBoxStopsAtTheWindow)
{
    QStringList log;
    LogForm form(QStringLiteral("Closing ends"), &log);
    form.load();
    form.show();
    testui::EndTrap trap;
    // With the trap installed, endProcess() throws ProcessEnded, here from inside the form's
    // QueryUnload handler.
    form.onQueryUnload = [] { endProcess(4); };
    EXPECT_NO_THROW(form.close());
    EXPECT_TRUE(trap.ended());
    EXPECT_EQ(trap.code(), 4);
    EXPECT_TRUE(form.isVisible());
    // Cleared first, since unload() asks QueryUnload again and the hook would end the process a
    // second time.
    form.onQueryUnload = {};
    form.unload();
}

TEST(Harness, EndTrapCatchesTheProcessEnd)
{
    testui::EndTrap trap;
    EXPECT_THROW(endProcess(3), ProcessEnded);
    EXPECT_TRUE(trap.ended());
    EXPECT_EQ(trap.code(), 3);
}

TEST(MessageBox, DismissedBoxGivesTheSafeAnswerNotTheFirstButton)
{
    struct Case
    {
        int style;
        int expected;
    };
    // Yes comes first in a Yes/No box, yet dismissing it must give No. Styles with a Cancel button
    // give Cancel, and OKOnly has no answer but OK.
    const Case cases[] = {{mb::YesNo + mb::Question, answer::No},
                          {mb::YesNoCancel, answer::Cancel},
                          {mb::OKOnly, answer::OK},
                          {mb::RetryCancel, answer::Cancel}};
    for (const Case& c : cases) {
        testui::ModalScript modals;
        modals.expect(QStringLiteral("Close"), [](QWidget* box) { static_cast<QDialog*>(box)->reject(); });
        EXPECT_EQ(msgBox(QStringLiteral("Sure ?"), c.style, QStringLiteral("Close")), c.expected) << c.style;
    }
}

TEST(Form, MdiChildPlacedInItsLoadKeepsThatPlaceInsideTheMainWindow)
{
    class Page : public Form
    {
    protected:
        // Placed during Load, before the page has been shown inside the main window, so showing it
        // must not replace these values with a default place or size.
        void formLoad() override { moveTo(30, 30, 9450, 4695); }
    };
    MdiForm main;
    main.load();
    main.resize(900, 600);
    testui::activate(&main);
    Page page;
    page.setMdiChild(true);
    page.showForm();
    testui::settle();
    EXPECT_EQ(page.left(), 30);
    EXPECT_EQ(page.top(), 30);
    EXPECT_EQ(page.formWidth(), 9450);
    EXPECT_EQ(page.formHeight(), 4695);
    EXPECT_LT(page.scaleWidth(), 9450) << "the inner area leaves out the frame";
    page.unload();
}

TEST(Form, ModalFormThatUnloadsItselfInActivateReturnsAtOnce)
{
    QStringList log;
    LogForm wizard(QStringLiteral("Wizard"), &log);
    // Unloads the form while showModal() is still bringing it up. Were the window to stay, the
    // script, which expects nothing, would fail the test.
    wizard.onActivate = [&] { wizard.unload(); };
    testui::ModalScript modals; // nothing to drive: the window never stays up
    wizard.showModal();
    EXPECT_FALSE(wizard.isLoaded());
    EXPECT_EQ(modals.pending(), 0);
}

TEST(Form, HiddenModalFormStaysLoadedAndActivatesWhenShownAgain)
{
    QStringList log;
    LogForm people(QStringLiteral("Open Tax Form"), &log);
    testui::ModalScript modals;
    const auto cancel = [&](QWidget*) { people.hideForm(); };
    // One expectation for each showing: both have the same title, and each is used once.
    modals.expect(QStringLiteral("Open Tax Form"), cancel).expect(QStringLiteral("Open Tax Form"), cancel);
    people.showModal();
    EXPECT_TRUE(people.isLoaded());
    people.showModal();
    // Hiding ends showModal() without QueryUnload or Unload, and the second showing logs Activate
    // but no second Load.
    EXPECT_EQ(log, (QStringList{"Open Tax Form:Load", "Open Tax Form:Activate", "Open Tax Form:Activate"}));
}

TEST(Form, MdiChildCloseBoxAsksQueryUnloadAndCanBeRefused)
{
    QStringList log;
    MdiForm main;
    main.load();
    main.resize(800, 600);
    testui::activate(&main);
    LogForm page(QStringLiteral("Page"), &log);
    page.setMdiChild(true);
    page.showForm();
    testui::settle();
    QMdiSubWindow* frame = main.clientArea()->activeSubWindow();
    // Asserted because the frame is dereferenced below.
    ASSERT_NE(frame, nullptr);
    page.refuseUnload = true;
    // Closes the frame around the page rather than the page itself. The refusal has to keep the
    // frame alive too, as the same pointer is closed again below.
    frame->close();
    testui::settle();
    EXPECT_TRUE(page.isLoaded());
    EXPECT_EQ(main.children().size(), 1);
    page.refuseUnload = false;
    frame->close();
    testui::settle();
    EXPECT_FALSE(page.isLoaded());
    EXPECT_TRUE(main.children().isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Page:QueryUnload0")));
}
