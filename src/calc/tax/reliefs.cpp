/*
 * Reads two kinds of relief from the person's pages and turns the reliefs into tax to set against
 * the income tax due. The two reading functions stand alone, so a step with its own box layout can
 * use them without the full sequence, which works on box names handed in by its caller.
 */
#include "calc/tax/reliefs.h"

#include "calc/rules/arithmetic.h"
#include "shell/core/checks.h"

#include <algorithm>

namespace calc::tax {

std::int32_t cappedSubscriptions(PageSource& pages, const kelbase::TaxYear& year)
{
    std::int32_t total = 0;
    // The limit applies to each column before adding: were it 1,000, entries of 1,500 and 300
    // would count as 1,300.
    if (const PageRow* page5 = pages.first("_TR5"))
        for (std::string_view column : {"15_7", "15_8"})
            total = plusAmount(total, std::min(page5->amount(column), vb::Currency(year.subscriptionLimit)));
    return total;
}

std::int32_t creditReliefOnIncome(PageSource& pages)
{
    const PageRow* foreign3 = pages.first("_FR3");
    return foreign3 ? plusAmount(0, foreign3->amount("6_9")) : 0;
}

// The tax due and the totals of allowances and notional tax must already be on the sheet.
void reliefsAsTax(const ReliefBoxes& b, Sheet& sheet, Shower& show, PageSource& pages, bool creditRead,
                  Repaint repaintAllowances, const kelbase::TaxYear& year)
{
    sheet[b.subscriptions] = cappedSubscriptions(pages, year);
    show.calc(b.subscriptions, 12);
    sheet[b.subscriptionRelief] = atRate(sheet[b.subscriptions], kelbase::rateOf(year.subscriptionPercent));
    show.tax(b.subscriptionRelief, 5);
    sheet[b.allowances] = sheet[b.allowancesTotal];
    show.calc(b.allowances, 13, repaintAllowances);
    sheet[b.allowanceRelief] = atRate(sheet[b.allowances], kelbase::rateOf(year.reliefPercent));
    show.tax(b.allowanceRelief, 6);
    sheet[b.notional] = sheet[b.notionalTotal];
    show.calc(b.notional, 14);
    // When the caller has read the credit before, its box must already be filled, as it is used
    // below as it stands.
    if (!creditRead)
        sheet[b.creditRelief] = creditReliefOnIncome(pages);
    show.calc(b.creditRelief, 15);
    sheet[b.totalReliefs] =
        plus(plus(plus(sheet[b.allowanceRelief], sheet[b.subscriptionRelief]), sheet[b.notional]),
             sheet[b.creditRelief]);
    show.tax(b.totalReliefs, 7);
    sheet[b.afterReliefs] = kelbase::lMax(minus(sheet[b.taxDue], sheet[b.totalReliefs]), 0);
    show.tax(b.afterReliefs, 8);
}

} // namespace calc::tax
