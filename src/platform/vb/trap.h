// The old run time's error trap ("On Error GoTo" with Resume, Resume Next and Exit), for C++.
//
// A routine that traps its errors runs its statements as numbered steps. When a step raises a
// vb::Error, the trap first looks at the answers fixed for that error number (on(), ignore()),
// then asks the handler, which stands for the error reporter: it gets the routine's location
// text, the error and the step number as the line, and answers with the message box's codes:
//   Abort (3)  - the remaining steps are skipped, so the routine goes on with its exit steps;
//   Retry (4)  - the failing step runs again;
//   Ignore (5) - the routine goes on with the next step.
// Any other answer counts as Abort. Errors outside a step, and exceptions that are not a
// vb::Error, are not trapped.
//
//     vb::Trap trap(QStringLiteral("Kelodge:iCheckDate"), reporter);
//     trap.ignore({91, 3265});
//     trap.step(10, [&] { text = box.text(); });
//     trap.step(20, [&] { if (text.isEmpty()) { result = True; trap.leave(); } });
//     trap.step(30, [&] { ... });
//     ClearStatus();      // exit steps run whatever happened
//     return result;
#pragma once

#include "vb/error.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <map>

namespace vb {

class Trap
{
public:
    enum Answer : int { Abort = 3, Retry = 4, Ignore = 5 };

    // The reporter: (location, error, line) -> answer.
    using Handler = std::function<int(const QString& location, const Error& error, int line)>;
    // An answer fixed for one error number, given the error.
    using OwnHandler = std::function<int(const Error& error)>;

    Trap(QString location, Handler handler);

    // Errors the routine handles itself, without the reporter.
    Trap& on(int number, OwnHandler handler);
    Trap& on(int number, Answer answer);
    // These errors are skipped silently: the routine goes on with the next step.
    Trap& ignore(std::initializer_list<int> numbers);

    // Runs step `line` unless the routine has been left. Answers whether the step ran to its end
    // (false after an error answered Abort or Ignore, or when the routine has been left).
    bool step(int line, const std::function<void()>& body);

    // Exit Sub / Exit Function: the steps after this one are skipped.
    void leave() { m_left = true; }

    // Whether the routine is still running its steps (no Abort, no leave()).
    bool running() const { return !m_left; }
    // Whether an error was answered Abort.
    bool aborted() const { return m_aborted; }
    // The last error the trap caught, and the step it happened in (0 when none).
    int lastErrorNumber() const { return m_lastNumber; }
    int lastErrorLine() const { return m_lastLine; }

    const QString& location() const { return m_location; }

private:
    int answerFor(const Error& error, int line) const;

    QString m_location;
    Handler m_handler;
    std::map<int, OwnHandler> m_own;
    bool m_left = false;
    bool m_aborted = false;
    int m_lastNumber = 0;
    int m_lastLine = 0;
};

} // namespace vb
