/*
 * Lets the user change the stored options of the program. formLoad() fills the two lists and then
 * sets the controls from the settings. Nothing is written until OK, when cmdOK_Click() stores all
 * five values and updates giUserLevel for the running program; Cancel just unloads. The lists are
 * stored as positions, so the order of their entries is part of what a stored setting means.
 */
#include "shell/frmconfig.h"

#include "shell/busy.h"
#include "shell/formlist.h"
#include "shell/dialogbuttons.h"
#include "shell/kelbase.h"
#include "shell/settings.h"
#include "vb/variant.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// A stored list position, when it is a number that names an entry of the list; else -1.
int storedPosition(const settings::NumberKey& key, int limit, const forms::ComboBox& list)
{
    const vb::Variant value(settings::read(key));
    if (!vb::isNumeric(value))
        return -1;
    const double position = value.toDouble();
    // The entry count is the test that protects the list. For the four views the limit is 4: a
    // stored 4 passes the limit but fails against the count and gives -1, while 3 is accepted and
    // chooses Report.
    if (position > limit || position < 0 || position >= list.listCount())
        return -1;
    // A fraction is cut off, so 1.5 gives entry 1.
    return int(position);
}

int tickOf(const settings::NumberKey& key)
{
    return settings::readOnUnlessZero(key) ? 1 : 0;
}

} // namespace

frmConfig::frmConfig(QWidget* parent) : forms::Form(parent)
{
    setObjectName(QStringLiteral("frmConfig"));
    setCaption(QStringLiteral("Lodgeon Configuration"));
    auto* outer = new QVBoxLayout(this);
    fraConfig = new forms::Frame(QStringLiteral("Configuration Options"), this);
    fraConfig->setObjectName(QStringLiteral("fraConfig"));
    auto* grid = new QGridLayout(fraConfig);
    chkSound = new forms::CheckBox(QStringLiteral("&Play Sounds"), fraConfig);
    chkSound->setObjectName(QStringLiteral("chkSound"));
    lblUserLev = new forms::Label(QStringLiteral("&User Level"), fraConfig);
    lblUserLev->setObjectName(QStringLiteral("lblUserLev"));
    cboUserLev = new forms::ComboBox(fraConfig);
    cboUserLev->setObjectName(QStringLiteral("cboUserLev"));
    // The buddy lets the label's Alt+U move the focus to the list, which has no caption of its
    // own.
    lblUserLev->setBuddy(cboUserLev);
    chkMaxLoad = new forms::CheckBox(QStringLiteral("&Maximize on Load"), fraConfig);
    chkMaxLoad->setObjectName(QStringLiteral("chkMaxLoad"));
    lblView = new forms::Label(QStringLiteral("Section &View"), fraConfig);
    lblView->setObjectName(QStringLiteral("lblView"));
    cboView = new forms::ComboBox(fraConfig);
    cboView->setObjectName(QStringLiteral("cboView"));
    lblView->setBuddy(cboView);
    chkStartHelp = new forms::CheckBox(QStringLiteral("Show welcome help at &Startup"), fraConfig);
    chkStartHelp->setObjectName(QStringLiteral("chkStartHelp"));
    grid->addWidget(chkSound, 0, 0, 1, 2);
    grid->addWidget(lblUserLev, 1, 0);
    grid->addWidget(cboUserLev, 1, 1);
    grid->addWidget(chkMaxLoad, 2, 0, 1, 2);
    grid->addWidget(lblView, 3, 0);
    grid->addWidget(cboView, 3, 1);
    grid->addWidget(chkStartHelp, 4, 0, 1, 2);
    outer->addWidget(fraConfig);
    // okCancelRow() sets cmdOK and cmdCancel, so it must run before the connections below.
    outer->addLayout(kelbase::okCancelRow(this, cmdOK, cmdCancel));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // The dialog takes the size its controls need.
    adjustSize();
}

frmConfig::~frmConfig() = default;

void frmConfig::run()
{
    frmConfig dialog;
    // The busy pointer covers the loading; formActivate() resets it.
    kelbase::SetHourglass();
    dialog.showModal();
    dialog.unload();
}

void frmConfig::LoadUserLevels()
{
    cboUserLev->clear();
    // Expert is stored as 0 and Beginner as 1. Swapping the entries would reverse the meaning of
    // settings already saved and of giUserLevel.
    cboUserLev->addItem(QStringLiteral("Expert"));
    cboUserLev->addItem(QStringLiteral("Beginner"));
    cboUserLev->setListIndex(0);
}

void frmConfig::LoadViews()
{
    cboView->clear();
    // The positions run from 0 for Icon to 3 for Report.
    for (const QString& view : {QStringLiteral("Icon"), QStringLiteral("Small Icon"), QStringLiteral("List"),
                                QStringLiteral("Report")})
        cboView->addItem(view);
    // This choice stands when formLoad() finds no usable stored position.
    cboView->setListIndex(0);
}

void frmConfig::formLoad()
{
    kelbase::CenterForm(this);
    kelbase::FormOpened(kelbase::kind::Config, this);
    // Both lists must be filled before the stored positions are read: against an empty list
    // storedPosition() would refuse every one.
    LoadViews();
    LoadUserLevels();
    kelbase::ShowStatus(QString());
    chkStartHelp->setValue(tickOf(settings::ShowStartHelper));
    chkMaxLoad->setValue(tickOf(settings::MaximizeOnLoad));
    // A stored position that names no entry leaves the first entry chosen.
    if (const int view = storedPosition(settings::SectionView, 4, *cboView); view >= 0)
        cboView->setListIndex(view);
    // The limit here is the entry count itself, 2, so just 0 and 1 can be chosen.
    if (const int level = storedPosition(settings::UserLevel, cboUserLev->listCount(), *cboUserLev);
        level >= 0)
        cboUserLev->setListIndex(level);
    chkSound->setValue(tickOf(settings::PlaySounds));
    kelbase::ClearStatus();
}

void frmConfig::formActivate()
{
    kelbase::ResetBusy();
}

void frmConfig::cmdOK_Click()
{
    kelbase::ShowStatus(QString());
    // A tick is stored as 1 and any other check box value as 0.
    settings::write(settings::ShowStartHelper, std::int16_t(chkStartHelp->value() == 1 ? 1 : 0));
    settings::write(settings::MaximizeOnLoad, std::int16_t(chkMaxLoad->value() == 1 ? 1 : 0));
    settings::write(settings::SectionView, std::int16_t(cboView->listIndex()));
    settings::write(settings::UserLevel, std::int16_t(cboUserLev->listIndex()));
    settings::write(settings::PlaySounds, std::int16_t(chkSound->value() == 1 ? 1 : 0));
    // The running program keeps its own copy of the level, which has to follow the stored one.
    kelbase::giUserLevel = std::int16_t(cboUserLev->listIndex());
    kelbase::ClearStatus();
    unload();
}

void frmConfig::cmdCancel_Click()
{
    // The settings and giUserLevel stay as they were, since the changes were made in the controls
    // alone.
    unload();
}

void frmConfig::formUnload(bool& /*cancel*/)
{
    // Clears the open flag that formLoad() set, whichever button closed the dialog.
    kelbase::FormClosed(kelbase::kind::Config);
}
