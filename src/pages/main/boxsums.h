// The arithmetic of the pages' derived boxes. A formula is a chain of amount boxes, the first taken
// as it is and each further one added or subtracted; each formula of a run starts from 0 and
// reads the boxes as the earlier formulas of the same run have just written them. The same
// formulas run on a page's boxes or, without a window, on the columns of a page row, so a wizard's
// transfer applies the page's own rules.
//
//     constexpr Term Profit[] = {plus(0), minus(1)};             // 3.13 = 3.11 - 3.12
//     constexpr Formula Formulas[] = {{.result = 2, .terms = Profit}};
//     runFormulas(page, Formulas);
#pragma once

#include "pages/main/boxes.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>

namespace jet {
class Recordset;
}

namespace pages {

class PageBase;

struct Term
{
    int box = -1; // index in the amount array
    bool subtract = false;
};
constexpr Term plus(int box)
{
    return {.box = box};
}
constexpr Term minus(int box)
{
    return {.box = box, .subtract = true};
}

// How a result is written: " 1250", " 0", "-1250" (Signed), or "1250", "0", "-1250" (Plain).
enum class ResultForm { Signed, Plain };

struct Formula
{
    int result = -1; // index in the amount array of the box written
    std::span<const Term> terms{};
    ResultForm form = ResultForm::Signed;
};

// A box's text as whole pounds, as the run time converts a text to a whole number: blanks around
// it, thousands separators and a fraction are accepted (a half rounds to the even neighbour:
// "1,234.5" gives 1234), and an amount in brackets is negative. Nothing when the text does not
// convert (an empty box); such an operand counts as 0. Working values are 64-bit, so no sum wraps.
std::optional<std::int64_t> wholePounds(const QString& text);
// wholePounds, 0 when the text does not convert.
std::int64_t poundsOf(const QString& text);

// The value in decimal digits without separators, in the form asked for.
QString resultText(std::int64_t value, ResultForm form = ResultForm::Signed);

// A profit or loss split over two boxes: a value above 0 is the profit and the loss "0"; otherwise
// the profit is "0" and the loss is minus the value. Both in the plain form.
std::pair<QString, QString> profitAndLoss(std::int64_t value);

// Runs the formulas over boxes read and written by index.
using ReadBox = std::function<QString(int box)>;
using WriteBox = std::function<void(int box, const QString& text)>;
void runFormulas(std::span<const Formula> formulas, const ReadBox& read, const WriteBox& write);
// On a page's boxes of the array given.
void runFormulas(const PageBase& page, std::span<const Formula> formulas, Name array = ctl::mtxAmount);
// On the current row of a page table, the column of each box taken from the page's box table.
void runFormulas(jet::Recordset& row, std::span<const BoxDef> boxes, std::span<const Formula> formulas,
                 Name array = ctl::mtxAmount);

// iCalcTaxCredit on mtxAmount(first), (first + 1) and (first + 2) of the page in the mode given;
// its answer is kept in giLastResult.
void calcTriple(const PageBase& page, int first, std::int16_t mode);

} // namespace pages
