/*
 * Describes share schemes page 2 as constant tables for PageBase, with one row of _SS2 for each
 * copy. Small constexpr builders make the boxes, so that a table entry states only its control
 * index, column, part, slot and question. Layout follows from the order of the entries: a numbered
 * box opens a line, and the boxes without a number continue it to the right. The event and type
 * codes that saveShareEvent stores in the same row have no box here, so this page alone does not
 * show which line of page 1 a copy belongs to.
 */
#include "pages/shares/schemepages.h"

namespace pages {

namespace {

constexpr PartDef Ss2Parts[] = {
    {.caption = "Q 2.32 to 2.36", .tooltip = "Share Schemes Page 2, Q 2.32 - 2.36"},
    {.caption = "Q 2.37 to 2.41", .tooltip = "Share Schemes Page 2, Q 2.37 - 2.41"},
    {.caption = "Q 2.42 to 2.48", .tooltip = "Share Schemes Page 2, Q 2.42 - 2.47"},
};

// The amount boxes form a control array of their own, numbered 0 to 10 independently of the date,
// number and text boxes.
inline constexpr Name mtxCurrency{"mtxCurrency"};

constexpr int NameLength = 40;
// Used for number and amount boxes, and also for the details in 2.48, which get more room than a
// name.
constexpr int FigureLength = 64;

// The columns the boxes of parts 1 and 2 stand in, and those of part 3.
constexpr int GrantSlot = 0;
// Slots count from 0 at the left. Parts 1 and 2 have three columns and part 3 has two, so slot 1
// is the exercise in the first two parts and the post acquisition charge in the third.
constexpr int ExerciseSlot = 1;
constexpr int CancellationSlot = 2;
constexpr int AcquiredSlot = 0;
constexpr int ChargeSlot = 1;

constexpr LabelDef OptionHeads[] = {
    {.array = ctl::lblHead, .index = 0, .text = "Grant", .look = Look::Heading},
    {.array = ctl::lblHead, .index = 1, .text = "Exercise", .look = Look::Heading},
    {.array = ctl::lblHead, .index = 2, .text = "Cancellation", .look = Look::Heading},
};
// Part 2 stands in the same three columns and names them again.
constexpr LabelDef PriceHeads[] = {
    {.array = ctl::lblHead, .index = 4, .text = "Grant", .look = Look::Heading},
    {.array = ctl::lblHead, .index = 5, .text = "Exercise", .look = Look::Heading},
    {.array = ctl::lblHead, .index = 6, .text = "Cancellation", .look = Look::Heading},
};
// The second heading comes from the lblMain array, not lblHead, so its index 20 must stay clear of
// the lblMain labels and not of the other column heads.
constexpr LabelDef AcquiredHeads[] = {
    {.array = ctl::lblHead, .index = 3, .text = "Shares acquired", .look = Look::Heading},
    {.array = ctl::lblMain, .index = 20, .text = "Post acquisition charge", .tag = "Post acquisition charge",
     .look = Look::Heading},
};

// A box of a line: its question and number on the first box of the line only.
constexpr BoxDef box(Name control, int index, const char* column, BoxKind kind, int part, int slot,
                     LabelDef question = {}, const char* number = nullptr)
{
    // The number doubles as the mark of a line's first box. A box given a question but no number
    // would be treated as a continuation and placed beside the one before it.
    const bool first = number != nullptr;
    // Only a first box skips columns: 2.35 starts in slot 1 and skips one, 2.41 starts in slot 2
    // and skips two. For a continuation box the slot has no effect, as with 2_34b, which lands
    // under Exercise just because it follows 2_34a. The boxes of one line must therefore fill
    // neighbouring columns from left to right. Dates get length 0 and, like plain numbers, no
    // format; text gets an empty format and amounts the currency format.
    return {.control = control, .index = index, .column = column, .kind = kind, .part = part,
            .question = question, .number = number,
            .maxLength = kind == BoxKind::Text ? NameLength : kind == BoxKind::Date ? 0 : FigureLength,
            .flow = first ? Flow::Below : Flow::Beside, .format = kind == BoxKind::Amount ? "Currency"
                                                                  : kind == BoxKind::Text ? ""
                                                                                          : nullptr,
            .skip = first && slot > 0 ? slot : 0};
}
constexpr BoxDef date(int index, const char* column, int part, int slot, LabelDef question = {},
                      const char* number = nullptr)
{
    return box(ctl::mtxDate, index, column, BoxKind::Date, part, slot, question, number);
}
constexpr BoxDef count(int index, const char* column, int part, int slot, LabelDef question = {},
                       const char* number = nullptr)
{
    // The general builder leaves a number box without a format, so the thousands format is put in
    // afterwards: 12500 shares show as 12,500.
    BoxDef made = box(ctl::mtxNumber, index, column, BoxKind::Number, part, slot, question, number);
    made.format = "#,##0";
    return made;
}
constexpr BoxDef money(int index, const char* column, int part, int slot, LabelDef question = {},
                       const char* number = nullptr)
{
    return box(mtxCurrency, index, column, BoxKind::Amount, part, slot, question, number);
}
constexpr BoxDef name(int index, const char* column, int part, LabelDef question, const char* number,
                      int maxLength = NameLength)
{
    // Names stand outside the columns. Slot -1 is never above 0, so no column is skipped, and the
    // number passed puts the box on a line of its own.
    BoxDef made = box(ctl::mtxText, index, column, BoxKind::Text, part, -1, question, number);
    made.maxLength = maxLength;
    return made;
}
constexpr BoxDef heading(int part, int label, const char* text)
{
    return {.part = part, .question = {.index = label, .text = text, .look = Look::Heading}};
}

// The order of the entries is the layout, so a box moved here moves on the page. The control index
// must be unique within its array and runs on across the parts: dates 0 to 5, numbers 0 to 3,
// amounts 0 to 10 and texts 0 to 4. Text box 0 must remain the company in 2.32, because the page's
// description setting refers to it by that index.
constexpr BoxDef Ss2Boxes[] = {
    // Part 1: the option's company, its dates and its number of shares.
    {.question = {.index = 9,
                  .text = "You must complete a separate copy of this page for each taxable event in the year ended "
                          "5 April 1997 which relates to your share options or shares acquired.  If you had more "
                          "than one taxable event in the year, use the wizard to create each event. Then read the "
                          "notes on pages S2 to S4 before filling in the boxes."}},
    heading(1, 0, " Share options"),
    name(0, "2_32", 1, {.index = 1, .text = "Name of company"}, "2.32"),
    name(1, "2_33", 1, {.index = 2, .text = "Class of share (for example, 10p Ordinary)"}, "2.33"),
    {.heads = OptionHeads},
    date(0, "2_34a", 1, GrantSlot, {.index = 3, .text = "Date option was granted"}, "2.34"),
    date(1, "2_34b", 1, ExerciseSlot),
    date(2, "2_34c", 1, CancellationSlot),
    date(3, "2_35", 1, ExerciseSlot, {.index = 4, .text = "Date option was exercised"}, "2.35"),
    count(0, "2_36a", 1, GrantSlot, {.index = 5, .text = "Number of shares"}, "2.36"),
    count(1, "2_36b", 1, ExerciseSlot),

    // Part 2: prices and values, in the same three columns.
    {.part = 2, .heads = PriceHeads},
    money(0, "2_37a", 2, GrantSlot, {.index = 6, .text = "Exercise price/option price per share"}, "2.37"),
    money(1, "2_37b", 2, ExerciseSlot),
    money(2, "2_38a", 2, GrantSlot, {.index = 7, .text = "Amount paid for option"}, "2.38"),
    money(3, "2_38b", 2, ExerciseSlot),
    money(4, "2_38c", 2, CancellationSlot),
    money(5, "2_39", 2, GrantSlot,
          {.index = 8, .text = "Market value per share at date  the option was granted", .tag = "Market value"},
          "2.39"),
    money(6, "2_40", 2, ExerciseSlot,
          {.index = 10, .text = "Market value per share at date the option was exercised", .tag = "Market value"},
          "2.40"),
    money(7, "2_41", 2, CancellationSlot, {.index = 11, .text = "Amount received in money or money's worth"},
          "2.41"),

    // Part 3: shares acquired.
    heading(3, 12, " Shares acquired"),
    name(2, "2_42", 3, {.index = 13, .text = "Name of company"}, "2.42"),
    name(3, "2_43", 3, {.index = 14, .text = "Class of share (for example, 10p Ordinary)"}, "2.43"),
    {.part = 3, .heads = AcquiredHeads},
    date(4, "2_44a", 3, AcquiredSlot, {.index = 15, .text = "Date shares acquired"}, "2.44"),
    date(5, "2_44b", 3, ChargeSlot),
    count(2, "2_45a", 3, AcquiredSlot, {.index = 16, .text = "Number of shares"}, "2.45"),
    count(3, "2_45b", 3, ChargeSlot),
    money(8, "2_46", 3, AcquiredSlot, {.index = 17, .text = "Amount paid per share"}, "2.46"),
    money(9, "2_47a", 3, AcquiredSlot, {.index = 18, .text = "Market value per share at date of acquisition"},
          "2.47"),
    money(10, "2_47b", 3, ChargeSlot),
    name(4, "2_48", 3, {.index = 19, .text = "Give details of the nature of the post acquisition event"}, "2.48",
         FigureLength),
};

// Each save names the copy's page 2 section after the company in 2.32.
constexpr PageDef Ss2Page = {
    .name = "frmSS2",
    .caption = "Share Schemes - Page 2",
    .table = "_SS2",
    .rows = Rows::PerCopy,
    .report = "ss2.rpt",
    .writeLocation = "Marlodge:Write Data",
    .parts = Ss2Parts,
    .boxes = Ss2Boxes,
    .wizard = WizardShape::Modal,
    .offer = Offer::OnActivate,
    .description = {.form = "SS", .control = ctl::mtxText, .index = 0, .page = 2},
    .wizardWindow = "frmShares",
};

} // namespace

frmSS2::frmSS2(QWidget* parent) : PageBase(Ss2Page, parent) {}

} // namespace pages
