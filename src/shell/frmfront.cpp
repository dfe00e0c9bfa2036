/*
 * Builds two windows: a frameless splash with three centred lines of text, and a bare main window
 * with a status bar. The main window announces itself through FormOpened when it loads and
 * FormClosed when it unloads. A request to close it is cancelled and handed to ExitProgram.
 */
#include "shell/frmfront.h"

#include "shell/busy.h"
#include "shell/formlist.h"
#include "shell/startup.h"
#include "vb/variant.h"

#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

namespace kelbase {

SplashForm::SplashForm()
{
    setObjectName(QStringLiteral("frmFront"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 32, 40, 32);
    auto* name = new QLabel(QStringLiteral("Lodgeon"), this);
    QFont big = name->font();
    big.setPointSize(big.pointSize() * 3);
    big.setBold(true);
    name->setFont(big);
    auto* year = new QLabel(QStringLiteral("Self Assessment Tax Return 1996-97"), this);
    auto* wait = new QLabel(QStringLiteral("Starting..."), this);
    for (QLabel* label : {name, year, wait}) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    setStyleSheet(QStringLiteral("kelbase--SplashForm { background: #f4f1e8; border: 2px solid #375a7f; }"));
    setAttribute(Qt::WA_StyledBackground);
    resize(420, 220);
}

PlainMainForm::PlainMainForm()
{
    setObjectName(QStringLiteral("mdiMain"));
    setCaption(QStringLiteral("Lodgeon"));
    stbMain = new QStatusBar(this);
    frameLayout()->addWidget(stbMain);
    resize(900, 600);
}

void PlainMainForm::setStatusText(const QString& text)
{
    // No timeout is given, so the text stays until another message replaces it.
    stbMain->showMessage(text);
}

void PlainMainForm::formLoad()
{
    FormOpened(kind::Main, this);
    CenterForm(this);
}

// cancel is set before ExitProgram is called, so the window is still there if the user decides to
// stay.
void PlainMainForm::formQueryUnload(bool& cancel, forms::UnloadMode)
{
    // The close box leaves the program only through its question.
    cancel = true;
    ExitProgram(vb::True);
}

void PlainMainForm::formUnload(bool&)
{
    FormClosed(kind::Main);
}

} // namespace kelbase
