#include "shell/menucommands.h"

#include "forms/commondialog.h"
#include "forms/help.h"
#include "forms/msgbox.h"
#include "forms/services.h"
#include "reports/render.h"
#include "shell/busy.h"
#include "shell/currentperson.h"
#include "shell/errorhandler.h"
#include "shell/formlist.h"
#include "shell/frmabout.h"
#include "shell/frmconfig.h"
#include "shell/frmpassword.h"
#include "shell/frmstartup.h"
#include "shell/kelbase.h"
#include "shell/mainhost.h"
#include "shell/reports.h"
#include "shell/sections.h"
#include "shell/startup.h"
#include "vb/text.h"
#include "vb/trap.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>

namespace menucommands {

namespace {

QHash<QString, std::function<void()>>& windows()
{
    static QHash<QString, std::function<void()>> installed{
        {QStringLiteral("frmStartup"), [] { frmStartup::run(); }},
        {QStringLiteral("frmConfig"), [] { frmConfig::run(); }},
        {QStringLiteral("frmPassword"), [] { frmPassword::run(false); }},
        {QStringLiteral("frmAbout"), [] { frmAbout::run(); }},
    };
    return installed;
}

// ---- File, Edit and Window ----

// Unloads the open page form, with "Unloading..." meanwhile when asked. False when the page stayed
// (its save question was cancelled or its write failed): the command stops there.
bool unloadPage(kelbase::MainHost& main, bool withStatus)
{
    if (!main.openPage())
        return true;
    if (withStatus)
        kelbase::ShowStatus(QStringLiteral("Unloading..."));
    const bool closed = main.closePageForm();
    if (withStatus)
        kelbase::ClearStatus();
    return closed;
}

void filePrint(kelbase::MainHost& main)
{
    if (kelbase::PageFormProtocol* page = main.openPage()) {
        page->FormPrint();
        return;
    }
    if (!hasWindow(QStringLiteral("frmForms")))
        return;
    kelbase::SetHourglass();
    showWindow(QStringLiteral("frmForms"));
}

void fileOpen(kelbase::MainHost& main)
{
    if (!unloadPage(main, false))
        return;
    showWindow(QStringLiteral("frmPeople"));
    main.cmdMain_Click(1);
}

// The open page goes first, through its save question (Cancel keeps it and stops the command);
// then the return is deleted, or kept on No, and the welcome screen shows either way.
void fileDelete(kelbase::MainHost& main)
{
    if (!unloadPage(main, false))
        return;
    main.FormDelete();
    showWindow(QStringLiteral("frmStartup"));
}

void filePrinterSetup(kelbase::MainHost& main)
{
    forms::CommonDialog dlgMain(main.hostWidget());
    dlgMain.cancelError = true;
    dlgMain.printerName = reports::chosenPrinter();
    try {
        dlgMain.setAction(forms::cdlaction::Printer);
        // The printer chosen is the one reports print to for as long as the program runs.
        reports::setChosenPrinter(dlgMain.printerName);
    } catch (const vb::Error&) {
        // Cancel, or any other failure of the dialog, ends the command quietly.
    }
}

// The box of the open page form that has the focus, when it is a text box or a masked edit box.
QLineEdit* activeBox(kelbase::MainHost& main)
{
    kelbase::PageFormProtocol* page = main.openPage();
    QWidget* window = page ? page->pageWindow() : nullptr;
    QWidget* focus = window ? window->focusWidget() : nullptr;
    auto* box = qobject_cast<QLineEdit*>(focus);
    // A combo box's own edit line is part of the combo, not a box of the page.
    if (!box || qobject_cast<QComboBox*>(box->parentWidget()))
        return nullptr;
    return box;
}

enum class Clip { Copy, Cut, Paste };

void clipboard(kelbase::MainHost& main, Clip command)
{
    QLineEdit* box = activeBox(main);
    if (!box)
        return;
    QClipboard* board = QGuiApplication::clipboard();
    if (command == Clip::Paste) {
        box->insert(board->text());
        return;
    }
    board->clear();
    board->setText(box->selectedText());
    if (command == Clip::Cut && box->hasSelectedText())
        box->del();
}

void editGoto(kelbase::MainHost& main)
{
    // While a page hides the list the grid cannot take the focus; Goto then does nothing.
    if (main.isSectionListVisible())
        main.focusSectionList();
}

// Tile Horizontal puts the windows one above another across the whole width; Tile Vertical side
// by side across the whole height.
void tile(kelbase::MainHost& main, bool horizontal)
{
    QMdiArea* area = main.pageArea();
    QList<QMdiSubWindow*> list;
    for (QMdiSubWindow* sub : area->subWindowList())
        if (sub->isVisible() && !sub->isMinimized())
            list.append(sub);
    if (list.isEmpty())
        return;
    const QRect space = area->viewport()->rect();
    const int n = int(list.size());
    for (int i = 0; i < n; ++i) {
        list[i]->showNormal();
        if (horizontal)
            list[i]->setGeometry(0, space.height() * i / n, space.width(), space.height() / n);
        else
            list[i]->setGeometry(space.width() * i / n, 0, space.width() / n, space.height());
    }
}

// ---- Reports ----

struct ReportItem
{
    const char* item;
    const char* file;
    const char* title;
    const char* formula;
};

constexpr ReportItem kReports[] = {
    {"mnuReportsTaxStandard", "taxcalc.rpt", "Tax Calculations Report", "{TAXCALC.PERSONNO} ="},
    {"mnuReportsTaxGains", "taxgain.rpt", "Tax Calculations Report (Capital Gains)", "{TAXGAIN.PERSONNO} ="},
    {"mnuReportsTaxLump", "taxlump.rpt", "Tax Calculations Report (Lump Sums)", "{TAXLUMP.PERSONNO} ="},
    {"mnuReportsTaxBoth", "taxboth.rpt", "Tax Calculations Report (Lump Sums/Gains)", "{TAXBOTH.PERSONNO} ="},
    {"mnuReportsEmploymentBen", "employ.rpt", "Employment Report", "{WIZ_EMPR.PERSONNO} ="},
    {"mnuReportsEmploymentVeh", "vehicle.rpt", "Vehicles Report", "{WIZ_VEH.PERSONNO} ="},
    {"mnuReportsSelf", "semploy.rpt", "Self-employment Report", "{WIZ_SEMP.PERSONNO} ="},
    {"mnuReportsForInvest", "forinv.rpt", "Foreign Investment Report", "{WIZ_FRGN.PERSONNO} ="},
    {"mnuReportsForLand", "foriprop.rpt", "Foreign Land & Property Report", "{WIZ_FPROP.PERSONNO} ="},
    {"mnuReportsLand", "landprop.rpt", "Land & Property Report", "{WIZ_LP.PERSONNO} ="},
    {"mnuReportsGains", "assets.rpt", "Capital Gains", "{WIZ_GAIN.PERSONNO} ="},
    {"mnuReportsInterest", "interest.rpt", "Interest and Dividends Report", "{WIZ_INTR.PERSONNO} ="},
    {"mnuReportsAttach", "attach.rpt", "Attachments Report", "{ATTACHMENT.PERSONNO} ="},
};

void previewReport(const ReportItem& report)
{
    // With no current person the formula names person 0, whom no row belongs to.
    const std::int32_t person = kelbase::CurrentPerson::instance().refNo();
    kelbase::gsSQL = QString::fromLatin1(report.formula) + vb::str(double(person));
    kelbase::Reports(QString::fromLatin1(report.file), QString::fromLatin1(report.title), kelbase::gsSQL,
                     vb::Variant(true));
}

void reportsTaxForm(kelbase::MainHost& main)
{
    if (!unloadPage(main, true))
        return;
    filePrint(main);
}

// ---- Wizards and Tools ----

// What a window command does with the open page form before its window opens.
enum class PageFirst { Stays, Unload, UnloadWithStatus };

struct WindowItem
{
    const char* item;
    const char* window;
    PageFirst page;
    bool amendMode; // giCreateMode True: the return details dialog amends the current person's
};

constexpr WindowItem kWindows[] = {
    {"mnuWizEmpBenefits", "frmEmployment", PageFirst::Unload, false},
    {"mnuWizEmpVehicle", "frmVehicle", PageFirst::Unload, false},
    {"mnuWizShares", "frmShares", PageFirst::Unload, false},
    {"mnuWizSelfEmployment", "frmSelfEmp", PageFirst::Unload, false},
    {"mnuWizLand", "frmLand", PageFirst::Unload, false},
    {"mnuWizForeign", "frmForeign", PageFirst::Unload, false},
    {"mnuWizGains", "frmGains", PageFirst::Unload, false},
    {"mnuWizInterest", "frmInterest", PageFirst::Unload, false},
    {"mnuWizStart", "frmStartup", PageFirst::Unload, false},
    {"mnuWizDetails", "frmCreateNew", PageFirst::UnloadWithStatus, true},
    {"mnuToolsAssessStandard", "frmTaxCalc", PageFirst::UnloadWithStatus, false},
    {"mnuToolsAssessGains", "frmTaxGain", PageFirst::UnloadWithStatus, false},
    {"mnuToolsAssessLump", "frmTaxLump", PageFirst::UnloadWithStatus, false},
    {"mnuToolsAssessBoth", "frmTaxBoth", PageFirst::UnloadWithStatus, false},
    {"mnuToolsCode", "frmTaxCoder", PageFirst::Unload, false},
    {"mnuToolsInterest", "frmCalcInt", PageFirst::Stays, false},
    {"mnuToolsDiary", "frmDiary", PageFirst::Stays, false},
    {"mnuToolsRPI", "frmRPI", PageFirst::Stays, false},
    {"mnuToolsAttach", "frmAttach", PageFirst::Stays, false},
    {"mnuToolsOptionsConfig", "frmConfig", PageFirst::Stays, false},
    {"mnuToolsOptionsPassword", "frmPassword", PageFirst::Stays, false},
    {"mnuHelpAbout", "frmAbout", PageFirst::Stays, false},
};

void openWindow(kelbase::MainHost& main, const WindowItem& item)
{
    const QString window = QString::fromLatin1(item.window);
    // A window that does not exist yet: nothing happens, and the open page stays.
    if (!hasWindow(window))
        return;
    switch (item.page) {
    case PageFirst::Unload:
        kelbase::SetHourglass();
        if (!unloadPage(main, false)) {
            kelbase::ResetBusy();
            return;
        }
        break;
    case PageFirst::UnloadWithStatus:
        if (!unloadPage(main, true))
            return;
        kelbase::SetHourglass();
        break;
    case PageFirst::Stays:
        kelbase::SetHourglass();
        break;
    }
    if (item.amendMode)
        kelbase::giCreateMode = vb::True;
    showWindow(window);
}

void toolsCalculator()
{
    QString program;
    for (const QString& name : calculatorPrograms()) {
        program = QStandardPaths::findExecutable(name);
        if (!program.isEmpty())
            break;
    }
    if (program.isEmpty()) {
        kelbase::gsMsgText = QStringLiteral("Cannot find a desktop calculator (") +
                             calculatorPrograms().join(QStringLiteral(", ")) + QStringLiteral(").");
        kelbase::gsMsgTitle = QStringLiteral("Calculator");
        kelbase::giMsgStyle = forms::mb::Exclamation | forms::mb::OKOnly;
        kelbase::ShowMessage();
        return;
    }
    vb::Trap trap(QStringLiteral("Marlodge:ToolsCalc"), kelbase::errorReporter());
    trap.step(3, [&] {
        if (!QProcess::startDetached(program, {}))
            vb::raise(vb::err::PathFileAccessError);
    });
}

// ---- Help ----

struct HelpItem
{
    const char* item;
    const char* file;
};

// Search For opens the contents, as Contents does.
constexpr HelpItem kHelp[] = {
    {"mnuHelpContents", "Kelodge.hlp"}, {"mnuHelpSearch", "Kelodge.hlp"}, {"mnuHelpLeaflets", "Kelnotes.hlp"},
    {"mnuHelpNotes", "Kelboxes.hlp"},   {"mnuHelpTax", "Kelhints.hlp"},
};

// ---- The menu bar ----

void connectItem(kelbase::MainHost& main, const char* name, std::function<void()> command)
{
    QAction* action = main.hostWidget()->findChild<QAction*>(QString::fromLatin1(name));
    if (action)
        QObject::connect(action, &QAction::triggered, main.hostWidget(), std::move(command));
}

void installFileEditWindow(kelbase::MainHost& main)
{
    kelbase::MainHost* m = &main;
    connectItem(main, "mnuFileNew", [m] { m->FormAdd(); });
    connectItem(main, "mnuFileOpen", [m] { fileOpen(*m); });
    connectItem(main, "mnuFileDelete", [m] { fileDelete(*m); });
    connectItem(main, "mnuFileSave", [m] {
        if (m->openPage())
            kelbase::SaveAndClose();
    });
    connectItem(main, "mnuFilePrint", [m] { filePrint(*m); });
    connectItem(main, "mnuFilePrinter", [m] { filePrinterSetup(*m); });
    connectItem(main, "mnuFileExit", [] { kelbase::ExitProgram(vb::True); });
    connectItem(main, "mnuEditNext", [m] { m->cmdMain_Click(1); });
    connectItem(main, "mnuEditBack", [m] { m->cmdMain_Click(0); });
    connectItem(main, "mnuEditGoto", [m] { editGoto(*m); });
    connectItem(main, "mnuEditCopy", [m] { clipboard(*m, Clip::Copy); });
    connectItem(main, "mnuEditCut", [m] { clipboard(*m, Clip::Cut); });
    connectItem(main, "mnuEditPaste", [m] { clipboard(*m, Clip::Paste); });
    connectItem(main, "mnuEditDelete", [] { showWindow(QStringLiteral("mnuEditDelete")); });
    connectItem(main, "mnuWindowCascade", [m] { m->pageArea()->cascadeSubWindows(); });
    connectItem(main, "mnuWindowHorizontal", [m] { tile(*m, true); });
    connectItem(main, "mnuWindowVertical", [m] { tile(*m, false); });
    // Minimised page windows are not kept as icons, so there is nothing to arrange.
    if (QAction* arrange = main.hostWidget()->findChild<QAction*>(QStringLiteral("mnuWindowArrange")))
        arrange->setEnabled(false);
}

void installReportsToolsHelp(kelbase::MainHost& main)
{
    kelbase::MainHost* m = &main;
    for (const ReportItem& report : kReports)
        connectItem(main, report.item, [&report] { previewReport(report); });
    connectItem(main, "mnuReportsForm", [m] { reportsTaxForm(*m); });
    for (const WindowItem& item : kWindows)
        connectItem(main, item.item, [m, &item] { openWindow(*m, item); });
    connectItem(main, "mnuToolsCalc", [] { toolsCalculator(); });
    for (const HelpItem& help : kHelp)
        connectItem(main, help.item, [&help] { openHelpContents(QString::fromLatin1(help.file)); });
}

} // namespace

void setWindow(const QString& name, std::function<void()> showModal)
{
    if (showModal)
        windows().insert(name, std::move(showModal));
    else
        windows().remove(name);
}

bool hasWindow(const QString& name)
{
    return windows().contains(name);
}

bool showWindow(const QString& name)
{
    const std::function<void()> show = windows().value(name);
    if (!show)
        return false;
    show();
    return true;
}

void install(kelbase::MainHost& main)
{
    // The main window installs its commands as it is made; a second call adds nothing.
    static const char* const installed = "menucommandsInstalled";
    QWidget* window = main.hostWidget();
    if (window->property(installed).toBool())
        return;
    window->setProperty(installed, true);
    installFileEditWindow(main);
    installReportsToolsHelp(main);
}

void toolbarClick(kelbase::MainHost& main, int index)
{
    switch (index) {
    case 2:
        filePrint(main);
        break;
    case 4:
        openHelpContents(QStringLiteral("Kelodge.hlp"));
        break;
    case 5:
        kelbase::ExitProgram(vb::True);
        break;
    case 6: {
        // The button stays disabled for as long as the wizard runs.
        QWidget* button = main.toolbarButton(6);
        button->setEnabled(false);
        if (kelbase::PageFormProtocol* page = main.openPage())
            page->Wizard();
        button->setEnabled(true);
        break;
    }
    default:
        break;
    }
}

void openHelpContents(const QString& file)
{
    kelbase::MainHost* main = kelbase::mainHost();
    forms::CommonDialog dlgMain(main ? main->hostWidget() : nullptr);
    dlgMain.helpFile = kelbase::sAddPath(kelbase::gsExePath, file);
    dlgMain.helpCommand = forms::helpcmd::Contents;
    dlgMain.setAction(forms::cdlaction::Help);
}

QStringList calculatorPrograms()
{
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),         QStringLiteral("galculator"),
            QStringLiteral("mate-calc"),        QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};
}

} // namespace menucommands
