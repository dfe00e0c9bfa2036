/*
 * Handles chargeable event gains in two stages: the recorded items are cut into yearly slices, and
 * top slicing relief is worked from those slices. eventSlices goes through the items, iGetEvents
 * also stores their count and years in the run's fields, and annualEquivalents adds the gains that
 * no item covers. topSlicingRelief gets its items through a callback, so CalcTopSlicing can hand
 * it iGetEvents and have that run only when the relief needs it.
 */
#include "calc/rules/events.h"

#include "calc/rules/arithmetic.h"

#include <algorithm>

namespace calc {

namespace {

bool isEventItem(const QString& item)
{
    return std::any_of(std::begin(EventItems), std::end(EventItems), [&](std::string_view code) {
        return item == QLatin1StringView(code.data(), qsizetype(code.size()));
    });
}

// A rate or quotient worked in double precision, back to four decimals.
vb::Currency inDouble(double value)
{
    return vb::Currency::fromDouble(value);
}

vb::Currency notBelow0(vb::Currency amount)
{
    return std::max(amount, vb::Currency(0));
}

} // namespace

EventSlices eventSlices(std::span<const PageRow> items)
{
    EventSlices found;
    for (const PageRow& item : items) {
        if (!isEventItem(item.text("ITEM")))
            continue;
        const vb::Currency gain = item.amount("NET");
        const std::optional<std::int32_t> years = item.number("YEARS");
        // Each gain item overwrites lastYears, which is why topSlicingRelief uses it only when
        // there is a single item.
        found.lastYears = std::max(years ? vb::Currency(*years).toInteger() : std::int16_t(0), std::int16_t(1));
        const vb::Currency slice = inDouble(gain.toDouble() / double(found.lastYears));
        found.slices += vb::Currency(slice.toLong());
        found.amounts += gain;
        found.count = std::int16_t(vb::Currency(found.count + 1).toInteger());
    }
    return found;
}

EventSlices iGetEvents(RunState& state)
{
    const EventSlices found = eventSlices(state.pages.rows("WIZ_INTR"));
    state.fields.iEventCount = found.count;
    state.fields.iEventYears = found.lastYears;
    if (state.calculator == Calculator::Both)
        state.fields.cEventAmounts = found.amounts;
    return found;
}

vb::Currency annualEquivalents(std::int32_t gains, const EventSlices& found)
{
    // With page gains of 5,000 and items of 4,000, the other 1,000 counts as a slice; items that
    // exceed the page gains leave 0 uncovered.
    const vb::Currency uncovered(std::max(whole(vb::Currency(gains) - found.amounts), 0));
    return found.slices + uncovered;
}

EventIncome eventIncome(RunState& state)
{
    const WorkingFields& f = state.fields;
    const std::int32_t gains = plus(plus(f.lForeignPolicyGains, f.lPolicyGains), f.lPolicyGainsNT);
    return {.gains = gains, .annualEquivalents = annualEquivalents(gains, iGetEvents(state))};
}

std::int32_t topSlicingRelief(const TopSlicingInput& in, const std::function<EventSlices()>& events,
                              const kelbase::TaxYear& year)
{
    const vb::Currency band(year.basicBand);
    const double higherAddition = kelbase::rateOf(year.higherPercent - year.basicPercent);
    const vb::Currency withGains(minus(minus(in.income, in.lumpSums), in.premiums));
    const vb::Currency gains(plus(plus(in.foreignPolicyGains, in.policyGains), in.policyGainsNT));
    const vb::Currency withoutGains = withGains - gains;
    if (withoutGains >= band)
        return 0;
    const EventSlices found = events();
    const vb::Currency slices = annualEquivalents(gains.toLong(), found);
    const vb::Currency excess = notBelow0(withoutGains + slices - band);
    const vb::Currency onSlices = notBelow0(inDouble(excess.toDouble() * higherAddition));
    vb::Currency allYears;
    // When one item covers everything its own years are exact; gains over slices would drift with
    // the rounding, as 10,000 / 3,333 does for 3 years.
    if (found.count == 1 && slices == found.slices) {
        allYears = onSlices * vb::Currency(found.lastYears);
    } else {
        const vb::Currency product = onSlices * gains;
        // With no gains and no items slices is 0; the product is then 0 too and the division is
        // not reached.
        allYears = product <= vb::Currency(0) ? vb::Currency(0)
                                              : notBelow0(inDouble(product.toDouble() / slices.toDouble()));
    }
    // Example with a band of 25,500, an addition of 16%, income of 34,000 and one gain of 10,000
    // over 5 years: the slice is 2,000, the excess 24,000 + 2,000 - 25,500 = 500 and its charge
    // 80, or 400 for all years; the 8,500 above the band gives 1,360, so the relief is 960.
    const vb::Currency onGains = inDouble((withGains - band).toDouble() * higherAddition);
    return notBelow0(onGains - allYears).toLong();
}

std::int32_t CalcTopSlicing(RunState& state)
{
    const bool both = state.calculator == Calculator::Both;
    const WorkingFields& f = state.fields;
    const TopSlicingInput input{.income = state.sheet[both ? "F50" : "L50"],
                                .lumpSums = f.lLumpSums,
                                .premiums = f.lPremiums,
                                .policyGains = f.lPolicyGains,
                                .policyGainsNT = f.lPolicyGainsNT,
                                .foreignPolicyGains = f.lForeignPolicyGains};
    return topSlicingRelief(input, [&state] { return iGetEvents(state); }, state.year);
}

} // namespace calc
