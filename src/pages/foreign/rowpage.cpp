#include "pages/foreign/rowpage.h"

#include "pages/main/boxcontrols.h"

namespace foreign {

RowPage::RowPage(const pages::PageDef& page, const RowPageDef& rows, QWidget* parent)
    : PageBase(page, parent), m_rows(rows)
{
}

QString RowPage::textAt(Name array, int index) const
{
    const QWidget* box = control(array, index);
    return box ? pages::textOf(box) : QString();
}

void RowPage::applyRowRule(int index)
{
    QWidget* target = control(ctl::mtxAmtCharg, index);
    const QWidget* tick = control(ctl::chkAmtCharg, index);
    if (!target || !tick)
        return;
    pages::setTextOf(target, chargeable(textAt(ctl::mtxBefTax, index), textAt(ctl::mtxFortax, index),
                                        pages::tickOf(tick) != 0));
}

void RowPage::CalcTotals()
{
    workOut();
}

// The totals from every row's UK tax and amount chargeable.
void RowPage::rules(pages::BoxRow& row) const
{
    QStringList uk;
    QStringList charged;
    for (int i = 0; i < m_rows.rows; ++i) {
        uk.append(row.text(ctl::mtxUKTax, i));
        charged.append(row.text(ctl::mtxAmtCharg, i));
    }
    const Totals sums = totals(uk, charged, m_rows.firstProfitRow);
    row.setText(m_rows.ukTaxTotal, -1, sums.ukTax);
    row.setText(m_rows.chargeableTotal, -1, sums.chargeable);
}

// Leaving B or D runs the row rule; leaving C or E the totals only.
bool RowPage::recalculate(const pages::BoxDef& box)
{
    const Name array = box.array();
    if (array == ctl::mtxBefTax || array == ctl::mtxFortax)
        applyRowRule(box.index);
    CalcTotals();
    return true;
}

void RowPage::tickClicked(const pages::BoxDef& box)
{
    if (box.array() != ctl::chkAmtCharg)
        return;
    if (reading()) {
        if (m_rows.read == ReadRule::ShowStored)
            return;
        // The totals wait for the end of the read, so they never sum only the rows read so far.
        applyRowRule(box.index);
        m_rewroteWhileReading = true;
        return;
    }
    applyRowRule(box.index);
    CalcTotals();
}

bool RowPage::readWorksOut(const pages::BoxDef& box) const
{
    if (m_rows.read != ReadRule::ApplyChangedTicks)
        return false;
    const Name array = box.array();
    return array == ctl::mtxAmtCharg || array == m_rows.ukTaxTotal || array == m_rows.chargeableTotal;
}

bool RowPage::afterRead()
{
    if (m_rewroteWhileReading)
        CalcTotals();
    m_rewroteWhileReading = false;
    return true;
}

} // namespace foreign
