// The error reporter: shows a run-time error in the program's one fixed form and returns the
// user's choice of Abort, Retry or Ignore to the calling routine's error trap.
#pragma once

#include "vb/error.h"
#include "vb/trap.h"

#include <QString>
#include <cstdint>

namespace kelbase {

// The error an error trap is handling now: its number, description and the step (line) that failed.
struct HandledError
{
    int number = 0;
    QString description;
    int line = 0;
};

// Shows "#####"-formatted number, " - " and the description, titled "Error in : ", the location,
// " : " and the line with a leading blank, with the critical icon and the given buttons (2: Abort,
// Retry, Ignore). Number 0 stands for the error being handled (see HandledScope); another number
// shows that number's standard text with line 0. Returns the answer and leaves it in giMsgAnswer.
// If showing the message fails, shows a plain message of its own and ends the program.
std::int16_t iErrorHandler(const QString& location, std::int16_t buttons, int number);
// The same for an error given in full.
std::int16_t iErrorHandler(const QString& location, std::int16_t buttons, const HandledError& error);

// Makes an error the one being handled for as long as the scope lives (an error trap's handler).
class HandledScope
{
public:
    explicit HandledScope(HandledError error);
    ~HandledScope();
    HandledScope(const HandledScope&) = delete;
    HandledScope& operator=(const HandledScope&) = delete;

private:
    HandledError m_previous;
};

// The reporter for a vb::Trap: asks iErrorHandler with buttons 2 (Abort, Retry, Ignore) about the
// trapped error and its step, and keeps the answer in giErrAnswer.
vb::Trap::Handler errorReporter();

// Makes iErrorHandler the report of a run-time error that escaped a window's handler
// (forms::setEscapedErrorReporter): titled with where it escaped ("Error in : frmVehicle:cmdNext :
// 0"), with the OK button only, after which the program goes on.
void reportEscapedErrors();

} // namespace kelbase
