// The start-up sequence on an installation: the disclaimer until it is accepted, the password
// check while a password is set, then the main window with the welcome screen over it.
#include "fixture.h"

#include "forms/msgbox.h"
#include "help/help.h"
#include "help/viewer.h"
#include "jet/errors.h"
#include "persons/frmcreatenew.h"
#include "persons/frmpeople.h"
#include "shell/frmdisclaim.h"
#include "shell/frmpassword.h"
#include "shell/frmstartup.h"
#include "shell/kelbase.h"
#include "shell/settings.h"
#include "shell/startup.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace startuptest;

namespace {

// The welcome screen of a start that goes no further: it is checked to stand over the main window
// and closed.
testui::ModalScript::Action welcomeOverMain(bool& shown)
{
    // The flag is captured by reference and must outlive the script. The object name is checked
    // because the disclaimer has the same title. The window is dismissed whatever the outcome, or
    // the modal loop would never end.
    return [&shown](QWidget* window) {
        shown = window->objectName() == s("frmStartup") && mdiMain::instance() &&
                mdiMain::instance()->isVisible();
        testui::ModalScript::dismiss(window);
    };
}

void acceptDisclaimer(QWidget* window)
{
    auto* dialog = dynamic_cast<frmDisclaim*>(window);
    ASSERT_NE(dialog, nullptr);
    // The tick comes first, since OK is refused without it.
    testui::click(dialog->chkDisclaim);
    testui::click(dialog->cmdOK);
}

} // namespace

TEST_F(StartupTest, AFreshInstallationShowsTheDisclaimerUntilItIsAcceptedThenNoMore)
{
    ASSERT_FALSE(company(s("DISCLAIMER")).toBool());
    bool welcome = false;
    {
        // The inner scope ends this script before the second start installs its own.
        testui::ModalScript modal;
        modal.expect(s("Kestrane Lodgeon"), acceptDisclaimer)
            .expect(s("Kestrane Lodgeon"), welcomeOverMain(welcome));
        EXPECT_FALSE(runMain());
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(modal.shown(), QStringList({s("Kestrane Lodgeon"), s("Kestrane Lodgeon")}));
    }
    EXPECT_TRUE(welcome);
    EXPECT_TRUE(company(s("DISCLAIMER")).toBool());
    closeProgram();

    // Reset, or the true left by the first start would let the last check pass without a welcome
    // screen.
    welcome = false;
    testui::ModalScript modal;
    modal.expect(s("Kestrane Lodgeon"), welcomeOverMain(welcome));
    EXPECT_FALSE(runMain());
    // The title cannot show which dialog came up, so the count does: one window, found to be the
    // welcome screen, leaves no room for a disclaimer.
    EXPECT_EQ(modal.shown().size(), 1);
    EXPECT_TRUE(welcome);
}

TEST_F(StartupTest, TheDisclaimerRefusesOKUntilTickedAndExitEndsWritingNothing)
{
    // The dialog is used without runMain, so the data path is set by hand.
    kelbase::gsTaxDataPath = installation().paths().taxData;
    frmDisclaim dialog;
    dialog.load();
    testui::MessageScript messages;
    messages.expect(s("Registration"), s("You must accept the disclaimer before continuing."),
                    forms::answer::OK, 16);
    // OK can be clicked before the box has been touched and answers with the message. Once the box
    // has been ticked and cleared again, the button is disabled instead.
    testui::click(dialog.cmdOK);
    EXPECT_TRUE(dialog.isLoaded());
    testui::click(dialog.chkDisclaim);
    EXPECT_TRUE(dialog.cmdOK->isEnabled());
    testui::click(dialog.chkDisclaim);
    EXPECT_FALSE(dialog.cmdOK->isEnabled());
    // Ticked again, so that Exit is tried with the disclaimer accepted on screen and the stored
    // value must still be false.
    testui::click(dialog.chkDisclaim);
    // The handler is called directly, so the exception reaches the check without passing through
    // Qt's event delivery, which does not support exceptions.
    EXPECT_THROW(dialog.cmdExit_Click(), forms::ProcessEnded);
    EXPECT_FALSE(company(s("DISCLAIMER")).toBool());
}

TEST_F(StartupTest, ASetPasswordIsAskedAtTheNextStartAndOnlyTheRightOnePasses)
{
    setCompany(s("DISCLAIMER"), vb::Variant(true));
    setCompany(s("PASSWORD"), vb::Variant(password::storedForm(s("open sesame"))));
    bool welcome = false;
    testui::MessageScript messages;
    messages.expect(s("Check Password"), s("Password incorrect."), forms::answer::OK, 16);
    testui::ModalScript modal;
    modal.expect(s("Password"), [](QWidget* window) {
        auto* dialog = dynamic_cast<frmPassword*>(window);
        ASSERT_NE(dialog, nullptr);
        // One box only, for the password.
        EXPECT_FALSE(dialog->txtOldPass->isVisible());
        EXPECT_FALSE(dialog->txtNewPass[1]->isVisible());
        EXPECT_EQ(dialog->lblNewPass[0]->caption(), s("Enter Password"));
        // The leading space makes this a wrong password: the check compares what was typed without
        // trimming it. The dialog stays up for another try.
        testui::typeInto(dialog->txtNewPass[0], s(" open sesame"));
        testui::click(dialog->cmdOK);
        EXPECT_TRUE(dialog->isVisible());
        // Replaces the rejected text, where typing could add to it.
        dialog->txtNewPass[0]->setText(s("open sesame"));
        testui::click(dialog->cmdOK);
    });
    modal.expect(s("Kestrane Lodgeon"), welcomeOverMain(welcome));
    EXPECT_FALSE(runMain());
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_TRUE(welcome);
}

TEST_F(StartupTest, CancelOrTheCloseBoxOfThePasswordCheckEndsTheProgram)
{
    setCompany(s("PASSWORD"), vb::Variant(password::storedForm(s("pw"))));
    for (bool closeBox : {false, true}) {
        kelbase::setTaxDatabase(db()); // the end of the program closed it
        frmPassword dialog;
        // Selects check mode and has to be set before load, which lays out the boxes accordingly.
        dialog.bCheckPassword = true;
        dialog.load();
        if (closeBox)
            EXPECT_THROW(dialog.unload(forms::UnloadMode::ControlMenu), forms::ProcessEnded);
        else
            EXPECT_THROW(dialog.cmdCancel_Click(), forms::ProcessEnded);
    }
}

namespace {

// Change mode on the installation's COMPANY row: types the three boxes and presses OK.
struct Change
{
    // The fields follow the order of the boxes, so {"lion", "cat", "dog"} gives the right old
    // password for a stored lion but two new ones that differ.
    const char* oldPassword;
    const char* newPassword;
    const char* repeated;
};

void change(const Change& c)
{
    frmPassword dialog;
    dialog.bCheckPassword = false;
    dialog.load();
    dialog.txtOldPass->setText(s(c.oldPassword));
    dialog.txtNewPass[0]->setText(s(c.newPassword));
    dialog.txtNewPass[1]->setText(s(c.repeated));
    testui::click(dialog.cmdOK);
    // A refused change leaves the dialog loaded, so it is unloaded here for both outcomes.
    dialog.unload();
}

} // namespace

// A new password is trimmed when it is set, so "  tiger  " is stored as tiger, while matches takes
// its input as it stands and rejects " tiger". Two stored forms of one password differ, so they
// can be compared only through matches, never as strings.
TEST_F(StartupTest, TheSamePasswordSetTwiceIsStoredTwoWaysThatBothAcceptIt)
{
    kelbase::setTaxDatabase(db());
    setCompany(s("PASSWORD"), vb::Variant(vb::Null));
    change({"", "  tiger  ", "  tiger  "});
    const QString first = company(s("PASSWORD")).toString();
    change({"tiger", "tiger", "tiger"});
    const QString second = company(s("PASSWORD")).toString();
    EXPECT_NE(first, second);
    for (const QString& stored : {first, second}) {
        EXPECT_FALSE(stored.contains(s("tiger")));
        EXPECT_TRUE(password::matches(stored, s("tiger")));
        EXPECT_FALSE(password::matches(stored, s(" tiger")));
        EXPECT_FALSE(password::matches(stored, QString()));
    }
    // Empty new passwords remove it: the next start asks nothing.
    change({"tiger", "  ", "  "});
    // A single space is the stored mark for no password; new passwords made only of spaces are
    // trimmed to nothing and end up here.
    EXPECT_EQ(company(s("PASSWORD")).toString(), s(" "));
}

// The second case is wrong on both counts and expects the message about the new passwords, which
// fixes the order: the two new ones are compared before the old one is checked.
TEST_F(StartupTest, ChangeModeRefusesAWrongOldPasswordOrNewOnesThatDiffer)
{
    kelbase::setTaxDatabase(db());
    const QString stored = password::storedForm(s("lion"));
    setCompany(s("PASSWORD"), vb::Variant(stored));
    struct Case
    {
        Change change;
        const char* message;
    };
    const Case cases[] = {
        {{"bear", "cat", "cat"}, "Old password does not match."},
        {{"bear", "cat", "dog"}, "New passwords not the same. Please re-enter."},
        {{"lion", "cat", "dog"}, "New passwords not the same. Please re-enter."},
    };
    for (const Case& c : cases) {
        testui::MessageScript messages;
        messages.expect(s("Change Password"), s(c.message), forms::answer::OK, 16);
        change(c.change);
        // Storing even the same password again would give another string, so equality shows that
        // nothing was written.
        EXPECT_EQ(company(s("PASSWORD")).toString(), stored) << c.message;
    }
}

TEST_F(StartupTest, AFailedPasswordChangeSaysSoAndKeepsTheOldPassword)
{
    kelbase::setTaxDatabase(db());
    const QString stored = password::storedForm(s("lion"));
    setCompany(s("PASSWORD"), vb::Variant(stored));
    // Created after the password has been stored, because from here on every update of COMPANY
    // aborts. The failure reaches the dialog as the DuplicateKey error, whose number and text the
    // message quotes.
    db().Execute(s("create trigger kel_fail before update on COMPANY begin "
                   "select raise(abort, 'injected failure'); end"));
    testui::MessageScript messages;
    messages.expect(s("Change Password"),
                    s("The password could not be changed, and the old password stays in force:\n") +
                        QString::number(jet::err::DuplicateKey) + s(" - ") +
                        jet::errorText(jet::err::DuplicateKey),
                    forms::answer::OK, 16);
    // The steps of change are repeated here because the dialog must be examined before it is
    // unloaded.
    frmPassword dialog;
    dialog.bCheckPassword = false;
    dialog.load();
    dialog.txtOldPass->setText(s("lion"));
    dialog.txtNewPass[0]->setText(s("cat"));
    dialog.txtNewPass[1]->setText(s("cat"));
    // The database error has to be caught inside the dialog and turned into the message.
    EXPECT_NO_THROW(testui::click(dialog.cmdOK));
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_TRUE(dialog.isLoaded());
    EXPECT_EQ(company(s("PASSWORD")).toString(), stored);
    dialog.unload();
}

TEST_F(StartupTest, ANullPasswordBecomesNoPasswordAndAForgottenOneIsExplained)
{
    kelbase::setTaxDatabase(db());
    setCompany(s("PASSWORD"), vb::Variant(vb::Null));
    {
        frmPassword dialog;
        dialog.bCheckPassword = true;
        dialog.load();
        EXPECT_EQ(company(s("PASSWORD")).toString(), s(" "));
        // With no password to check, the dialog shows the old password box although check mode was
        // asked for. isVisibleTo gives the answer even when the dialog itself is not on screen.
        EXPECT_TRUE(dialog.txtOldPass->isVisibleTo(&dialog));
    }
    // A value stored some other way can never be matched: the check says what to do about it.
    setCompany(s("PASSWORD"), vb::Variant(s("secret")));
    frmPassword dialog;
    dialog.bCheckPassword = true;
    dialog.load();
    dialog.txtNewPass[0]->setText(s("secret"));
    QList<forms::MessageRequest> shown;
    // A handler of its own collects the request, since only parts of the text are checked. It
    // refers to a local list, so the previous handler is put back before the test ends.
    const forms::MessageHandler previous = forms::setMessageHandler([&](const forms::MessageRequest& r) {
        shown.append(r);
        return forms::answer::OK;
    });
    testui::click(dialog.cmdOK);
    forms::setMessageHandler(previous);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].title, s("Check Password"));
    EXPECT_TRUE(shown[0].text.contains(s("forgotten")));
    EXPECT_TRUE(shown[0].text.contains(s("COMPANY")));
    EXPECT_FALSE(shown[0].text.contains(s("secret")));
    EXPECT_TRUE(dialog.isLoaded());
}

namespace {

// The return details dialog filled in as a new user would: a name and a date of birth, the front
// page left as it is, no supplement, Finish.
void createReturn(QWidget* window)
{
    auto* d = dynamic_cast<frmCreateNew*>(window);
    ASSERT_NE(d, nullptr);
    testui::activate(d);
    testui::typeInto(d->mtxName, s("Jane Smith"));
    testui::press(Qt::Key_Return);
    testui::typeInto(d->mtxDate[0], s("12051950"));
    testui::press(Qt::Key_Return);
    testui::click(d->cmdNext);
    testui::click(d->cmdNext);
    testui::click(d->cmdSave);
}

} // namespace

// Four dialogs come in turn: the welcome screen, the details dialog cancelled, the welcome screen
// again, and the details dialog completed. Cancelling therefore leads back to the welcome screen,
// and the single PERSONS row shows that the cancelled round stored nobody.
TEST_F(StartupTest, ANewReturnCreatedFromTheWelcomeScreenOpensItsPageTwo)
{
    setCompany(s("DISCLAIMER"), vb::Variant(true));
    appendIni("UserLevel=0\n"); // the expert is asked nothing on the way
    testui::ModalScript modal;
    modal
        .expect(s("Kestrane Lodgeon"),
                [](QWidget* w) { testui::click(dynamic_cast<frmStartup*>(w)->cmdWizard[1]); })
        .expect(s("Tax Form Details"), testui::ModalScript::dismiss) // cancelled: nobody yet
        .expect(s("Kestrane Lodgeon"),
                [](QWidget* w) { testui::click(dynamic_cast<frmStartup*>(w)->cmdWizard[1]); })
        .expect(s("Tax Form Details"), createReturn);
    // Any message at all fails the test, but is still answered so that the run can go on.
    const forms::MessageHandler previous = forms::setMessageHandler([](const forms::MessageRequest& r) {
        ADD_FAILURE() << r.title.toStdString() << ": " << r.text.toStdString();
        return forms::answer::OK;
    });
    EXPECT_FALSE(runMain());
    forms::setMessageHandler(previous);
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(testdb::countRows(db(), s("PERSONS")), 1);
    // The welcome screen may be gone or merely unloaded; both count as closed.
    EXPECT_EQ(frmStartup::instance() && frmStartup::instance()->isLoaded(), false);
    ASSERT_NE(kelbase::openPageForm(), nullptr);
    EXPECT_EQ(kelbase::openPageForm()->pageWindow()->objectName(), s("frmTR2"));
    EXPECT_EQ(m_main->lblName->text(), s("Jane Smith"));
    // The new person's entry of the persons list is selected, so Enter there chooses it at once.
    frmPeople& people = frmPeople::instance();
    // Zero means that no entry is selected.
    ASSERT_NE(people.lstPersons->selectedItem(), 0);
    EXPECT_EQ(people.lstPersons->itemText(people.lstPersons->selectedItem()), s("Jane Smith"));
    testui::activate(&people);
    testui::focus(people.lstPersons->currentView());
    testui::press(Qt::Key_Return);
    EXPECT_FALSE(people.isVisible());
}

TEST_F(StartupTest, EnterInAPasswordBoxMovesOnAndABoxSelectsItsTextOnEntry)
{
    kelbase::setTaxDatabase(db());
    frmPassword dialog;
    dialog.load();
    testui::activate(&dialog);
    testui::typeInto(dialog.txtOldPass, s("abc"));
    testui::press(Qt::Key_Return);
    EXPECT_EQ(testui::focused(), dialog.txtNewPass[0]);
    EXPECT_EQ(dialog.txtOldPass->text(), s("abc"));
    EXPECT_EQ(dialog.txtOldPass->echoMode(), QLineEdit::Password);
    testui::focus(dialog.txtOldPass);
    // The whole text is selected on return, so typing would replace it.
    EXPECT_EQ(dialog.txtOldPass->selectedText(), s("abc"));
}

TEST_F(StartupTest, TheHelpOpenedAtStartCanBeUsedWhileTheWelcomeScreenIsUp)
{
    setCompany(s("DISCLAIMER"), vb::Variant(true));
    settings::write(settings::ShowStartHelper, std::int16_t(1));
    // Stays at -1 if the action stops early, since a failed ASSERT leaves only the lambda, and the
    // last check then fails too.
    int tabAfterClick = -1;
    testui::ModalScript modal;
    modal.expect(s("Kestrane Lodgeon"), [&](QWidget* w) {
        QWidget* viewer = help::viewer();
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(viewer->isVisible());
        // A click on the viewer's second tab, delivered as the window system delivers it.
        auto* tabs = viewer->findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        QTabBar* bar = tabs->tabBar();
        // The click goes to the native window handle, not to the tab bar, so Qt's modal blocking
        // applies to it as to a real click. The tab's centre is therefore converted to the
        // viewer's coordinates.
        QTest::mouseClick(viewer->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          bar->mapTo(viewer, bar->tabRect(1).center()));
        testui::settle();
        tabAfterClick = tabs->currentIndex();
        testui::ModalScript::dismiss(w);
    });
    EXPECT_FALSE(runMain());
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(tabAfterClick, 1);
}
