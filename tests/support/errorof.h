// The number of the vb::Error that a piece of code raises, for EXPECT_EQ(errorOf(...), 3021).
#pragma once

#include "vb/error.h"

#include <functional>

namespace testsupport {

// 0 when f raises no vb::Error.
inline int errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const vb::Error& e) {
        return e.number();
    }
    return 0;
}

} // namespace testsupport
