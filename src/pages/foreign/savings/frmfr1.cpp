/*
 * Lays out foreign page 1 as constant tables and gives it its totals rule. Four blocks of country
 * rows are spread over the four tabs, with letter lines above them and the two totals after the
 * last block. Page hands the layout to the base class, and Totals1 tells RowPage how many rows to
 * sum and where the sums go. The same rowTotals runs through workOutPage when Rules is applied to
 * a row.
 */
#include "pages/foreign/savings/frmfr1.h"

namespace foreign {

namespace {

using pages::BoxDef;
using pages::Look;
using pages::PartDef;
using pages::RowDef;

constexpr PartDef Parts[] = {
    {.caption = "Q 6", .tooltip = "Foreign Savings Page 1, Q 6"},
    {.caption = "Q 6", .tooltip = "Foreign Savings Page 1, Q 6 cont.", .next = pages::LastNextTip},
    {.caption = "Q 6", .tooltip = "Foreign Savings Page 1, Q 6 cont.", .next = pages::LastNextTip},
    {.caption = "Q 6 to 6.2", .tooltip = "Foreign Savings Page 1, Q 6 cont.", .next = "Go to next form"},
};

constexpr auto Letters1 = letterLine(1);
constexpr auto Letters2 = letterLine(2);
constexpr auto Letters3 = letterLine(3);
constexpr auto Letters4 = letterLine(4);

constexpr LabelDef totalLabel(int index, const char* text)
{
    return {.array = pages::ctl::lblBox, .index = index, .text = text, .look = Look::Note};
}
// Over the totals, under columns C and E.
constexpr LabelDef TotalLabels[] = {{}, {}, {}, totalLabel(0, "total of column C"), {}, totalLabel(1, "total of column E")};

// In the last two entries skip sets the totals under their columns: 3 places passed before 6.1 and
// 1 between it and 6.2, matching the empty entries of TotalLabels. Moving a total means changing
// both.
constexpr BoxDef Boxes[] = {
    {.question = {.index = 0, .text = " Foreign savings", .tag = "Foreign savings", .look = Look::Heading}},
    {.question = {.index = 2, .text = "Fill in columns A to E, and tick the box in column E to claim tax credit relief."}},
    // On a line of its own, so that the columns of the first part stand where those of the others do.
    {.question = {.index = 1, .text = "Interest, dividends and other savings income", .tag = "Interest"}},
    {.heads = Letters1},
    {.part = 2, .heads = Letters2},
    {.part = 3, .heads = Letters3},
    {.part = 4, .heads = Letters4},
    {.part = 4, .heads = TotalLabels, .afterRows = true},
    {.control = "mtxUKTaxTotal", .column = "6_1", .kind = BoxKind::Amount, .part = 4, .number = "6.1",
     .enabled = false, .skip = 3, .afterRows = true},
    {.control = "mtxAmtChargTotal", .column = "6_2", .kind = BoxKind::Amount, .part = 4, .number = "6.2",
     .flow = pages::Flow::Beside, .enabled = false, .skip = 1, .afterRows = true},
};

// Country boxes take the 20 characters the foreign wizard writes; amounts the amount check's 10 and
// room for pence the row rule gives.
constexpr int CountryLength = 20;
constexpr int AmountLength = 20;
constexpr auto Cells1 = rowCells({.firstIndex = 3}, CountryLength, AmountLength);
constexpr auto Cells2 = rowCells({.firstIndex = 10}, CountryLength, AmountLength);
constexpr auto Cells3 = rowCells({.firstIndex = 17}, CountryLength, AmountLength);
constexpr auto Cells4 = rowCells({}, CountryLength, AmountLength);

// Each block starts where the one before ends: 4, 8, 8 and 6 rows give first indexes 0, 4, 12 and
// 20, and 26 rows in all. firstNumber is the index plus 1, as the row numbers count from 1. A
// changed count shifts the later blocks and Totals1.rows.
constexpr RowDef Rows[] = {
    {.cells = Cells1, .count = 4, .firstPart = 1, .firstNumber = 1, .firstIndex = 0},
    {.cells = Cells2, .count = 8, .firstPart = 2, .firstNumber = 5, .firstIndex = 4},
    {.cells = Cells3, .count = 8, .firstPart = 3, .firstNumber = 13, .firstIndex = 12},
    {.cells = Cells4, .count = 6, .firstPart = 4, .firstNumber = 21, .firstIndex = 20},
};

constexpr pages::PageDef Page = {
    .name = "frmFR1",
    .caption = "Foreign - Page 1",
    .table = "_FR1",
    .rows = pages::Rows::PerPerson,
    .report = "fr1.rpt",
    .parts = Parts,
    .boxes = Boxes,
    .wizard = pages::WizardShape::Modal,
    .offer = pages::Offer::Never,
    .blocks = Rows,
    .wizardWindow = "frmForeign",
};

// The read rule stays at ShowStored, so a tick set during the read does not rework column E.
constexpr RowPageDef Totals1 = {.rows = 26, .ukTaxTotal = "mtxUKTaxTotal", .chargeableTotal = "mtxAmtChargTotal"};

bool workOutPage(pages::BoxRow& row, const pages::RuleInputs&)
{
    // Column E is summed as the row holds it; the row rule is not run here, so a typed amount is
    // kept.
    rowTotals(row, Totals1);
    return true;
}

} // namespace

frmFR1::frmFR1(QWidget* parent) : RowPage(Page, Totals1, parent) {}

const pages::PageRules frmFR1::Rules{.page = &Page, .apply = workOutPage};

} // namespace foreign
