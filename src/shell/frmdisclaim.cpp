/*
 * Builds and runs a modal dialog whose single tick box is bound to a database column. Loading
 * opens the COMPANY table and fills the box from its first row; a click on the box then sets
 * whether OK can be pressed. OK records the acceptance in m_accepted and unloads, and formUnload
 * reads that flag to decide whether the tick may reach the table. Exit and the close box go to
 * ExitProgram instead.
 */
#include "shell/frmdisclaim.h"

#include "forms/msgbox.h"
#include "forms/services.h"
#include "forms/twips.h"
#include "shell/busy.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/startup.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

const QString kDisclaimer = QStringLiteral(
    "Lodgeon is designed to help you prepare your personal self assessment tax return. It is no "
    "substitute for professional advice, which you should seek in any case of doubt or of unusual "
    "complexity.\n\n"
    "Kestrane and its employees, agents and contractors accept no liability for any error or omission "
    "in your tax return that results from the use of this program.");

} // namespace

frmDisclaim::frmDisclaim(QWidget* parent) : forms::Form(parent)
{
    using forms::toPixels;
    setObjectName(QStringLiteral("frmDisclaim"));
    setCaption(QStringLiteral("Kestrane Lodgeon"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new forms::Label(kDisclaimer, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    layout->addWidget(Label1);
    chkDisclaim = new forms::CheckBox(QStringLiteral("Click here to accept disclaimer"), this);
    chkDisclaim->setObjectName(QStringLiteral("chkDisclaim"));
    chkDisclaim->onClick = [this] { chkDisclaim_Click(); };
    layout->addWidget(chkDisclaim);
    datCompany = new forms::DataControl(this);
    datCompany->setObjectName(QStringLiteral("datCompany"));
    datCompany->hide();
    auto* buttons = new QHBoxLayout;
    cmdOK = new forms::PictureButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdExit = new forms::PictureButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    // The text wraps at the dialog's width and takes the height it needs there.
    setFixedWidth(toPixels(6000));
    // At 96 dots per inch 6000 twips are 400 pixels, so with margins of 11 on each side the text
    // wraps at 378. The label needs its height for that width before adjustSize settles the height
    // of the dialog.
    const QMargins margins = layout->contentsMargins();
    Label1->setMinimumHeight(Label1->heightForWidth(toPixels(6000) - margins.left() - margins.right()));
    adjustSize();
}

frmDisclaim::~frmDisclaim() = default;

void frmDisclaim::run()
{
    frmDisclaim dialog;
    dialog.showModal();
    dialog.unload();
}

void frmDisclaim::formLoad()
{
    kelbase::CenterForm(this);
    kelbase::FormOpened(kelbase::kind::Disclaim, this);
    // File, table and binding are all set before refresh, so the tick box is already tied to its
    // column when moveFirst makes the first row current.
    datCompany->setDatabaseName(kelbase::sAddPath(kelbase::gsTaxDataPath, QStringLiteral("Kelodge.mdb")));
    datCompany->setRecordSource(QStringLiteral("COMPANY"));
    datCompany->bindControl(chkDisclaim, QStringLiteral("DISCLAIMER"));
    datCompany->refresh();
    datCompany->moveFirst();
}

void frmDisclaim::formActivate()
{
    forms::doEvents();
    kelbase::ResetBusy();
}

void frmDisclaim::chkDisclaim_Click()
{
    cmdOK->setEnabled(chkDisclaim->value() == 1);
}

void frmDisclaim::cmdOK_Click()
{
    kelbase::gsMsgTitle = QStringLiteral("Registration");
    // The button's state is set only in chkDisclaim_Click, so OK checks the tick itself and leaves
    // the dialog open without it.
    if (chkDisclaim->value() != 1) {
        kelbase::gsMsgText = QStringLiteral("You must accept the disclaimer before continuing.");
        kelbase::giMsgStyle = forms::mb::Critical;
        kelbase::ShowMessage();
        return;
    }
    // Set before unload, because formUnload reads it while the dialog goes down.
    m_accepted = true;
    // The data control writes the tick into DISCLAIMER as the dialog unloads.
    unload();
}

void frmDisclaim::cmdExit_Click()
{
    kelbase::ExitProgram(0);
}

// Only the close box is diverted to the Exit path; the unload that OK asks for passes through.
void frmDisclaim::formQueryUnload(bool& /*cancel*/, forms::UnloadMode mode)
{
    if (mode == forms::UnloadMode::ControlMenu)
        cmdExit_Click();
}

// updateControls reloads the box from the current row, so a tick made without OK is gone before it
// could be saved.
void frmDisclaim::formUnload(bool& /*cancel*/)
{
    // Only an accepted disclaimer is written; any other way out leaves the row as it was.
    if (!m_accepted)
        datCompany->updateControls();
    kelbase::FormClosed(kelbase::kind::Disclaim);
}
