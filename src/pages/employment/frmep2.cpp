/*
 * Describes the second employment page in the same way as the first: constant tables for the
 * parts, the captions and the boxes, gathered in Page and handed to PageBase by the constructor.
 * Each box names the _EP2 column that holds its value, so the list must stay in step with that
 * table. Unlike page 1, the definition gives no description, so this page does not name the copy.
 */
#include "pages/employment/frmep2.h"

#include "pages/main/boxmakers.h"

namespace pages {

namespace {

// The part numbers in Boxes count these entries from 1: .part = 2 is the entry for 1.27 to 1.31,
// and the entries of Boxes that give no part are those of the first.
constexpr PartDef Parts[] = {
    {.caption = "Q 1.24 to 1.26", .tooltip = "Employment Page 2, Q 1.24 to 1.26"},
    {.caption = "Q 1.27 to 1.31", .tooltip = "Employment Page 2, Q 1.27 to 1.31"},
    {.caption = "Q 1.32 to 1.36", .tooltip = "Employment Page 2, Q 1.32 to 1.36"},
    {.caption = "Q 1.37 to 1.38", .tooltip = "Employment Page 2, Q 1.37 to 1.38"},
};

// The one heading caption of the page takes index 0, and the note in part 1 of Boxes takes index
// 1. It stands before box 1.30, the only tax box of part 2.
constexpr LabelDef TaxDeducted[] = {{.array = ctl::lblSmall, .index = 0, .text = "Tax deducted", .look = Look::Note}};

// The amount boxes: mtxAmount(index) holds box 1.(index + 24), and 1.37 and 1.38 follow the tick
// box 1.36 as mtxAmount(12) and (13).
using make::amount;

// The tick box 1.36 breaks the run of amounts: index 11 is box 1.35 (11 + 24), but index 12 is box
// 1.37, so the sum no longer gives the number from there on. An amount added in the middle shifts
// the indexes after it. The additional information box belongs to no control array and is known by
// its own control name, txtAdd_Inf.
constexpr BoxDef Boxes[] = {
    // Part 1: lump sums and compensation payments.
    {.question = {.index = 0, .text = " Income from employment", .look = Look::Heading}},
    {.question = {.index = 1, .text = "continued", .look = Look::Heading}},
    {.question = {.index = 2, .text = "Lump sums and compensation payments or benefits", .tag = "Lump sums",
                  .look = Look::Heading}},
    {.question = note(1, " You must read the notes on page E6 and fill in Help Sheet IR204 before filling in "
                         "boxes 1.24 to 1.30")},
    {.question = {.index = 3, .text = "Reliefs", .tag = "Reliefs", .look = Look::Heading}},
    amount(0, "1_24", "1.24", 1, {.index = 4, .text = "£30,000 exemption"}),
    amount(1, "1_25", "1.25", 1, {.index = 5, .text = "foreign service and disability", .tag = "disability"}),
    amount(2, "1_26", "1.26", 1, {.index = 6, .text = "retirement and death lump sums", .tag = "retirement"}),

    // Part 2: taxable lump sums.
    {.part = 2, .question = {.index = 7, .text = "Taxable lump sums", .tag = "Taxable", .look = Look::Heading}},
    amount(3, "1_27", "1.27", 2, {.index = 8, .text = "from working sheet, box H (from Help Sheet IR204)"}),
    amount(4, "1_28", "1.28", 2, {.index = 9, .text = "from working sheet,  box Q (from Help Sheet IR204)"}),
    amount(5, "1_29", "1.29", 2, {.index = 10, .text = "from working sheet,  box R (from Help Sheet IR204)"}),
    {.part = 2, .heads = TaxDeducted},
    amount(6, "1_30", "1.30", 2, {.index = 11, .text = "tax deducted from payments in boxes 1.27 to 1.29"}),
    amount(7, "1_31", "1.31", 2,
           {.index = 12, .text = "Foreign earnings not taxable in the UK in year ended 5 April 1997"}),

    // Part 3: expenses of the job.
    {.part = 3,
     .question = {.index = 13, .text = "Expenses you incurred in doing your job", .tag = "Expense",
                  .look = Look::Heading}},
    amount(8, "1_32", "1.32", 3, {.index = 14, .text = "travel and subsistence costs", .tag = "travel"}),
    amount(9, "1_33", "1.33", 3, {.index = 15, .text = "fixed deductions for expenses"}),
    amount(10, "1_34", "1.34", 3, {.index = 16, .text = "professional fees and subscriptions"}),
    amount(11, "1_35", "1.35", 3,
           {.index = 17, .text = "other expenses and capital allowances", .tag = "capital allowances"}),
    {.column = "1_36", .kind = BoxKind::Tick, .part = 3,
     .question = {.index = 18,
                  .text = "tick box 1.36 if the figure in box 1.32 includes travelling from  home to work"},
     .number = "1.36", .caption = "     "},

    // Part 4: foreign earnings and additional information.
    amount(12, "1_37", "1.37", 4, {.index = 19, .text = "Foreign Earnings Deduction", .tag = "Foreign"}),
    amount(13, "1_38", "1.38", 4,
           {.index = 20, .text = "Foreign tax for which tax credit relief not claimed", .tag = "Foreign"}),
    {.part = 4, .question = {.index = 21, .text = "Additional Information"}},
    {.control = "txtAdd_Inf", .column = "ADD_INF", .kind = BoxKind::Memo, .part = 4},
};

// The wizard is there on the Wizard button only.
constexpr PageDef Page = {
    .name = "frmEP2",
    .caption = "Employment - Page 2",
    .table = "_EP2",
    .rows = Rows::PerCopy,
    .report = "ep2.rpt",
    .parts = Parts,
    .boxes = Boxes,
    .wizard = WizardShape::Modal,
    .offer = Offer::Never,
    .wizardWindow = "frmEmployment",
};

} // namespace

// As on page 1, the base does the work from Page, which lives as long as the program.
frmEP2::frmEP2(QWidget* parent) : PageBase(Page, parent) {}

} // namespace pages
