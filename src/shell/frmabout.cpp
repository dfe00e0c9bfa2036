/*
 * Shows a small modal box with the product's name and version. run() creates the box, shows it and
 * unloads it. Loading enters the box in the register of open windows and fills in the version, and
 * unloading takes it out again.
 */
#include "shell/frmabout.h"

#include "shell/busy.h"
#include "shell/formlist.h"

#include <QApplication>
#include <QGridLayout>
#include <QStyle>

namespace {

// The program's version record: major, minor, build, revision. The build number is not shown.
struct VersionRecord
{
    int major;
    int minor;
    int build;
    int revision;
};
// versionLine() makes "Version = 3.1.2" from these numbers; the build, 0, is left out.
constexpr VersionRecord kVersion{3, 1, 0, 2};

} // namespace

frmAbout::frmAbout(QWidget* parent) : forms::Form(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setCaption(QStringLiteral("About Lodgeon"));
    auto* grid = new QGridLayout(this);
    picIcon = new forms::Label(QString(), this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    lblAbout = new forms::Label(QStringLiteral("Kestrane Lodgeon"), this);
    lblAbout->setObjectName(QStringLiteral("lblAbout"));
    QFont bold = lblAbout->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    lblAbout->setFont(bold);
    // Created empty; formLoad() sets the text.
    lblVersion = new forms::Label(QString(), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    cmdOK = new forms::PictureButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    // The icon spans two rows, so that it stands beside both the name and the version.
    grid->addWidget(picIcon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(lblAbout, 0, 1);
    grid->addWidget(lblVersion, 1, 1);
    grid->addWidget(cmdOK, 2, 1, Qt::AlignRight);
    connect(cmdOK, &QPushButton::clicked, this, [this] { unload(); });
    // The dialog takes the size its controls need.
    adjustSize();
}

frmAbout::~frmAbout() = default;

QString frmAbout::versionLine()
{
    return QStringLiteral("Version = %1.%2.%3")
        .arg(kVersion.major)
        .arg(kVersion.minor)
        .arg(kVersion.revision);
}

void frmAbout::run()
{
    frmAbout box;
    box.showModal();
    // OK has already called unload() by now; this call also covers a box closed in another way.
    box.unload();
}

void frmAbout::formLoad()
{
    // This kind has no help id in the register, so the call only lets pending messages run and
    // sets the open flag.
    kelbase::FormOpened(kelbase::kind::About, this);
    kelbase::CenterForm(this);
    lblVersion->setCaption(versionLine());
}

void frmAbout::formActivate()
{
    kelbase::ResetBusy();
}

void frmAbout::formUnload(bool& /*cancel*/)
{
    // Pairs with FormOpened() in formLoad(); without it IsFormOpen() would go on reporting the box
    // as open.
    kelbase::FormClosed(kelbase::kind::About);
}
