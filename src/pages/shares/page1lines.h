// The ten lines of share schemes page 1, each a company, an unquoted tick and a taxable amount
// (boxes 2.1 to 2.30), and the rule of its totals: 2.31A is the sum of the ten taxable amounts and
// 2.31 is 2.31A less 2.31B, in whole pounds (a half to the even pound), each written with a
// leading blank when not negative. Page 1 applies the rule when an amount box is left; the share
// options wizard applies it to the stored row after it has written a line.
#pragma once

#include <array>
#include <cstddef>

namespace jet {
class Recordset;
}

namespace pages::shares {

// The columns of one line of page 1: line n (from 0) is 2_(3n+1), 2_(3n+2), 2_(3n+3).
struct Page1Line
{
    const char* company;
    const char* unquoted;
    const char* amount;
};

inline constexpr std::array<Page1Line, 10> Page1Lines{{
    {"2_1", "2_2", "2_3"},    {"2_4", "2_5", "2_6"},    {"2_7", "2_8", "2_9"},    {"2_10", "2_11", "2_12"},
    {"2_13", "2_14", "2_15"}, {"2_16", "2_17", "2_18"}, {"2_19", "2_20", "2_21"}, {"2_22", "2_23", "2_24"},
    {"2_25", "2_26", "2_27"}, {"2_28", "2_29", "2_30"},
}};

// The box numbers of a line, as the page labels them ("2.1", "2.2", "2.3" for line 0).
inline constexpr std::array<std::array<const char*, 3>, 10> Page1Numbers{{
    {"2.1", "2.2", "2.3"},    {"2.4", "2.5", "2.6"},    {"2.7", "2.8", "2.9"},    {"2.10", "2.11", "2.12"},
    {"2.13", "2.14", "2.15"}, {"2.16", "2.17", "2.18"}, {"2.19", "2.20", "2.21"}, {"2.22", "2.23", "2.24"},
    {"2.25", "2.26", "2.27"}, {"2.28", "2.29", "2.30"},
}};

// Works out 2_31A and 2_31 on the current row of _SS1, being edited, from its amount columns and
// 2_31B.
void CalcPage1Totals(jet::Recordset& row);

} // namespace pages::shares
