// The standard calculator from page rows to the second payment on account. Every expected figure
// was worked by hand from the 1996-97 rates and bands: personal allowance 3,765; 20% on the first
// 3,900 of taxable income, 24% to 25,500 and 40% above; savings at 20% within the basic rate
// band; the allowances given as tax at 15%; VCT and EIS subscriptions at 20% on at most 100,000
// each; payments on account of half the net payable each, none below 500 or below a fifth of the
// liability.
#include "calc/rules/sheet.h"
#include "db/testdb.h"
#include "taxcase/taxcase.h"

#include <gtest/gtest.h>

using calc::Calculator;
using taxcase::boxRow;
using taxcase::Row;
using taxcase::TaxCase;

namespace {

// Born in March 1960 and so far too young for an age addition: the allowance is the plain 3,765,
// as in 20000 - 3765 = 16235. It stands above the table because the table copies it, and the
// objects of one source file are initialised in the order they are written.
const taxcase::Person TaxSingle = {.dob = vb::Date::fromYmd(1960, 3, 1)};
// He turns 70 on 1 June 1996, inside the tax year, so he starts from the higher allowances of 4910
// and 3115. At 18000 the taper takes 1400: 1145 of it brings 4910 down to the floor of 3765, and
// the remaining 255 comes off 3115. That leaves 2860, which at 15% is 429. The order matters,
// since only what the personal allowance cannot bear reaches the married couple's allowance.
const taxcase::Person TaxMarriedMan70 = {
    .dob = vb::Date::fromYmd(1926, 6, 1), .wifeDob = vb::Date::fromYmd(1928, 6, 1), .married = true};

// Pay goes into box 1.8 and the tax deducted into 1.11, both as text, the way these page boxes are
// filled throughout the table. The copy is fixed at 1, so a case with two employments has to call
// boxRow itself with its own copy numbers.
Row taxEmployment(const char* pay, const char* paye)
{
    return boxRow("_EP1", 1, {{"1_8", pay}, {"1_11", paye}});
}

// For the figures that carry pence; whole pounds stand in the table as plain integers. Halves such
// as 883.5 and 423.5 have an exact binary form, so passing through a double loses nothing.
vb::Currency pounds(double amount)
{
    return vb::Currency::fromDouble(amount);
}

const TaxCase StandardTaxCases[] = {
    {.name = "single, employed, PAYE leaves a little to pay",
     .person = TaxSingle,
     .rows = {taxEmployment("20000", "3700")},
     .figures = {{"W26", 16235, "20000 - 3765"},
                 {"W27", 3247, "16235 at 20%"},
                 {"W29", 16235, "no savings"},
                 {"W30", 3900, "band 1"},
                 {"W31", 12335, "16235 - 3900"},
                 {"W32", 493, "12335 at 4% = 493.4"},
                 {"W33", 16235, "no reliefs or deficiency relief"},
                 {"W34", 25500, "band 2"},
                 {"W35", 0, "below band 2"},
                 {"W39", 3740, "3247 + 493: 780 + 12335 at 24%"},
                 {"W47", 3740, "no reliefs"},
                 {"W53", 3700, "PAYE"},
                 {"W56", 40, "3740 - 3700"},
                 {"W62", 40, "owed"},
                 {"W63", 0, "nothing overpaid"},
                 {"W65", 40, "below 500"},
                 {"W69", 0, "no payments on account: the lines stay 0"},
                 {"W70", 0, "below 500"}}},
    {.name = "higher rate with interest and dividends, part of the savings above band 2",
     .person = TaxSingle,
     .rows = {taxEmployment("27000", "4000"),
              boxRow("_TR3", 0, {{"10_1", "1000"}, {"10_16", "400"}, {"10_17", "2000"}})},
     .figures = {{"W12", 30000, "27000 + 1000 + 2000"},
                 {"W26", 26235, "30000 - 3765"},
                 {"W27", 5247, "26235 at 20%"},
                 {"W28", 3000, "interest and dividends"},
                 {"W29", 23235, "26235 - 3000"},
                 {"W31", 19335, "23235 - 3900"},
                 {"W32", 773, "19335 at 4% = 773.4"},
                 {"W33", 26235, "nothing off"},
                 {"W35", 735, "26235 - 25500"},
                 {"W36", 118, "735 at 16% = 117.6"},
                 {"W37", 735, "the savings are the top slice: min(3000, 735)"},
                 {"W38", 29, "735 at 4% = 29.4"},
                 {"W39", 6167, "780 + 19335 at 24% + 2265 at 20% + 735 at 40% = 6167.4"},
                 {"W53", 4400, "PAYE 4000 + dividend credit 400"},
                 {"W56", 1767, "6167 - 4400"},
                 {"W65", 1767, "the balance"},
                 {"W68", 6167, "income tax alone"},
                 {"W69", 1233, "6167 / 5 = 1233.4"},
                 {"W70", pounds(883.5), "an odd 1767 halved"},
                 {"W58", 1767, "nothing from page 7"}}},
    {.name = "savings larger than the taxable income",
     .person = TaxSingle,
     .rows = {boxRow("_TR3", 0, {{"10_1", "8000"}})},
     .figures = {{"W26", 4235, "8000 - 3765"},
                 {"W27", 847, "all of it savings at 20%"},
                 {"W29", -3765, "4235 - 8000, left negative"},
                 {"W31", 0, "not below 0"},
                 {"W32", 0, ""},
                 {"W39", 847, "20% alone"},
                 {"W56", 847, "nothing paid"},
                 {"W69", 169, "847 / 5 = 169.4"},
                 {"W70", pounds(423.5), "847 halved"}}},
    {.name = "taxable income of exactly 3900: the band lines are not worked",
     .person = TaxSingle,
     .rows = {taxEmployment("7665", "780"), boxRow("_TR4", 0, {{"12_9", "500"}})},
     .figures = {{"W26", 3900, "7665 - 3765"},
                 {"W27", 780, "3900 at 20%"},
                 {"W30", 0, "not worked"},
                 {"W33", 0, "not worked: page 4 not taken"},
                 {"W34", 0, "not worked"},
                 {"W39", 780, "20% alone"},
                 {"W56", 0, "780 - 780"},
                 {"W62", 0, ""},
                 {"W65", 0, ""}}},
    {.name = "taxable income of exactly 25500",
     .person = TaxSingle,
     .rows = {taxEmployment("29265", "5000")},
     .figures = {{"W26", 25500, "29265 - 3765"},
                 {"W31", 21600, "25500 - 3900"},
                 {"W32", 864, "21600 at 4%"},
                 {"W33", 25500, "not above band 2"},
                 {"W35", 0, ""},
                 {"W36", 0, ""},
                 {"W39", 5964, "780 + 21600 at 24%"},
                 {"W56", 964, "5964 - 5000"},
                 {"W65", 964, ""},
                 {"W69", 1193, "5964 / 5 = 1192.8"},
                 {"W70", 0, "964 is below a fifth of the liability"},
                 {"W66", 5964, "the lines stay shown with their values"}}},
    {.name = "married man of 70 in the taper, married couple's allowance at 15%",
     .person = TaxMarriedMan70,
     .rows = {taxEmployment("18000", "2800")},
     .figures = {{"W25", 3765, "age addition tapered away: 4910 - 1400 is below 3765"},
                 {"W26", 14235, "18000 - 3765"},
                 {"W39", 3260, "780 + 10335 at 24% = 3260.4"},
                 {"W42", 2860, "3115 less the 255 the taper left over"},
                 {"W43", 429, "2860 at 15%"},
                 {"W46", 429, ""},
                 {"W47", 2831, "3260 - 429"},
                 {"W56", 31, "2831 - 2800"},
                 {"W62", 31, ""},
                 {"W70", 0, "below 500"}}},
    {.name = "married man of 70 with his wife's date of birth empty: his own age gives the same",
     .person = {.dob = vb::Date::fromYmd(1926, 6, 1), .married = true},
     .rows = {taxEmployment("18000", "2800")},
     .figures = {{"W25", 3765, "his limit is the married man's 20140: 4910 - 1400 = 3510 is below 3765"},
                 {"W42", 2860, "1790 + 1325 = 3115, less the 255 the age addition could not bear"},
                 {"W43", 429, "2860 at 15%"},
                 {"W47", 2831, "780 + 10335 at 24% = 3260.4, less 429"}}},
    {.name = "covenants and Gift Aid, a pension paid net and deficiency relief",
     .person = TaxSingle,
     .rows = {taxEmployment("40000", "9000"),
              boxRow("_TR5", 0, {{"15_9", "380"}, {"15_10", "380"}, {"14_15", "2000"}}),
              boxRow("_TR4", 0, {{"12_9", "1000"}})},
     .figures = {{"W17", 1000, "380 and 380 each grossed at 100/76"},
                 {"W21", 37000, "40000 - 2000 pension - 1000 covenants"},
                 {"W23", 2000, "the pension paid net given back"},
                 {"W24", 39000, ""},
                 {"W26", 35235, "39000 - 3765"},
                 {"W27", 7047, "35235 at 20%"},
                 {"W32", 1253, "31335 at 4% = 1253.4"},
                 {"W33", 32235, "35235 - 2000 - 1000: band 2 extended by both"},
                 {"W35", 6735, "32235 - 25500"},
                 {"W36", 1078, "6735 at 16% = 1077.6"},
                 {"W39", 9378, "780 + 24600 at 24% + 6735 at 40%"},
                 {"W48", 240, "1000 at 24% recoverable"},
                 {"W50", 9618, "9378 + 240"},
                 {"W56", 618, "9618 - 9000"},
                 {"W62", 618, ""},
                 {"W69", 1876, "9378 / 5 = 1875.6"},
                 {"W70", 0, "618 is below the fifth"}}},
    {.name = "VCT subscriptions above 100,000 earn relief on 100,000",
     .person = TaxSingle,
     .rows = {taxEmployment("200000", "70000"), boxRow("_TR5", 0, {{"15_7", "150000"}, {"15_8", "20000"}})},
     .figures = {{"W26", 196235, "200000 - 3765"},
                 {"W39", 74258, "780 + 5184 + 170735 at 40%"},
                 {"W40", 120000, "100000 of the VCT subscriptions + 20000 EIS"},
                 {"W41", 24000, "120000 at 20%"},
                 {"W47", 50258, "74258 - 24000"},
                 {"W56", -19742, "50258 - 70000"},
                 {"W58", -19742, ""},
                 {"W62", 0, "overpaid"},
                 {"W63", 19742, "overpaid"},
                 {"W65", 0, "not below 0"},
                 {"W70", 0, ""}}},
    {.name = "foreign tax credit relief larger than the tax",
     .person = TaxSingle,
     .rows = {boxRow("_TR3", 0, {{"10_1", "5000"}}), boxRow("_FR3", 1, {{"6_9", "2000"}})},
     .figures = {{"W27", 247, "1235 at 20%"},
                 {"W39", 247, ""},
                 {"W45", 2000, "page 6.9"},
                 {"W46", 2000, ""},
                 {"W47", 0, "not below 0"},
                 {"W56", 0, ""}}},
    {.name = "self-employed with Class 4 at the maximum",
     .person = TaxSingle,
     .rows = {boxRow("_SE3", 1, {{"3_89", "30000"}}), boxRow("_SE4", 1, {{"3_92", "1008"}})},
     .figures = {{"W39", 6258, "780 + 5184 + 735 at 40%"},
                 {"W47", 6258, ""},
                 {"W49", 1008, "6% of 23660 - 6860"},
                 {"W50", 7266, "6258 + 1008"},
                 {"W56", 7266, "nothing paid at source"},
                 {"W66", 6258, ""},
                 {"W67", 1008, ""},
                 {"W68", 7266, ""},
                 {"W69", 1453, "7266 / 5 = 1453.2"},
                 {"W70", 3633, "7266 halved"}}},
    {.name = "net payable of 499",
     .person = TaxSingle,
     .rows = {taxEmployment("14831", "2001")},
     .figures = {{"W47", 2500, "11066 at 20% = 2213.2, 7166 at 4% = 286.64"},
                 {"W65", 499, "2500 - 2001"},
                 {"W66", 0, "below 500"},
                 {"W68", 0, ""},
                 {"W70", 0, ""}}},
    {.name = "net payable of 500 with a liability of 2500",
     .person = TaxSingle,
     .rows = {taxEmployment("14831", "2000")},
     .figures = {{"W65", 500, "2500 - 2000"},
                 {"W68", 2500, ""},
                 {"W69", 500, "a fifth of 2500"},
                 {"W70", 250, "500 halved"}}},
    {.name = "net payable at a fifth of the liability",
     .person = TaxSingle,
     .rows = {taxEmployment("20000", "2992")},
     .figures = {{"W65", 748, "3740 - 2992"}, {"W69", 748, "3740 / 5"}, {"W70", 374, "748 halved"}}},
    {.name = "net payable a pound below a fifth of the liability",
     .person = TaxSingle,
     .rows = {taxEmployment("20000", "2993")},
     .figures = {{"W65", 747, "3740 - 2993"},
                 {"W66", 3740, "kept"},
                 {"W68", 3740, "kept"},
                 {"W69", 748, "kept"},
                 {"W70", 0, "747 is below 748"}}},
    {.name = "a partnership share on account",
     .person = TaxSingle,
     .rows = {boxRow("_PS2", 1, {{"4_68", "20000"}, {"4_74", "3000"}})},
     .figures = {{"W44", 3000, "notional tax of the partnership"},
                 {"W47", 740, "3740 - 3000"},
                 {"W56", 740, ""},
                 {"W64A", 3000, "the share of the partnership's tax"},
                 {"W65", 3740, "740 + 3000"},
                 {"W68", 3740, "3000 + 740 + 0"},
                 {"W69", 748, ""},
                 {"W70", 1870, "3740 halved"}}},
    {.name = "earlier years' items on page 7",
     .person = TaxSingle,
     .rows = {taxEmployment("20000", "3740"), boxRow("_TR7", 0,
                                                     {{"18_1", "100.50"},
                                                      {"18_2", "101.50"},
                                                      {"17_1", "50"},
                                                      {"18_4", "1,000"},
                                                      {"18_5", "200"},
                                                      {"ACCOUNT", "300"}})},
     .figures = {{"W51", 100, "100.50 to the even pound"},
                 {"W52", 3840, "3740 + 100"},
                 {"W54", 102, "101.50 to the even pound"},
                 {"W55", 3842, "3740 + 102"},
                 {"W56", -2, "3840 - 3842"},
                 {"W57A", 50, ""},
                 {"W57", 1000, ""},
                 {"W58", 1048, "-2 + 50 + 1000"},
                 {"W59", 200, ""},
                 {"W60", 300, ""},
                 {"W61", 500, "200 + 300"},
                 {"W62", 548, "1048 - 500"},
                 {"W63", 0, ""},
                 {"W65", 0, "the earlier years do not enter the net payable"}}},
};

// The fixture holds nothing of its own. It is there so that each case becomes a separate test, and
// a wrong figure in one does not keep the later cases from running.
class StandardTax : public ::testing::TestWithParam<TaxCase>
{
};

} // namespace

// This body only registers a pattern: it runs once for each case of the instantiation below, and
// not at all without one.
TEST_P(StandardTax, Figures)
{
    // A case carries its person, rows and figures but no calculator. Choosing it here ties the W
    // names in the table to the standard sheet.
    EXPECT_TRUE(taxcase::runTaxCase(GetParam(), Calculator::Standard));
}

// No name generator is given, so the tests are numbered by their place in the table, from 0. A
// case inserted in the middle shifts the number of every case after it, which matters to a test
// filter; adding at the end does not.
INSTANTIATE_TEST_SUITE_P(Cases, StandardTax, ::testing::ValuesIn(StandardTaxCases));

namespace {

// What one step shows, as "mskCalc(4)=2000" for each box and "|" where the window repaints.
std::string standardShown(const calc::RunRecord& record, std::string_view step)
{
    std::string shown;
    // Stays false until the wanted step begins, so anything recorded before it is left out.
    bool inStep = false;
    // The events are taken in the order they were recorded, so comparing the text checks the order
    // of the boxes and repaints as well as the values.
    for (const calc::RunEvent& event : record.events()) {
        // Every Step event sets the flag afresh, so the start of the next step is what ends the
        // wanted one. If a step were recorded twice, both stretches would be joined in the text.
        // Events that are neither a Step, a Show nor a Repaint add nothing.
        if (event.kind == calc::RunEvent::Kind::Step)
            inStep = event.control == step;
        else if (inStep && event.kind == calc::RunEvent::Kind::Show)
            shown += std::string(event.control) + "(" + std::to_string(event.value) +
                     ")=" + event.text.toStdString() + " ";
        else if (inStep && event.kind == calc::RunEvent::Kind::Repaint)
            shown += "| ";
    }
    // Each piece ends in a space, the last one too, so an expected text that is compared whole
    // must end the same way. A step that was never recorded gives an empty string.
    return shown;
}

// Sets up one person with the given rows and runs the standard calculation over them. The
// installation is local and ends with this function, so the tests work from the returned Result
// alone.
calc::Result standardRun(const QList<Row>& rows, const taxcase::Person& who)
{
    testdb::TempInstallation installation;
    // The date of birth is dereferenced, so the person passed in must have one. The wife's date of
    // birth is not stored, which leaves a married man's allowances to rest on his own age.
    const std::int32_t person =
        testdb::addPerson(installation.db(), QStringLiteral("Shown"),
                          {{QStringLiteral("DOB"), *who.dob}, {QStringLiteral("MARRIED"), who.married}});
    // The number returned by addPerson links each row to its person, so the person has to be
    // stored first.
    for (const Row& row : rows)
        testdb::addPageRow(installation.db(), row.table, person, row.copy, row.values);
    // No step table is passed, so the run goes beyond the gathering of income to CalcIncomeTax and
    // CalcPayments, the two steps whose display is compared below.
    return calc::calculate(installation.db(), person, Calculator::Standard);
}

} // namespace

// Two runs are needed, because the repaints differ with the band. In the first the taxable income
// is above 25500 and each of the five band lines is followed by its own repaint; in the second it
// is below, and the five share one.
TEST(StandardDisplay, TheTaxCalculationTabBelowBand2RepaintsOnceForItsFiveLinesAndNotAfterTheAllowances)
{
    // At 30000 the taper has used up both age additions: the allowances stand at 3765 and 1790,
    // not at 4910 and 3115.
    const calc::Result result =
        standardRun({taxEmployment("30000", "0"), boxRow("_TR5", 0, {{"15_6", "0"}})}, TaxMarriedMan70);
    // The tax builds up in layers: 26235 at 20% is 5247, 22335 at a further 4% is 893, and the 735
    // above 25500 at a further 16% is 118, together 6258. The allowance of 1790 at 15% is 268.5,
    // which goes to the even 268 and leaves 5990. There is no "|" between mskCalc(13) and
    // mskTax(6): the window does not repaint after the allowance, only after its tax.
    EXPECT_EQ(standardShown(result.record, "CalcIncomeTax"),
              "mskCalc(0)=30000 | mskCalc(1)=0 | mskCalc(2)=3765 | mskCalc(3)=26235 | mskTax(0)=5247 | "
              "mskCalc(4)=0 | mskCalc(5)=26235 | mskCalc(6)=3900 | mskCalc(7)=22335 | mskTax(1)=893 | "
              "mskCalc(8)=26235 | mskCalc(9)=25500 | mskCalc(10)=735 | mskTax(2)=118 | mskCalc(11)=0 | "
              "mskTax(3)=0 | mskTax(4)=6258 | mskCalc(12)=0 | mskTax(5)=0 | mskCalc(13)=1790 mskTax(6)=268 | "
              "mskCalc(14)=0 | mskCalc(15)=0 | mskTax(7)=268 | mskTax(8)=5990 | ");
    // 20000 - 3765 = 16235 is below 25500, so nothing falls above band 2 and the lines after
    // mskCalc(9) are 0.
    const calc::Result basic = standardRun({taxEmployment("20000", "0")}, TaxSingle);
    const std::string shown = standardShown(basic.record, "CalcIncomeTax");
    // Only the stretch with the five lines is looked for, so the rest of the step may change
    // without failing this check. A repaint between any two of them would put a "|" inside the
    // stretch and the search would miss it. The whole text is printed on failure, since a bare
    // npos would not show what differed.
    EXPECT_NE(shown.find("mskCalc(9)=25500 mskCalc(10)=0 mskTax(2)=0 mskCalc(11)=0 mskTax(3)=0 | "),
              std::string::npos)
        << shown;
}

// The payments are the only amounts in this step that keep a fraction; the lines before them are
// whole pounds.
TEST(StandardDisplay, TheTaxAccountTabShowsThePaymentsInPoundsAndPence)
{
    // The rows are those of the higher rate case in the table above, so the figures there (1767,
    // 6167 and 1233) can be checked against the ones shown here.
    const calc::Result result =
        standardRun({taxEmployment("27000", "4000"),
                     boxRow("_TR3", 0, {{"10_1", "1000"}, {"10_16", "400"}, {"10_17", "2000"}})},
                    TaxSingle);
    // The net payable of 1767 passes both limits, 500 and the fifth of 6167, which is 1233. It is
    // therefore halved into two equal payments of 883.5, written without a closing zero because
    // the text is the plain number.
    EXPECT_EQ(
        standardShown(result.record, "CalcPayments"),
        "mskCalc(30)=0 | mskCalc(31)=0 | mskCalc(32)=1767 | mskCalc(33)=0 | mskCalc(34)=0 | mskCalc(35)=0 | "
        "mskTax(14)=1767 | mskTax(15)=0 | mskTax(16)=0 | mskTax(17)=0 | mskTax(18)=1767 | mskCalc(36)=6167 | "
        "mskCalc(37)=0 | mskCalc(38)=6167 | mskTax(19)=1233 | mskCalc(39)=883.5 | mskCalc(40)=883.5 | ");
}
