// Employment page 2 of one employment: lump sums and compensation payments (1.24 to 1.31), the
// expenses of the job (1.32 to 1.36), foreign earnings (1.37, 1.38) and additional information.
// One row of _EP2 per copy; the employment wizard is there on the Wizard button only.
#pragma once

#include "pages/main/pagebase.h"

namespace pages {

class frmEP2 : public PageBase
{
    Q_OBJECT

public:
    explicit frmEP2(QWidget* parent = nullptr);
};

} // namespace pages
