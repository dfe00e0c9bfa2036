// The texts of a wizard's definition (UTF-8 literals) as the wizard base's files show them.
#pragma once

#include <QString>

namespace wizard::detail {

inline QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace wizard::detail
