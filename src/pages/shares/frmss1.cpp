/*
 * Describes share schemes page 1 as constant tables that PageBase is given to run: its parts,
 * headings, boxes bound to columns of _SS1, and two total formulas. The columns and numbers of the
 * ten lines come from page1lines.h, so the page and the wizard's save address the same boxes. The
 * formulas are reached by two routes, over a BoxRow through the page's rules and over the stored
 * row through CalcPage1Totals. Both routes use the one formula table, so a change to a total takes
 * effect in both.
 */
#include "pages/shares/page1lines.h"
#include "pages/shares/schemepages.h"

#include "pages/main/boxsums.h"

namespace pages {

namespace {

constexpr PartDef Ss1Parts[] = {
    {.caption = "Q 2.1 to 2.12", .tooltip = "Share Schemes Page 1, Q 2.1 - 2.12"},
    {.caption = "Q 2.13 to 2.30", .tooltip = "Share Schemes Page 1, Q 2.13 - 2.30"},
    {.caption = "Q 2 to 2.31", .tooltip = "Share Schemes Page 1, Q 2 - 2.31"},
};

constexpr int BoxLength = 40;

constexpr LabelDef Ss1Heads[] = {
    {.array = ctl::lblMain, .index = 13, .text = "Name of company", .look = Look::Heading},
    {.array = ctl::lblMain, .index = 14, .text = "Unquoted", .tag = "shares unquoted", .look = Look::Heading},
    {.array = ctl::lblMain, .index = 15, .text = "Taxable amount", .look = Look::Heading},
};

// The company box of line n (from 0), with the line's event as its question label.
constexpr BoxDef company(int n, int part, int label, const char* event)
{
    return {.index = n, .column = shares::Page1Lines[n].company, .kind = BoxKind::Text, .part = part,
            .question = {.index = label, .text = event}, .number = shares::Page1Numbers[n][0],
            .maxLength = BoxLength, .format = ""};
}
constexpr BoxDef unquoted(int n, int part)
{
    return {.index = n, .column = shares::Page1Lines[n].unquoted, .kind = BoxKind::Tick, .part = part,
            .number = shares::Page1Numbers[n][1], .flow = Flow::Beside};
}
constexpr BoxDef taxable(int n, int part)
{
    // Each of these amounts is a term of 2.31A, so leaving the box has to work the totals out
    // again.
    return {.index = n, .column = shares::Page1Lines[n].amount, .kind = BoxKind::Amount, .part = part,
            .number = shares::Page1Numbers[n][2], .maxLength = BoxLength, .recalc = Recalc::OnLeave,
            .flow = Flow::Beside};
}
constexpr BoxDef heading(int part, int label, const char* text)
{
    return {.part = part, .question = {.index = label, .text = text, .look = Look::Heading}};
}

// Question labels are numbered separately from the boxes and not in table order: label 9 is the
// opening note and label 10 the exercise line of part 2. An added question needs a number that no
// other label here uses.
constexpr BoxDef Ss1Boxes[] = {
    // Part 1: the approved schemes.
    heading(1, 0, "Share options"),
    {.question = {.index = 9,
                  .text = "Use the Share Options wizard to enter events relating to share options before filling "
                          "in page 1. Then, read the notes on page S1 to S4 before filling in the boxes"}},
    {.heads = Ss1Heads},
    heading(1, 1, "Approved savings-related share options"),
    company(0, 1, 2, "Exercise"), unquoted(0, 1), taxable(0, 1),
    company(1, 1, 3, "Cancellation or release"), unquoted(1, 1), taxable(1, 1),
    heading(1, 4, "Approved discretionary share options"),
    company(2, 1, 5, "Exercise"), unquoted(2, 1), taxable(2, 1),
    company(3, 1, 6, "Cancellation or release"), unquoted(3, 1), taxable(3, 1),

    // Part 2: unapproved options and shares acquired.
    heading(2, 7, "Unapproved share options"),
    company(4, 2, 8, "Grant"), unquoted(4, 2), taxable(4, 2),
    company(5, 2, 10, "Exercise"), unquoted(5, 2), taxable(5, 2),
    company(6, 2, 11, "Cancellation or release"), unquoted(6, 2), taxable(6, 2),
    heading(2, 12, "Share acquired"),
    company(7, 2, 16, "Shares received from your employment"), unquoted(7, 2), taxable(7, 2),
    company(8, 2, 17, "Shares as benefit"), unquoted(8, 2), taxable(8, 2),
    company(9, 2, 18, "Post acquisition charges"), unquoted(9, 2), taxable(9, 2),

    // Part 3: the totals and the additional information.
    {.index = 10, .column = "2_31A", .kind = BoxKind::Amount, .part = 3,
     .question = {.index = 19, .text = "Total of taxable amount boxes (2.3 to 2.30)"}, .number = "2.31A",
     .maxLength = BoxLength, .enabled = false},
    {.index = 11, .column = "2_31B", .kind = BoxKind::Amount, .part = 3,
     .question = {.index = 20,
                  .text = "Any taxable amounts included in boxes 2.18 or 2.24 wich are on your P60 or P45(Part 1A)"},
     .number = "2.31B", .maxLength = BoxLength, .recalc = Recalc::OnLeave},
    {.index = 12, .column = "2_31", .kind = BoxKind::Amount, .part = 3,
     .question = {.index = 21, .text = "Total taxable amount"}, .number = "2.31", .maxLength = BoxLength,
     .enabled = false},
    heading(3, 22, "Additional Information"),
    {.control = "txtAdd_Inf", .column = "ADD_INF", .kind = BoxKind::Memo, .part = 3},
};

// 2.31A = 2.3 + 2.6 + ... + 2.30; 2.31 = 2.31A - 2.31B.
constexpr Term AllTaxable[] = {plus(0), plus(1), plus(2), plus(3), plus(4),
                               plus(5), plus(6), plus(7), plus(8), plus(9)};
constexpr Term LessOnP60[] = {plus(10), minus(11)};
// 2.31A is listed before 2.31 because 2.31 takes box 10 as a term. With ten amounts adding up to
// 350 and 50 in 2.31B, box 10 becomes 350 and box 12 becomes 300.
constexpr Formula Ss1Totals[] = {{.result = 10, .terms = AllTaxable}, {.result = 12, .terms = LessOnP60}};

constexpr PageDef Ss1Page = {
    .name = "frmSS1",
    .caption = "Share Schemes- Page 1",
    .table = "_SS1",
    .report = "ss1.rpt",
    .parts = Ss1Parts,
    .boxes = Ss1Boxes,
    .wizard = WizardShape::Modal,
    .offer = Offer::OnActivate,
    .wizardWindow = "frmShares",
    .printTitle = "Share Schemes - Page 1",
};

} // namespace

frmSS1::frmSS1(QWidget* parent) : PageBase(Ss1Page, parent) {}

namespace {

// The totals depend on the row alone, so the rule inputs go unused and the result is true whatever
// the sums come to.
bool workOutPage(BoxRow& row, const RuleInputs&)
{
    runFormulas(row, Ss1Totals);
    return true;
}

} // namespace

const PageRules frmSS1::Rules{.page = &Ss1Page, .apply = workOutPage};

// The formulas name boxes by index, so the box table goes along to tie each index to a column:
// amount box 10 is 2_31A. The row is only changed here; the caller has it in edit and calls
// Update.
void shares::CalcPage1Totals(jet::Recordset& row)
{
    runFormulas(row, Ss1Boxes, Ss1Totals);
}

} // namespace pages
