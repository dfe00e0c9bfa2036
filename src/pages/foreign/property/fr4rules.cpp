/*
 * Works out page 4's boxes from their texts alone, without touching the database or the form.
 * CalcFr4Totals writes each result back as text that its later steps read again, and
 * profitForTheYear relies on boxes it has already filled.
 */
#include "pages/foreign/property/fr4rules.h"

#include "pages/main/boxsums.h"

#include <algorithm>

namespace foreign {

namespace {

// Box 18 sits at index 7; the index is not checked, so box must lie in 11 to 30.
QString& at(Fr4Boxes& boxes, int box)
{
    return boxes[std::size_t(box - Fr4FirstBox)];
}

std::int64_t sum(Fr4Boxes& boxes, std::initializer_list<int> list)
{
    std::int64_t total = 0;
    for (int box : list)
        total += pages::poundsOf(at(boxes, box));
    return total;
}

} // namespace

void CalcFr4Totals(Fr4Boxes& boxes)
{
    at(boxes, 18) = pages::resultText(sum(boxes, {12, 13, 14, 15, 16, 17}));
    // Needs 6.18 from the step before: income 1000 less expenses 1750 gives "-750".
    at(boxes, 19) = pages::resultText(pages::poundsOf(at(boxes, 11)) - pages::poundsOf(at(boxes, 18)));
    at(boxes, 22) = pages::resultText(sum(boxes, {20, 21}));
    at(boxes, 25) = pages::resultText(sum(boxes, {23, 24}));
    const std::int64_t result =
        pages::poundsOf(at(boxes, 19)) + pages::poundsOf(at(boxes, 22)) - pages::poundsOf(at(boxes, 25));
    if (result < 0) {
        at(boxes, 26) = QStringLiteral("0");
        at(boxes, 27) = pages::resultText(result);
    } else {
        at(boxes, 26) = pages::resultText(result);
        at(boxes, 27) = QStringLiteral("0");
    }
}

QString profitForTheYear(const Fr4Boxes& boxes)
{
    // Leaving an empty amount box puts 0 in it, so a 0 tells nothing of the year's profit.
    const QString typed = boxes[std::size_t(29 - Fr4FirstBox)].trimmed();
    if (pages::poundsOf(typed) != 0)
        return typed;
    const auto box = [&](int k) { return pages::poundsOf(boxes[std::size_t(k - Fr4FirstBox)]); };
    // A profit of 500 with 800 brought forward gives 0, not -300.
    return QString::number(std::max<std::int64_t>(box(26) - box(28), 0));
}

bool holdsFigures(const Fr4Boxes& boxes)
{
    for (int box = Fr4FirstBox; box < Fr4FirstBox + int(boxes.size()); ++box) {
        // Worked-out boxes are skipped because CalcFr4Totals puts zeros in them even on a blank
        // page.
        const bool derived = std::find(Fr4DerivedBoxes.begin(), Fr4DerivedBoxes.end(), box) != Fr4DerivedBoxes.end();
        if (!derived && !boxes[std::size_t(box - Fr4FirstBox)].trimmed().isEmpty())
            return true;
    }
    return false;
}

QString fr4Column(int box)
{
    return QStringLiteral("6_%1").arg(box);
}

} // namespace foreign
