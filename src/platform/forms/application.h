// The program's application object. A run-time error that no handler traps ends the program after
// the run time's message, "Run-time error '3021':" and the error's text, as a compiled program of
// the old run time did; it never unwinds through the window system's event loop.
#pragma once

#include "vb/error.h"

#include <QApplication>
#include <QIcon>

namespace forms {

// The program's window icon, which every window and dialog of Kelodge and Keldbfix shows.
QIcon programIcon();

// Sets the program's icon as the application's window icon as well.
class Application : public QApplication
{
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows the untrapped error's message and ends the process (endProcess, code 1).
[[noreturn]] void untrappedError(const vb::Error& error);

// The message text of an untrapped error.
QString untrappedErrorText(const vb::Error& error);

} // namespace forms
