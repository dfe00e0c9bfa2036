// Foreign page 3: tax credit relief for foreign tax paid, on ten rows of income reported elsewhere
// in the return and nine rows of chargeable gains, with the totals 6.9 and 6.10 typed by the user
// and the additional information. One row of _FR3 per person; nothing on the page is worked out.
#pragma once

#include "pages/main/pagebase.h"

namespace foreign {

class frmFR3 : public pages::PageBase
{
    Q_OBJECT

public:
    explicit frmFR3(QWidget* parent = nullptr);
};

} // namespace foreign
