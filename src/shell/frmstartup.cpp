/*
 * Shows the welcome screen and carries out the step behind each of its buttons. run creates or
 * reuses the one screen, loads it and enters showLoop; a click passes through cmdWizard_Click to
 * runStep, which runs the work as numbered steps under an error trap. Create and amend hide the
 * screen, open another window and then either unload the screen or set m_showAgain, which asks for
 * another showing. Since a step can unload or destroy the screen, the code after it checks for
 * that before touching members.
 */
#include "shell/frmstartup.h"

#include "forms/msgbox.h"
#include "forms/services.h"
#include "jet/recordset.h"
#include "shell/busy.h"
#include "shell/currentperson.h"
#include "shell/errorhandler.h"
#include "shell/kelbase.h"
#include "shell/mdimain.h"
#include "shell/menucommands.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "vb/trap.h"

#include <QApplication>
#include <QPointer>
#include <QStyle>
#include <QVBoxLayout>

namespace {

struct WizardButton
{
    // An index in the control array, not a position: the buttons use 0, 1, 2 and 4. Code that
    // visits them should go by indexes() or test contains(), not count from 0 to 3.
    int index;
    const char* caption;
    const char* tooltip;
    QStyle::StandardPixmap picture;
};
const WizardButton kButtons[] = {
    {frmStartup::Help, "&Welcome to Lodgeon      ", "Loads Lodgeon help file", QStyle::SP_DialogHelpButton},
    {frmStartup::Create, "Create &New Tax Return   ", "Creates a new tax form", QStyle::SP_FileIcon},
    {frmStartup::Amend, "&Amend Existing Tax Return", "Choose an existing tax form to amend",
     QStyle::SP_DirOpenIcon},
    {frmStartup::Exit, "E&xit Lodgeon            ", "Exits Lodgeon", QStyle::SP_DialogCloseButton},
};

QPointer<frmStartup>& current()
{
    // QPointer turns null when the screen is destroyed, so a stale pointer is not handed out.
    static QPointer<frmStartup> screen;
    return screen;
}

bool personsExist()
{
    // A missing or closed recordset counts as no persons. The count is only compared with 0.
    const jet::Recordset* rs = kelbase::CurrentPerson::instance().recordset();
    return rs && rs->isOpen() && rs->RecordCount() != 0;
}

} // namespace

frmStartup::frmStartup(QWidget* parent) : forms::Form(parent)
{
    setObjectName(QStringLiteral("frmStartup"));
    setCaption(QStringLiteral("Kestrane Lodgeon"));
    auto* layout = new QVBoxLayout(this);
    for (const WizardButton& b : kButtons) {
        auto* button = cmdWizard.add(b.index, new forms::PictureButton(QString::fromLatin1(b.caption), this));
        button->setObjectName(QStringLiteral("cmdWizard%1").arg(b.index));
        button->setToolTip(QString::fromLatin1(b.tooltip));
        button->setPicture(QApplication::style()->standardIcon(b.picture));
        button->setIconSize(QSize(32, 32));
        button->setMinimumHeight(48);
        button->setStyleSheet(QStringLiteral("text-align: left; padding-left: 12px;"));
        layout->addWidget(button);
    }
    cmdWizard.bind([this](forms::PictureButton& button, int index) {
        // The index is captured by value because the handler outlives this call.
        connect(&button, &QPushButton::clicked, this, [this, index] { cmdWizard_Click(index); });
    });
    chkHelp = new forms::CheckBox(QStringLiteral("&Show help on startup"), this);
    chkHelp->setObjectName(QStringLiteral("chkHelp"));
    chkHelp->onClick = [this] { chkHelp_Click(); };
    layout->addWidget(chkHelp);
    setMinimumWidth(360);
    // The dialog takes the size its controls need.
    adjustSize();
}

frmStartup::~frmStartup()
{
    // Cleared here so that instance() stops returning the screen before its base classes are torn
    // down.
    if (current() == this)
        current() = nullptr;
}

frmStartup* frmStartup::instance()
{
    return current();
}

void frmStartup::run()
{
    if (!current())
        current() = new frmStartup;
    frmStartup* screen = current();
    screen->load();
    screen->showLoop();
    // The comparison comes first because the screen may have been destroyed during the loop:
    // current() is then null and the raw pointer is not followed. deleteLater leaves the deletion
    // to the event loop, after handlers still running have returned.
    if (current() == screen && !screen->isLoaded())
        screen->deleteLater();
}

void frmStartup::showLoop()
{
    m_inLoop = true;
    do {
        // Cleared before each showing, so only a step taken during that showing can ask for the
        // next. Amend with no persons sets it and the loop goes round; closing without setting it
        // ends the loop.
        m_showAgain = false;
        showModal();
    } while (m_showAgain && isLoaded());
    m_inLoop = false;
}

void frmStartup::formLoad()
{
    // Also records a screen that was loaded by other means than run.
    current() = this;
    kelbase::CenterForm(this);
    // Showing the stored value is not a change of it.
    m_loadingTick = true;
    chkHelp->setValue(settings::readOnUnlessZero(settings::ShowStartHelper) ? 1 : 0);
    m_loadingTick = false;
    // Level 0 is the expert, who gets no tooltips on the buttons.
    if (kelbase::giUserLevel == 0)
        for (int index : cmdWizard.indexes())
            cmdWizard[index]->setToolTip(QString());
}

void frmStartup::formActivate()
{
    kelbase::ResetBusy();
}

void frmStartup::chkHelp_Click()
{
    if (m_loadingTick)
        return;
    kelbase::ShowStatus(QString());
    // Only the value 1 is stored as 1; any other state, such as 2, is stored as 0.
    settings::write(settings::ShowStartHelper, std::int16_t(chkHelp->value() == 1 ? 1 : 0));
    kelbase::ClearStatus();
}

void frmStartup::cmdWizard_Click(int index)
{
    // Two separate guards: unloaded tells of a screen that is gone from view but still exists as
    // an object, self of one that was destroyed. In either case no member may be used afterwards.
    QPointer<frmStartup> self(this);
    bool unloaded = false;
    runStep(index, unloaded);
    if (unloaded || !self)
        return;
    kelbase::ClearStatus();
    // Undoes the disabling done in step 2 of runStep.
    if (isLoaded() && cmdWizard.contains(index))
        cmdWizard[index]->setEnabled(true);
    // Shown without the loop (modeless), the screen starts its own loop of showings now.
    if (m_showAgain && !m_inLoop && isLoaded())
        showLoop();
}

void frmStartup::runStep(int index, bool& unloaded)
{
    // Steps 1 and 2 run for every index: busy text, then disabling the button so that it cannot be
    // clicked again while events are processed. Step 3 does the button's work, and step 4, for
    // create and amend only, decides whether the screen goes. An unknown index stops after step 2.
    vb::Trap trap(QStringLiteral("Startup:cmdWizard_Click"), kelbase::errorReporter());
    trap.on(405, vb::Trap::Abort);
    trap.step(1, [] { kelbase::ShowStatus(QString()); });
    trap.step(2, [&] {
        if (cmdWizard.contains(index))
            cmdWizard[index]->setEnabled(false);
    });
    switch (index) {
    case Help:
        trap.step(3, [] { menucommands::openHelpContents(QStringLiteral("Kelodge.hlp")); });
        break;
    case Create:
        trap.step(3, [this] {
            // The screen is hidden before the other window opens, and doEvents lets the pending
            // events of the hiding run first.
            hideForm();
            forms::doEvents();
            if (mdiMain* main = mdiMain::instance())
                main->FormAdd();
            forms::doEvents();
        });
        trap.step(4, [&] { unloaded = leaveIfPersons(false); });
        break;
    case Amend:
        trap.step(3, [this] {
            hideForm();
            forms::doEvents();
            menucommands::showWindow(QStringLiteral("frmPeople"));
            forms::doEvents();
        });
        trap.step(4, [&] { unloaded = leaveIfPersons(true); });
        break;
    case Exit:
        trap.step(3, [] { kelbase::ExitProgram(0); });
        break;
    default:
        break;
    }
}

// After a create or amend step: with a person to work on the screen unloads; with none it says so
// (amend) and shows itself again.
bool frmStartup::leaveIfPersons(bool amend)
{
    // Any person counts, not just a new one: if one is already there, an abandoned create also
    // unloads the screen.
    if (personsExist()) {
        unload();
        return true;
    }
    if (amend) {
        kelbase::gsMsgText = QStringLiteral("No forms exist. Press the Create button to create a new form.");
        kelbase::gsMsgTitle = QStringLiteral("Amend Forms");
        kelbase::giMsgStyle = forms::mb::Critical | forms::mb::OKOnly;
        kelbase::ShowMessage();
    }
    // Only a request: the showing itself is left to showLoop, once the click has been dealt with.
    m_showAgain = true;
    return false;
}

void frmStartup::formQueryUnload(bool& cancel, forms::UnloadMode mode)
{
    // Only the close box brings up the exit question; other unloads, such as the one in
    // leaveIfPersons, are not meant to.
    if (mode != forms::UnloadMode::ControlMenu)
        return;
    // ExitProgram ends the program on Yes; when it comes back the user stays.
    kelbase::ExitProgram(vb::True);
    cancel = true;
}
