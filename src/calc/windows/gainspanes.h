// The "Income Tax" and "Gains Tax" panes of the two sheets with capital gains: the sheet with gains
// and the sheet with lump sums and gains. The other four panes of both come from layout.h.
#pragma once

#include "calc/windows/layout.h"

#include <QStringList>

namespace calcwindows {

// The captions of the six tabs, the same on both sheets.
QStringList gainsSheetTabs();

// The sheet with gains: the income tax ladder with the gains stacked on top ("Income Tax"), and the
// gains tax at its four rates above the other allowances and reliefs given as tax ("Gains Tax").
Pane gainsIncomeTaxPane();
Pane gainsGainsTaxPane();

// The sheet with lump sums and gains: the ladder with the event gains taken off and charged apart,
// and the gains tax over the reliefs, which stand one column further left than on the sheet with
// gains and include the top slicing relief.
Pane bothIncomeTaxPane();
Pane bothGainsTaxPane();

} // namespace calcwindows
