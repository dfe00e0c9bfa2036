// The income tax ladder and the other reliefs of the two sheets with lump sums, from page rows to
// the income tax due after reliefs (and, with gains, the capital gains tax due). Every figure was
// worked by hand from the 1996-97 rates and bands: personal allowance 3,765; 20% on all the
// taxable income, a further 4% on the non-savings income above 3,900 and 16% on everything above
// 25,500 (so 20%, 24% and 40%), savings above 25,500 bearing the 4% again; the amounts charged
// only at the basic rate at 24% with that 24% given back as notional tax; chargeable event gains
// top-sliced: the 16% on the gains above 25,500 less the 16% on one year's slice times the years.
// The person is single, born 1960, unless a case says otherwise.
#include "calc/income/calculate.h"
#include "calc/rules/record.h"
#include "db/testdb.h"
#include "taxcase/taxcase.h"

#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using calc::Calculator;
using taxcase::boxRow;
using taxcase::Row;
using taxcase::TaxCase;

namespace {

// Only the birth date is set; the other members of the person keep their defaults. The expected
// figures rest on a personal allowance of 3765, so a date that brought a higher age allowance
// would shift nearly all of them. The tests below that call addPerson without a person do not use
// this constant, though they count on the same 3765.
const taxcase::Person LumpSingle = {.dob = vb::Date::fromYmd(1960, 3, 1)};

// Puts the pay in box 1_8 of the employment page with the given copy number. The copy is what sets
// one employment apart from another: the case with two employments gives copies 1 and 2 here and
// repeats the same numbers on its _EP2 rows, so that each lump sum has its own employment. The
// amount is text, the form in which the cases give page entries.
Row lumpEmployment(int copy, const char* amount)
{
    // Employment pages count their copies from 1, while pages such as _TR3, _TR4 and _CG1 are
    // given copy 0 throughout these cases. A new case should keep to the same numbering.
    return boxRow("_EP1", copy, {{"1_8", amount}});
}

// Builds the item that tells over how many years a chargeable event gain built up. The item must
// carry the same box name as the page entry it belongs to, "12_8" or "12_5" here. The gain is
// taxed from the page row with or without an item; the item brings the years for the slice. A gain
// of 8000 over 4 years counts by a slice of 2000, and 0 years are treated as 1, so that the slice
// is the whole gain and the relief is nothing.
Row lumpEventItem(const char* item, int net, int years)
{
    // Unlike the page rows, the values are typed: a currency amount and a whole number of years
    // instead of text. No copy is set, so the row keeps the default. In a TaxCase the item goes in
    // wizardItems, but a LumpShowCase takes it among its ordinary rows, because the table name
    // travels with the row.
    return {.table = QStringLiteral("WIZ_INTR"),
            .values = {{QStringLiteral("ITEM"), QString::fromLatin1(item)},
                       {QStringLiteral("NET"), vb::Currency(net)},
                       {QStringLiteral("YEARS"), years}}};
}

// Cases without capital gains, told on the sheet with lump sums (L boxes). The sheet with lump sums
// and gains must give the same figures on its F boxes.
const TaxCase LumpLadderCases[] = {
    {.name = "employment lump sum, the income below the basic rate limit",
     .person = LumpSingle,
     .rows = {lumpEmployment(1, "10000"), boxRow("_EP2", 1, {{"1_29", "8000"}})},
     .figures = {{"L12", 18000, "10000 pay + 8000 lump sum"},
                 {"L26", 14235, "18000 - 3765"},
                 {"L28", 14235, "no amount at the basic rate only"},
                 {"L37", 10000, "ordinary income: 18000 - the lump sum in 35"},
                 {"L38", 3900, "band 1 filled by the ordinary income"},
                 {"L41", 8000, "the lump sum, all of it inside 39 = 10335"},
                 {"L42", 2335, "10335 - 8000"},
                 {"L43", 14235, "all of it at 20%"},
                 {"L44", 2847, "14235 at 20%"},
                 {"L46", 14235, "46_1 = 2335 + 3900 above band 1: max(8000 + 3900 + 2335, 8000 + 3900)"},
                 {"L48", 10335, "14235 - 3900"},
                 {"L49", 413, "10335 at 4% = 413.4"},
                 {"L50", 14235, "no reliefs, no deficiency relief"},
                 {"L52", 0, "below band 2"},
                 {"L60", 3260, "2847 + 413: 780 + 10335 at 24% = 3260.4"},
                 {"L61", 0, "a lump sum is not sliced"},
                 {"L69", 3260, "no reliefs"}}},
    {.name = "employment lump sum taking the income above the basic rate limit",
     .person = LumpSingle,
     .rows = {lumpEmployment(1, "25000"), boxRow("_EP2", 1, {{"1_29", "10000"}})},
     .figures = {{"L26", 31235, "35000 - 3765"},
                 {"L41", 10000, "the lump sum inside 39 = 27335"},
                 {"L42", 17335, "27335 - 10000"},
                 {"L44", 6247, "31235 at 20%"},
                 {"L46", 31235, "max(10000 + 3900 + 17335, 13900)"},
                 {"L49", 1093, "27335 at 4% = 1093.4"},
                 {"L50", 31235, "the taxable income"},
                 {"L52", 5735, "31235 - 25500"},
                 {"L53", 918, "5735 at 16% = 917.6"},
                 {"L59", 0, "no savings"},
                 {"L60", 8258, "780 + 21600 at 24% + 5735 at 40% = 8258"},
                 {"L61", 0, "income with gains 21235 after the lump sum is taken off: no relief"},
                 {"L69", 8258, "no reliefs"}}},
    {.name = "life-policy gain with notional tax over five years pushes the taxpayer into the higher rate",
     .person = LumpSingle,
     .rows = {lumpEmployment(1, "27000"), boxRow("_TR4", 0, {{"12_8", "15000"}})},
     .wizardItems = {lumpEventItem("12_8", 15000, 5)},
     .figures = {{"L12", 42000, "27000 + 15000"},
                 {"L26", 38235, "42000 - 3765"},
                 {"L27", 15000, "12.8, at most the taxable income"},
                 {"L45", 3600, "15000 at 24%"},
                 {"L28", 23235, "38235 - 15000"},
                 {"L37", 27000, "42000 - 15000 in 35"},
                 {"L42", 19335, "23235 - 3900"},
                 {"L44", 4647, "23235 at 20%"},
                 {"L49", 773, "19335 at 4% = 773.4"},
                 {"L50", 38235, "the taxable income"},
                 {"L52", 12735, "38235 - 25500"},
                 {"L53", 2038, "12735 at 16% = 2037.6"},
                 {"L60", 11058, "4647 + 3600 + 773 + 2038"},
                 {"L61", 1450,
                  "income without the gain 23235; slice 3000 passes 25500 by 735, at 16% 117.6, x 5 years = "
                  "588; 2037.6 - 588 = 1449.6"},
                 {"L66", 3600, "the 24% given back"},
                 {"L68", 5050, "1450 + 3600"},
                 {"L69", 6008, "the tax on the pay, 5420, + 588 on the gain"}}},
    // Without an item the gain's years are unknown: it is relieved as over one year, so its slice is
    // the whole gain and the relief nothing.
    {.name = "the same gain with no wizard item: no years, no relief",
     .person = LumpSingle,
     .rows = {lumpEmployment(1, "27000"), boxRow("_TR4", 0, {{"12_8", "15000"}})},
     .figures = {{"L60", 11058, "as with the item"},
                 {"L61", 0,
                  "the slice is the whole 15000: 23235 + 15000 passes 25500 by 12735, at 16% 2037.6, x 1 year; "
                  "2037.6 - 2037.6 = 0"},
                 {"L68", 3600, "0 + 3600"},
                 {"L69", 7458, "11058 - 3600: the 16% on the gain above 25500 is due"}}},
    {.name = "a gain with no item on a basic rate income: no years, no relief",
     .person = LumpSingle,
     .rows = {lumpEmployment(1, "22000"), boxRow("_TR4", 0, {{"12_8", "10000"}})},
     .figures = {{"L26", 28235, "32000 - 3765"},
                 {"L44", 3647, "18235 at 20%"},
                 {"L45", 2400, "10000 at 24%"},
                 {"L49", 573, "14335 at 4% = 573.4"},
                 {"L53", 438, "2735 above 25500 at 16% = 437.6"},
                 {"L60", 7058, "3647 + 2400 + 573 + 438"},
                 {"L61", 0, "slice 10000: 18235 + 10000 - 25500 = 2735 at 16% x 1 year = the 437.6 on the gain"},
                 {"L66", 2400, "the 24% given back"},
                 {"L69", 4658, "7058 - 2400"}}},
    {.name = "the same gain with an item of one year",
     .person = LumpSingle,
     .rows = {lumpEmployment(1, "22000"), boxRow("_TR4", 0, {{"12_8", "10000"}})},
     .wizardItems = {lumpEventItem("12_8", 10000, 1)},
     .figures = {{"L61", 0, "one year: the slice is the gain"}, {"L69", 4658, "as with no item"}}},
    {.name = "the same gain with an item of no complete year",
     .person = LumpSingle,
     .rows = {lumpEmployment(1, "22000"), boxRow("_TR4", 0, {{"12_8", "10000"}})},
     .wizardItems = {lumpEventItem("12_8", 10000, 0)},
     .figures = {{"L61", 0, "less than a year counts as one"}, {"L69", 4658, "as with no item"}}},
    {.name = "gain without notional tax inside the basic rate band",
     .person = LumpSingle,
     .rows = {lumpEmployment(1, "15000"), boxRow("_TR4", 0, {{"12_5", "5000"}})},
     .figures = {{"L26", 16235, "20000 - 3765"},
                 {"L27", 0, "12.5 is charged at every rate"},
                 {"L40", 5000, "12.5"},
                 {"L41", 5000, "inside 39 = 12335"},
                 {"L42", 7335, "12335 - 5000"},
                 {"L46", 16235, "max(5000 + 3900 + 7335, 8900)"},
                 {"L49", 493, "12335 at 4% = 493.4"},
                 {"L60", 3740, "3247 + 493"},
                 {"L61", 0, "below 25500 with the gain"},
                 {"L69", 3740, "no reliefs"}}},
    {.name = "foreign policy gain with its notional tax",
     .person = LumpSingle,
     .rows = {lumpEmployment(1, "20000"), boxRow("_FR2", 0, {{"6_7", "240"}, {"6_8", "5000"}})},
     .figures = {{"L12", 25000, "20000 + 6.8"},
                 {"L27", 1000, "6.7 grossed at 24%: 240 x 100 / 24"},
                 {"L45", 240, "1000 at 24%"},
                 {"L40", 4000, "5000 - the 1000 that bears notional tax"},
                 {"L41", 4000, "inside 39"},
                 {"L43", 20235, "21235 - 1000"},
                 {"L44", 4047, "20235 at 20%"},
                 {"L46", 20235, "max(4000 + 3900 + 12335, 7900)"},
                 {"L49", 653, "16335 at 4% = 653.4"},
                 {"L60", 4940, "4047 + 240 + 653"},
                 {"L66", 240, "the notional tax given back"},
                 {"L69", 4700, "4940 - 240"}}},
    {.name = "surplus AVC refunds",
     .person = LumpSingle,
     .rows = {lumpEmployment(1, "20000"), boxRow("_TR4", 0, {{"12_12", "2000"}})},
     .figures = {{"L27", 2000, "12.12 at the basic rate only"},
                 {"L45", 480, "2000 at 24%"},
                 {"L46_1", 18235, "12.12 + 42 of 12335 + 38 of 3900"},
                 {"L46", 16235, "max(0 + 3900 + 12335, 3900)"},
                 {"L49", 493, "12335 at 4%"},
                 {"L60", 4220, "3247 + 480 + 493"},
                 {"L66", 480, "the 24% given back"},
                 {"L69", 3740, "the tax on the pay alone"}}},
    {.name = "estate income bearing non-repayable tax with savings above the band 2 limit",
     .person = LumpSingle,
     .rows = {lumpEmployment(1, "26000"), boxRow("_TS1", 0, {{"7_18", "3000"}}),
              boxRow("_TR3", 0, {{"10_1", "2000"}})},
     .figures = {{"L12", 31000, "26000 + 3000 + 2000"},
                 {"L26", 27235, "31000 - 3765"},
                 {"L27", 3000, "7.18 at the basic rate only"},
                 {"L45", 720, "3000 at 24%"},
                 {"L33", 2000, "the savings"},
                 {"L34", 22235, "24235 - 2000"},
                 {"L42", 18335, "22235 - 3900"},
                 {"L44", 4847, "24235 at 20%"},
                 {"L46", 22235, "46_1 = 3000 + 18335 + 3900 is above band 1: max(22235, 3900)"},
                 {"L49", 733, "18335 at 4% = 733.4"},
                 {"L50", 27235, "the taxable income"},
                 {"L53", 278, "1735 at 16% = 277.6"},
                 {"L55", 27235, "18335 + 3900 + 2000 + the estate income 3000"},
                 {"L56", 25500, "no reliefs"},
                 {"L58", 1735, "min(2000, 27235 - 25500)"},
                 {"L59", 69, "1735 at 4% = 69.4"},
                 {"L60", 6647, "780 + 18335 at 24% + 3000 at 24% + 265 at 20% + 1735 at 40% = 6647.4"},
                 {"L69", 5927, "6647 - the 720 given back"}}},
    {.name = "scrip and foreign income dividends with notional tax above the band 2 limit",
     .person = LumpSingle,
     .rows = {lumpEmployment(1, "27000"), boxRow("_TR3", 0, {{"10_23", "1000"}, {"10_26", "1500"}})},
     .figures = {{"L26", 25735, "29500 - 3765"},
                 {"L30", 2500, "the income with notional tax"},
                 {"L34", 23235, "25735 - 2500"},
                 {"L44", 5147, "25735 at 20%"},
                 {"L49", 773, "19335 at 4%"},
                 {"L52", 235, "25735 - 25500"},
                 {"L53", 38, "235 at 16% = 37.6"},
                 {"L58", 235, "the dividends are the top slice: min(2500, 235)"},
                 {"L59", 9, "235 at 4% = 9.4"},
                 {"L60", 5967, "5420 on the pay + 2500 at 20% + 235 at 20%"},
                 {"L66", 500, "2500 at 20%"},
                 {"L69", 5467, "5967 - 500"}}},
    {.name = "pension payments raise the band 2 limit for the income and for the savings",
     .person = LumpSingle,
     .rows = {lumpEmployment(1, "32000"), boxRow("_TR5", 0, {{"14_15", "2000"}}),
              boxRow("_TR3", 0, {{"10_1", "1000"}})},
     .figures = {{"L21", 31000, "33000 less the pension payments as a deduction"},
                 {"L23", 2000, "the pension payments, gross, added back"},
                 {"L26", 29235, "31000 + 2000 - 3765"},
                 {"L34", 28235, "29235 - the savings"},
                 {"L42", 24335, "28235 - 3900"},
                 {"L44", 5847, "29235 at 20%"},
                 {"L49", 973, "24335 at 4% = 973.4"},
                 {"L50", 27235, "29235 - the reliefs 2000"},
                 {"L52", 1735, "27235 - 25500"},
                 {"L53", 278, "1735 at 16% = 277.6"},
                 {"L55", 29235, "24335 + 3900 + 1000"},
                 {"L56", 27500, "25500 raised by the reliefs"},
                 {"L58", 1000, "min(1000, 29235 - 27500): all the savings above it"},
                 {"L59", 40, "1000 at 4%"},
                 {"L60", 7138, "5847 + 973 + 278 + 40"}}},
    {.name = "two employments with lump sums",
     .person = LumpSingle,
     .rows = {lumpEmployment(1, "12000"), lumpEmployment(2, "8000"), boxRow("_EP2", 1, {{"1_29", "4000"}}),
              boxRow("_EP2", 2, {{"1_29", "3000"}})},
     .figures = {{"L12", 27000, "12000 + 8000 + 4000 + 3000"},
                 {"L26", 23235, "27000 - 3765"},
                 {"L41", 7000, "both lump sums"},
                 {"L42", 12335, "19335 - 7000"},
                 {"L46", 23235, "max(7000 + 3900 + 12335, 10900)"},
                 {"L60", 5420, "4647 + 773"},
                 {"L69", 5420, "no reliefs"}}},
    {.name = "full partnership with notional tax and the tax assessed on it",
     .person = LumpSingle,
     .rows = {lumpEmployment(1, "20000"),
              boxRow("_PF3", 1, {{"4_65", "1000"}, {"4_73", "100"}, {"4_74", "300"}})},
     .figures = {{"L12", 21000, "20000 + 4.65"},
                 {"L30", 500, "4.73 grossed at 20%"},
                 {"L33", 500, "4.65 less the 500 with notional tax"},
                 {"L43", 17235, "500 + 500 + 3900 + 12335"},
                 {"L44", 3447, "17235 at 20%"},
                 {"L60", 3940, "3447 + 493"},
                 {"L66", 400, "500 at 20% + 4.74"},
                 {"L69", 3540, "3940 - 400"}}},
    {.name = "allowances larger than the income",
     .person = LumpSingle,
     .rows = {lumpEmployment(1, "3000"), boxRow("_TR4", 0, {{"12_8", "500"}})},
     .figures = {{"L26", 0, "3500 - 3765, not below 0"},
                 {"L27", 0, "at most the taxable income"},
                 {"L35", 0, "cleared without taxable income"},
                 {"L44", 0, "nothing at 20%"},
                 {"L45", 0, "nothing at 24%"},
                 {"L60", 0, "no tax"},
                 {"L69", 0, "no tax"}}},
    {.name = "taxable income exactly 3900",
     .person = LumpSingle,
     .rows = {lumpEmployment(1, "6665"), boxRow("_TS1", 0, {{"7_18", "1000"}})},
     .figures = {{"L26", 3900, "7665 - 3765"},
                 {"L27", 1000, "7.18"},
                 {"L44", 580, "2900 at 20%"},
                 {"L46_1", 0, "not above band 1: the measure's boxes are cleared"},
                 {"L46", 0, "no band line"},
                 {"L48", 0, "no band line"},
                 {"L60", 820, "580 + 240"}}},
    {.name = "taxable income exactly 25500 with savings",
     .person = LumpSingle,
     .rows = {lumpEmployment(1, "27265"), boxRow("_TR3", 0, {{"10_1", "2000"}})},
     .figures = {{"L26", 25500, "29265 - 3765"},
                 {"L50", 25500, "not above band 2"},
                 {"L52", 0, "not above band 2"},
                 {"L58", 0, "no savings above it"},
                 {"L59", 0, "no savings above it"},
                 {"L60", 5884, "5100 + 19600 at 4%: 780 + 19600 at 24% + 2000 at 20%"}}},
};

// Cases with capital gains, on the sheet with lump sums and gains.
const TaxCase BothLadderCases[] = {
    {.name = "capital gains with an event gain, both partly above band 2",
     .person = LumpSingle,
     .rows = {lumpEmployment(1, "26000"), boxRow("_TR4", 0, {{"12_5", "6000"}}),
              boxRow("_CG1", 0, {{"8_8", "5000"}})},
     .wizardItems = {lumpEventItem("12_5", 6000, 3)},
     .figures = {{"F26", 28235, "32000 - 3765"},
                 {"F28A", 5000, "box 8.8"},
                 {"F41", 6000, "the event gain"},
                 {"F44", 5647, "28235 at 20%"},
                 {"F44A", 1000, "5000 at 20%"},
                 {"F49", 973, "24335 at 4% = 973.4"},
                 {"F49A", 28235, "26 - 23: the income under the gains"},
                 {"F49B", 200, "above band 1: all the gains at 4%"},
                 {"F49G", 200, "F49B"},
                 {"F50", 28235, "nothing of the gains inside band 1"},
                 // The rate of capital gains tax counts the event gain by its annual equivalent,
                 // 6000 over 3 years = 2000, in place of the whole gain.
                 {"F53A", 1265, "25500 - (28235 - the event gain 6000 + its slice 2000)"},
                 {"F53B", 3735, "5000 - 1265"},
                 {"F53C", 598, "3735 at 16% = 597.6"},
                 {"F52", 2735, "28235 - 25500"},
                 {"F53", 438, "2735 at 16% = 437.6"},
                 {"F60", 7058, "5647 + 973 + 438: 780 + 5184 + 2735 at 40%"},
                 {"F60C", 1798, "200 + 1000 + 598"},
                 {"F61", 438,
                  "without the gain 22235, its slice 2000 stays below 25500: the whole 2735 at 16% = 437.6"},
                 {"F69", 6620, "7058 - 438"}}},
    {.name = "capital gains beside an event gain over four years: the gain counts by its slice",
     .person = LumpSingle,
     .rows = {lumpEmployment(1, "20000"), boxRow("_TR4", 0, {{"12_5", "8000"}}),
              boxRow("_CG1", 0, {{"8_8", "10000"}})},
     .wizardItems = {lumpEventItem("12_5", 8000, 4)},
     .figures = {{"F26", 24235, "28000 - 3765"},
                 {"F44A", 2000, "10000 at 20%"},
                 {"F49G", 400, "the income passes band 1: all the gains at 4%"},
                 {"F53A", 7265, "25500 - (16235 of other taxable income + the slice 8000 / 4 = 2000)"},
                 {"F53B", 2735, "10000 - 7265"},
                 {"F53C", 438, "2735 at 16% = 437.6"},
                 {"F60C", 2838, "400 + 2000 + 438"},
                 {"F61", 0, "without the gain 16235, with its slice 18235: below 25500, and so is 24235"}}},
    {.name = "capital gains beside an event gain with no item: the whole gain counts",
     .person = LumpSingle,
     .rows = {lumpEmployment(1, "20000"), boxRow("_TR4", 0, {{"12_5", "8000"}}),
              boxRow("_CG1", 0, {{"8_8", "10000"}})},
     .figures = {{"F53A", 1265, "25500 - (16235 + the whole 8000, its years unknown)"},
                 {"F53B", 8735, "10000 - 1265"},
                 {"F53C", 1398, "8735 at 16% = 1397.6"},
                 {"F60C", 3798, "400 + 2000 + 1398"}}},
    {.name = "gains with savings filling band 1",
     .person = LumpSingle,
     .rows = {lumpEmployment(1, "4765"), boxRow("_TR3", 0, {{"10_1", "3000"}}),
              boxRow("_CG1", 0, {{"8_8", "2000"}})},
     .figures = {{"F26", 4000, "7765 - 3765"},
                 {"F33", 3000, "the savings"},
                 {"F38", 1000, "the rest of the income, in band 1"},
                 {"F44", 800, "4000 at 20%"},
                 {"F46", 3900, "46_4 = 1000 + 3000 reaches band 1: 0 + 3900"},
                 {"F49", 0, "no non-savings income above band 1"},
                 {"F49A", 4000, "all the taxable income less the reliefs, the savings with it"},
                 {"F49B", 80, "2000 at 4%: the income alone passes band 1"},
                 {"F49D", 0, "no room left in band 1 for the gains"},
                 {"F50", 4000, "no gains inside band 1"},
                 {"F60", 800, "20% on all"},
                 {"F60C", 480, "400 + 80: all the gains at 24%"}}},
    {.name = "offshore trusts liability without gains this year",
     .person = LumpSingle,
     .rows = {lumpEmployment(1, "20000"), boxRow("_CG1", 0, {{"8_9", "300"}})},
     .figures = {{"F28A", 0, "no gains"},
                 {"F44A", 0, "no gains"},
                 {"F49G", 0, "no gains"},
                 {"F60", 3740, "3247 + 493"},
                 {"F60A", 300, "box 8.9"},
                 {"F60C", 300, "the liability is due whatever the gains"},
                 {"F69", 3740, "no reliefs"}}},
    {.name = "allowances larger than the income, gains above band 1",
     .person = LumpSingle,
     .rows = {lumpEmployment(1, "3000"), boxRow("_CG1", 0, {{"8_8", "6000"}})},
     .figures = {{"F26", 0, "not below 0"},
                 {"F44", 0, "no taxable income"},
                 {"F44A", 1200, "6000 at 20%"},
                 {"F46", 0, "no income"},
                 {"F49A", 0, "no income under the gains"},
                 {"F49D", 3900, "band 1 left to the gains"},
                 {"F49E", 2100, "6000 - 3900"},
                 {"F49G", 84, "2100 at 4%"},
                 {"F50", 3900, "the gains inside band 1"},
                 {"F60", 0, "no taxable income"},
                 {"F60C", 1284, "3900 at 20% + 2100 at 24%"}}},
    {.name = "taxable income and gains exactly 3900",
     .person = LumpSingle,
     .rows = {lumpEmployment(1, "5665"), boxRow("_CG1", 0, {{"8_8", "2000"}})},
     .figures = {{"F26", 1900, "5665 - 3765"},
                 {"F44", 380, "1900 at 20%"},
                 {"F44A", 400, "2000 at 20%"},
                 {"F46", 0, "no band line"},
                 {"F49G", 0, "no band line"},
                 {"F50", 0, "no band line"},
                 {"F59", 0, "no band line"},
                 {"F60", 380, "F44 + F45"},
                 {"F60C", 400, "the 20% alone"}}},
    {.name = "income and gains exactly 25500",
     .person = LumpSingle,
     .rows = {lumpEmployment(1, "27265"), boxRow("_CG1", 0, {{"8_8", "2000"}})},
     .figures = {{"F26", 23500, "27265 - 3765"},
                 {"F49G", 80, "2000 at 4%"},
                 {"F50", 23500, "the income alone"},
                 {"F52", 0, "23500 + 2000 is not above band 2"},
                 {"F53B", 0, "not above band 2"},
                 {"F53C", 0, "not above band 2"},
                 {"F60", 5484, "4700 + 19600 at 4%"},
                 {"F60C", 480, "400 + 80"}}},
};

// The figures of a case on the other sheet: "L44" becomes "F44".
TaxCase onBothSheet(const TaxCase& lump)
{
    // A figure holds its box name as a bare pointer, so the new names need an owner that outlives
    // the returned case; hence static. It has to be a deque: push_back leaves the elements already
    // there where they are, while a growing vector would move the strings and leave the pointers
    // of earlier figures dangling. Nothing is removed, so names from earlier calls stay valid as
    // well.
    static std::deque<std::string> names;
    // Works on a copy, because the test parameter is shared and must keep its L boxes. The person,
    // rows, items, expected values and notes carry over unchanged; only the box names differ.
    TaxCase both = lump;
    for (taxcase::Figure& figure : both.figures) {
        // Drops the first character and puts F in its place, so "L46_1" becomes "F46_1". This
        // relies on a one-letter prefix and on the box having the same number on both sheets. A
        // box found on one sheet alone cannot be used in the shared cases.
        names.push_back("F" + std::string(figure.box + 1));
        // The pointer is taken from the stored string after the push, not from the temporary it
        // was built from, which is gone by now.
        figure.box = names.back().c_str();
    }
    return both;
}

// What a step showed, in order, as "mskCalc(0)=31000", with "repaint" where the window repaints
// without having just been shown a box.
std::vector<std::string> lumpStepShows(const calc::RunRecord& record, std::string_view step)
{
    // Filters the record of a whole run down to one step and turns its events into text that can
    // be compared as a list. An event of kind Show for control mskCalc with value 0 and text 31000
    // gives "mskCalc(0)=31000", so the event's value serves as the index of the control and its
    // text as the amount.
    std::vector<std::string> shows;
    // Each Step event switches this on or off, so collecting ends when the next step begins. If
    // the same step came twice in a record, the shows of both would be joined. Events before the
    // first Step event are passed over.
    bool inStep = false;
    // Tells a repaint that directly follows a show, which is left out of the list, from one that
    // stands by itself, which is listed as "repaint".
    bool afterShow = false;
    for (const calc::RunEvent& event : record.events()) {
        if (event.kind == calc::RunEvent::Kind::Step)
            inStep = event.control == step;
        else if (inStep && event.kind == calc::RunEvent::Kind::Show)
            shows.push_back(std::string(event.control) + "(" + std::to_string(event.value) +
                            ")=" + event.text.toStdString());
        else if (inStep && event.kind == calc::RunEvent::Kind::Repaint && !afterShow)
            shows.push_back("repaint");
        // Set after every event, whatever its kind and step, so it speaks of the event just before
        // and no other. Show then Repaint adds nothing for the repaint, but a second Repaint
        // straight after would be listed. The Step event itself clears it, so a show at the end of
        // the previous step cannot hide a repaint at the start of this one.
        afterShow = event.kind == calc::RunEvent::Kind::Show;
    }
    return shows;
}

// One run seen through a single step: the rows to store, the sheet to work and the exact list of
// lines the step must show. TaxCase checks chosen boxes by name, whereas this checks the order of
// the lines and also that the lines of a branch not taken are absent.
struct LumpShowCase
{
    // Used by PrintTo to identify the case in test output; it plays no part in the run.
    const char* name;
    Calculator calculator;
    // Compared for equality with the control name of the Step events. A name that matches none
    // gives an empty list, so a misspelt step fails against the expected lines. It is a view, so
    // it must point at text that outlives the case, as the string literals here do.
    std::string_view step;
    // Page rows and event items together, in the order in which they are added to the database.
    QList<Row> rows;
    // Compared as a whole with what lumpStepShows returns, so a missing, extra or misplaced line
    // fails the case. Amounts are written as shown, in whole pounds without separators.
    std::vector<std::string> shows;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the same namespace
// as LumpShowCase. Without it the parameter would be printed as raw bytes in the output.
void PrintTo(const LumpShowCase& c, std::ostream* out)
{
    *out << c.name;
}

// The lists fix which controls are skipped as much as what the others show. In the first case
// mskTax(4) is the total 4847 + 720 + 733 + 278 + 69 = 6647, though the last part, 1735 of savings
// at 4%, has no line of its own in the list. Within band 2 the list has no mskCalc(13) or
// mskTax(3), and the total is 1247 + 93 = 1340. In the last case the reliefs 200 + 100 bring the
// tax of 3740 down to 3440.
const LumpShowCase StepShowCases[] = {
    {"every line of the ladder, savings above band 2",
     Calculator::Lump,
     "CalcIncomeTax",
     {lumpEmployment(1, "26000"), boxRow("_TS1", 0, {{"7_18", "3000"}}),
      boxRow("_TR3", 0, {{"10_1", "2000"}})},
     {"mskCalc(0)=31000", "mskCalc(1)=0", "mskCalc(2)=3765", "mskCalc(3)=27235", "mskCalc(4)=3000",
      "mskCalc(7)=3000", "mskTax(1)=720", "mskCalc(5)=24235", "mskCalc(6)=24235", "mskTax(0)=4847",
      "mskCalc(8)=22235", "mskCalc(9)=3900", "mskCalc(10)=18335", "mskTax(2)=733", "mskCalc(11)=27235",
      "mskCalc(12)=25500", "mskCalc(13)=1735", "mskTax(3)=278", "mskTax(4)=6647"}},
    {"no taxable income: nothing between the line after the event gains and the tax due",
     Calculator::Lump,
     "CalcIncomeTax",
     {lumpEmployment(1, "3000")},
     {"mskCalc(0)=3000", "mskCalc(1)=0", "mskCalc(2)=3765", "mskCalc(3)=0", "mskCalc(4)=0", "mskCalc(7)=0",
      "mskTax(1)=0", "mskCalc(5)=0", "mskTax(4)=0"}},
    {"no taxable income with gains: the 20% line is left, the band lines are worked",
     Calculator::Both,
     "CalcIncomeTax",
     {lumpEmployment(1, "3000"), boxRow("_CG1", 0, {{"8_8", "6000"}})},
     {"mskCalc(0)=3000", "mskCalc(1)=0", "mskCalc(2)=3765", "mskCalc(3)=0", "mskCalc(4)=0", "mskCalc(7)=0",
      "mskTax(1)=0", "mskCalc(5)=0", "mskCalc(8)=0", "mskCalc(9)=3900", "mskCalc(10)=0", "mskTax(2)=0",
      "mskCalc(11)=3900", "mskCalc(12)=25500", "mskTax(4)=0"}},
    {"within band 2: its excess line and the 16% are left",
     Calculator::Both,
     "CalcIncomeTax",
     {lumpEmployment(1, "10000")},
     {"mskCalc(0)=10000", "mskCalc(1)=0", "mskCalc(2)=3765", "mskCalc(3)=6235", "mskCalc(4)=0",
      "mskCalc(7)=0", "mskTax(1)=0", "mskCalc(5)=6235", "mskCalc(6)=6235", "mskTax(0)=1247",
      "mskCalc(8)=6235", "mskCalc(9)=3900", "mskCalc(10)=2335", "mskTax(2)=93", "mskCalc(11)=6235",
      "mskCalc(12)=25500", "mskTax(4)=1340"}},
    {"the gains tax block with the gains above band 2 and the reliefs",
     Calculator::Both,
     "CalcOtherReliefs",
     {lumpEmployment(1, "26000"), boxRow("_TR4", 0, {{"12_5", "6000"}}), boxRow("_CG1", 0, {{"8_8", "5000"}}),
      lumpEventItem("12_5", 6000, 3)},
     // Band 2 leaves the gains 25500 - (28235 - 6000 + the slice 2000) = 1265, so 3735 of them are above
     // it: 597.6 at 16%, and 200 + 1000 + 598 due.
     {"mskGain(0)=5000", "mskTaxG(0)=1000", "mskGain(1)=5000", "mskTaxG(1)=200", "mskGain(2)=3735",
      "mskTaxG(2)=598", "mskTaxG(5)=1798", "mskTax(5)=438", "mskRelief(12)=0", "mskTax(6)=0",
      "mskRelief(13)=0", "mskTax(7)=0", "mskCalc(14)=0", "mskCalc(15)=0", "mskTax(8)=438", "mskTax(9)=6620"}},
    {"the gains split at band 1 show the part above it",
     Calculator::Both,
     "CalcOtherReliefs",
     {lumpEmployment(1, "3000"), boxRow("_CG1", 0, {{"8_8", "6000"}})},
     {"mskGain(0)=6000", "mskTaxG(0)=1200", "mskGain(1)=2100", "mskTaxG(1)=84", "mskGain(2)=0",
      "mskTaxG(2)=0", "mskTaxG(5)=1284", "mskTax(5)=0", "mskRelief(12)=0", "mskTax(6)=0", "mskRelief(13)=0",
      "mskTax(7)=0", "mskCalc(14)=0", "mskCalc(15)=0", "mskTax(8)=0", "mskTax(9)=0"}},
    {"the other reliefs of the sheet with lump sums, repainted after the foreign page is read",
     Calculator::Lump,
     "CalcOtherReliefs",
     {lumpEmployment(1, "20000"), boxRow("_TR5", 0, {{"15_7", "1000"}}),
      boxRow("_FR3", 1, {{"6_9", "100"}, {"6_10", "50"}})},
     {"repaint", "mskTax(5)=0", "mskRelief(12)=1000", "mskTax(6)=200", "mskRelief(13)=0", "mskTax(7)=0",
      "mskCalc(14)=0", "mskCalc(15)=100", "mskTax(8)=300", "mskTax(9)=3440"}},
};

// Has no state of its own; it ties the parameter type to the suite name. The database is made
// inside the test body instead.
class StepShows : public ::testing::TestWithParam<LumpShowCase>
{
};

// Kept apart from the fixture for gains because GoogleTest runs every test of a suite on every
// value given to that suite. With one shared fixture, the cases with gains would also go to the
// sheet that has no boxes for them.
class LumpLadder : public ::testing::TestWithParam<TaxCase>
{
};

// The cases given to this suite already name F boxes, so they need no renaming. They check the
// income tax in F60 and the tax on the gains in F60C side by side. With income of 23500 and gains
// of 2000 the sum is exactly 25500, which does not count as above band 2, so the gains bear 400 at
// 20% and 80 at 4%, and F60C is 480.
class BothLadder : public ::testing::TestWithParam<TaxCase>
{
};

} // namespace

// Checks the cases as they are written, with their L boxes, on the sheet those boxes belong to.
TEST_P(LumpLadder, FiguresOnTheSheetWithLumpSums)
{
    EXPECT_TRUE(taxcase::runTaxCase(GetParam(), Calculator::Lump));
}

// Runs the same cases a second time, so that a change to one sheet's ladder that is not made to
// the other shows up. It holds only while no case in LumpLadderCases has a _CG1 row with gains:
// those would use up part of the bands, and the two sheets need no longer agree. Cases with gains
// belong in BothLadderCases.
TEST_P(LumpLadder, TheSameFiguresOnTheSheetWithGainsWhenThereAreNone)
{
    EXPECT_TRUE(taxcase::runTaxCase(onBothSheet(GetParam()), Calculator::Both));
}

// Each value is run through both LumpLadder tests, so one new case adds two runs. The runs are
// named by position in the array, so inserting a case in the middle renumbers those after it; a
// test filter that picks a run by number then points at another case.
INSTANTIATE_TEST_SUITE_P(Cases, LumpLadder, ::testing::ValuesIn(LumpLadderCases));

TEST_P(BothLadder, FiguresOnTheSheetWithLumpSumsAndGains)
{
    // The parameter is passed on directly; sending it through onBothSheet would change nothing but
    // the storage of its box names.
    EXPECT_TRUE(taxcase::runTaxCase(GetParam(), Calculator::Both));
}

// The prefix Cases can be used again here because the suite name is part of the full test name.
INSTANTIATE_TEST_SUITE_P(Cases, BothLadder, ::testing::ValuesIn(BothLadderCases));

// Works the whole calculation and then looks at one step, since the lines of a later step build on
// earlier ones. The reliefs step of the case with gains and an event gain ends in mskTax(9)=6620,
// which is the income tax 7058 less the relief of 438.
TEST_P(StepShows, EachLineInItsControl)
{
    const LumpShowCase& c = GetParam();
    // Made afresh for each case, so rows from one case cannot add to the income of another.
    testdb::TempInstallation installation;
    // Adds the default person, not LumpSingle. The expected mskCalc(2)=3765 depends on that
    // default giving the ordinary personal allowance.
    const std::int32_t person = testdb::addPerson(installation.db());
    // Every row goes in by its own table name, and this is how a WIZ_INTR item listed among the
    // rows reaches the database. The rows must all be in place before calculate is called.
    for (const Row& row : c.rows)
        testdb::addPageRow(installation.db(), row.table, person, row.copy, row.values);
    const calc::Result result = calc::calculate(installation.db(), person, c.calculator);
    // Stops the test here if the person was not found, since comparing the record would then only
    // add a confusing second failure.
    ASSERT_TRUE(result.found);
    EXPECT_EQ(lumpStepShows(result.record, c.step), c.shows);
}

INSTANTIATE_TEST_SUITE_P(Cases, StepShows, ::testing::ValuesIn(StepShowCases));

// The pay of 200,000,000 less 3765 leaves a taxable income of 199,996,235. Taking off a relief of
// -2,000,000,000 adds that amount, giving 2,199,996,235, which is above the 32-bit limit of
// 2,147,483,647. Each entry fits within the limit by itself, so it is the subtraction that
// overflows and not the reading of the boxes.
TEST(LumpLadderFailure, AnOverflowStopsTheRunAtTheIncomeTaxStepAndWritesNothing)
{
    testdb::TempInstallation installation;
    // A reference into the installation, so it must not be used after the installation is gone.
    const jet::Database& db = installation.db();
    const std::int32_t person = testdb::addPerson(db);
    // A deficiency relief typed as a large negative amount: taking it off the income measured
    // against band 2 passes the 32-bit limit.
    testdb::addPageRow(db, QStringLiteral("_EP1"), person, 1,
                       {{QStringLiteral("1_8"), QStringLiteral("200000000")}});
    // The amount is entered with a sign and thousands separators, so the case also depends on such
    // text being read as a number.
    testdb::addPageRow(db, QStringLiteral("_TR4"), person, 0,
                       {{QStringLiteral("12_9"), QStringLiteral("-2,000,000,000")}});
    // Taken after the person and the rows are stored, because those writes change the file too.
    // Taken any earlier, the hash would differ at the end even if the runs had written nothing.
    const QByteArray before = taxcase::databaseHash(installation.databasePath());
    // Both sheets run on the same database. Since a failed run is expected to leave it as it was,
    // the second starts from the same rows as the first.
    for (Calculator calculator : {Calculator::Both, Calculator::Lump}) {
        try {
            // The result is not kept, as the call is expected to throw. The line after it is
            // reached only if it returns; ADD_FAILURE does not end the test, so the other sheet is
            // still tried.
            calc::calculate(db, person, calculator);
            ADD_FAILURE() << "the run went on past the overflow";
        } catch (const calc::StepError& error) {
            // The step name shows where the run stopped. An overflow in an earlier step, for
            // instance from larger pay, would also throw but fail here, so the amounts must be
            // chosen to get as far as the income tax step.
            EXPECT_EQ(error.step(), "CalcIncomeTax");
            // In Visual Basic, run-time error 6 is Overflow.
            EXPECT_EQ(error.number(), 6);
        }
    }
    // Compared once after both runs, so a difference does not tell which of the two sheets wrote
    // to the file.
    EXPECT_EQ(taxcase::databaseHash(installation.databasePath()), before);
}

// Pins the limit as strictly above 3900. Pay of 6665 + 1000 - 3765 gives 3900: the band lines are
// not worked and the field stays 0, although the estate income is part of the taxable income. One
// pound more gives 3901, and the field holds the full 1000.
TEST(LumpLadderEstateIncome, ReadOnlyWhenTheBandLinesAreWorked)
{
    // Taxable income of 3900 and of 3901, each with 1000 of estate income in it.
    for (const auto& [pay, expected] : {std::pair{"6665", 0}, std::pair{"6666", 1000}}) {
        // A new installation for each amount of pay; with a shared one, the second round would add
        // its rows beside those of the first.
        testdb::TempInstallation installation;
        const jet::Database& db = installation.db();
        const std::int32_t person = testdb::addPerson(db);
        testdb::addPageRow(db, QStringLiteral("_EP1"), person, 1,
                           {{QStringLiteral("1_8"), QString::fromLatin1(pay)}});
        testdb::addPageRow(db, QStringLiteral("_TS1"), person, 0,
                           {{QStringLiteral("7_18"), QStringLiteral("1000")}});
        // Reads the field straight from the result instead of through a box of either sheet, so
        // one expected value serves both. The pay is added to the failure message to tell which
        // side of the limit went wrong.
        for (Calculator calculator : {Calculator::Both, Calculator::Lump})
            EXPECT_EQ(calc::calculate(db, person, calculator).fields.lEstateIncome, expected) << pay;
    }
}
