/*
 * Keeps column E of the country rows and the two page totals in step while the user edits and
 * while a row is read. An edit goes through recalculate or tickClicked to ruleForUser, which may
 * ask before it replaces column E, and then to CalcTotals. During a read tickClicked applies the
 * rule without asking, and afterRead closes the read. m_worked links the two: it remembers the
 * rule's last figure per row, and so tells a typed amount from a worked-out one.
 */
#include "pages/foreign/rowpage.h"

#include "pages/main/pageservices.h"

#include "forms/msgbox.h"
#include "pages/main/boxcontrols.h"
#include "shell/kelbase.h"

namespace {

// Two amount texts that stand for the same sum ("1,200" and "1200"); texts that are no number
// only when they are the same.
bool sameAmount(const QString& a, const QString& b)
{
    // An empty text counts as the number 0, so "" and "0.00" are the same amount.
    const auto value = [](const QString& text, bool* number) {
        QString figure = text.trimmed();
        figure.remove(QLatin1Char(','));
        return figure.isEmpty() ? (*number = true, 0.0) : figure.toDouble(number);
    };
    bool numberA = false;
    bool numberB = false;
    const double valueA = value(a, &numberA);
    const double valueB = value(b, &numberB);
    return numberA && numberB ? valueA == valueB : a.trimmed() == b.trimmed();
}

// Anything but an empty box or nought.
} // namespace

namespace foreign {

// rows is kept by reference, so it must outlive the page, as a constant at namespace scope does.
RowPage::RowPage(const pages::PageDef& page, const RowPageDef& rows, QWidget* parent)
    : PageBase(page, parent), m_rows(rows)
{
}

QString RowPage::textAt(Name array, int index) const
{
    const QWidget* box = control(array, index);
    return box ? pages::textOf(box) : QString();
}

QString RowPage::ruleFigure(int index) const
{
    const QWidget* tick = control(ctl::chkAmtCharg, index);
    // A row without a tick control is reckoned as unticked.
    return chargeable(textAt(ctl::mtxBefTax, index), textAt(ctl::mtxFortax, index), tick && pages::tickOf(tick) != 0);
}

void RowPage::applyRowRule(int index)
{
    QWidget* target = control(ctl::mtxAmtCharg, index);
    const QWidget* tick = control(ctl::chkAmtCharg, index);
    if (!target || !tick)
        return;
    const QString figure = ruleFigure(index);
    pages::setTextOf(target, figure);
    if (index < m_worked.size())
        m_worked[index] = figure;
}

void RowPage::ruleForUser(int index)
{
    QWidget* target = control(ctl::mtxAmtCharg, index);
    if (!target || index >= m_worked.size()) {
        applyRowRule(index);
        return;
    }
    const QString figure = ruleFigure(index);
    const QString shown = pages::textOf(target);
    const bool typed = pages::holdsFigure(shown) && !sameAmount(shown, m_worked[index]);
    if (typed && !sameAmount(shown, figure)) {
        // Say the rule gave 900 and the user typed 850: while the rule still gives 900, the 850
        // stays without a question. Once the rule gives 800, the user is asked.
        if (sameAmount(figure, m_worked[index]))
            return;
        if (!pages::agreedToLoseFigures(QStringLiteral("Box E of row %1 holds a figure. Replace it ?").arg(index + 1))) {
            // After a no the new figure is remembered, so the same question does not return until
            // the rule's figure changes again.
            m_worked[index] = figure;
            return;
        }
    }
    applyRowRule(index);
}

void RowPage::CalcTotals()
{
    workOut();
}

void rowTotals(pages::BoxRow& row, const RowPageDef& rows)
{
    QStringList uk;
    QStringList charged;
    for (int i = 0; i < rows.rows; ++i) {
        uk.append(row.text(ctl::mtxUKTax, i));
        charged.append(row.text(ctl::mtxAmtCharg, i));
    }
    const Totals sums = totals(uk, charged, rows.firstProfitRow);
    row.setText(rows.ukTaxTotal, -1, sums.ukTax);
    row.setText(rows.chargeableTotal, -1, sums.chargeable);
}

// Leaving B or D runs the row rule; leaving C or E the totals only.
bool RowPage::recalculate(const pages::BoxDef& box)
{
    const Name array = box.array();
    if (array == ctl::mtxBefTax || array == ctl::mtxFortax)
        ruleForUser(box.index);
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
        // A figure the row holds stays as stored. The totals wait for the end of the read, so they
        // never sum only the rows read so far.
        const QString shown = textAt(ctl::mtxAmtCharg, box.index);
        if (pages::holdsFigure(shown) && !sameAmount(shown, ruleFigure(box.index)))
            return;
        applyRowRule(box.index);
        m_rewroteWhileReading = true;
        return;
    }
    ruleForUser(box.index);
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
    // The list is filled from the rule and not from column E, so a stored figure that differs from
    // the rule counts as the user's own at the next edit.
    m_worked.clear();
    for (int i = 0; i < m_rows.rows; ++i)
        m_worked.append(ruleFigure(i));
    if (m_rewroteWhileReading)
        CalcTotals();
    m_rewroteWhileReading = false;
    return true;
}

} // namespace foreign
