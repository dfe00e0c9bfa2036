// The working sheet of a tax calculator: one whole-pound box per line of the sheet, named by the
// result-table column that stores it, in that table's column order, and the working fields that
// pass between the steps without being stored.
#pragma once

#include "vb/currency.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace calc {

// The four calculators: the standard one (boxes W.., stored in TAXCALC), the one with capital gains
// (G.., TAXGAIN), the one with lump sums and gains (F.., TAXBOTH) and the one with lump sums (L..,
// TAXLUMP).
enum class Calculator { Standard, Gains, Both, Lump };

inline constexpr std::array<Calculator, 4> Calculators = {Calculator::Standard, Calculator::Gains,
                                                           Calculator::Both, Calculator::Lump};

// The result table that stores a calculator's sheet.
std::string_view resultTable(Calculator calculator);

// The sheet's boxes in the result table's column order (PERSONNO, the key, is not a box).
std::span<const std::string_view> boxNames(Calculator calculator);
// The payments on account, the only boxes kept in pounds and pence.
bool isMoneyBox(std::string_view box);

// A line that means the same on every sheet under a box of its own on each. The lines up to 26
// keep their numbers on all four sheets; the allowances given as tax do not.
enum class Role {
    TotalIncome,
    DeathBenefits,
    TotalDeductions,
    IncomeLessDeductions,
    PersonalAllowance,
    AgeAllowance,
    BlindAllowance,
    TransitionalAllowance,
    BlindSurplus,
    TotalAllowances,
    MarriedAllowance,
    MarriedSurplus,
    AdditionalPersonalAllowance,
    WidowsBereavement,
    LoanInterest,
    Maintenance,
    TotalTaxAllowances,
};

// The box of a role on a calculator's sheet.
std::string_view boxOf(Calculator calculator, Role role);

class Sheet
{
public:
    // Every box 0.
    explicit Sheet(Calculator calculator);

    Calculator calculator() const { return m_calculator; }
    std::span<const std::string_view> names() const { return boxNames(m_calculator); }
    bool has(std::string_view box) const;

    // A whole-pound box. A name the sheet lacks, or a payment box, is a fault of the caller
    // (std::logic_error).
    std::int32_t& operator[](std::string_view box);
    std::int32_t operator[](std::string_view box) const;
    std::int32_t& operator[](Role role) { return (*this)[boxOf(m_calculator, role)]; }
    std::int32_t operator[](Role role) const { return (*this)[boxOf(m_calculator, role)]; }

    // A payment box, in pounds and pence.
    vb::Currency& money(std::string_view box);
    vb::Currency money(std::string_view box) const;

private:
    int indexOf(std::string_view box, bool moneyBox) const;

    Calculator m_calculator;
    std::vector<std::int32_t> m_whole;
    std::vector<vb::Currency> m_money;
};

// The values that pass between steps without being boxes; none of them is stored. Every one is 0
// at the start of a run.
struct WorkingFields
{
    std::int32_t lDeficiencyRelief = 0;
    std::int32_t lAVCRefunds = 0;
    std::int32_t lEstateIncome = 0;
    std::int32_t lPartnershipNotionalTax = 0;
    std::int32_t lLumpSums = 0;
    std::int32_t lPremiums = 0;
    std::int32_t lPolicyGains = 0;
    std::int32_t lPolicyGainsNT = 0;
    std::int32_t lForeignPolicyGains = 0;
    std::int16_t iEventCount = 0;
    std::int16_t iEventYears = 0;
    vb::Currency cEventAmounts;
    // The full partnership's share of Class 4 NIC, taken off the Class 4 line of the lump-sum sheets.
    std::int32_t lPFClass4Share = 0;
    // The second payment on account, which the standard sheet shows but does not store.
    vb::Currency cSecondPayment;
    // The tax owed collected through the 1998-99 code, on the sheet with lump sums.
    std::int32_t lCodedOut = 0;

    bool operator==(const WorkingFields&) const = default;
};

} // namespace calc
