#include "pages/gains/assetgain.h"

#include "jet/recordset.h"
#include "vb/error.h"

#include <limits>

namespace gains {

namespace {

vb::Currency gainBeforeIndexation(const AssetAmounts& a)
{
    return a.proceeds - (a.expenses + a.cost + a.incidental + a.additional);
}

// Whole units of `numerator / denominator` (denominator above 0), a half rounded to the even unit.
__int128 roundHalfEven(__int128 numerator, __int128 denominator)
{
    __int128 quotient = numerator / denominator;
    __int128 remainder = numerator % denominator;
    if (remainder < 0) {
        quotient -= 1;
        remainder += denominator;
    }
    const __int128 twice = remainder * 2;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0))
        quotient += 1;
    return quotient;
}

} // namespace

AssetGain CalcAssetGain(const AssetAmounts& amounts)
{
    AssetGain out{amounts, false};
    AssetAmounts& a = out.amounts;
    a.gainBefore = gainBeforeIndexation(a);
    if (a.gainBefore <= vb::Currency(0)) {
        // No gain: neither an allowance nor reliefs, and the loss stands as it is.
        a.indexation = vb::Currency(0);
        a.reliefs = vb::Currency(0);
        a.netGain = a.gainBefore;
        return out;
    }
    if (a.indexation > a.gainBefore && a.indexation > vb::Currency(0))
        a.indexation = a.gainBefore;
    a.netGain = a.gainBefore - (a.reliefs + a.indexation);
    out.reliefsEnabled = true;
    if (a.reliefs > vb::Currency(0) && a.netGain < vb::Currency(0)) {
        a.reliefs = a.reliefs + a.netGain;
        a.netGain = a.gainBefore - (a.reliefs + a.indexation);
    }
    return out;
}

std::int32_t indexationFactor(std::optional<vb::Currency> acquisitionIndex,
                              std::optional<vb::Currency> disposalIndex)
{
    if (!acquisitionIndex || !disposalIndex)
        return 0;
    const std::int64_t ri = acquisitionIndex->raw();
    const std::int64_t rd = disposalIndex->raw();
    if (ri <= 0 || rd <= ri)
        return 0;
    // Thousandths of the rise, a half upwards: floor((2 x 1000 x rise + RI) / (2 x RI)).
    const __int128 rise = __int128(rd - ri) * 1000;
    return std::int32_t((rise * 2 + ri) / (__int128(ri) * 2));
}

vb::Currency indexationAllowance(std::int32_t factor, vb::Currency indexedCost)
{
    // Ten-thousandths of a pound times thousandths: the product is in units of 10^-7 pounds.
    const __int128 pounds = roundHalfEven(__int128(indexedCost.raw()) * factor, __int128(10'000'000));
    if (pounds <= 0)
        return vb::Currency(0);
    if (pounds > std::numeric_limits<std::int64_t>::max() / vb::Currency::Scale)
        vb::raise(vb::err::Overflow);
    return vb::Currency::fromRaw(std::int64_t(pounds) * vb::Currency::Scale);
}

AssetGain CalcIndexation(const AssetAmounts& amounts, std::optional<vb::Currency> acquisitionIndex,
                         std::optional<vb::Currency> disposalIndex)
{
    AssetAmounts a = amounts;
    a.gainBefore = gainBeforeIndexation(a);
    const std::int32_t factor = indexationFactor(acquisitionIndex, disposalIndex);
    a.indexation = indexationAllowance(factor, a.cost + a.incidental);
    return CalcAssetGain(a);
}

GainTotals TotalAssetGains(const jet::Database& db, std::int32_t personNo)
{
    GainTotals totals;
    jet::Recordset rs =
        db.OpenRecordset(QStringLiteral("select AMOUNTI from WIZ_GAIN where PERSONNO = ?"), {personNo});
    for (; !rs.Eof(); rs.MoveNext()) {
        const vb::Variant net = rs.Field(QStringLiteral("AMOUNTI"));
        if (net.isNull() || net.isEmpty())
            continue;
        const vb::Currency amount = net.toCurrency();
        if (amount >= vb::Currency(0))
            totals.gains += amount;
        else
            totals.losses += -amount;
    }
    return totals;
}

} // namespace gains
