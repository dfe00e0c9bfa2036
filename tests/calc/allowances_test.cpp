#include "calc/rules/sheet.h"
#include "db/testdb.h"
#include "taxcase/taxcase.h"

#include <gtest/gtest.h>

#include <deque>

using calc::Calculator;
using taxcase::boxRow;
using taxcase::TaxCase;

namespace {

// The ages in these names are as at 5 April 1997, the last day of the tax year, on which the
// birthday cases turn: born 5 April 1932 counts as 65, born 6 April 1932 does not. This person is
// 70 and falls in the 65 to 74 band, whose total is 4910. The dates must stay above the table,
// since objects of one source file are set up in the order they are written.
const vb::Date Aged70 = vb::Date::fromYmd(1926, 6, 1);
// Serves as a wife's date. Her age can bring the couple's addition even when the husband is under
// 65: 1325 on top of 1790, giving 3115.
const vb::Date Aged68 = vb::Date::fromYmd(1928, 6, 1);
// In the 75 and over band: 1325 more for the person, and 1365 more on the married couple's
// allowance whether husband or wife has this age.
const vb::Date Aged80 = vb::Date::fromYmd(1916, 6, 1);
// A person of this age with no older spouse gets no age addition, so income leaves the allowances
// untouched: 20000 still gives a plain 3765.
const vb::Date Aged60 = vb::Date::fromYmd(1936, 6, 1);
// Serves as the wife of the man of 70, so that the two ages fall in different bands: his own
// addition is 1145, while the couple's is the higher 1365 that her age brings.
const vb::Date Aged76 = vb::Date::fromYmd(1920, 6, 1);

// An empty date of birth is a case of its own: the person is treated as under 65, so an income of
// 16000 gives 3765 with no addition. Sex and marriage are left at their defaults, in the widow
// cases too; the widow's allowance there follows from the date in 16.24.
taxcase::Person allowancesSingle(std::optional<vb::Date> dob)
{
    return {.dob = dob};
}

// Both dates matter, since the older spouse's age sets the couple's allowance while the personal
// addition follows the man's own. The taper takes his addition first and then the couple's. With
// income 18000 the cut is (18000 - 15200) / 2 = 1400; the man of 70 loses his 1145, and the
// remaining 255 brings 3115 down to 2860. The couple's allowance stops at the basic 1790, which at
// ages 70 and 68 happens at 15200 + 2 x (1145 + 1325) = 20140.
taxcase::Person allowancesMarriedMan(std::optional<vb::Date> dob, std::optional<vb::Date> wife)
{
    return {.dob = dob, .wifeDob = wife, .married = true};
}

// She holds nothing of the couple's allowance by herself: the ticks on page 6 decide it, 16.15 for
// all of 1790, 16.13 for half, 895, and no tick for 0. Her own age addition in 25.2 still depends
// on her date of birth.
taxcase::Person allowancesMarriedWoman(std::optional<vb::Date> dob)
{
    return {.dob = dob, .married = true, .female = true};
}

// Income, death benefits and total deductions given as the gathering would leave them.
QList<taxcase::Figure> allowancesIncome(std::int32_t income, std::int32_t deathBenefits = 0, std::int32_t deductions = 0)
{
    return {{"W12", income, "given"}, {"W19", deathBenefits, "given"}, {"W20", deductions, "given"}};
}

// Non-residence page 1 with 9.2 ticked (and 9.7 when claiming), page 6 with every allowance of a
// married man, page 5 with interest and maintenance.
QList<taxcase::Row> nonResidentRows(bool claims)
{
    taxcase::Row page9{.table = QStringLiteral("_NR1"), .values = {{QStringLiteral("9_2"), true}}};
    // The tick joins the same row instead of making a second row of the table, so the two cases
    // differ in this one value and a change in the results comes from it.
    if (claims)
        page9.values.append({QStringLiteral("9_7"), true});
    // The boxes on page 6 each give an amount once the claim is made, so a zero in the no-claim
    // case shows the rule at work and not an empty box. The page 5 boxes are the control: their
    // 300 and 500 stay in 42.7 either way, as the whole 800 without the claim and as part of 6145
    // with it.
    return {page9,
            boxRow("_TR6", 0, {{"16_1", "01/09/1996"}, {"16_4", "200"}, {"16_27", "150"}, {"16_28", "400"}, {"16_16", "Anna"}}),
            boxRow("_TR5", 0, {{"15_2", "300"}, {"15_4", "500"}})};
}

const TaxCase AllowanceCases[] = {
    {.name = "single under 65",
     .person = allowancesSingle(Aged60),
     .figures = {{"W21", 20000, "20000 - 0"}, {"W25_1", 3765, "personal"}, {"W25_2", 0, "under 65"},
                 {"W25_6", 3765, "personal alone"}, {"W42_1", 0, "single"}, {"W42_7", 0, "nothing as tax"}},
     .given = allowancesIncome(20000)},
    {.name = "single 65 to 74 below the taper",
     .person = allowancesSingle(Aged70),
     .figures = {{"W25_2", 1145, "the 65 to 74 addition"}, {"W25_6", 4910, "3765 + 1145"}},
     .given = allowancesIncome(12000)},
    {.name = "single 65 to 74 at 15200 exactly",
     .person = allowancesSingle(Aged70),
     .figures = {{"W25_2", 1145, "15200 is not above the start of the taper"}},
     .given = allowancesIncome(15200)},
    {.name = "single 65 to 74 inside the taper",
     .person = allowancesSingle(Aged70),
     .figures = {{"W25_2", 745, "4910 - 800/2 = 4510, less 3765"}, {"W25_6", 4510, "3765 + 745"}},
     .given = allowancesIncome(16000)},
    {.name = "single 65 to 74 at 16001",
     .person = allowancesSingle(Aged70),
     .figures = {{"W25_2", 745, "4910 - 400.5 = 4509.5 -> 4510"}},
     .given = allowancesIncome(16001)},
    {.name = "single 65 to 74 at 16003",
     .person = allowancesSingle(Aged70),
     .figures = {{"W25_2", 743, "4910 - 401.5 = 4508.5 -> 4508"}},
     .given = allowancesIncome(16003)},
    {.name = "single 65 to 74 a pound below the limit",
     .person = allowancesSingle(Aged70),
     .figures = {{"W25_2", 1, "4910 - 1144.5 = 3765.5 -> 3766"}},
     .given = allowancesIncome(17489)},
    {.name = "single 65 to 74 at the limit",
     .person = allowancesSingle(Aged70),
     .figures = {{"W25_2", 0, "17490 is the single limit"}, {"W25_6", 3765, "personal alone"}},
     .given = allowancesIncome(17490)},
    {.name = "single 75 and over",
     .person = allowancesSingle(Aged80),
     .figures = {{"W25_2", 1325, "the 75 and over addition"}, {"W25_6", 5090, "3765 + 1325"}},
     .given = allowancesIncome(10000)},
    {.name = "born 5 April 1932",
     .person = allowancesSingle(vb::Date::fromYmd(1932, 4, 5)),
     .figures = {{"W25_2", 1145, "65 by the end of the year"}},
     .given = allowancesIncome(0)},
    {.name = "born 6 April 1932",
     .person = allowancesSingle(vb::Date::fromYmd(1932, 4, 6)),
     .figures = {{"W25_2", 0, "not 65"}},
     .given = allowancesIncome(0)},
    {.name = "born 5 April 1922",
     .person = allowancesSingle(vb::Date::fromYmd(1922, 4, 5)),
     .figures = {{"W25_2", 1325, "75"}},
     .given = allowancesIncome(0)},
    {.name = "born 6 April 1922",
     .person = allowancesSingle(vb::Date::fromYmd(1922, 4, 6)),
     .figures = {{"W25_2", 1145, "not 75"}},
     .given = allowancesIncome(0)},
    {.name = "death benefits added back for the age test",
     .person = allowancesSingle(Aged70),
     .figures = {{"W21", 16000, "17000 - 1000"}, {"W25_2", 545, "age income 16400: 4910 - 600 = 4310"}},
     .given = allowancesIncome(17000, 400, 1000)},
    {.name = "deductions larger than income",
     .person = allowancesSingle(Aged70),
     .figures = {{"W21", 0, "1000 - 3000 raised to 0"}, {"W25_2", 1145, "age income 500"}},
     .given = allowancesIncome(1000, 500, 3000)},
    {.name = "married man and wife 65 to 74, taper into the married allowance",
     .person = allowancesMarriedMan(Aged70, Aged68),
     .figures = {{"W25_2", 0, "4910 - 1400 = 3510 is below 3765"},
                 {"W42_1", 2860, "3115 - (3765 - 3510)"},
                 {"W42_7", 2860, "no page 6 or 5"}},
     .given = allowancesIncome(18000)},
    {.name = "married man and wife 65 to 74 at the limit",
     .person = allowancesMarriedMan(Aged70, Aged68),
     .figures = {{"W25_2", 0, "limit 20140"}, {"W42_1", 1790, "the basic allowance left"}},
     .given = allowancesIncome(20140)},
    {.name = "married man 75 and over",
     .person = allowancesMarriedMan(Aged80, Aged60),
     .figures = {{"W25_2", 1325, "75 and over"}, {"W42_1", 3155, "1790 + 1365"}},
     .given = allowancesIncome(10000)},
    {.name = "married man under 65, wife 65 to 74, inside the taper",
     .person = allowancesMarriedMan(Aged60, Aged68),
     .figures = {{"W25_2", 0, "under 65"},
                 {"W42_1", 2715, "3115 less half of 800: the taper on his income, limit 17850"}},
     .given = allowancesIncome(16000)},
    {.name = "married man under 65, wife 75 and over, inside the taper",
     .person = allowancesMarriedMan(Aged60, Aged80),
     .figures = {{"W42_1", 2255, "3155 less half of 1800, limit 17930"}},
     .given = allowancesIncome(17000)},
    {.name = "married man under 65, wife 75 and over, above the limit",
     .person = allowancesMarriedMan(Aged60, Aged80),
     .figures = {{"W42_1", 1790, "18000 is above 17930"}},
     .given = allowancesIncome(18000)},
    {.name = "married man without a date of birth, wife 65 to 74",
     .person = allowancesMarriedMan(std::nullopt, Aged68),
     .figures = {{"W25_2", 0, "no date of birth"}, {"W42_1", 2715, "as under 65: 3115 less half of 800"}},
     .given = allowancesIncome(16000)},
    {.name = "single without a date of birth",
     .person = allowancesSingle(std::nullopt),
     .figures = {{"W25_2", 0, "no date of birth, no addition"}, {"W25_6", 3765, "personal alone"}},
     .given = allowancesIncome(16000)},
    // His own age gives the married couple's age addition and the married man's limit (20140 at
    // 65 to 74), as if the wife were under 65.
    {.name = "married man wife's date empty",
     .person = allowancesMarriedMan(Aged70, std::nullopt),
     .figures = {{"W25_2", 0, "4910 - (18000 - 15200) / 2 = 3510 is below 3765"},
                 {"W42_1", 2860, "1790 + 1325 = 3115, less the 255 the age addition could not bear"}},
     .given = allowancesIncome(18000)},
    {.name = "married man wife's date empty, at his limit",
     .person = allowancesMarriedMan(Aged70, std::nullopt),
     .figures = {{"W25_2", 0, "limit 20140"}, {"W42_1", 1790, "the basic allowance left"}},
     .given = allowancesIncome(20140)},
    {.name = "married man 75 and over, wife's date empty, inside the taper",
     .person = allowancesMarriedMan(Aged80, std::nullopt),
     .figures = {{"W25_2", 0, "5090 - (19000 - 15200) / 2 = 3190 is below 3765"},
                 {"W42_1", 2580, "1790 + 1365 = 3155, less 575; his limit is 20580"}},
     .given = allowancesIncome(19000)},
    // Not resident (9.2): the personal allowances only with the claim of 9.7; interest and
    // maintenance stand either way. A married man of 70 whose wife is 76, blind, with transitional
    // 200, blind surplus 150, married surplus 400, a child, interest 300 and maintenance 500.
    {.name = "not resident, no claim: none of the personal allowances",
     .person = allowancesMarriedMan(Aged70, Aged76),
     .rows = nonResidentRows(false),
     .figures = {{"W25_1", 0, "9.2 without 9.7"}, {"W25_2", 0, "no age addition"}, {"W25_3", 0, "no blind person's"},
                 {"W25_4", 0, "no transitional"}, {"W25_5", 0, "no blind surplus"}, {"W25_6", 0, "nothing"},
                 {"W42_1", 0, "no married couple's"}, {"W42_2", 0, "no married surplus"},
                 {"W42_3", 0, "no additional personal"}, {"W42_5", 300, "15.2 as before"},
                 {"W42_6", 500, "15.4 as before"}, {"W42_7", 800, "300 + 500"}},
     .given = allowancesIncome(16000)},
    {.name = "not resident, claiming: all of them",
     .person = allowancesMarriedMan(Aged70, Aged76),
     .rows = nonResidentRows(true),
     .figures = {{"W25_1", 3765, "9.7"}, {"W25_2", 745, "4910 - (16000 - 15200) / 2 = 4510, less 3765"},
                 {"W25_3", 1250, "16.1"}, {"W25_4", 200, "16.4"}, {"W25_5", 150, "16.27"},
                 {"W25_6", 6110, "3765 + 745 + 1250 + 200 + 150"}, {"W42_1", 3155, "1790 + 1365 by the wife of 76"},
                 {"W42_2", 400, "16.28"}, {"W42_3", 1790, "a child named"}, {"W42_5", 300, "15.2"},
                 {"W42_6", 500, "15.4"}, {"W42_7", 6145, "3155 + 400 + 1790 + 300 + 500"}},
     .given = allowancesIncome(16000)},
    {.name = "not resident widow, no claim",
     .person = allowancesSingle(Aged60),
     .rows = {{.table = QStringLiteral("_NR1"), .values = {{QStringLiteral("9_2"), true}}},
              boxRow("_TR6", 0, {{"16_24", "01/01/1997"}})},
     .figures = {{"W25_1", 0, "9.2"}, {"W42_4", 0, "no widow's bereavement"}, {"W42_7", 0, "nothing"}},
     .given = allowancesIncome(10000)},
    {.name = "not resident widow, claiming",
     .person = allowancesSingle(Aged60),
     .rows = {{.table = QStringLiteral("_NR1"), .values = {{QStringLiteral("9_2"), true}, {QStringLiteral("9_7"), true}}},
              boxRow("_TR6", 0, {{"16_24", "01/01/1997"}})},
     .figures = {{"W25_1", 3765, "9.7"}, {"W42_4", 1790, "death in the year"}, {"W42_7", 1790, "the widow's"}},
     .given = allowancesIncome(10000)},
    {.name = "not resident married woman given all, no claim",
     .person = allowancesMarriedWoman(Aged60),
     .rows = {{.table = QStringLiteral("_NR1"), .values = {{QStringLiteral("9_2"), true}}},
              {.table = QStringLiteral("_TR6"), .values = {{QStringLiteral("16_15"), true}}}},
     .figures = {{"W42_1", 0, "no share of the married couple's"}},
     .given = allowancesIncome(5000)},
    {.name = "not resident married woman given all, claiming",
     .person = allowancesMarriedWoman(Aged60),
     .rows = {{.table = QStringLiteral("_NR1"), .values = {{QStringLiteral("9_2"), true}, {QStringLiteral("9_7"), true}}},
              {.table = QStringLiteral("_TR6"), .values = {{QStringLiteral("16_15"), true}}}},
     .figures = {{"W42_1", 1790, "16.15: all of the basic allowance"}},
     .given = allowancesIncome(5000)},
    {.name = "resident claiming the allowances",
     .person = allowancesSingle(Aged60),
     .rows = {{.table = QStringLiteral("_NR1"), .values = {{QStringLiteral("9_1"), true}, {QStringLiteral("9_7"), true}}}},
     .figures = {{"W25_1", 3765, "resident"}},
     .given = allowancesIncome(16000)},
    {.name = "married woman with 16.15",
     .person = allowancesMarriedWoman(Aged60),
     .rows = {{.table = QStringLiteral("_TR6"), .values = {{QStringLiteral("16_15"), true}, {QStringLiteral("16_13"), true}}}},
     .figures = {{"W42_1", 1790, "all of it; 16.15 counts over 16.13"}},
     .given = allowancesIncome(5000)},
    {.name = "married woman with 16.13",
     .person = allowancesMarriedWoman(Aged60),
     .rows = {{.table = QStringLiteral("_TR6"), .values = {{QStringLiteral("16_13"), true}}}},
     .figures = {{"W42_1", 895, "half"}},
     .given = allowancesIncome(5000)},
    {.name = "married woman without a tick",
     .person = allowancesMarriedWoman(Aged70),
     .rows = {boxRow("_TR6", 0, {})},
     .figures = {{"W42_1", 0, "nothing allocated"}, {"W25_2", 1145, "her own age addition"}},
     .given = allowancesIncome(5000)},
    {.name = "husband gave half",
     .person = allowancesMarriedMan(Aged70, Aged68),
     .rows = {{.table = QStringLiteral("_TR6"), .values = {{QStringLiteral("16_8"), true}}}},
     .figures = {{"W42_1", 2220, "3115 - 895"}},
     .given = allowancesIncome(10000)},
    {.name = "husband gave all",
     .person = allowancesMarriedMan(Aged70, Aged68),
     .rows = {{.table = QStringLiteral("_TR6"), .values = {{QStringLiteral("16_10"), true}, {QStringLiteral("16_8"), true}}}},
     .figures = {{"W42_1", 1325, "3115 - 1790; 16.10 counts"}},
     .given = allowancesIncome(10000)},
    {.name = "married in the first month",
     .person = allowancesMarriedMan(Aged60, Aged60),
     .rows = {boxRow("_TR6", 0, {{"16_6", "05/05/1996"}})},
     .figures = {{"W42_1", 1790, "twelve twelfths"}},
     .given = allowancesIncome(10000)},
    {.name = "married mid-year",
     .person = allowancesMarriedMan(Aged60, Aged60),
     .rows = {boxRow("_TR6", 0, {{"16_6", "06/05/1996"}})},
     .figures = {{"W42_1", 1641, "1790 x 11 / 12 = 1640.83"}},
     .given = allowancesIncome(10000)},
    {.name = "married in March",
     .person = allowancesMarriedMan(Aged60, Aged60),
     .rows = {boxRow("_TR6", 0, {{"16_6", "01/03/1997"}})},
     .figures = {{"W42_1", 298, "1790 x 2 / 12 = 298.33"}},
     .given = allowancesIncome(10000)},
    {.name = "married in the last month",
     .person = allowancesMarriedMan(Aged60, Aged60),
     .rows = {boxRow("_TR6", 0, {{"16_6", "05/04/1997"}})},
     .figures = {{"W42_1", 149, "1790 x 1 / 12 = 149.17"}},
     .given = allowancesIncome(10000)},
    {.name = "married before the year",
     .person = allowancesMarriedMan(Aged60, Aged60),
     .rows = {boxRow("_TR6", 0, {{"16_6", "01/01/1990"}})},
     .figures = {{"W42_1", 1790, "twelve twelfths, not sixteen"}},
     .given = allowancesIncome(10000)},
    {.name = "married after the year",
     .person = allowancesMarriedMan(Aged60, Aged60),
     .rows = {boxRow("_TR6", 0, {{"16_6", "06/04/1997"}})},
     .figures = {{"W42_1", 0, "no twelfths"}},
     .given = allowancesIncome(10000)},
    {.name = "married woman with half, married in October",
     .person = allowancesMarriedWoman(Aged60),
     .rows = {{.table = QStringLiteral("_TR6"),
               .values = {{QStringLiteral("16_13"), true}, {QStringLiteral("16_11"), "06/10/1996"}}}},
     .figures = {{"W42_1", 448, "895 x 6 / 12 = 447.5"}},
     .given = allowancesIncome(5000)},
    {.name = "married surplus",
     .person = allowancesMarriedMan(Aged60, Aged60),
     .rows = {boxRow("_TR6", 0, {{"16_28", "400"}, {"16_24", "01/01/1996"}})},
     .figures = {{"W42_2", 400, "16.28, married"}, {"W42_4", 0, "married: no widow's allowance"},
                 {"W42_7", 2190, "1790 + 400"}},
     .given = allowancesIncome(10000)},
    {.name = "additional personal, no share",
     .person = allowancesSingle(Aged60),
     .rows = {boxRow("_TR6", 0, {{"16_16", "Anna"}, {"16_28", "400"}})},
     .figures = {{"W42_3", 1790, "a child's name, no share"}, {"W42_2", 0, "not married: no surplus"}},
     .given = allowancesIncome(10000)},
    {.name = "additional personal, share 33",
     .person = allowancesSingle(Aged60),
     .rows = {boxRow("_TR6", 0, {{"16_16", "Anna"}, {"16_21", "33"}})},
     .figures = {{"W42_3", 591, "1790 x 33 / 100 = 590.7"}},
     .given = allowancesIncome(10000)},
    {.name = "additional personal, share 25",
     .person = allowancesSingle(Aged60),
     .rows = {boxRow("_TR6", 0, {{"16_16", "Anna"}, {"16_21", "25"}})},
     .figures = {{"W42_3", 448, "1790 x 25 / 100 = 447.5"}},
     .given = allowancesIncome(10000)},
    {.name = "additional personal, share 150",
     .person = allowancesSingle(Aged60),
     .rows = {boxRow("_TR6", 0, {{"16_16", "Anna"}, {"16_21", "150"}})},
     .figures = {{"W42_3", 1790, "capped at 100%"}},
     .given = allowancesIncome(10000)},
    {.name = "additional personal by days",
     .person = allowancesSingle(Aged60),
     .rows = {boxRow("_TR6", 0, {{"16_16", "Anna"}, {"16_21", "0"}, {"16_22", "100"}, {"16_23", "265"}})},
     .figures = {{"W42_3", 490, "100 / 365 x 1790 = 490.41"}},
     .given = allowancesIncome(10000)},
    {.name = "additional personal, no days",
     .person = allowancesSingle(Aged60),
     .rows = {boxRow("_TR6", 0, {{"16_16", "Anna"}, {"16_21", "0"}, {"16_22", "0"}, {"16_23", "0"}})},
     .figures = {{"W42_3", 1790, "no days: the whole allowance"}},
     .given = allowancesIncome(10000)},
    {.name = "a share without a child's name",
     .person = allowancesSingle(Aged60),
     .rows = {boxRow("_TR6", 0, {{"16_21", "50"}})},
     .figures = {{"W42_3", 0, "no child named"}},
     .given = allowancesIncome(10000)},
    {.name = "widow, death at the start of the range",
     .person = allowancesSingle(Aged60),
     .rows = {boxRow("_TR6", 0, {{"16_24", "06/04/1995"}})},
     .figures = {{"W42_4", 1790, "the year after the death"}},
     .given = allowancesIncome(10000)},
    {.name = "widow, death just before the range",
     .person = allowancesSingle(Aged60),
     .rows = {boxRow("_TR6", 0, {{"16_24", "05/04/1995"}})},
     .figures = {{"W42_4", 0, "two years before"}},
     .given = allowancesIncome(10000)},
    {.name = "widow, death at the end of the range",
     .person = allowancesSingle(Aged60),
     .rows = {boxRow("_TR6", 0, {{"16_24", "05/04/1997"}})},
     .figures = {{"W42_4", 1790, "the year of the death"}, {"W42_7", 1790, "the widow's allowance"}},
     .given = allowancesIncome(10000)},
    {.name = "widow, death just after the range",
     .person = allowancesSingle(Aged60),
     .rows = {boxRow("_TR6", 0, {{"16_24", "06/04/1997"}})},
     .figures = {{"W42_4", 0, "after the year"}},
     .given = allowancesIncome(10000)},
    {.name = "blind, first year",
     .person = allowancesSingle(Aged60),
     .rows = {boxRow("_TR6", 0, {{"16_1", "01/09/1996"}, {"16_4", "200"}, {"16_27", "150"}})},
     .figures = {{"W25_3", 1250, "a date of registration"}, {"W25_4", 200, "16.4"}, {"W25_5", 150, "16.27"},
                 {"W25_6", 5365, "3765 + 1250 + 200 + 150"}},
     .given = allowancesIncome(10000)},
    {.name = "blind, continuing claim",
     .person = allowancesSingle(Aged60),
     .rows = {boxRow("_TR6", 0, {{"16_2", "Leeds City Council"}})},
     .figures = {{"W25_3", 1250, "the register without a date"}},
     .given = allowancesIncome(10000)},
    {.name = "not blind",
     .person = allowancesSingle(Aged60),
     .rows = {boxRow("_TR6", 0, {{"16_2", "   "}})},
     .figures = {{"W25_3", 0, "neither a date nor a register"}},
     .given = allowancesIncome(10000)},
    {.name = "maintenance below the cap, old rules above it; interest",
     .person = allowancesSingle(Aged60),
     .rows = {boxRow("_TR5", 0, {{"15_2", "300"}, {"15_4", "500"}, {"15_5", "2000"}})},
     .figures = {{"W42_5", 300, "15.2"}, {"W42_6", 2290, "500 + 2000 capped at 1790"},
                 {"W42_7", 2590, "300 + 2290"}},
     .given = allowancesIncome(10000)},
    {.name = "maintenance new rules above the cap",
     .person = allowancesSingle(Aged60),
     .rows = {boxRow("_TR5", 0, {{"15_4", "2500"}, {"15_5", "300"}})},
     .figures = {{"W42_6", 2090, "2500 capped at 1790, + 300"}},
     .given = allowancesIncome(10000)},
    {.name = "no page 6 row",
     .person = allowancesMarriedMan(Aged70, Aged68),
     .figures = {{"W25_3", 0, "no page 6"}, {"W25_4", 0, "no page 6"}, {"W25_5", 0, "no page 6"},
                 {"W42_1", 3115, "1790 + 1325, income 15200 untapered"}, {"W42_7", 3115, "the married allowance"},
                 {"W25_6", 4910, "3765 + 1145"}},
     .given = allowancesIncome(15200)},
};

// The same case on another sheet: lines up to 25 keep their numbers, the allowances as tax are
// G59, F64 and L64.
TaxCase allowancesOnSheet(const TaxCase& standard, Calculator calculator)
{
    // A figure holds only a pointer to its box name, so the new names need an owner that outlives
    // the returned case; static storage gives that. A deque keeps its elements in place when more
    // are added at the end, while a growing vector would move them and leave earlier pointers
    // dangling. The names pile up with each call and are freed when the program ends.
    static std::deque<std::string> names; // the figures point into these
    // Indexed by the numeric value of Calculator, as is AsTax, so both arrays must follow the
    // order of that enumeration and need an entry for each calculator in use.
    static const char Prefix[] = {'W', 'G', 'F', 'L'};
    // The line that stands for W42 on each sheet, in the order of Prefix. The first entry is 42
    // itself, so a case for the W sheet goes through the same code and keeps its names.
    static const char* AsTax[] = {"42", "59", "64", "64"};
    // Works on a copy, as the caller uses its case again for the next sheet. Person and page rows
    // stay as they are; only box names on the sheet change.
    TaxCase moved = standard;
    const std::size_t sheet = std::size_t(calculator);
    // Inputs and expectations are renamed alike; were given left out, the income would still be
    // addressed to W12 while the expected figures named another sheet. Looping over a non-const
    // list makes Qt detach it from the one it was copied from, so standard keeps its names.
    for (QList<taxcase::Figure>* figures : {&moved.figures, &moved.given}) {
        for (taxcase::Figure& figure : *figures) {
            // Drops the sheet's letter, so "W25_2" leaves "25_2". This needs box names that begin
            // with exactly one letter.
            std::string line = std::string(figure.box).substr(1);
            if (line.rfind("42_", 0) == 0)
                line = AsTax[sheet] + line.substr(2);
            // "W42_7" has become "59_7" for the G sheet and is stored as "G59_7", while "W25_6"
            // gives "G25_6". The name is stored before its pointer is taken, since line is gone at
            // the end of the pass.
            names.push_back(Prefix[sheet] + line);
            figure.box = names.back().c_str();
        }
    }
    return moved;
}

// Has no set-up of its own; it only carries the TaxCase parameter into the test body.
class AllowanceCaseTest : public ::testing::TestWithParam<TaxCase>
{
};

} // namespace

TEST_P(AllowanceCaseTest, OnEachSheet)
{
    // One test covers all the sheets of a case. EXPECT_TRUE lets the loop go on after a failure,
    // so a single run shows whether a case fails on one sheet or on several, and the result table
    // in the message tells which.
    for (Calculator calculator : calc::Calculators)
        EXPECT_TRUE(taxcase::runTaxCase(allowancesOnSheet(GetParam(), calculator), calculator))
            << calc::resultTable(calculator);
}

// No name generator is passed, so the framework numbers the cases by position. A case put in the
// middle shifts the numbers of those after it, which matters to a test filter that picks one by
// number; adding at the end does not.
INSTANTIATE_TEST_SUITE_P(Cases, AllowanceCaseTest, ::testing::ValuesIn(AllowanceCases));

// From page rows through the gathering: pension 16000 on page 4, a death benefit of 400 on page 5.
TEST(AllowancesFromPages, TakeTheGatheredIncomeAndDeductions)
{
    const TaxCase fromPages{
        .name = "from the pages",
        .person = allowancesSingle(Aged70),
        .rows = {boxRow("_TR4", 0, {{"11_12", "17000"}}), boxRow("_TR5", 0, {{"15_12", "400"}, {"15_3", "600"}})},
        .figures = {{"W12", 17000, "11.12"},
                    {"W20", 1000, "15.3 600 + 15.12 400"},
                    {"W21", 16000, "17000 - 1000"},
                    {"W25_2", 545, "age income 16400: 4910 - 600 = 4310, less 3765"},
                    {"W25_6", 4310, "3765 + 545"}}};
    EXPECT_TRUE(taxcase::runTaxCase(fromPages, Calculator::Standard));
    // The renaming holds here because the expected lines all lie at or below 25, so only their
    // letter changes. The run shows the same rows reaching the same income lines on a second
    // sheet.
    EXPECT_TRUE(taxcase::runTaxCase(allowancesOnSheet(fromPages, Calculator::Gains), Calculator::Gains));
}

// A married man of 70, wife 76, not resident without the claim, on UK letting profit 12000 and a
// pension 6775: no allowance, so the whole 18775 is taxable.
TEST(AllowancesFromPages, ANonResidentWithoutTheClaimIsTaxedOnAllOfIt)
{
    // Not const, because the second half of the test changes it in place. The _NR1 row has to stay
    // first, as the claim is later appended to it by index.
    TaxCase example{
        .name = "not resident, no claim",
        .person = allowancesMarriedMan(Aged70, Aged76),
        .rows = {{.table = QStringLiteral("_NR1"), .values = {{QStringLiteral("9_2"), true}}},
                 boxRow("_LP2", 0, {{"5_43", "12000"}}), boxRow("_TR4", 0, {{"11_12", "6775"}})},
        .figures = {{"W12", 18775, "12000 + 6775"},
                    {"W25_6", 0, "no allowance"},
                    {"W42_7", 0, "nothing given as tax"},
                    {"W26", 18775, "all of it taxable"},
                    {"W39", 4350, "3900 x 20% = 780, + 14875 x 24% = 3570"},
                    {"W47", 4350, "no relief"}}};
    EXPECT_TRUE(taxcase::runTaxCase(example, Calculator::Standard));
    // With the claim: the personal allowance, and the married couple's allowance tapered by what
    // the age addition could not bear (limit 20220), relieved at 15%.
    example.rows[0].values.append({QStringLiteral("9_7"), true});
    example.figures = {{"W25_2", 0, "age income 18775: 4910 - 1787.5 = 3122.5 -> 3122, below 3765"},
                       {"W25_6", 3765, "3765 + 0"},
                       {"W42_1", 2512, "1790 + 1365 = 3155, less 3765 - 3122 = 643"},
                       {"W26", 15010, "18775 - 3765"},
                       {"W39", 3446, "15010 x 20% = 3002, + (15010 - 3900) x 4% = 444.4 -> 444"},
                       {"W43", 377, "2512 x 15% = 376.8"},
                       {"W47", 3069, "3446 - 377"}};
    EXPECT_TRUE(taxcase::runTaxCase(example, Calculator::Standard));
}
