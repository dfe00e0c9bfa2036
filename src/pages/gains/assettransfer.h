// The capital gains wizard's Finish: the person's assets into the asset rows of capital gains page 2
// and their totals into page 1. Every asset row of every page-2 copy of the person is reset, then
// refilled from the assets in the order of their descriptions, 22 to a copy from copy 1. The
// held-at-31/03/1982 ticks, which only the page sets, follow their assets by description: an asset
// ticked before is ticked on the row it moves to, a row left without an asset keeps its tick, and
// an asset never ticked takes none from the row it lands on. Page 1's 8.1 and 8.2 take the totals of
// all the person's assets and page 1's own rules (cg1rules.h) work out its derived boxes on the
// stored row. The caller runs it inside one transaction: a failure raises vb::Error and the caller
// rolls everything back.
#pragma once

#include "jet/database.h"
#include "pages/gains/assetgain.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace gains {

struct AssetTransfer
{
    int assets = 0;    // the person's assets
    int written = 0;   // those that found an asset row on page 2
    GainTotals totals; // over every asset of the person, placed or not
    int left() const { return assets - written; }
};

// Resets the asset columns of every page-2 copy of the person: empty descriptions and further
// information, amounts 0, ticks cleared, the held ticks kept.
void DeleteAssets(const jet::Database& db, std::int32_t person);

// The whole transfer. `progress` hears the assets written out of the assets to write.
AssetTransfer SaveAssets(const jet::Database& db, std::int32_t person,
                         const std::function<void(int done, int total)>& progress = {});

// The message when the person's page-2 copies could not hold every asset.
QString exceededText(int left);

} // namespace gains
