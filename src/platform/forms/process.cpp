#include "forms/process.h"

#include "jet/database.h"

#include <cstdio>
#include <cstdlib>

namespace forms {

namespace {
EndInterceptor& slot()
{
    static EndInterceptor interceptor;
    return interceptor;
}
} // namespace

void endProcess(int code)
{
    // The file alone must hold all the work once the program is gone.
    jet::flushAllDatabases();
    if (slot()) {
        slot()(code);
        throw ProcessEnded{code};
    }
    std::fflush(nullptr);
    std::_Exit(code);
}

bool runDelivered(const std::function<void()>& code)
{
    try {
        code();
    } catch (const ProcessEnded&) {
        return false;
    }
    return true;
}

EndInterceptor setEndInterceptor(EndInterceptor interceptor)
{
    EndInterceptor previous = std::move(slot());
    slot() = std::move(interceptor);
    return previous;
}

} // namespace forms
