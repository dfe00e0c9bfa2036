/*
 * Turns run-time errors into the program's message box. The reporting functions fill the shared
 * gsMsgText, gsMsgTitle and giMsgStyle before they call ShowMessage(). The error being handled
 * sits in one static slot, which HandledScope fills and later restores.
 */
#include "shell/errorhandler.h"

#include "forms/application.h"
#include "forms/msgbox.h"
#include "forms/process.h"
#include "jet/errors.h"
#include "shell/core/checks.h"
#include "shell/kelbase.h"
#include "vb/text.h"
#include "vb/variant.h"

namespace kelbase {

namespace {

HandledError& handled()
{
    static HandledError error;
    return error;
}

// Last resort when the normal report throws: it tries one plainer message and ends the process
// whether or not that shows.
[[noreturn]] void reporterFailed(const HandledError& error, const QString& location)
{
    gsMsgTitle = QStringLiteral("Error : iErrorHandler");
    gsMsgText = QStringLiteral("Error") + vb::str(double(error.number)) + QStringLiteral(" at ") + location +
                QStringLiteral("Line ") + vb::str(double(error.line));
    giMsgStyle = forms::mb::Critical;
    try {
        ShowMessage();
    } catch (...) {
        // Nothing more can be shown; the program ends all the same.
    }
    forms::endProcess(1);
}

} // namespace

std::int16_t iErrorHandler(const QString& location, std::int16_t buttons, const HandledError& error)
{
    try {
        gsMsgText = vb::format(vb::Variant(std::int32_t(error.number)), QStringLiteral("#####")) +
                    QStringLiteral(" - ") + error.description;
        gsMsgTitle =
            QStringLiteral("Error in : ") + location + QStringLiteral(" : ") + vb::str(double(error.line));
        giMsgStyle = std::int16_t(buttons + forms::mb::Critical);
        return ShowMessage();
    } catch (const forms::ProcessEnded&) {
        // This is the program ending, not a failed report, so it must get past the catch-all
        // below.
        throw;
    } catch (...) {
        reporterFailed(error, location);
    }
}

std::int16_t iErrorHandler(const QString& location, std::int16_t buttons, int number)
{
    if (number == 0)
        return iErrorHandler(location, buttons, handled());
    return iErrorHandler(location, buttons, HandledError{number, jet::errorText(number), 0});
}

vb::Trap::Handler errorReporter()
{
    return [](const QString& location, const vb::Error& error, int line) {
        // The scope must stand before the call: the 0 passed there makes iErrorHandler() look the
        // error up in the slot.
        const HandledScope scope({error.number(), error.description(), line});
        giErrAnswer = iErrorHandler(location, forms::mb::AbortRetryIgnore, 0);
        return int(giErrAnswer);
    };
}

void reportEscapedErrors()
{
    forms::setEscapedErrorReporter([](const QString& location, const vb::Error& error) {
        iErrorHandler(location, forms::mb::OKOnly, HandledError{error.number(), error.description(), 0});
    });
}

namespace {

// The widget-free helpers of shell/core report their trapped errors through this reporter too.
[[maybe_unused]] const bool coreReporterInstalled = [] {
    // Runs during static initialisation, so no start-up call is needed.
    setCoreErrorReporter(errorReporter());
    return true;
}();

} // namespace

// The old error is kept, so that when a nested scope ends the outer error is current again.
HandledScope::HandledScope(HandledError error) : m_previous(std::exchange(handled(), std::move(error))) {}

HandledScope::~HandledScope()
{
    handled() = std::move(m_previous);
}

} // namespace kelbase
