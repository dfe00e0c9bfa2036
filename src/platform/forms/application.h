// The program's application object. A run-time error that no handler traps ends the program after
// the run time's message, "Run-time error '3021':" and the error's text, as a compiled program of
// the old run time did; it never unwinds through the window system's event loop.
#pragma once

#include "vb/error.h"

#include <QApplication>

namespace forms {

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
