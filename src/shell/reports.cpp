/*
 * Runs report templates through one shared report control and opens the program's help. A report
 * call fills in the control's login, data files, template, title, formula and destination, then
 * starts it, with the steps run under an error trap. The guide window is reached through a
 * function installed from elsewhere, and F1 is caught by an event filter on the application that
 * looks for a help topic from the focused widget outwards.
 */
#include "shell/reports.h"

#include "forms/commondialog.h"
#include "forms/form.h"
#include "forms/help.h"
#include "forms/msgbox.h"
#include "jet/credentials.h"
#include "reports/control.h"
#include "reports/errors.h"
#include "shell/busy.h"
#include "shell/errorhandler.h"
#include "shell/helpids.h"
#include "shell/kelbase.h"
#include "vb/trap.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace kelbase {

namespace {

// The report control reads every table of a template from one of 58 data files.
constexpr int DataFileCount = 58;

std::function<void()>& guideWindow()
{
    static std::function<void()> show;
    return show;
}

int noDefaultPrinter(const vb::Error&)
{
    gsMsgTitle = QStringLiteral("Reports");
    gsMsgText = QStringLiteral("No default printer. Cant`t run preview.");
    giMsgStyle = forms::mb::Exclamation;
    ShowMessage();
    return vb::Trap::Abort;
}

// Null and Empty are ruled out before the conversion, so a missing preview argument sends the
// report to the printer.
bool isTrue(const vb::Variant& value)
{
    return !value.isNull() && !value.isEmpty() && value.toBool();
}

} // namespace

reports::ReportControl& reportControl()
{
    static reports::ReportControl control;
    return control;
}

void Reports(QString& reportFile, const QString& title, const QString& formula, const vb::Variant& preview)
{
    vb::Trap trap(QStringLiteral("Kelodge:Reports"), errorReporter());
    trap.on(reports::err::NoDefaultPrinter, noDefaultPrinter);
    ShowStatus(QStringLiteral("Printing report..."));
    // The control outlives the call and keeps its settings, so everything a report depends on is
    // set again here, an empty formula included; a setting left out would carry over from the
    // report before.
    reports::ReportControl& repMain = reportControl();
    trap.step(1, [&] {
        const jet::Credentials credentials = jet::installationCredentials(gsTaxDataPath);
        repMain.setUserName(credentials.user);
        repMain.setPassword(credentials.password);
    });
    trap.step(2, [&] {
        // Slots 0 to 57 all get the same database, however few tables the template uses.
        for (int i = 0; i < DataFileCount; ++i)
            repMain.setDataFiles(i, sAddPath(gsTaxDataPath, QStringLiteral("Kelodge.mdb")));
    });
    trap.step(3, [&] { repMain.setReportFileName(sAddPath(gsReportsPath, reportFile)); });
    trap.step(4, [&] {
        repMain.setWindowTitle(title);
        repMain.setSelectionFormula(formula);
    });
    trap.step(5, [&] {
        repMain.setDestination(isTrue(preview) ? reports::destination::Window
                                               : reports::destination::Printer);
    });
    // Setting the action starts the run, so it has to come after the properties above.
    trap.step(6, [&] { repMain.setAction(reports::action::Run); });
    ClearStatus();
}

void Reports(const QString& reportFile, const QString& title, const QString& formula,
             const vb::Variant& preview)
{
    // The named copy is a non-const lvalue, so the next call picks the overload that may change
    // the file name. Passing reportFile itself would choose this overload again and recurse
    // without end.
    QString file = reportFile;
    Reports(file, title, formula, preview);
}

void ShowHelpKey(const QString& helpFile, const QString& keyword)
{
    forms::CommonDialog dlgMain;
    dlgMain.helpFile = sAddPath(gsExePath, helpFile);
    dlgMain.helpKey = keyword;
    dlgMain.helpCommand = forms::helpcmd::Key;
    dlgMain.setAction(forms::cdlaction::Help);
}

void ShowGuide(std::int16_t topic)
{
    if (giUserLevel != 1)
        return;
    // Set before the window is called, because the installed function takes no argument and finds
    // its topic here.
    giGuideTopic = topic;
    SetHourglass();
    try {
        if (guideWindow())
            guideWindow()();
    } catch (const vb::Error&) {
        // The guide is a help for beginners: an error in it never stops the window that offered it.
    }
}

void setGuideWindow(std::function<void()> show)
{
    guideWindow() = std::move(show);
}

QString mainHelpFile()
{
    return sAddPath(gsExePath, QString(helpfile::Main));
}

namespace {

// The help context id of the focused window, or of the nearest window around it with one; a
// wizard that does not register gives its own topic by its name.
int contextIdAround(QWidget* widget)
{
    // A form's own context id wins over the topic found by its object name. A form with neither
    // does not end the search: the walk goes on through its parents, and 0 comes back only when
    // none of them has a topic.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        const forms::Form* form = forms::Form::formOf(w);
        if (!form)
            continue;
        if (form->helpContextId() != 0)
            return form->helpContextId();
        if (const int id = helpid::wizard(form->objectName()); id != helpid::None)
            return id;
    }
    return 0;
}

class HelpKey : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The event type is tested first because the cast to QKeyEvent holds only for key events.
        // Objects that are not widgets, such as the native window that receives the key before the
        // focused widget, are let through so that the search starts at a widget.
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
            !watched->isWidgetType())
            return false;
        // The key goes to the focused widget first, so that is where the search starts.
        const int id = contextIdAround(static_cast<QWidget*>(watched));
        forms::showHelp(forms::HelpRequest{
            mainHelpFile(), id ? forms::helpcmd::Context : forms::helpcmd::Contents, QString(), id});
        // Reports the key as handled; otherwise F1 could travel on to the parent widgets and open
        // the help again for them.
        return true;
    }
};

} // namespace

void installHelpKey()
{
    // Remembers the installed filter so that a second call does not open the help twice for one
    // key press. A call made before the application object exists leaves this null, and a later
    // call can still install.
    static HelpKey* filter = nullptr;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new HelpKey(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace kelbase
