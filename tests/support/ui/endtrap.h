// Intercepts forms::endProcess while it lives: the code is recorded and endProcess throws
// forms::ProcessEnded, which the test catches (EXPECT_THROW) instead of the process ending.
#pragma once

#include "forms/process.h"

#include <optional>

namespace testui {

class EndTrap
{
public:
    EndTrap();
    ~EndTrap();
    EndTrap(const EndTrap&) = delete;
    EndTrap& operator=(const EndTrap&) = delete;

    bool ended() const { return m_code.has_value(); }
    int code() const { return m_code.value_or(-1); }

private:
    std::optional<int> m_code;
    forms::EndInterceptor m_previous;
};

} // namespace testui
