// The database tests' one helper for literals: a QString from UTF-8 text.
#pragma once

#include <QString>

namespace jettest {

inline QString s(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace jettest
