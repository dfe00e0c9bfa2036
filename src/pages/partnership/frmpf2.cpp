// Full partnership page 2: the basis period and the share of savings and untaxed income, UK and
// foreign, and of income from offshore funds (4.23 to 4.51).
#include "pages/partnership/pages.h"

#include "pages/main/boxmakers.h"
#include "pages/main/boxsums.h"

namespace pages {

namespace {

// Boxes refers to these by position, counting from 1: part 3 is the third entry, 4.33 to 4.39.
// Moving a box to another part means changing its part number and the ranges in both texts here.
constexpr PartDef Parts[] = {
    {.caption = "Q 4.23 to 4.27 ", .tooltip = "Partnership Page 2, Q 4.23 - 4.27"},
    {.caption = "Q 4.28 to 4.32", .tooltip = "Partnership Page 2, Q 4.28 - 4.32"},
    {.caption = "Q 4.33 to 4.39", .tooltip = "Partnership Page 2,  Q 4.33 - 4.39"},
    {.caption = "Q 4.40 to 4.47", .tooltip = "Partnership Page 2, Q 4.40 - 4.47"},
    {.caption = "Q 4.48 to 4.51", .tooltip = "Partnership Page 2, Q 4.48 - 4.51"},
};

constexpr int AmountLength = 64;

// mtxAmount(i) holds box 4.(25 + i); its question label is lblMain(i + 2).
constexpr make::Box amount = make::amount.maxLength(AmountLength);
// Built from amount, so it has the same length limit. 4.32 is the one box made with it, being the
// one figure this page works out.
constexpr make::Box derived = amount.derived();

// A heading names no column, so it adds a caption to a part without adding anything to the stored
// row.
constexpr BoxDef heading(int index, int part, const char* text)
{
    return {.part = part, .question = {.array = ctl::lblHead, .index = index, .text = text, .look = Look::Heading}};
}

// These four captions are each shared by several boxes, so a new wording shows in all of them:
// Allocated, for example, stands at 4.28, 4.34, 4.41 and 4.48.
constexpr const char* Allocated = "Allocated profit";
constexpr const char* Adjusted = "Adjusted profit";
constexpr const char* ForeignTax = "Total foreign tax deducted if tax credit relief not claimed";
constexpr const char* AfterLosses = "Taxable profit after adjustment and losses. Enter '0' if a loss";

// The column names are more than labels for this page: full page 3's rules and carryStoredRows
// read 4_39, 4_47 and 4_51 from the stored row by name, so renaming one here breaks the carry.
// Those three are typed figures, not sums of the boxes above them. An amount's first argument is
// its place in mtxAmount, which the formula below uses, so renumbering boxes means changing the
// index constants too. 4.27 and 4.31 are marked recalc because 4.32 is made from them.
constexpr BoxDef Boxes[] = {
    // Part 1: the basis period, income from UK savings.
    {.question = note(0, "Remember: the way in which you fill in pages P2 and P3 depends on whether you were a "
                         "member of an 'old' partnership or a 'new' partnership.")},
    {.index = 0, .column = "4_23", .kind = BoxKind::Date,
     .question = {.index = 0, .text = "Income tax basis period begins"}, .number = "4.23", .lowerFrom = 0},
    {.index = 1, .column = "4_24", .kind = BoxKind::Date, .question = {.index = 1, .text = "and ends "},
     .number = "4.24", .lowerFrom = 0},
    heading(0, 1, "Income from UK savings"),
    amount(0, "4_25", "4.25", 1, {.index = 2, .text = "Allocated share of savings"}),
    amount(1, "4_26", "4.26", 1, {.index = 3, .text = "Adjustment to profit"}),
    amount(2, "4_27", "4.27", 1, {.index = 4, .text = "Adjusted income for basis period"}).recalc(),

    // Part 2: income from foreign savings.
    heading(1, 2, "Income from foreign savings"),
    amount(3, "4_28", "4.28", 2, {.index = 5, .text = Allocated}),
    amount(4, "4_29", "4.29", 2, {.index = 6, .text = "Adjustment to profit"}),
    amount(5, "4_30", "4.30", 2, {.index = 7, .text = ForeignTax, .tag = "tax credit"}),
    amount(6, "4_31", "4.31", 2, {.index = 8, .text = "Adjust income for basis period"}).recalc(),
    {.part = 2, .question = note(1, "box 4.27 + box 4.31")},
    derived(7, "4_32", "4.32", 2, {.index = 9, .text = "Untaxed income liable at 20%"}),

    // Part 3: other untaxed UK income.
    heading(2, 3, "Other untaxed UK income"),
    amount(8, "4_33", "4.33", 3, {.index = 10, .text = "Allocated loss for 1996-97"}),
    amount(9, "4_34", "4.34", 3, {.index = 11, .text = Allocated}),
    amount(10, "4_35", "4.35", 3, {.index = 12, .text = "Adjusted loss for basis period"}),
    amount(11, "4_36", "4.36", 3, {.index = 13, .text = Adjusted}),
    amount(12, "4_37", "4.37", 3, {.index = 14, .text = "Loss brought forward"}),
    amount(13, "4_38", "4.38", 3, {.index = 15, .text = "Loss carried forward"}),
    amount(14, "4_39", "4.39", 3, {.index = 16, .text = AfterLosses}),

    // Part 4: other untaxed foreign income.
    heading(3, 4, "Other untaxed foreign income"),
    amount(15, "4_40", "4.40", 4, {.index = 17, .text = "Allocated loss for 1996-97"}),
    amount(16, "4_41", "4.41", 4, {.index = 18, .text = Allocated}),
    amount(17, "4_42", "4.42", 4, {.index = 19, .text = "Adjusted loss for basis period"}),
    amount(18, "4_43", "4.43", 4, {.index = 20, .text = Adjusted}),
    amount(19, "4_44", "4.44", 4, {.index = 21, .text = "Loss brought forward"}),
    amount(20, "4_45", "4.45", 4, {.index = 22, .text = ForeignTax}),
    amount(21, "4_46", "4.46", 4, {.index = 23, .text = "Loss carried forward"}),
    amount(22, "4_47", "4.47", 4, {.index = 24, .text = AfterLosses}),

    // Part 5: income from offshore funds.
    heading(4, 5, "Income from offshore funds"),
    amount(23, "4_48", "4.48", 5, {.index = 25, .text = Allocated}),
    amount(24, "4_49", "4.49", 5, {.index = 26, .text = Adjusted}),
    amount(25, "4_50", "4.50", 5, {.index = 27, .text = ForeignTax, .tag = "tax credit"}),
    amount(26, "4_51", "4.51", 5, {.index = 28, .text = "Taxable profit after adjustment"}),
};

// Rows are kept per person and copy, one for each partnership, and page 3 takes its figures from
// the row of the same copy. The table name is also the one page 3 lists among its reads.
constexpr PageDef Page = {
    .name = "frmPF2",
    .caption = "Partnership Full - Page 2",
    .table = "_PF2",
    .rows = Rows::PerCopy,
    .report = "pf2.rpt",
    .parts = Parts,
    .boxes = Boxes,
    .wizard = WizardShape::Modal,
    .wizardWindow = "frmEmployment",
    .printTitle = "Partnership (full) - Page 2",
};

// The boxes of the recalculation, by their index in mtxAmount.
constexpr int AdjustedSavings = 2, AdjustedForeign = 6, LiableAt20 = 7;

// 4.32 = 4.27 + 4.31.
constexpr Term Liable[] = {plus(AdjustedSavings), plus(AdjustedForeign)};
// With 1200 in 4.27 (index 2) and 300 in 4.31 (index 6), 4.32 (index 7) becomes 1500. Both
// operands are typed, so one formula is enough and no order of working matters.
constexpr Formula Totals[] = {{.result = LiableAt20, .terms = Liable}};


// The inputs go unused because both operands are in the page's own row. For the same reason no
// needed row can be missing, and the result is true in every case.
bool workOutPage2(BoxRow& row, const RuleInputs&)
{
    runFormulas(row, Totals);
    return true;
}
} // namespace

frmPF2::frmPF2(QWidget* parent) : PageBase(Page, parent) {}

// No reads are given, so these rules wait for no other page. Page 3 does name _PF2 among its
// reads, which places it after this page in the rule order. If workOutPage2 ever takes a figure
// from another table, that table has to be listed here, or the rules could run before the figure
// is up to date.
const PageRules frmPF2::Rules{.page = &Page, .apply = workOutPage2};

} // namespace pages
