/*
 * Finds the index of a date's month by seeking the first row dated on or after the first of that
 * month and reading its value. The two lookups differ only when the seek finds nothing, and both
 * move the caller's recordset.
 */
#include "pages/gains/priceindex.h"

namespace gains {

namespace {

// Reads the row the recordset stands on, so a row must have been found first.
std::optional<vb::Currency> currentIndex(const jet::Recordset& rpi)
{
    const vb::Variant value = rpi.Field(QStringLiteral("RPI"));
    if (value.isNull() || value.isEmpty())
        return std::nullopt;
    return vb::Currency::fromDouble(value.toDouble());
}

// Seeks the first row of the date's month or a later one; false when there is none.
bool seekMonth(jet::Recordset& rpi, const vb::Date& date)
{
    rpi.Seek(QStringLiteral(">="), {firstOfMonth(date)});
    return !rpi.NoMatch();
}

} // namespace

vb::Date firstOfMonth(const vb::Date& date)
{
    return vb::Date::fromYmd(date.year(), date.month(), 1);
}

std::optional<vb::Currency> acquisitionIndex(jet::Recordset& rpi, const vb::Date& date)
{
    if (!seekMonth(rpi, date))
        return std::nullopt;
    return currentIndex(rpi);
}

std::optional<vb::Currency> disposalIndex(jet::Recordset& rpi, const vb::Date& date)
{
    if (!seekMonth(rpi, date)) {
        // MoveLast needs a row to go to, so an empty table is answered first.
        if (rpi.RecordCount() == 0)
            return std::nullopt;
        rpi.MoveLast();
    }
    return currentIndex(rpi);
}

AssetIndices assetIndices(jet::Recordset& rpi, const std::optional<vb::Date>& acquired,
                          const std::optional<vb::Date>& disposed)
{
    if (!acquired || !disposed)
        return {};
    // The braces run left to right, so the recordset ends where the disposal lookup left it.
    return {acquisitionIndex(rpi, *acquired), disposalIndex(rpi, *disposed)};
}

} // namespace gains
