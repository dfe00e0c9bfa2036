// The worked-out boxes of foreign page 4, from the texts of its boxes 6.11 to 6.30: the rules the
// page applies when an amount box is left, and the foreign wizard applies to a property's stored row
// after it has written the sums of the property's items.
#pragma once

#include <QString>
#include <array>

namespace foreign {

// Boxes 6.11 to 6.30: box 6.k at index k - 11, as mtxAmount(k - 11) holds it and column "6_k" stores
// it.
using Fr4Boxes = std::array<QString, 20>;
inline constexpr int Fr4FirstBox = 11;

// Sets, in this order, each from the boxes as the earlier steps left them: 6.18 = 6.12 + ... + 6.17;
// 6.19 = 6.11 - 6.18; 6.22 = 6.20 + 6.21; 6.25 = 6.23 + 6.24; then r = 6.19 + 6.22 - 6.25: a loss
// (r below 0) goes into 6.27 with its minus sign and 6.26 takes "0", otherwise 6.26 takes r and 6.27
// "0". Each box counts in whole pounds (halves to the even pound; empty or no number: 0), summed in
// 64 bits; results are written " 5000", " 0", "-750". The typed boxes are left as they are.
void CalcFr4Totals(Fr4Boxes& boxes);

// The profit for the year that page 4 carries into its property row of foreign page 2: box 6.29 as
// typed, or where 6.29 is empty or 0 (the amount boxes take 0 when left empty) the adjusted profit
// less the loss brought forward (6.26 less 6.28), not below 0, in whole pounds. `boxes` as CalcFr4Totals left them. Plain digits ("4200").
QString profitForTheYear(const Fr4Boxes& boxes);

// Whether a page 4 holds any figure typed (a box 6.11 to 6.30 that is not worked out, not empty).
bool holdsFigures(const Fr4Boxes& boxes);

// The worked-out boxes, as box numbers.
inline constexpr std::array<int, 6> Fr4DerivedBoxes{18, 19, 22, 25, 26, 27};

// The column of box 6.k ("6_18").
QString fr4Column(int box);

} // namespace foreign
