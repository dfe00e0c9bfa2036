// Finish of the interest and dividends wizard: the person's WIZ_INTR items summed into the return.
// The sums of each interest and dividend type ("INTR" in COLLATE_ITEMS) go into its box of main
// return page 3 (_TR3) and, for a box that ends a net / tax / gross triple, into the two boxes before
// it; the life-policy gains go into boxes 12.4 to 12.8 of page 4 (_TR4) and 6.6 to 6.8 of foreign
// page 2 (_FR2). Every covered box is overwritten with its sum, 0 included; question ticks are left
// alone. Amounts keep their pence; an empty amount counts as 0; years are summed.
#pragma once

#include "jet/database.h"
#include "pages/wizard/transfer.h"
#include "vb/currency.h"
#include "vb/variant.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace income {

// The columns of page 3 that one interest and dividend code fills: its own (the gross or lone box)
// and, for a triple, the tax and net boxes before it.
struct Page3Columns
{
    QString gross;
    QString tax; // empty for a lone box
    QString net;
};
// "10_1" and "10_8" stand alone; the gross box of each of the ten triples names its row; any other
// code has no place on page 3.
std::optional<Page3Columns> page3Columns(const QString& code);

// The three life-policy codes ("LIFE" group): 12_5 and 12_8 on page 4, 6_8 on foreign page 2.
const QStringList& lifePolicyCodes();

// An interest item's gross, tax and net, in that order; nothing for an empty cell.
using ItemFigures = std::array<std::optional<vb::Currency>, 3>;
// A stored or typed amount of an item: nothing for Null or a blank text.
std::optional<vb::Currency> itemFigure(const vb::Variant& value);
// Whether the item's figures are a row that page 3 keeps as it stands. A gross alone is not: summed
// with the other items of its type it would stand beside their net and tax, and the page would
// work it out again from those.
bool keepsPageRule(const ItemFigures& figures);

// For the upgrade of a database: the interest items an earlier version of the wizard stored as
// typed get the cell the wizard now works out as an item is typed (the amount after tax of a gross
// alone or given with its tax, the gross of an amount after tax alone or given with its tax, the
// tax of a gross and an amount after tax); where page 3 still holds the sums of the items as they
// were, its boxes take the new sums, as the wizard's Finish writes them. So the rules of page 3
// keep every gross the user gave.
void completeEarlierItems(const jet::Database& db);

// The whole transfer in one transaction: all of it or, on a failure (TransferFailure), none of it.
// Rows whose code is no type of the wizard are named as unplaced.
wizard::TransferOutcome transferInterest(const jet::Database& db, std::int32_t person,
                                         const wizard::TransferProgress& progress = {});

} // namespace income
