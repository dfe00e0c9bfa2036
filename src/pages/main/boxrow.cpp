/*
 * Lets the formulas and the tax credit calculation work on a BoxRow instead of a window: each
 * reads and writes the row through small adapters, and what they write is marked as worked out.
 */
#include "pages/main/boxrow.h"

#include "pages/main/boxcontrols.h"

#include "shell/box.h"
#include "shell/checks.h"

namespace pages {

void BoxRow::setText(Name array, int index, const QString& text)
{
    const QString name = key(array, index);
    m_texts.insert(name, text);
    // Marked even when the text is unchanged, unlike putText.
    m_written.insert(name);
}

QString BoxRow::key(Name array, int index)
{
    // Texts, ticks and the written set share this key form, so a key from written() also fits
    // textAt.
    return controlName(array, index);
}

namespace {

// A box of a row as the shared checks see it.
class RowBox final : public kelbase::Box
{
public:
    RowBox(BoxRow& row, int index) : m_row(row), m_index(index) {}
    QString text() const override { return m_row.text(ctl::mtxAmount, m_index); }
    void setText(const QString& text) override { m_row.setText(ctl::mtxAmount, m_index, text); }

private:
    BoxRow& m_row;
    int m_index;
};

} // namespace

void calcTriple(BoxRow& row, int first, std::int16_t mode)
{
    // A figure in the third box alone does not count: the row is then left unwritten and unmarked.
    if (row.text(ctl::mtxAmount, first).trimmed().isEmpty() && row.text(ctl::mtxAmount, first + 1).trimmed().isEmpty())
        return;
    RowBox net(row, first);
    RowBox tax(row, first + 1);
    RowBox gross(row, first + 2);
    kelbase::iCalcTaxCredit(net, tax, gross, mode);
}

void runFormulas(BoxRow& row, std::span<const Formula> formulas, Name array)
{
    runFormulas(
        formulas, [&](int box) { return row.text(array, box); },
        [&](int box, const QString& text) { row.setText(array, box, text); });
}

} // namespace pages
