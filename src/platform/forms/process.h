// Ending the process. Everything that ends the program calls endProcess(), so tests can intercept it.
#pragma once

#include <functional>

namespace forms {

// Ends the process with `code` at once (no window gets to save anything); what the open databases
// committed is written into their files first (jet::flushAllDatabases). With an interceptor
// installed, calls it instead and then throws ProcessEnded, which unwinds to the test.
[[noreturn]] void endProcess(int code = 0);

struct ProcessEnded
{
    int code;
};

using EndInterceptor = std::function<void(int code)>;
EndInterceptor setEndInterceptor(EndInterceptor interceptor);

// Runs program code that Qt's delivery of an event or a signal called (a window's close box, a
// toolbar button). Qt's widget libraries are built without unwinding cleanups: the ProcessEnded of
// an intercepted end, unwinding through their frames, would leave what those frames hold behind.
// It stops here instead, the interceptor having recorded the end. Returns false when the code
// ended the process.
bool runDelivered(const std::function<void()>& code);

} // namespace forms
