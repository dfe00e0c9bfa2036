// Main return page 3: question 10, income from UK savings and investments. Ten rows carry an
// amount after tax, the tax and the amount before tax; leaving one of them keeps the row in step.
#pragma once

#include "pages/main/pagebase.h"

#include <QHash>
#include <QSet>

namespace pages {

// Page 3's rule over one of its rows of three as mtxAmount(first) to (first + 2): the amount after
// tax, the tax deducted and the gross amount. The gross is the other two added, in whole pounds; a
// gross that already comes to that whole number stays as typed, and a row whose first two boxes
// are empty is left as it is. The page runs it over each of its ten rows on every write, and the
// interest wizard over each item row it is given.
void page3TripleRule(BoxRow& row, int first);

class frmTR3 : public PageBase
{
    Q_OBJECT

public:
    // The page's rules over its rows (rework.h).
    static const PageRules Rules;

    explicit frmTR3(QWidget* parent = nullptr);

protected:
    bool recalculate(const BoxDef& box) override;
    bool afterRead() override;
    // The interest and dividends wizard.
    void showWizard() override;

private:
    void suggestTax(int first);

    // The tax boxes (by index) that hold the page's own suggestion, not typed over since.
    QSet<int> m_suggested;
    // The suggestion the user refused for a tax box, by index.
    QHash<int, QString> m_refused;
};

} // namespace pages
