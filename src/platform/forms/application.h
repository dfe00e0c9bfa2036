// The program's application object. A run-time error that escapes a window's handler does not end
// the program: it is shown with the place it escaped from, as the program's error handler shows
// errors, and the program goes on with the window as the handler left it (what was typed in it
// kept; a close the handler was answering does not happen). It never unwinds through the window
// system's event loop.
#pragma once

#include "vb/error.h"

#include <QApplication>
#include <QIcon>
#include <functional>

namespace forms {

// The program's window icon, which every window and dialog of Kelodge and Keldbfix shows.
QIcon programIcon();

// Sets the program's icon as the application's window icon as well, and delivers every event
// through deliverGuarded.
class Application : public QApplication
{
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Delivers an event through `deliver` (the application's own delivery). A run-time error that
// escapes the receiver's handler is reported (the escaped-error reporter, with escapeLocation of
// the receiver) and the event counts as not handled; a close event is ignored, so the window stays.
bool deliverGuarded(QObject* receiver, QEvent* event, const std::function<bool()>& deliver);

// Where an error escaped: the name of the receiver's form, then a colon and the name of the
// control within it ("frmVehicle:cmdNext"); the form's name alone for the form itself. A receiver
// that is no widget stands for the active window.
QString escapeLocation(const QObject* receiver);

// The report of an escaped error. The program installs its error handler's; without one the run
// time's message shows (untrappedErrorText). Returns the reporter installed before.
using EscapedErrorReporter = std::function<void(const QString& location, const vb::Error& error)>;
EscapedErrorReporter setEscapedErrorReporter(EscapedErrorReporter reporter);

// The run time's message text of an untrapped error: "Run-time error '3021':" and the error's text.
QString untrappedErrorText(const vb::Error& error);

} // namespace forms
