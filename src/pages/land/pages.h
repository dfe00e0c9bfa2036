// Land and property pages 1 and 2. Page 1 asks which parts to fill in and takes the furnished
// holiday lettings (5.1 to 5.18); page 2 the other property income (5.19 to 5.47). Both work out
// their totals by the rules of landrules.h on every write; page 1 also when a typed box is left,
// page 2 also after every read, once it has copied page 1's 5.14 and 5.18 into its 5.19 and 5.38.
// Whatever writes page 1 brings page 2's stored row up to it (pages/main/rework.h). Their wizard is
// the land and property wizard.
#pragma once

#include "pages/main/boxsums.h"
#include "pages/main/pagebase.h"

#include <QString>
#include <cstdint>
#include <span>

namespace pages {

class frmLP1 : public PageBase
{
    Q_OBJECT

public:
    // The page's rules over its rows (rework.h).
    static const PageRules Rules;

    explicit frmLP1(QWidget* parent = nullptr);
};

class frmLP2 : public PageBase
{
    Q_OBJECT

public:
    // The page's rules over its rows (rework.h).
    static const PageRules Rules;

    explicit frmLP2(QWidget* parent = nullptr);

protected:
    // Works the page out (page 1's 5.14 and 5.18 shown); false without page 1's row.
    bool afterRead() override;
};

// Both pages' totals on the boxes of a row.
void runLandTotals(BoxRow& row, void (*rules)(const ReadBox&, const WriteBox&));

} // namespace pages

// Page 2's rules over a row of its boxes with page 1's figures given, for the window and for the
// stored row alike.
namespace land {

std::span<const pages::BoxDef> page2Boxes();
// 5.19 and 5.38 show page 1's 5.14 and 5.18 as stored; then page 2's totals (CalcLp2Totals).
void applyPage2Rules(pages::BoxRow& row, const QString& page1Profit, const QString& page1Losses);

} // namespace land
