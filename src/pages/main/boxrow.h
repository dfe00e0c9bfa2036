// A page's boxes as values, apart from any window: what a page's rules read and write. A page works
// its derived boxes out by rules over a BoxRow (PageBase::rules), the same whether the row holds what
// the window shows (as a box is left, and before every write) or a row read from the page's table,
// so a worked-out figure depends only on the figures it is worked out from.
//
//     void rules(BoxRow& row) const override
//     {
//         row.setText(ctl::mtxAmount, 2, resultText(row.pounds(ctl::mtxAmount, 0) - row.pounds(ctl::mtxAmount, 1)));
//     }
#pragma once

#include "pages/main/boxes.h"
#include "pages/main/boxsums.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <cstdint>

namespace pages {

class BoxRow
{
public:
    // A box's text ("" for a box the row does not hold) and a tick's value (0 when not held).
    QString text(Name array, int index) const { return m_texts.value(key(array, index)); }
    int tick(int index, Name array = ctl::chkMain) const { return m_ticks.value(key(array, index)); }
    // A box's text as whole pounds, 0 when it is none (poundsOf).
    std::int64_t pounds(int index, Name array = ctl::mtxAmount) const { return poundsOf(text(array, index)); }
    bool holds(Name array, int index) const { return m_texts.contains(key(array, index)); }
    // A box's text by its key.
    QString textAt(const QString& key) const { return m_texts.value(key); }

    void setText(Name array, int index, const QString& text);
    void setTick(int index, int value, Name array = ctl::chkMain) { m_ticks.insert(key(array, index), value); }
    // Sets a box as it is read, without counting it as worked out.
    void putText(Name array, int index, const QString& text) { m_texts.insert(key(array, index), text); }

    // Whether the rules wrote the box since the row was made, and every box they wrote.
    bool workedOut(Name array, int index) const { return m_written.contains(key(array, index)); }
    const QSet<QString>& written() const { return m_written; }

    // The key of a box in this row ("mtxAmount(3)").
    static QString key(Name array, int index);

private:
    QHash<QString, QString> m_texts;
    QHash<QString, int> m_ticks;
    QSet<QString> m_written;
};

// Runs formulas over the boxes of a row (boxsums.h).
void runFormulas(BoxRow& row, std::span<const Formula> formulas, Name array = ctl::mtxAmount);

// iCalcTaxCredit in the mode given over mtxAmount(first) to (first + 2) of a row, when the first or
// the second holds a figure: a row of three empty boxes is left empty.
void calcTriple(BoxRow& row, int first, std::int16_t mode);

} // namespace pages
