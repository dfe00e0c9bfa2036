/*
 * Works out both pages' totals from tables of added and subtracted boxes, plus one split of a
 * signed figure over a profit and a loss box. Boxes are reached only through the read and write
 * functions passed in, so the rules don't depend on where the texts are kept. Later sums read
 * earlier results back through read, so it must return what write has just stored.
 */
#include "pages/land/landrules.h"

namespace land {

namespace {

using pages::minus;
using pages::plus;

constexpr pages::Term Lp1Expenses[] = {plus(lp1Index(2)), plus(lp1Index(3)), plus(lp1Index(4)),
                                       plus(lp1Index(5)), plus(lp1Index(6)), plus(lp1Index(7))};
constexpr pages::Term Lp1Net[] = {plus(lp1Index(1)), minus(lp1Index(8))};
constexpr pages::Term Lp1Adjustments[] = {plus(lp1Index(10)), plus(lp1Index(11))};
// 5.8 stands before 5.9, which subtracts it; 5.12 is used only by the split.
constexpr pages::Formula Lp1Formulas[] = {
    {.result = lp1Index(8), .terms = Lp1Expenses},
    {.result = lp1Index(9), .terms = Lp1Net},
    {.result = lp1Index(12), .terms = Lp1Adjustments},
};

constexpr pages::Term Lp2Income[] = {plus(lp2Index(19)), plus(lp2Index(20)), plus(lp2Index(22))};
constexpr pages::Term Lp2Expenses[] = {plus(lp2Index(24)), plus(lp2Index(25)), plus(lp2Index(26)),
                                       plus(lp2Index(27)), plus(lp2Index(28)), plus(lp2Index(29))};
constexpr pages::Term Lp2Net[] = {plus(lp2Index(23)), minus(lp2Index(30))};
constexpr pages::Term Lp2Adjustments[] = {plus(lp2Index(32)), plus(lp2Index(33))};
constexpr pages::Term Lp2Reliefs[] = {plus(lp2Index(35)), plus(lp2Index(36)), plus(lp2Index(37)),
                                      plus(lp2Index(38))};
// 5.23 and 5.30 must be ready before 5.31 takes their difference.
constexpr pages::Formula Lp2Formulas[] = {
    {.result = lp2Index(23), .terms = Lp2Income},      {.result = lp2Index(30), .terms = Lp2Expenses},
    {.result = lp2Index(31), .terms = Lp2Net},         {.result = lp2Index(34), .terms = Lp2Adjustments},
    {.result = lp2Index(39), .terms = Lp2Reliefs},
};
constexpr pages::Term Lp2Profit[] = {plus(lp2Index(40)), minus(lp2Index(42))};
// Kept out of Lp2Formulas because it reads 5.40, which only the split fills.
constexpr pages::Formula Lp2Final[] = {{.result = lp2Index(43), .terms = Lp2Profit}};

// f = a + b - c split over the profit and the loss box: a figure above 0 is the profit with "0" for
// the loss; otherwise the profit is "0" and the loss box takes the figure with its sign.
void split(const pages::ReadBox& read, const pages::WriteBox& write, int a, int b, int c, int profit, int loss)
{
    const std::int64_t f = pages::poundsOf(read(a)) + pages::poundsOf(read(b)) - pages::poundsOf(read(c));
    const QString zero = QStringLiteral("0");
    // Both boxes are written each time, so a figure left from an earlier result of the other sign
    // is cleared. With a = 2000, b = 300 and c = 2500, f is -200: the profit box gets "0" and the
    // loss box "-200". An f of 0 counts as no profit and goes to the loss box.
    write(profit, f > 0 ? pages::resultText(f) : zero);
    write(loss, f > 0 ? zero : pages::resultText(f));
}

} // namespace

void CalcLp1Totals(const pages::ReadBox& read, const pages::WriteBox& write)
{
    pages::runFormulas(Lp1Formulas, read, write);
    split(read, write, lp1Index(9), lp1Index(12), lp1Index(13), lp1Index(14), lp1Index(15));
}

void CalcLp2Totals(const pages::ReadBox& read, const pages::WriteBox& write)
{
    pages::runFormulas(Lp2Formulas, read, write);
    split(read, write, lp2Index(31), lp2Index(34), lp2Index(39), lp2Index(40), lp2Index(41));
    // Has to follow the split: run earlier, it would subtract 5.42 from the previous 5.40.
    pages::runFormulas(Lp2Final, read, write);
}

} // namespace land
