/*
 * Routes each event of the application through one catch for vb::Error, which turns the receiver
 * into a location text and passes both to a single shared reporter slot, or to a message box while
 * the slot is empty. Other exception types pass through uncaught. A reporter receives only errors
 * that escape after it is installed.
 */
#include "forms/application.h"

#include "forms/form.h"
#include "forms/msgbox.h"

#include <QEvent>
#include <QWidget>

namespace forms {

namespace {

EscapedErrorReporter& reporterSlot()
{
    static EscapedErrorReporter reporter;
    return reporter;
}

void reportEscaped(const QString& location, const vb::Error& error)
{
    if (reporterSlot())
        reporterSlot()(location, error);
    else
        msgBox(untrappedErrorText(error), mb::Critical, QString());
}

// The window system's own parts (a scroll area's viewport, a line edit inside a grid) have names
// of its own, or none: the control is the nearest part of ours.
bool namedByUs(const QWidget* widget)
{
    const QString name = widget->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

} // namespace

QIcon programIcon()
{
    return QIcon(QStringLiteral(":/icons/Lodgeon.png"));
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setWindowIcon(programIcon());
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    return deliverGuarded(receiver, event, [&] { return QApplication::notify(receiver, event); });
}

bool deliverGuarded(QObject* receiver, QEvent* event, const std::function<bool()>& deliver)
{
    try {
        return deliver();
    } catch (const vb::Error& error) {
        // Qt hands out a close event already accepted, so without ignore() the window would close
        // although its handler failed.
        if (event && event->type() == QEvent::Close)
            event->ignore();
        reportEscaped(escapeLocation(receiver), error);
        return false;
    }
}

QString escapeLocation(const QObject* receiver)
{
    const QWidget* widget = nullptr;
    // Climbs the object parents, so an error in a timer owned by a button is placed at that
    // button.
    for (const QObject* o = receiver; o && !widget; o = o->parent())
        widget = qobject_cast<const QWidget*>(o);
    if (!widget)
        widget = QApplication::activeWindow();
    if (!widget)
        return QString();
    const QWidget* form = Form::formOf(widget);
    if (!form)
        form = widget->window();
    QString location = form->objectName();
    // The nearest usable name wins: a viewport named "qt_scrollarea_viewport" inside grdList on
    // frmMain gives "frmMain:grdList".
    for (const QWidget* w = widget; w && w != form; w = w->parentWidget()) {
        if (namedByUs(w)) {
            location += QLatin1Char(':') + w->objectName();
            break;
        }
    }
    return location;
}

EscapedErrorReporter setEscapedErrorReporter(EscapedErrorReporter reporter)
{
    EscapedErrorReporter previous = std::move(reporterSlot());
    reporterSlot() = std::move(reporter);
    return previous;
}

QString untrappedErrorText(const vb::Error& error)
{
    // The description goes in last, so a "%1" within it stays as text.
    return QStringLiteral("Run-time error '%1':\n\n%2").arg(error.number()).arg(error.description());
}

} // namespace forms
