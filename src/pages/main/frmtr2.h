// Main return page 2: questions 1 to 9 on the income that needs supplementary pages, with a tick
// per supplement enclosed, and the tick that all supplementary pages are filled in. Four parts.
#pragma once

#include "pages/main/pagebase.h"

namespace pages {

class frmTR2 : public PageBase
{
    Q_OBJECT

public:
    explicit frmTR2(QWidget* parent = nullptr);
};

} // namespace pages
