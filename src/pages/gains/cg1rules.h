// The worked-out boxes of capital gains page 1, from its typed boxes: the rules the page applies
// when a typed box is left, and the capital gains wizard applies to the stored row after it has set
// 8.1 and 8.2. Plain values in whole pounds, 64-bit; an empty box counts 0.
#pragma once

#include "shell/core/taxyear.h"

#include <array>
#include <cstdint>

namespace gains {

// Boxes 8.1 to 8.17 of page 1: box 8.k at index k - 1.
using Cg1Boxes = std::array<std::int64_t, 17>;

// The box 8.k of the array.
constexpr std::int64_t& box(Cg1Boxes& boxes, int k)
{
    return boxes[std::size_t(k - 1)];
}
constexpr std::int64_t box(const Cg1Boxes& boxes, int k)
{
    return boxes[std::size_t(k - 1)];
}

// Sets, in this order, each from the boxes as the earlier steps left them: 8.3 and 8.4, the net gain
// or net loss of 8.1 - 8.2; 8.7 = 8.3 - 8.5 - 8.6, at least 0; 8.8 = 8.7 less the year's annual
// exempt amount, at least 0; 8.11 = 8.6; 8.12 = 8.10 - 8.11 (not floored); 8.13 = 8.2; 8.17 = 8.13 - 8.14 -
// 8.15 - 8.16, at least 0. The typed boxes and 8.9 are left as they are.
void CalcCg1Totals(Cg1Boxes& boxes, const kelbase::TaxYear& year = kelbase::Year1996_97);

// The boxes it sets, as numbers of the page (3 for 8.3).
inline constexpr std::array<int, 8> Cg1DerivedBoxes{3, 4, 7, 8, 11, 12, 13, 17};

} // namespace gains
