/*
 * Throws error 340 with the missing index in its message.
 */
#include "forms/control.h"

#include "vb/error.h"

namespace forms {

void raiseMissingElement(int index)
{
    throw vb::Error(340, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
}

} // namespace forms
