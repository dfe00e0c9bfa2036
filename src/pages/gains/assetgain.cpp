/*
 * Works out the gain or loss on disposed assets, one at a time or over the stored rows of
 * WIZ_GAIN. A stored row is read into AssetAmounts, the two price indices give a factor and the
 * factor an allowance, and CalcAssetGain settles the gain, the reliefs and the net figure. Only
 * rows with a stale result are written back. Column H is both input and result, so reliefs once
 * reduced and stored stay reduced at the next run. TotalAssetGains sums the stored net figures
 * without reworking them, so the rows have to be up to date before it is called.
 */
#include "pages/gains/assetgain.h"

#include "jet/recordset.h"
#include "pages/gains/priceindex.h"
#include "pages/wizard/transfer.h"
#include "vb/date.h"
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
    // Integer division cuts towards zero, so a negative remainder is turned into a floor first. -5
    // / 2 becomes -3 with 1 left, an exact half on an odd unit, and rounds to -2; 5 / 2 rounds to
    // 2 and 7 / 2 to 4.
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
    // The allowance can bring the gain down to nothing but cannot make a loss.
    if (a.indexation > a.gainBefore && a.indexation > vb::Currency(0))
        a.indexation = a.gainBefore;
    a.netGain = a.gainBefore - (a.reliefs + a.indexation);
    out.reliefsEnabled = true;
    // Reliefs give way by the amount they overshoot. With a gain of 1000, an allowance of 300 and
    // reliefs of 800 the net is -100, so the reliefs become 700 and the net 0.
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
    // An acquisition index not above 0, or prices that did not rise, give no allowance.
    if (ri <= 0 || rd <= ri)
        return 0;
    // Thousandths of the rise, a half upwards: floor((2 x 1000 x rise + RI) / (2 x RI)).
    const __int128 rise = __int128(rd - ri) * 1000;
    // An index going from 100 to 150.25 rises by 502.5 thousandths, which gives 503.
    return std::int32_t((rise * 2 + ri) / (__int128(ri) * 2));
}

// The result is in whole pounds: a cost of 1000 at factor 503 gives 503, and 5 at factor 500 gives
// 2, since 2.5 goes to the even pound.
vb::Currency indexationAllowance(std::int32_t factor, vb::Currency indexedCost)
{
    // Ten-thousandths of a pound times thousandths: the product is in units of 10^-7 pounds.
    const __int128 pounds = roundHalfEven(__int128(indexedCost.raw()) * factor, __int128(10'000'000));
    if (pounds <= 0)
        return vb::Currency(0);
    // Checked before the multiplication below, which could otherwise overflow the 64-bit raw
    // value.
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
    // Additional costs lower the gain but earn no allowance. An indexation passed in by the caller
    // is overwritten.
    a.indexation = indexationAllowance(factor, a.cost + a.incidental);
    return CalcAssetGain(a);
}

namespace {

vb::Currency storedAmount(const jet::Recordset& row, char letter)
{
    return wizard::money(row.Field(QStringLiteral("AMOUNT") + QLatin1Char(letter)));
}

// The worked-out columns with the figure each takes.
std::pair<const char*, vb::Currency> workedOutColumns(const AssetAmounts& a, int i)
{
    const std::pair<const char*, vb::Currency> columns[] = {
        {"AMOUNTF", a.gainBefore}, {"AMOUNTG", a.indexation}, {"AMOUNTH", a.reliefs}, {"AMOUNTI", a.netGain}};
    return columns[i];
}
// Has to equal the number of entries in the array above, since the loops run up to it and
// workedOutColumns does not check its index.
constexpr int WorkedOutColumns = 4;

} // namespace

std::optional<vb::Date> assetDate(const vb::Variant& value)
{
    if (value.isNull() || value.isEmpty() || !vb::isDate(value))
        return std::nullopt;
    return value.toDate();
}

AssetGain workOutStoredAsset(const jet::Recordset& row, jet::Recordset* rpi)
{
    AssetAmounts inputs;
    inputs.proceeds = storedAmount(row, 'A');
    inputs.expenses = storedAmount(row, 'B');
    inputs.cost = storedAmount(row, 'C');
    inputs.incidental = storedAmount(row, 'D');
    inputs.additional = storedAmount(row, 'E');
    inputs.reliefs = storedAmount(row, 'H');
    AssetIndices indices;
    if (rpi && rpi->isOpen())
        indices = assetIndices(*rpi, assetDate(row.Field(QStringLiteral("ACQUIRED"))),
                               assetDate(row.Field(QStringLiteral("DISPOSED"))));
    return CalcIndexation(inputs, indices.acquired, indices.disposed);
}

namespace {

bool isStale(const vb::Variant& stored, const vb::Currency& figure)
{
    // A blank cell counts as stale even when the figure is 0, so the worked-out columns get a 0
    // instead of staying blank.
    return stored.isNull() || stored.isEmpty() || wizard::money(stored) != figure;
}

bool anyStale(const jet::Recordset& row, const AssetAmounts& worked)
{
    for (int i = 0; i < WorkedOutColumns; ++i) {
        const auto [field, figure] = workedOutColumns(worked, i);
        if (isStale(row.Field(QLatin1String(field)), figure))
            return true;
    }
    return false;
}

} // namespace

// The row must already be in edit mode, and the caller still has to call Update.
bool setWorkedOut(jet::Recordset& row, const AssetAmounts& worked)
{
    bool changed = false;
    for (int i = 0; i < WorkedOutColumns; ++i) {
        const auto [field, figure] = workedOutColumns(worked, i);
        const QString name = QLatin1String(field);
        if (isStale(row.Field(name), figure)) {
            row.SetField(name, vb::Variant(figure));
            changed = true;
        }
    }
    return changed;
}

int workOutStoredAssets(jet::Recordset& rows, jet::Recordset* rpi)
{
    int stored = 0;
    if (rows.RecordCount() == 0)
        return 0;
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
        const AssetGain worked = workOutStoredAsset(rows, rpi);
        // An up-to-date row is passed over before Edit, so it is neither written nor counted.
        if (!anyStale(rows, worked.amounts))
            continue;
        rows.Edit();
        setWorkedOut(rows, worked.amounts);
        rows.Update();
        ++stored;
    }
    return stored;
}

QList<std::int32_t> workOutEveryonesAssets(const jet::Database& db)
{
    QList<std::int32_t> changed;
    jet::Transaction transaction(db);
    jet::Recordset rpi = db.OpenRecordset(QStringLiteral("RPI"), jet::RecordsetType::Table);
    rpi.SetIndex(QStringLiteral("DATE"));
    jet::Recordset persons = db.OpenRecordset(
        QStringLiteral("select distinct PERSONNO from WIZ_GAIN where PERSONNO is not null order by PERSONNO"));
    for (; !persons.Eof(); persons.MoveNext()) {
        const vb::Variant person = persons.Field(QStringLiteral("PERSONNO"));
        jet::Recordset rows =
            db.OpenRecordset(QStringLiteral("select * from WIZ_GAIN where PERSONNO = ?"), {person});
        if (workOutStoredAssets(rows, &rpi) > 0)
            changed.append(std::int32_t(person.toLong()));
    }
    // Reached only when everyone's rows went through; an error on the way leaves the transaction
    // uncommitted.
    transaction.commit();
    return changed;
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
        // Losses are summed as a positive figure: nets of 500, -200 and 300 give gains of 800 and
        // losses of 200.
        if (amount >= vb::Currency(0))
            totals.gains += amount;
        else
            totals.losses += -amount;
    }
    return totals;
}

} // namespace gains
