// The arithmetic of one disposal of a chargeable asset, and the totals of a person's disposals: the
// gain before indexation, the indexation allowance from the retail price index of two months, the
// reliefs cut so that neither they nor the allowance make or increase a loss, and the net gain.
// Plain functions over values: the capital gains wizard passes its boxes in and shows what comes
// back. Every amount is Currency (exact to four decimals); an empty box counts 0.
#pragma once

#include "jet/database.h"
#include "jet/recordset.h"
#include "vb/currency.h"
#include "vb/date.h"
#include "vb/variant.h"

#include <QList>
#include <cstdint>
#include <optional>

namespace gains {

// The nine amounts of an asset, as the wizard's boxes A to I hold them.
struct AssetAmounts
{
    vb::Currency proceeds;    // A  disposal proceeds
    vb::Currency expenses;    // B  allowable expenses of the disposal (not indexed)
    vb::Currency cost;        // C  acquisition cost, or the market value
    vb::Currency incidental;  // D  incidental costs of acquisition (indexed with C)
    vb::Currency additional;  // E  additional (enhancement) expenditure (not indexed: it has no date)
    vb::Currency gainBefore;  // F  gain or loss before indexation
    vb::Currency indexation;  // G  indexation allowance
    vb::Currency reliefs;     // H  reliefs, the annual exemption not included
    vb::Currency netGain;     // I  net gain, negative for a loss
    bool operator==(const AssetAmounts&) const = default;
};

struct AssetGain
{
    AssetAmounts amounts;
    // Whether the reliefs box takes typing: only while there is a gain before indexation.
    bool reliefsEnabled = false;
    bool operator==(const AssetGain&) const = default;
};

// F = A - (B + C + D + E). When F is 0 or less, G and H are 0 and I = F, and the reliefs box is
// disabled. Otherwise G is at most F, I = F - (H + G), and reliefs that would make I negative are
// cut to F - G, so that I is 0.
AssetGain CalcAssetGain(const AssetAmounts& amounts);

// The indexed rise from the index of acquisition to that of disposal, in thousandths: (RD - RI) / RI
// worked exactly and rounded to three decimals, a half upwards. 0 when the index did not rise, or
// when either index is missing or not above 0.
std::int32_t indexationFactor(std::optional<vb::Currency> acquisitionIndex,
                              std::optional<vb::Currency> disposalIndex);

// The factor (thousandths) times the indexed cost, rounded to whole pounds, halves to even; 0 when
// that is not above 0.
vb::Currency indexationAllowance(std::int32_t factor, vb::Currency indexedCost);

// F, then G = the allowance on C + D at the factor of the two indices, then CalcAssetGain (which
// caps G at F). The allowance the amounts held before is not used.
AssetGain CalcIndexation(const AssetAmounts& amounts, std::optional<vb::Currency> acquisitionIndex,
                         std::optional<vb::Currency> disposalIndex);

// An acquisition or disposal date as stored; nothing when the column holds no date.
std::optional<vb::Date> assetDate(const vb::Variant& value);

// A WIZ_GAIN row's asset as its inputs stand (A to E, the reliefs H, the acquisition and disposal
// dates), worked out with the price index of its two dates: `rpi` is a table recordset on RPI with
// its index "DATE" (it is moved), or null for none, which gives no allowance. An empty or
// non-numeric amount counts 0.
AssetGain workOutStoredAsset(const jet::Recordset& row, jet::Recordset* rpi);

// Sets the worked-out columns (AMOUNTF, AMOUNTG, AMOUNTH, AMOUNTI) of a row being added or edited to
// `worked` where they differ or are empty; true when any was set.
bool setWorkedOut(jet::Recordset& row, const AssetAmounts& worked);

// Works out every row of `rows` from its inputs and stores the rows whose worked-out columns were
// stale; the recordset is left after its last row. Gives the number of rows stored.
int workOutStoredAssets(jet::Recordset& rows, jet::Recordset* rpi);

// Works out every person's stored assets again on the price index as the table RPI now holds it,
// in one transaction (a failure raises vb::Error and leaves every row as it was). Gives the persons
// whose rows it changed.
QList<std::int32_t> workOutEveryonesAssets(const jet::Database& db);

struct GainTotals
{
    vb::Currency gains;  // the sum of the net gains of 0 and above
    vb::Currency losses; // the sum of the net losses, as a positive amount
    bool operator==(const GainTotals&) const = default;
};

// The totals of the person's stored assets in WIZ_GAIN (their AMOUNTI); an empty net gain counts 0.
GainTotals TotalAssetGains(const jet::Database& db, std::int32_t personNo);

} // namespace gains
