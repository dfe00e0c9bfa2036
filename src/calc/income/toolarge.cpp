/*
 * Turns an overflow in a calculation into a sentence the user can read. Two lookup tables supply
 * the wording: FigureTitles by the name of a gathered figure, StepTitles by the name of a
 * calculation step. tooLargeText builds the sentence for a known figure, TooLarge carries such a
 * sentence as the description of error 6, and tooLargeMessage later chooses between that sentence
 * and one built from the step. The description alone links the two ends: one that differs from the
 * standard overflow text is taken as a finished sentence.
 */
#include "calc/income/toolarge.h"

#include <utility>

namespace calc {

namespace {

// What each gathered figure totals, by the names the columns give their members.
constexpr std::pair<std::string_view, std::string_view> FigureTitles[] = {
    {"lEmployment", "employment income"},
    {"lShareSchemes", "share schemes income"},
    {"lSelfEmployment", "self-employment income"},
    {"lPartnerships", "partnership income"},
    {"lLandProperty", "land and property income"},
    {"lForeignIncome", "foreign income"},
    {"lTrusts", "income from trusts, settlements and estates"},
    {"lUKSavings", "UK savings income"},
    {"lUKPensions", "UK pensions and benefits"},
    {"lMaintenance", "maintenance etc."},
    {"lOtherIncome", "other income"},
    {"lTotalIncome", "all income"},
    {"lClass4NIC", "Class 4 National Insurance contributions"},
    {"lTaxEmployment", "tax deducted from employment income"},
    {"lTaxSelfEmployment", "tax deducted from self-employment income"},
    {"lTaxPartnerships", "tax deducted from partnership income"},
    {"lTaxLandProperty", "tax deducted from land and property income"},
    {"lTaxForeign", "tax deducted from foreign income"},
    {"lTaxTrusts", "tax deducted from trust income"},
    {"lTaxUKSavings", "tax deducted from UK savings income"},
    {"lTaxUKPensions", "tax deducted from UK pensions"},
    {"lTaxOtherIncome", "tax deducted from other income"},
    {"lPartnershipTaxNIC", "partnership tax and Class 4 contributions"},
    {"lPersonalPension", "personal pension payments"},
    {"lVocationalTraining", "vocational training payments"},
    {"lQualifyingInterest", "qualifying interest"},
    {"lMaintenancePaid", "maintenance paid"},
    {"lCovenants", "covenants and Gift Aid"},
    {"lLosses", "losses"},
    {"lDeathBenefits", "death benefits"},
    {"lTotalDeductions", "all deductions"},
    {"lPensionRelief", "pension payments"},
    {"lVocationalRelief", "vocational training relief"},
    {"lTotalReliefs", "all reliefs"},
    {"lSavingsPartnership", "partnership savings income"},
    {"lSavingsUK", "UK savings income"},
    {"lSavingsForeign", "foreign savings income"},
    {"lSavingsTrusts", "savings income from trusts"},
    {"lTotalSavings", "savings income"},
    {"lNotionalPartnership", "partnership notional tax"},
    {"lNotionalScrip", "notional tax on scrip dividends"},
    {"lNotionalTrusts", "notional tax from trusts"},
    {"lTotalNotional", "notional tax"},
    {"lNonRepayableBasic", "income bearing non-repayable basic rate tax"},
    {"lDeficiencyRelief", "deficiency relief"},
    {"lAVCRefunds", "refunds of additional voluntary contributions"},
    {"lPolicyGains", "chargeable event gains"},
    {"lPolicyGainsNT", "chargeable event gains"},
    {"lLumpSums", "taxable lump sums"},
    {"lPremiums", "chargeable premiums"},
    {"lPartnershipNotionalTax", "partnership notional tax"},
    {"lPFClass4Share", "Class 4 contributions assessed on partnerships"},
    // The code checker's heads and lines.
    {"employment head", "employment income"},
    {"share schemes head", "share schemes income"},
    {"self-employment head", "self-employment income"},
    {"partnerships head", "partnership income"},
    {"land and property head", "land and property income"},
    {"foreign income head", "foreign income"},
    {"trusts and estates head", "income from trusts, settlements and estates"},
    {"UK savings head", "UK savings income"},
    {"UK pensions head", "UK pensions and benefits"},
    {"maintenance head", "maintenance"},
    {"other income head", "other income"},
    {"state pension line", "state pensions"},
    {"other benefits line", "benefits in kind"},
    {"prior-year line", "tax of earlier years to be coded out"},
};

// What a step works out, for an overflow that no gathered figure names.
constexpr std::pair<std::string_view, std::string_view> StepTitles[] = {
    {"GetIncome", "the income"},
    {"GetDeductions", "the deductions"},
    {"GetReliefs", "the reliefs"},
    {"GetSavings", "the savings income"},
    {"GetNotionalTax", "the notional tax"},
    {"CalcAllowances", "the allowances"},
    {"GetGains", "the chargeable gains"},
    {"GetLumpSums", "the lump sums and chargeable event gains"},
    {"CalcIncomeTax", "the income tax"},
    {"CalcOtherReliefs", "the capital gains tax and other reliefs"},
    {"CalcTaxAccount", "the tax account"},
    {"CalcPayments", "the payments on account"},
    {"chkCode_Click", "the payments on account"},
    {"GetCodeIncome", "the income"},
    {"GetCodeDeductions", "the deductions"},
    {"GetBenefits", "the benefits"},
    {"CalcNetIncome", "the net income"},
    {"CalcCodeAllowances", "the allowances"},
    {"CalcRestriction", "the restriction of the allowances"},
    {"GetTaxCode", "the tax code"},
};

// Takes the table by reference to an array so that its length is deduced, which lets one function
// search both tables although their sizes differ. The match is exact and case-sensitive, so a key
// must be spelled in the table just as the caller passes it.
template <std::size_t N>
QString titleOf(const std::pair<std::string_view, std::string_view> (&table)[N], std::string_view name)
{
    // The search stops at the first match, so a key entered twice would give its earlier title.
    // Two keys may share a title, as lPolicyGains and lPolicyGainsNT do.
    for (const auto& [key, title] : table)
        if (key == name)
            return QString::fromUtf8(title.data(), qsizetype(title.size()));
    // An empty string means an unknown name; both callers test for it before they fill in a
    // sentence.
    return {};
}

} // namespace

// The number stays that of a plain overflow, so code that tests only for error 6 treats both
// alike; the message is what sets this one apart. It has to differ from the standard text, or
// tooLargeMessage would replace it with the sentence for the step.
TooLarge::TooLarge(const QString& message) : vb::Error(vb::err::Overflow, message) {}

QString tooLargeText(std::string_view figure)
{
    const QString title = titleOf(FigureTitles, figure);
    if (title.isEmpty())
        return {};
    return QStringLiteral("The total of %1 is too large to calculate.").arg(title);
}

QString tooLargeMessage(const vb::Error& error, std::string_view step)
{
    // Other errors get an empty string before any text is looked at, so their descriptions are not
    // passed on from here.
    if (error.number() != vb::err::Overflow)
        return {};
    // A figure the gathering named carries its own sentence; a plain overflow has the standard text.
    if (error.description() != vb::errorText(vb::err::Overflow))
        return error.description();
    // Only a plain overflow gets this far. In the step CalcPayments, for instance, it reads "A
    // figure of the payments on account is too large to calculate."
    const QString title = titleOf(StepTitles, step);
    // A step the table lacks still gets a sentence, about the return as a whole, because an empty
    // result would tell the caller that this was not error 6.
    if (title.isEmpty())
        return QStringLiteral("A figure of the return is too large to calculate.");
    return QStringLiteral("A figure of %1 is too large to calculate.").arg(title);
}

} // namespace calc
