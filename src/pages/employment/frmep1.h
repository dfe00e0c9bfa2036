// Employment page 1 of one employment: the employer's details (1.1 to 1.7), the income from the
// employment (1.8 to 1.11) and the benefits and expenses (1.12 to 1.23). One row of _EP1 per copy;
// the employer's name names both sections of the copy once the row is written. The employment
// wizard is offered to a beginner on a forward opening.
#pragma once

#include "pages/main/pagebase.h"

namespace pages {

class frmEP1 : public PageBase
{
    Q_OBJECT

public:
    explicit frmEP1(QWidget* parent = nullptr);
};

} // namespace pages
