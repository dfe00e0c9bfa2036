// Land and property pages 1 and 2. Page 1 asks which parts to fill in and takes the furnished
// holiday lettings (5.1 to 5.18); page 2 the other property income (5.19 to 5.47). Both work out
// their totals by the rules of landrules.h; page 1 only when a typed box is left, so a figure the
// wizard stored shows as stored until then; page 2 also after every read, once it has copied page
// 1's 5.14 and 5.18 into its 5.19 and 5.38. Their wizard is the land and property wizard.
#pragma once

#include "pages/main/boxsums.h"
#include "pages/main/pagebase.h"

namespace pages {

class frmLP1 : public PageBase
{
    Q_OBJECT

public:
    explicit frmLP1(QWidget* parent = nullptr);

protected:
    void rules(BoxRow& row) const override;
};

class frmLP2 : public PageBase
{
    Q_OBJECT

public:
    explicit frmLP2(QWidget* parent = nullptr);

protected:
    void rules(BoxRow& row) const override;
    // Copies page 1's 5.14 and 5.18 and works the totals out; false without page 1's row.
    bool afterRead() override;
};

// Both pages' totals on the boxes of a row.
void runLandTotals(BoxRow& row, void (*rules)(const ReadBox&, const WriteBox&));

} // namespace pages
