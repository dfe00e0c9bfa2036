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

} // namespace forms
