// The retail price index of a month, read from the table RPI: one row a month, dated the first of
// its month (the price index viewer keeps it so). The index of a date is the index of the month in
// which the date falls.
#pragma once

#include "jet/recordset.h"
#include "vb/currency.h"
#include "vb/date.h"

#include <optional>

namespace gains {

// The first day of the date's month.
vb::Date firstOfMonth(const vb::Date& date);

// From a table recordset on RPI with its index "DATE": the index of the first month on or after the
// date's month, so a date before the table takes its first month. Nothing when the table has no
// such month, or the row has no value. Moves the recordset.
std::optional<vb::Currency> acquisitionIndex(jet::Recordset& rpi, const vb::Date& date);
// As acquisitionIndex, except that a date after the table's last month takes the last month.
std::optional<vb::Currency> disposalIndex(jet::Recordset& rpi, const vb::Date& date);

struct AssetIndices
{
    std::optional<vb::Currency> acquired;
    std::optional<vb::Currency> disposed;
};

// The indices of an asset's acquisition and disposal; both nothing unless both dates are given.
AssetIndices assetIndices(jet::Recordset& rpi, const std::optional<vb::Date>& acquired,
                          const std::optional<vb::Date>& disposed);

} // namespace gains
