// The working sheet with lump sums on six tabs: income and deductions, allowances and reliefs, the
// income tax ladder with the chargeable event gains, the other reliefs (top slicing among them),
// and the tax payment and tax account panes the sheets with six tabs share.
#pragma once

#include "calc/windows/layout.h"

namespace calcwindows {

std::span<const Pane> lumpPanes();

} // namespace calcwindows
