/*
 * Fills the derived boxes from top to bottom, and the order matters: 8.7 reads the 8.3 just set,
 * 8.8 reads 8.7 and 8.17 reads 8.13.
 */
#include "pages/gains/cg1rules.h"

#include <algorithm>

namespace gains {

void CalcCg1Totals(Cg1Boxes& b, const kelbase::TaxYear& year)
{
    // With 8.1 at 500 and 8.2 at 800, net is -300, so 8.3 becomes 0 and 8.4 becomes 300.
    const std::int64_t net = box(b, 1) - box(b, 2);
    box(b, 3) = net >= 0 ? net : 0;
    box(b, 4) = net >= 0 ? 0 : -net;
    box(b, 7) = std::max<std::int64_t>(0, box(b, 3) - box(b, 5) - box(b, 6));
    box(b, 8) = std::max<std::int64_t>(0, box(b, 7) - year.annualExemptAmount);
    box(b, 11) = box(b, 6);
    box(b, 12) = box(b, 10) - box(b, 11);
    box(b, 13) = box(b, 2);
    box(b, 17) = std::max<std::int64_t>(0, box(b, 13) - box(b, 14) - box(b, 15) - box(b, 16));
}

} // namespace gains
