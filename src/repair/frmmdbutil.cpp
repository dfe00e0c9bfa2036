/*
 * Builds the utility's fixed-size window and carries a button press through to the file work and
 * back. Repair and Compact share one path that differs only in the status text and the function
 * passed in: ask for a file, show its name, run the work, then show the result. The work runs
 * synchronously on the window's own thread, so events are pumped by hand wherever new text has to
 * appear first. Failures arrive as vb::Error and end in a message box with the status line
 * cleared.
 */
#include "repair/frmmdbutil.h"

#include "forms/msgbox.h"
#include "forms/process.h"
#include "forms/services.h"
#include "forms/twips.h"
#include "repair/filework.h"
#include "repair/mdbutil1.h"
#include "vb/error.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace repair {
namespace {

QRect twips(int left, int top, int width, int height)
{
    using forms::toPixels;
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}

// The role has to match what the widget paints with: Window for the form, Base for the inside of a
// line edit.
void greyBackground(QWidget* widget, QPalette::ColorRole role)
{
    QPalette palette = widget->palette();
    palette.setColor(role, QColor(192, 192, 192));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QToolButton* toolButton(QWidget* bar, const QString& caption, QStyle::StandardPixmap picture, int left)
{
    auto* button = new QToolButton(bar);
    button->setText(caption);
    button->setIcon(bar->style()->standardIcon(picture));
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QFont small = button->font(); // the caption fits under the picture at the old 8 points
    small.setPointSize(8);
    button->setFont(small);
    button->setFocusPolicy(Qt::StrongFocus);
    // Buttons are 795 wide and the callers place them 840 apart (60, 900, 1740), which leaves a
    // gap of 45 between neighbours.
    button->setGeometry(twips(left, 60, 795, 795));
    return button;
}

QLineEdit* showBox(QWidget* form, int top)
{
    auto* box = new QLineEdit(form);
    box->setReadOnly(true);
    box->setGeometry(twips(60, top, 4815, 315));
    greyBackground(box, QPalette::Base);
    return box;
}

} // namespace

frmMDBUtil::frmMDBUtil(QWidget* parent) : forms::Form(parent), dlgUtils(this)
{
    setObjectName(QStringLiteral("frmMDBUtil"));
    setWindowTitle(QStringLiteral("Kestrane Database Utility"));
    greyBackground(this, QPalette::Window);
    setFixedSize(twips(0, 0, 4935, 2565).size());

    picToolbar = new QWidget(this);
    picToolbar->setGeometry(twips(0, 0, 4935, 975));
    cmdRepair = toolButton(picToolbar, QStringLiteral("&Repair"), QStyle::SP_BrowserReload, 60);
    cmdCompact = toolButton(picToolbar, QStringLiteral("&Compact"), QStyle::SP_ArrowDown, 900);
    cmdExit = toolButton(picToolbar, QStringLiteral("E&xit"), QStyle::SP_DialogCloseButton, 1740);

    lblRepair[0] = new QLabel(QStringLiteral("Database Filename"), this);
    lblRepair[0]->setGeometry(twips(60, 1140, 4815, 255));
    txtFileName = showBox(this, 1380);
    lblRepair[1] = new QLabel(QStringLiteral("Status"), this);
    lblRepair[1]->setGeometry(twips(60, 1800, 4815, 255));
    txtMessage = showBox(this, 2040);
    // setTabOrder links one pair at a time, so the five widgets need four calls, made from first
    // to last for the chain to hold.
    const QWidget* const order[] = {cmdRepair, cmdCompact, cmdExit, txtFileName, txtMessage};
    for (int i = 0; i + 1 < 5; ++i)
        QWidget::setTabOrder(const_cast<QWidget*>(order[i]), const_cast<QWidget*>(order[i + 1]));

    connect(cmdRepair, &QToolButton::clicked, this, &frmMDBUtil::cmdRepair_Click);
    connect(cmdCompact, &QToolButton::clicked, this, &frmMDBUtil::cmdCompact_Click);
    connect(cmdExit, &QToolButton::clicked, this, &frmMDBUtil::cmdExit_Click);
}

void frmMDBUtil::formLoad()
{
    CenterOnScreen(this);
}

void frmMDBUtil::cmdRepair_Click()
{
    runOnChosenFile(QStringLiteral("Repair in Progress ..."), repairFile);
}

void frmMDBUtil::cmdCompact_Click()
{
    runOnChosenFile(QStringLiteral("Compacting in Progress ..."), compactFile);
}

void frmMDBUtil::cmdExit_Click()
{
    forms::endProcess(0);
}

// Work reports success by returning text and failure by throwing vb::Error; any other exception
// passes through and leaves the hourglass and status as they are.
void frmMDBUtil::runOnChosenFile(const QString& status, Work work)
{
    try {
        dlgUtils.cancelError = true;
        dlgUtils.filter = QStringLiteral("Kelodge Databases (*.mdb)|*.mdb");
        dlgUtils.setAction(forms::cdlaction::Open);
    } catch (const vb::Error&) {
        quietEnd(); // Cancel, or a dialog that could not be shown: nothing is touched
        return;
    }
    const QString path = dlgUtils.fileName;
    txtFileName->setText(path);
    // Lets the name be painted before the work blocks the event loop.
    forms::doEvents();
    try {
        forms::setMousePointer(forms::pointer::Hourglass);
        txtMessage->setText(status);
        forms::doEvents();
        // The empty hook means no step is intercepted.
        const QString done = work(path, {});
        // Cleared only on success, so after an error the box still names the file that failed.
        txtFileName->clear();
        // The status box holds one line; a report of more is shown whole as well.
        txtMessage->setText(done.section(QLatin1Char('\n'), 0, 0));
        forms::setMousePointer(forms::pointer::Default);
        forms::doEvents();
        if (done.contains(QLatin1Char('\n')))
            forms::msgBox(done, forms::mb::Information, windowTitle());
    } catch (const vb::Error& e) {
        forms::setMousePointer(forms::pointer::Default);
        // The description goes in last, so a percent sign in it is not taken for a placeholder. A
        // damaged file gives "Error 3049. The database is damaged: use Repair."
        forms::msgBox(QStringLiteral("Error %1. %2").arg(e.number()).arg(e.description().trimmed()),
                      forms::mb::OKOnly);
        quietEnd();
    }
}

// Leaves the file name box alone.
void frmMDBUtil::quietEnd()
{
    txtMessage->clear();
    forms::setMousePointer(forms::pointer::Default);
}

} // namespace repair
