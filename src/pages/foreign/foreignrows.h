// The country rows of the foreign pages: seven controls a row (the country and its unremittable
// tick, the amount before tax, the UK tax, the foreign tax, the amount chargeable and its relief
// tick), their columns, the rule that works out a row's amount chargeable, and the totals of the
// UK tax and chargeable columns. Foreign pages 1 and 2 declare their rows from these cells, and the
// foreign wizard writes rows and totals with the same rules, so a page and a transfer agree.
#pragma once

#include "pages/main/boxes.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

namespace jet {
class Recordset;
}

namespace foreign {

using pages::BoxKind;
using pages::CellDef;
using pages::LabelDef;
using pages::Name;

// The control arrays of a row, in the order of the paper columns.
namespace ctl {
inline constexpr Name mtxCountry{"mtxCountry"};
inline constexpr Name chkCountry{"chkCountry"};
inline constexpr Name mtxBefTax{"mtxBefTax"};
inline constexpr Name mtxUKTax{"mtxUKTax"};
inline constexpr Name mtxFortax{"mtxFortax"};
inline constexpr Name mtxAmtCharg{"mtxAmtCharg"};
inline constexpr Name chkAmtCharg{"chkAmtCharg"};
} // namespace ctl

// The column of each cell: prefix + row number + suffix ("CO3_UNREM").
enum class Cell { Country, Unremittable, BeforeTax, UkTax, ForeignTax, Chargeable, Relief };
inline constexpr int CellCount = 7;
inline constexpr std::array<Cell, CellCount> Cells{Cell::Country,    Cell::Unremittable, Cell::BeforeTax, Cell::UkTax,
                                                   Cell::ForeignTax, Cell::Chargeable,   Cell::Relief};
QString columnOf(Cell cell, int row);

// The heads over the columns of a row: one label each, the ticks' captions over their ticks.
struct Heads
{
    int firstIndex = -1; // lblMain(firstIndex ..) with their help keys; -1: lblHead without help
    bool shown = true;   // false: rows that go on under the heads of the block before them
};

// The seven cells of a row, every text and amount box taking `maxLength` characters (0: the kind's
// own), the heads as `heads` says. Leaving an amount box recalculates.
constexpr std::array<CellDef, CellCount> rowCells(Heads heads, int countryLength, int amountLength)
{
    const auto head = [heads](int k, const char* text, const char* tag) {
        if (!heads.shown)
            return LabelDef{};
        if (heads.firstIndex < 0)
            return LabelDef{.index = -1, .text = text};
        return LabelDef{.index = heads.firstIndex + k, .text = text, .tag = tag};
    };
    return {{
        {.control = ctl::mtxCountry, .kind = BoxKind::Text, .prefix = "CO", .head = head(0, "Country", "Country"),
         .maxLength = countryLength},
        {.control = ctl::chkCountry, .kind = BoxKind::Tick, .prefix = "CO", .suffix = "_UNREM",
         .head = head(1, "tick box if\nincome is\nunremittable", "unremittable"), .caption = " "},
        {.control = ctl::mtxBefTax, .prefix = "ABT", .head = head(2, "Amount\nbefore tax", "tax"),
         .maxLength = amountLength, .recalc = pages::Recalc::OnLeave},
        {.control = ctl::mtxUKTax, .prefix = "UKT", .head = head(3, "UK\ntax", "UK tax"), .maxLength = amountLength,
         .recalc = pages::Recalc::OnLeave},
        {.control = ctl::mtxFortax, .prefix = "FT", .head = head(4, "Foreign\ntax", "Foreign tax"),
         .maxLength = amountLength, .recalc = pages::Recalc::OnLeave},
        {.control = ctl::mtxAmtCharg, .prefix = "AC", .head = head(5, "Amount\nchargeable", "Amount chargeable"),
         .maxLength = amountLength, .recalc = pages::Recalc::OnLeave},
        {.control = ctl::chkAmtCharg, .kind = BoxKind::Tick, .prefix = "AC", .suffix = "_RELIEF",
         .head = head(6, "tick box to\nclaim tax\ncredit relief", "tax credit relief"), .caption = " "},
    }};
}

// The column letters over the rows, " A" over the country to " E" over the amount chargeable, none
// over the ticks.
inline constexpr std::array<const char*, CellCount> Letters{" A", nullptr, " B", " C", " D", " E", nullptr};

// The line of column letters over the rows of one part, lblLetter(5 * (part - 1)) on.
constexpr std::array<LabelDef, CellCount> letterLine(int part)
{
    std::array<LabelDef, CellCount> line{};
    int index = 5 * (part - 1);
    for (std::size_t k = 0; k < Letters.size(); ++k)
        if (Letters[k])
            line[k] = {.array = "lblLetter", .index = index++, .text = Letters[k], .look = pages::Look::Heading};
    return line;
}

// The amount chargeable of a row: the amount before tax less the foreign tax, or the amount before
// tax alone when tax credit relief is claimed; worked exactly in Currency (a text of more than 15
// characters or that is not a number counts 0) and given as the value's plain text ("850", "-50",
// "100.25").
QString chargeable(const QString& beforeTax, const QString& foreignTax, bool relief);

// Foreign page 2's rows from 13 on stand for the properties abroad, row 12 + n for the copy n of
// foreign page 4. A loss on a property abroad is only carried forward against the same property's
// later profits: in the page's total of column E such a row counts its profit, a loss as 0.
inline constexpr int FirstPropertyRow = 13;

// The totals of a page's rows: the UK tax column and the chargeable column, each row in whole
// pounds (halves to the even pound; a text that does not convert adds nothing), summed in 64 bits
// and given in the result form (" 1234", "-50"). Rows from `firstProfitRow` on (1 for the first
// row; 0 for none) add their chargeable amount only when it is above 0.
struct Totals
{
    QString ukTax;
    QString chargeable;
};
Totals totals(const QStringList& ukTax, const QStringList& chargeable, int firstProfitRow = 0);

// The same rules on a page row held by a recordset (the current row, in edit), for rows 1 to `rows`.
// Reads and writes through the fields by name.
void writeChargeable(jet::Recordset& rs, int row);
void writeTotals(jet::Recordset& rs, int rows, const QString& ukTaxColumn, const QString& chargeableColumn,
                 int firstProfitRow = 0);

// A row cleared as a transfer leaves an unused row: empty country, both ticks clear, 0 in the four
// amounts.
void clearRow(jet::Recordset& rs, int row);
// A row emptied as the page stores an empty row: every box an empty text, both ticks clear (the row
// of a property that no longer exists).
void emptyRow(jet::Recordset& rs, int row);

} // namespace foreign
