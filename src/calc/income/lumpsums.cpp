/*
 * Adds page boxes into seven running amounts by fixed tables of box, sign, target and grossing,
 * then stores six in the sheet's F or L boxes and the seventh in a working field. The same tables
 * supply the column contract, so a row added to one is both declared and read. Boxes 32 and 35 are
 * settled only after the last page, since any page may still change them.
 */
#include "calc/income/lumpsums.h"

#include "calc/rules/arithmetic.h"

#include <algorithm>
#include <array>

namespace calc::income {

namespace {

using gather::BoxStep;
using gather::PageRead;
using gather::Rows;
using enum gather::Sign;

// Numbers the local array, the contract names and the sheet numbers alike, so all three keep this
// order. ForeignGains stays last because boxOn has no number for it.
enum LumpBox : int { Event27, Notional29, Savings32, All35, Lumps40, NonRepayable46, ForeignGains, LumpBoxCount };

// The notional tax at the basic and lower rates grossed up: 100 / 24 as the nearest
// single-precision number (just below it, so 9 grosses to 37), and 100 / 20.
constexpr gather::Grossing Gross24 = gather::Grossing::BasicRateTax;
constexpr gather::Grossing Gross20 = gather::Grossing::LowerRateTax;

constexpr BoxStep LumpSumsPage3[] = {
    {"10_23", Plus, Notional29}, {"10_26", Plus, Notional29}, {"10_29", Plus, Notional29},
    {"10_32", Plus, Notional29}, {"10_1", Plus, Savings32},   {"10_4", Plus, Savings32},
    {"10_7", Plus, Savings32},   {"10_8", Plus, Savings32},   {"10_11", Plus, Savings32},
    {"10_14", Plus, Savings32},  {"10_17", Plus, Savings32},  {"10_20", Plus, Savings32},
};
// GetLumpSums adds 29 and 32 into 35 at the end, but not 27 or 40, so amounts for those two are
// listed under All35 here as well.
constexpr BoxStep LumpSumsPage4[] = {
    {"12_8", Plus, Event27}, {"12_12", Plus, Event27}, {"12_5", Plus, All35},          {"12_8", Plus, All35},
    {"12_12", Plus, All35},  {"12_5", Plus, Lumps40},  {"12_12", Plus, NonRepayable46},
};
constexpr BoxStep LumpSumsEmployment[] = {{"1_29", Plus, All35}, {"1_29", Plus, Lumps40}};
constexpr BoxStep LumpSumsTrusts[] = {
    {"7_18", Plus, Event27}, {"7_15", Plus, Notional29}, {"7_6", Plus, Savings32},
    {"7_12", Plus, Savings32}, {"7_18", Plus, All35},
};
constexpr BoxStep LumpSumsForeign1[] = {{"6_2", Plus, Savings32}};
// With 6_7 at 9, grossed to 37, and 6_8 at 100, box 27 gets 37, box 40 gets 63 and box 35 gets
// 100.
constexpr BoxStep LumpSumsForeign2[] = {
    {"6_7", Plus, Event27, Gross24}, {"6_8", Plus, All35},         {"6_8", Plus, Lumps40},
    {"6_7", Minus, Lumps40, Gross24}, {"6_8", Plus, ForeignGains},
};
constexpr BoxStep LumpSumsShort2[] = {{"4_65", Plus, Savings32}};
// The grossed tax moves income from 32 to 29: 4_73 of 10 and 4_65 of 80 give 50 in 29 and 30 in
// 32, still 80 in 35.
constexpr BoxStep LumpSumsFull3[] = {
    {"4_73", Plus, Notional29, Gross20}, {"4_73", Minus, Savings32, Gross20}, {"4_65", Plus, Savings32}};

// Every employment and every partnership copy counts.
constexpr PageRead LumpSumsReads[] = {
    {"_TR3", Rows::First, LumpSumsPage3},     {"_TR4", Rows::First, LumpSumsPage4},
    {"_EP2", Rows::Every, LumpSumsEmployment}, {"_TS1", Rows::First, LumpSumsTrusts},
    {"_FR1", Rows::First, LumpSumsForeign1},  {"_FR2", Rows::First, LumpSumsForeign2},
    {"_PS2", Rows::Every, LumpSumsShort2},    {"_PF3", Rows::Every, LumpSumsFull3},
};

constexpr std::string_view LumpBoxNames[] = {"box 27", "box 29", "box 32", "box 35", "box 40", "box 46_1",
                                             "lForeignPolicyGains"};

// The sheet's box of each, F.. or L..; the foreign gains are a working field.
std::string boxOn(Calculator calculator, LumpBox box)
{
    static constexpr std::string_view Numbers[] = {"27", "29", "32", "35", "40", "46_1"};
    return (calculator == Calculator::Lump ? "L" : "F") + std::string(Numbers[box]);
}

} // namespace

void addLumpSumColumns(std::vector<ColumnRead>& contract)
{
    gather::addColumnsRead(LumpSumsReads, LumpBoxNames, contract);
}

void GetLumpSums(RunState& state)
{
    // 27 to 40 start from 0 and the foreign gains are read afresh each run; 46_1 is added to.
    std::array<std::int32_t, LumpBoxCount> boxes{};
    // Whatever sets 46_1 has to run before this step, which adds 12.12 to the amount found there.
    boxes[NonRepayable46] = state.sheet[boxOn(state.calculator, NonRepayable46)];
    const auto member = [&boxes](int at) -> std::int32_t& { return boxes[std::size_t(at)]; };
    gather::readPages(LumpSumsReads, state.pages, member, state.year);
    // Floored before the sum below, so that a negative 32 cannot reduce 35.
    boxes[Savings32] = std::max(boxes[Savings32], 0);
    boxes[All35] = plus(plus(boxes[All35], boxes[Notional29]), boxes[Savings32]);
    for (LumpBox box : {Event27, Notional29, Savings32, All35, Lumps40, NonRepayable46})
        state.sheet[boxOn(state.calculator, box)] = boxes[box];
    state.fields.lForeignPolicyGains = boxes[ForeignGains];
}

} // namespace calc::income
