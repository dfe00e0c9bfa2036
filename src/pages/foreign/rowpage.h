// A foreign page of country rows (foreign pages 1 and 2): the rows' amount chargeable kept in step
// with the amount before tax, the foreign tax and the relief tick, and the two totals with the
// rows. A page gives its row count, its two total boxes and what its read does with the relief
// ticks. The user may type a row's amount chargeable: the row rule then replaces that figure only
// when the user agrees (asked, default No), and a figure read from the page table stays as stored.
#pragma once

#include "pages/foreign/foreignrows.h"
#include "pages/main/pagebase.h"

namespace foreign {

// What setting a relief tick while the row is read does: nothing (every box shows what is stored),
// or the row rule for each tick the read changes, with the totals worked once at the end of the
// read when any row was rewritten.
enum class ReadRule { ShowStored, ApplyChangedTicks };

struct RowPageDef
{
    int rows = 0;
    Name ukTaxTotal;
    Name chargeableTotal;
    ReadRule read = ReadRule::ShowStored;
    int firstProfitRow = 0; // rows from it on count only a profit in the chargeable total
};

// The totals from every row's UK tax and amount chargeable.
void rowTotals(pages::BoxRow& row, const RowPageDef& rows);

class RowPage : public pages::PageBase
{
    Q_OBJECT

public:
    // CalcTotals: the totals boxes from every row.
    void CalcTotals();
    // With ReadRule::ApplyChangedTicks the read reworks the amounts chargeable and the totals.
    bool readWorksOut(const pages::BoxDef& box) const override;

protected:
    RowPage(const pages::PageDef& page, const RowPageDef& rows, QWidget* parent = nullptr);

    bool recalculate(const pages::BoxDef& box) override;
    void tickClicked(const pages::BoxDef& box) override;
    bool afterRead() override;
    // The row rule for row index i: column E from B and D by the relief tick.
    void applyRowRule(int index);

private:
    QString textAt(Name array, int index) const;
    QString ruleFigure(int index) const;
    // The row rule after the user changed B, D or the relief tick: a figure the user typed into E
    // is replaced only on a yes, and kept without a question while the rule's figure is unchanged.
    void ruleForUser(int index);

    const RowPageDef& m_rows;
    bool m_rewroteWhileReading = false;
    // Each row's amount chargeable as the row rule last worked it out; a figure in E that differs
    // from it is the user's own.
    QStringList m_worked;
};

} // namespace foreign
