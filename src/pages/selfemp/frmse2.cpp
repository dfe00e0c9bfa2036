/*
 * Lays out self-employment page 2 and works out its six derived boxes whenever a typed amount is
 * left. The box table ties each column of _SE2 to an mtxAmount index, and the formulas in
 * businessrules.cpp address the boxes by the same indexes. The window and the stored rows share
 * one rule function, which needs nothing but the page's own row. The window adds two things of its
 * own: a warning when the turnover is too small for this page, and a fresh working out after the
 * wizard has run.
 */
#include "pages/selfemp/frmse2.h"

#include "pages/main/boxsums.h"
#include "pages/selfemp/businessrules.h"

#include "pages/main/boxcontrols.h"
#include "pages/main/boxmakers.h"
#include "shell/kelbase.h"

namespace pages {

namespace {

constexpr PartDef Parts[] = {
    {.caption = "Q 3.14 to 3.37", .tooltip = "Self Employment Page 2, Q 3.14 - 3.37"},
    {.caption = "Q 3.20 to 3.46", .tooltip = "Self Employment Page 2, Q 3.20  - 3.46"},
    {.caption = "Q 3.29 to 3.52", .tooltip = "Self Employment Page 2, Q 3.29 - 3.52"},
    {.caption = "Q 3.53 to 3.57", .tooltip = "Self Employment Page 2, Q 3.53 - 3.57"},
};

// The same box as B3_16 in businessrules.cpp, the first of the mtxAmount array.
constexpr int TurnoverBox = 0;

// The column headings over the expense pairs of parts 1 to 3: the disallowable part on the left,
// the category's total on the right.
constexpr const char* DisallowableHead = "Any disallowable expenses included in boxes 3.33 to 3.50";
constexpr const char* DisallowableTag = "Disallowable expenses";
// The three parts repeat the same pair of headings, but each pair needs its own table because the
// label indexes differ: 3 and 4 here, 14 and 15 on part 2, 23 and 24 on part 3.
constexpr LabelDef Heads1[] = {
    {.index = 3, .text = DisallowableHead, .tag = DisallowableTag, .look = Look::Note},
    {.index = 4, .text = "Total expenses (including disallowable).", .look = Look::Note},
};
constexpr LabelDef Heads2[] = {
    {.index = 14, .text = DisallowableHead, .tag = DisallowableTag, .look = Look::Note},
    {.index = 15, .text = "Total expenses (including disallowable)", .look = Look::Note},
};
constexpr LabelDef Heads3[] = {
    {.index = 23, .text = DisallowableHead, .tag = DisallowableTag, .look = Look::Note},
    {.index = 24, .text = "Total expenses (including disallowable).", .look = Look::Note},
};

// An amount box mtxAmount(index) for column 3_<number>; every one that is typed works the page out
// when it is left. An expense's total stands beside its disallowable part.
constexpr make::Box amount = make::amount.recalc();
// Starts from the plain maker, not from amount above, so a derived box does not carry the recalc
// mark of the typed ones.
constexpr make::Box derived = make::amount.derived();
// Built from amount, so a category's total also works the page out when it is left, just as its
// disallowable part does.
constexpr make::Box total = amount.beside();

// The first argument of each amount is its mtxAmount index and must agree with Page2Box in
// businessrules.cpp. The indexes do not follow the order on screen: 3.17 is 1 while 3.33 beside it
// is 4, and 3.29 is 27 while 3.47 is 31. A wrong index would put a figure into another box's sum
// without any error.
constexpr BoxDef Boxes[] = {
    // Part 1: the VAT basis, the turnover and the direct costs.
    {.question = {.index = 0, .text = " Income and expenses", .look = Look::Heading}},
    {.question = note(0, "You must fill in this page if your annual turnover is £15,000 or more")},
    {.index = 0, .column = "3_14", .kind = BoxKind::Tick,
     .question = {.index = 1, .text = "If you were registered for VAT, do the figures in boxes 3.16 to 3.51 include VAT?"},
     .number = "3.14", .caption = "  "},
    {.index = 1, .column = "3_15", .kind = BoxKind::Tick, .question = {.index = 2, .text = "or exclude VAT?"},
     .number = "3.15", .caption = "  "},
    amount(TurnoverBox, "3_16", "3.16", 1, {.index = 5, .text = "Sales/business income (turnover)"}),
    {.heads = Heads1},
    amount(1, "3_17", "3.17", 1, {.index = 6, .text = "Cost of sales"}),
    total(4, "3_33", "3.33", 1),
    amount(2, "3_18", "3.18", 1, {.index = 7, .text = "Construction industry subcontractor costs"}),
    total(5, "3_34", "3.34", 1),
    amount(3, "3_19", "3.19", 1, {.index = 8, .text = "Other direct costs"}),
    total(6, "3_35", "3.35", 1),
    derived(7, "3_36", "3.36", 1, {.index = 9, .text = "Gross profit/(loss)"}),
    {.question = note(1, "box 3.16 less (box 3.33 + box 3.34 + box 3.35)")},
    amount(8, "3_37", "3.37", 1, {.index = 10, .text = "Other income/profits"}),

    // Part 2: the running costs.
    {.part = 2, .heads = Heads2},
    amount(9, "3_20", "3.20", 2, {.index = 16, .text = "Employee Costs"}),
    total(18, "3_38", "3.38", 2),
    amount(10, "3_21", "3.21", 2, {.index = 17, .text = "Premises costs"}),
    total(19, "3_39", "3.39", 2),
    amount(11, "3_22", "3.22", 2, {.index = 18, .text = "Repairs"}),
    total(20, "3_40", "3.40", 2),
    amount(12, "3_23", "3.23", 2, {.index = 19, .text = "General administrative expenses"}),
    total(21, "3_41", "3.41", 2),
    amount(13, "3_24", "3.24", 2, {.index = 20, .text = "Motor expenses"}),
    total(22, "3_42", "3.42", 2),
    amount(14, "3_25", "3.25", 2, {.index = 21, .text = "Travel and subsistence"}),
    total(23, "3_43", "3.43", 2),
    amount(15, "3_26", "3.26", 2, {.index = 22, .text = "Advertising, promotion and entertainment"}),
    total(24, "3_44", "3.44", 2),

    // Part 3: the remaining costs and the net profit.
    {.part = 3, .heads = Heads3},
    amount(16, "3_27", "3.27", 3, {.index = 25, .text = "Legal && professional costs"}),
    total(25, "3_45", "3.45", 3),
    amount(17, "3_28", "3.28", 3, {.index = 26, .text = "Bad debts"}),
    total(26, "3_46", "3.46", 3),
    amount(27, "3_29", "3.29", 3, {.index = 27, .text = "Interest"}),
    total(31, "3_47", "3.47", 3),
    amount(28, "3_30", "3.30", 3, {.index = 28, .text = "Other finance charges"}),
    total(32, "3_48", "3.48", 3),
    amount(29, "3_31", "3.31", 3, {.index = 29, .text = "Depreciation and loss/ (profit) on sale"}),
    total(33, "3_49", "3.49", 3),
    amount(30, "3_32", "3.32", 3, {.index = 30, .text = "Other expenses"}),
    total(34, "3_50", "3.50", 3),
    derived(35, "3_51", "3.51", 3, {.index = 31, .text = "Total expenses"}),
    {.part = 3, .question = note(2, "total boxes 3.38 to 3.50")},
    derived(36, "3_52", "3.52", 3, {.index = 32, .text = "Net profit/ (loss)"}),
    {.part = 3, .question = note(3, "boxes 3.36 + 3.37 less box 3.51")},

    // Part 4: the tax adjustments.
    {.part = 4, .question = {.index = 33, .text = " Tax adjustments to net profit or loss", .look = Look::Heading}},
    derived(37, "3_53", "3.53", 4,
            {.index = 34, .text = "Disallowable expenses", .tag = DisallowableTag}),
    {.part = 4, .question = note(4, "boxes 3.17 to 3.32")},
    amount(38, "3_54", "3.54", 4,
           {.index = 35,
            .text = "Goods etc. taken for personal use and other adjustments (apart from disallowable "
                    "expenses) which increase profits"}),
    derived(39, "3_55", "3.55", 4, {.index = 36, .text = "Total additions to net profit (deduct from net loss)"}),
    {.part = 4, .question = note(5, "box 3.53 + box 3.54")},
    amount(40, "3_56", "3.56", 4, {.index = 37, .text = "Deductions from net profit (add to net loss)"}),
    derived(41, "3_57", "3.57", 4,
            {.index = 38, .text = "Net business profit for tax purposes (put figure in brackets if a loss)"}),
    {.part = 4, .question = note(6, "boxes 3.52 plus 3.55 less box 3.56")},
    {.part = 4, .question = note(7, "Now Fill in page SE3")},
};

// Once touched, exactly one of the VAT ticks stays ticked.
constexpr TickGroup Groups[] = {{.ticks = {0, 1}, .rule = GroupRule::ExactlyOne}};

// The row is kept per copy, so each business has its own page 2. The name of the wizard's window
// is the same on pages 1 to 3.
constexpr PageDef Page = {
    .name = "frmSE2",
    .caption = "Self Employment - Page 2",
    .table = "_SE2",
    .rows = Rows::PerCopy,
    .report = "se2.rpt",
    .parts = Parts,
    .boxes = Boxes,
    .wizard = WizardShape::Modal,
    .offer = Offer::OnActivate,
    .ticks = Groups,
    .wizardWindow = "frmSelfEmp",
    .printTitle = "Self-employment - Page 2",
};

// The inputs from other pages go unused because all terms of the formulas are boxes of this row.
// For the same reason it can return true in every case, where page 3's rule has to give up when a
// row it reads is missing.
bool workOutPage2(BoxRow& row, const RuleInputs&)
{
    runFormulas(row, selfemp::page2Formulas());
    return true;
}

} // namespace

frmSE2::frmSE2(QWidget* parent) : PageBase(Page, parent) {}

void frmSE2::Wizard()
{
    // The base runs the wizard first, since working out earlier would use the figures from before
    // it. Without a row there is nothing to work out, so the boxes are then left alone.
    PageBase::Wizard();
    if (rowFound())
        workOut();
}

// A turnover below £15,000 belongs on page 1: the page says so on its part 1, and still works its
// boxes out, so no derived box stands stale beside what was typed.
bool frmSE2::recalculate(const BoxDef& box)
{
    // Only leaving 3.16 checks the turnover; the other amount boxes go straight to the working
    // out.
    if (box.index == TurnoverBox) {
        const double turnover = selfemp::decimalValue(textOf(control(ctl::mtxAmount, TurnoverBox)));
        // The comparison is made on the decimal value, so 14,999.5 still counts as below a limit
        // of 15,000 and is not rounded up to it. A text that is no number reads as 0 and therefore
        // warns as well.
        if (turnover < kelbase::ReturnYear.fullAccountsTurnover) {
            // The part is chosen before the message opens, so the turnover box is in view behind
            // the warning.
            selectPart(1);
            selfemp::warnTurnover(QStringLiteral("WARNING:You have entered an annual turnover that is less than £15,000."));
        }
    }
    // Stands outside the check, so the warning does not stop the sums: a turnover of 9,000 is
    // still carried through to 3.57.
    workOut();
    return true;
}

// Joins the page's definition to its rule for code that works on stored rows without a window. It
// names no tables to read, as page 3's does, because this page takes no figure from another.
const PageRules frmSE2::Rules{.page = &Page, .apply = workOutPage2};

} // namespace pages
