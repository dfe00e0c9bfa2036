// The reliefs given as tax, taken off the income tax due: VCT and EIS subscriptions at the year's
// rate (20%), the allowances and reliefs given as tax at the year's relief rate (15%), notional tax and tax credit relief on foreign income.
// The standard sheet works them in its income tax step, the gains sheet in a step of their own.
#pragma once

#include "calc/rules/sequence.h"
#include "calc/tax/show.h"

namespace calc::tax {

struct ReliefBoxes
{
    std::string_view taxDue;        // the income tax due before the reliefs
    std::string_view subscriptions; // page 5's boxes 15.7 and 15.8
    std::string_view subscriptionRelief;
    std::string_view allowances; // a copy of the total of the allowances given as tax
    std::string_view allowancesTotal;
    std::string_view allowanceRelief;
    std::string_view notional; // a copy of the total notional tax
    std::string_view notionalTotal;
    std::string_view creditRelief; // foreign page 3's box 6.9
    std::string_view totalReliefs;
    std::string_view afterReliefs; // the income tax due after them, not below 0
};

// Page 5's subscriptions for VCT shares and under the EIS, each counting at most the year's limit.
std::int32_t cappedSubscriptions(PageSource& pages, const kelbase::TaxYear& year);

// Box 6.9 of the person's first foreign page 3, in whole pounds; 0 without one.
std::int32_t creditReliefOnIncome(PageSource& pages);

// Works the reliefs from the subscriptions on. The tax credit relief is read when it comes
// (creditRead false), or was read before; the allowances' line lets the window repaint only when
// repaintAllowances says so.
void reliefsAsTax(const ReliefBoxes& b, Sheet& sheet, Shower& show, PageSource& pages, bool creditRead,
                  Repaint repaintAllowances, const kelbase::TaxYear& year);

} // namespace calc::tax
