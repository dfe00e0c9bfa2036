/*
 * Maps each line of the tax account and of the payments to its box on each of the four sheets.
 * This lets one routine such as CalcTaxAccount serve every calculator: it fetches the table for
 * its calculator and reaches the sheet through the names in it. The names are plain text that the
 * compiler does not check against the sheet's list, so a mistyped one shows up as a
 * std::logic_error from Sheet when it is used.
 */
#include "calc/tax/boxes.h"

namespace calc::tax {

namespace {

// Designated initialisers must follow the order in which the struct declares its fields, and a
// field left out takes its default without an error. The box names need not run in step with that
// order: the total W53 is listed after its parts W53_1 to W53_9, though the sheet stores it before
// them.
constexpr AccountBoxes StandardAccount = {
    .covenants = "W17",
    .incomeTaxDue = "W47",
    .recoverable = "W48",
    .recoverableIndex = 9,
    .recoverableControl = "mskTax",
    .class4 = "W49",
    .firstSubtotal = "W50",
    .box18_1 = "W51",
    .secondSubtotal = "W52",
    .paidAtSource = {"W53_1", "W53_2", "W53_3", "W53_4", "W53_5", "W53_6", "W53_7", "W53_8", "W53_9"},
    .paidTotal = "W53",
    .paidCopy = "",
    .box18_2 = "W54",
    .paidPlus18_2 = "W55",
    .gainsTax = "",
    .beforeGainsTax = "",
    .totalDue = "W56",
    .box18_4 = "W57",
    .box17_1 = "W57A",
    .box18_5 = "W59",
    .paymentsMade = "W60"};

// This sheet keeps the balance before gains tax in G73, and CalcTaxAccount then adds G56 to reach
// G74, so G56 must be filled by an earlier step. The total paid in G70 is also copied to G70_10.
constexpr AccountBoxes GainsAccount = {
    .covenants = "G17",
    .incomeTaxDue = "G64",
    .recoverable = "G65",
    .recoverableIndex = 9,
    .recoverableControl = "mskTax",
    .class4 = "G66",
    .firstSubtotal = "G67",
    .box18_1 = "G68",
    .secondSubtotal = "G69",
    .paidAtSource = {"G70_1", "G70_2", "G70_3", "G70_4", "G70_5", "G70_6", "G70_7", "G70_8", "G70_9"},
    .paidTotal = "G70",
    .paidCopy = "G70_10",
    .box18_2 = "G71",
    .paidPlus18_2 = "G72",
    .gainsTax = "G56",
    .beforeGainsTax = "G73",
    .totalDue = "G74",
    .box18_4 = "G75",
    .box17_1 = "G75A",
    .box18_5 = "G77",
    .paymentsMade = "G78"};

// The recoverable tax is shown in element 16 of mskCalc here, where the standard and gains sheets
// use element 9 of mskTax. The gains tax added into F78 comes from F60C, and F75_10 receives a
// copy of F75.
constexpr AccountBoxes BothAccount = {
    .covenants = "F17",
    .incomeTaxDue = "F69",
    .recoverable = "F70",
    .recoverableIndex = 16,
    .recoverableControl = "mskCalc",
    .class4 = "F71",
    .firstSubtotal = "F72",
    .box18_1 = "F73",
    .secondSubtotal = "F74",
    .paidAtSource = {"F75_1", "F75_2", "F75_3", "F75_4", "F75_5", "F75_6", "F75_7", "F75_8", "F75_9"},
    .paidTotal = "F75",
    .paidCopy = "F75_10",
    .box18_2 = "F76",
    .paidPlus18_2 = "F77",
    .gainsTax = "F60C",
    .beforeGainsTax = "",
    .totalDue = "F78",
    .box18_4 = "F79",
    .box17_1 = "F79A",
    .box18_5 = "F81",
    .paymentsMade = "F82"};

// The line numbers match those of BothAccount, from L69 for the income tax due to L82 for the
// payments made, so a change to one table is worth checking against the other.
constexpr AccountBoxes LumpAccount = {
    .covenants = "L17",
    .incomeTaxDue = "L69",
    .recoverable = "L70",
    .recoverableIndex = 16,
    .recoverableControl = "mskCalc",
    .class4 = "L71",
    .firstSubtotal = "L72",
    .box18_1 = "L73",
    .secondSubtotal = "L74",
    .paidAtSource = {"L75_1", "L75_2", "L75_3", "L75_4", "L75_5", "L75_6", "L75_7", "L75_8", "L75_9"},
    .paidTotal = "L75",
    .paidCopy = "",
    .box18_2 = "L76",
    .paidPlus18_2 = "L77",
    .gainsTax = "",
    .beforeGainsTax = "",
    .totalDue = "L78",
    .box18_4 = "L79",
    .box17_1 = "L79A",
    .box18_5 = "L81",
    .paymentsMade = "L82"};

// W58 and W61 fit between the page 7 boxes in StandardAccount: W57 and W57A come before W58, and
// W59 and W60 before W61. W70 is a payment box, so it must be reached through Sheet::money; the
// second payment has no box on this sheet and is kept in WorkingFields::cSecondPayment.
constexpr PaymentBoxes StandardPayments = {.owedSide = "W58",
                                           .paidSide = "W61",
                                           .taxOwed = "W62",
                                           .taxOverpaid = "W63",
                                           .partnershipShare = "W64A",
                                           .codedOut = "W64B",
                                           .gainsTaxCopy = "",
                                           .netBeforeGainsTax = "",
                                           .netPayable = "W65",
                                           .incomeTaxLine = "W66",
                                           .class4Line = "W67",
                                           .liability = "W68",
                                           .fifth = "W69",
                                           .firstPayment = "W70",
                                           .secondPayment = ""};

// Both payments have boxes here, G90a and G90b, and both need Sheet::money. Lookup is
// case-sensitive, so the small letters must stay, unlike the capitals of G82A and G82B.
constexpr PaymentBoxes GainsPayments = {.owedSide = "G76",
                                        .paidSide = "G79",
                                        .taxOwed = "G80",
                                        .taxOverpaid = "G81",
                                        .partnershipShare = "G82A",
                                        .codedOut = "G82B",
                                        .gainsTaxCopy = "G83",
                                        .netBeforeGainsTax = "G84",
                                        .netPayable = "G85",
                                        .incomeTaxLine = "G86",
                                        .class4Line = "G87",
                                        .liability = "G88",
                                        .fifth = "G89",
                                        .firstPayment = "G90a",
                                        .secondPayment = "G90b"};

constexpr PaymentBoxes BothPayments = {.owedSide = "F80",
                                       .paidSide = "F83",
                                       .taxOwed = "F84",
                                       .taxOverpaid = "F85",
                                       .partnershipShare = "F86A",
                                       .codedOut = "F86B",
                                       .gainsTaxCopy = "F86C",
                                       .netBeforeGainsTax = "",
                                       .netPayable = "F87",
                                       .incomeTaxLine = "F88",
                                       .class4Line = "F89",
                                       .liability = "F90",
                                       .fifth = "F91",
                                       .firstPayment = "F92a",
                                       .secondPayment = "F92b"};

// The sheet's box list has L86A but no L86B, so the amount coded out travels in
// WorkingFields::lCodedOut instead of a box.
constexpr PaymentBoxes LumpPayments = {.owedSide = "L80",
                                       .paidSide = "L83",
                                       .taxOwed = "L84",
                                       .taxOverpaid = "L85",
                                       .partnershipShare = "L86A",
                                       .codedOut = "",
                                       .gainsTaxCopy = "",
                                       .netBeforeGainsTax = "",
                                       .netPayable = "L87",
                                       .incomeTaxLine = "L88",
                                       .class4Line = "L89",
                                       .liability = "L90",
                                       .fifth = "L91",
                                       .firstPayment = "L92a",
                                       .secondPayment = "L92b"};

} // namespace

const AccountBoxes& accountBoxes(Calculator calculator)
{
    // Indexed by the enum value, so the order must stay Standard, Gains, Both, Lump; a swap would
    // compile and send figures to another sheet's boxes. The tables are static, so the reference
    // returned stays valid.
    static constexpr std::array<const AccountBoxes*, 4> Sheets = {&StandardAccount, &GainsAccount,
                                                                  &BothAccount, &LumpAccount};
    return *Sheets[std::size_t(calculator)];
}

const PaymentBoxes& paymentBoxes(Calculator calculator)
{
    // Keeps the same order as the array in accountBoxes, and like it has no range check: the
    // calculator must be one of the four.
    static constexpr std::array<const PaymentBoxes*, 4> Sheets = {&StandardPayments, &GainsPayments,
                                                                  &BothPayments, &LumpPayments};
    return *Sheets[std::size_t(calculator)];
}

} // namespace calc::tax
