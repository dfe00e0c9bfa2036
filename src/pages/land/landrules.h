// The worked-out boxes of the two land and property pages, as rules over the boxes' texts: the
// pages run them on their boxes, the land and property wizard on the stored rows after it has
// written its sums. Boxes are read by their whole-pound value (an empty box or one that is not a
// number counts 0; a half goes to the even pound) and the sums are worked in 64 bits, so no figure
// wraps. A result is written as the page shows it: " 1500" and " 0" with a leading blank, "-500"
// with its sign, and "0" on the empty side of a profit and loss split.
#pragma once

#include "pages/main/boxsums.h"

namespace land {

// Page 1: box 5.(i + 1) at index i, i = 0 to 17.
// 5.8 = 5.2 + ... + 5.7; 5.9 = 5.1 - 5.8; 5.12 = 5.10 + 5.11; f = 5.9 + 5.12 - 5.13 goes into 5.14
// when above 0 (5.15 "0"), else into 5.15 (5.14 "0").
void CalcLp1Totals(const pages::ReadBox& read, const pages::WriteBox& write);

// Page 2: box 5.(19 + i) at index i, i = 0 to 27.
// 5.23 = 5.19 + 5.20 + 5.22 (5.21 takes no part); 5.30 = 5.24 + ... + 5.29; 5.31 = 5.23 - 5.30;
// 5.34 = 5.32 + 5.33; 5.39 = 5.35 + ... + 5.38; f = 5.31 + 5.34 - 5.39 goes into 5.40 when above 0
// (5.41 "0"), else into 5.41 (5.40 "0"); 5.43 = 5.40 - 5.42, not floored.
void CalcLp2Totals(const pages::ReadBox& read, const pages::WriteBox& write);

// The index of box 5.n on its page.
constexpr int lp1Index(int n)
{
    return n - 1;
}
constexpr int lp2Index(int n)
{
    return n - 19;
}

// The boxes of page 1 that page 2 copies on every read: 5.14 into 5.19 and 5.18 into 5.38.
inline constexpr int CopiedProfit = lp1Index(14);
inline constexpr int CopiedLosses = lp1Index(18);
inline constexpr int ProfitCopy = lp2Index(19);
inline constexpr int LossesCopy = lp2Index(38);

} // namespace land
