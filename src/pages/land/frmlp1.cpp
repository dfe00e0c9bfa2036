/*
 * Defines land and property page 1 as data: its parts, its labels and boxes, and the rule that
 * works out its totals. The form class adds no behaviour of its own and passes the definition to
 * PageBase. The totals rule reads and writes boxes through two callbacks, so the same calculation
 * can run on a row of stored texts without a form being open. Box numbers in those callbacks are
 * the mtxAmount indexes, one less than the number printed on the page.
 */
#include "pages/land/landrules.h"
#include "pages/land/pages.h"
#include "pages/main/boxcontrols.h"
#include "pages/main/boxmakers.h"

namespace pages {

namespace {

constexpr PartDef Lp1Parts[] = {
    {.caption = "Q", .tooltip = "Questions", .next = NextPartTip},
    {.caption = "Q 5.1 to 5.9", .tooltip = "Land and Property Page 1, Q 5.1 - 5.9"},
    {.caption = "Q 5.10 to 5.18", .tooltip = "Land and Property Page 1, Q 5.10 - 5.18", .back = PreviousPartTip},
};

// Shared by several labels, so that the tag is spelled alike on each of them.
constexpr const char* HolidayTag = "holiday lettings";

// Box 5.k is mtxAmount(k - 1) in column 5_k, shown as stored. A typed box works the page out when
// it is left, all but the losses claimed (5.16 to 5.18).
constexpr make::Box loss = make::amount.format("");
// Built on loss, so it keeps the empty format and adds only the recalculation on leaving the box.
constexpr make::Box amount = loss.recalc();
// Also built on loss rather than on amount, so a worked-out box does not itself ask for a
// recalculation.
constexpr make::Box derived = loss.derived();

// Makes an entry with a label but no column, for headings and notes that store nothing.
constexpr BoxDef line(int part, LabelDef label)
{
    return {.part = part, .question = label};
}

// Ticks, amounts, question labels and notes are each numbered from 0 in their own series, so an
// index has to be unique only within its series. The columns 5_14 and 5_18 are also read by name
// when page 2 is brought up to date. The labels give the sums: with 5.1 at 1000 and expenses of
// 300, 5.9 is 700; adding 50 in 5.12 and taking off 100 in 5.13 gives a profit of 650 in 5.14.
constexpr BoxDef Lp1Boxes[] = {
    line(1, {.index = 0,
             .text = "Answer these questions to help you decide which parts of pages L1 and L2 to fill in.",
             .look = Look::Heading}),
    line(1, {.index = 1,
             .text = "Are you claiming Rent a Room relief for gross rents of £3,250 or less?",
             .tag = "Rent a Room relief"}),
    line(1, note(0, "(or £1,625 if the claim is shared)")),
    {.index = 0, .column = "RENT", .kind = BoxKind::Tick, .part = 1, .number = "Yes", .caption = ""},
    line(1, note(1, "If 'Yes', and this is your only income from UK property, you have finished these pages")),
    line(1, {.index = 2, .text = "Is your income from furnished holiday lettings?", .tag = HolidayTag}),
    {.index = 1, .column = "HOLIDAY", .kind = BoxKind::Tick, .part = 1, .number = "Yes", .caption = ""},
    line(1, note(2, "If 'Yes' fill in boxes 5.1 to 5.18 before completing page L2")),
    line(1, note(3, "If 'No' turn over and fill in page L2 to give details of your property income")),

    line(2, {.index = 3, .text = " Furnished holiday lettings", .tag = HolidayTag, .look = Look::Heading}),
    amount(0, "5_1", "5.1", 2, {.index = 4, .text = "Income from furnished holiday lettings", .tag = HolidayTag}),
    line(2, {.index = 5, .text = "Expenses (furnished holiday lettings only)", .tag = HolidayTag, .look = Look::Heading}),
    amount(1, "5_2", "5.2", 2, {.index = 6, .text = "Rent, rates, insurance, ground rents etc"}),
    amount(2, "5_3", "5.3", 2, {.index = 7, .text = "Repairs, maintenance and renewals"}),
    amount(3, "5_4", "5.4", 2, {.index = 8, .text = "Finance charges, including interest"}),
    amount(4, "5_5", "5.5", 2, {.index = 9, .text = "Legal and professional costs"}),
    amount(5, "5_6", "5.6", 2, {.index = 10, .text = "Cost of services provided, including wages"}),
    amount(6, "5_7", "5.7", 2, {.index = 11, .text = "Other expenses"}),
    derived(7, "5_8", "5.8", 2, note(4, "Total of boxes 5.2 to 5.7")),
    derived(8, "5_9", "5.9", 2, {.index = 12, .text = "Net Profit (loss)"}),
    line(2, note(5, "box 5.1 less box 5.8")),

    line(3, {.index = 13, .text = "Tax adjustments", .look = Look::Heading}),
    amount(9, "5_10", "5.10", 3, {.index = 14, .text = "Private use"}),
    amount(10, "5_11", "5.11", 3, {.index = 15, .text = "Balancing charges"}),
    derived(11, "5_12", "5.12", 3, note(6, "box 5.10 + box 5.11")),
    amount(12, "5_13", "5.13", 3, {.index = 16, .text = "Capital allowances"}),
    derived(13, "5_14", "5.14", 3, {.index = 17, .text = "Profit for the period (unless loss)"}),
    line(3, note(7, "boxes 5.9 + 5.12 less box 5.13")),
    derived(14, "5_15", "5.15", 3, {.index = 18, .text = "Profit for the period (unless profit)"}),
    line(3, note(8, "boxes 5.9 + 5.12 less box 5.13")),
    loss(15, "5_16", "5.16", 3, {.index = 19, .text = "Loss offset against 1996-97 total income"}),
    loss(16, "5_17", "5.17", 3, {.index = 20, .text = "Loss carried back"}),
    line(3, note(9, "see Notes, page L4")),
    loss(17, "5_18", "5.18", 3, {.index = 21, .text = "Loss offset against other income from property"}),
    line(3, note(10, "see Notes, page L4")),
};

// The parts and boxes are held by reference, and wizardWindow has to be the name under which the
// land wizard is registered.
constexpr PageDef Lp1Page = {
    .name = "frmLP1",
    .caption = "Land and Property - Page 1",
    .table = "_LP1",
    .report = "lp1.rpt",
    .parts = Lp1Parts,
    .boxes = Lp1Boxes,
    .wizard = WizardShape::Modal,
    .wizardWindow = "frmLand",
};

} // namespace

// Lets a totals rule written for box numbers work on a row. The callbacks refer to the caller's
// row, so the rule has to finish with them before it returns and must not keep them. Box 13, for
// example, is 5.14.
void runLandTotals(BoxRow& row, void (*rules)(const ReadBox&, const WriteBox&))
{
    rules([&](int box) { return row.text(ctl::mtxAmount, box); },
          [&](int box, const QString& text) { row.setText(ctl::mtxAmount, box, text); });
}

frmLP1::frmLP1(QWidget* parent) : PageBase(Lp1Page, parent) {}

namespace {

// The second parameter has no name because page 1 is worked out from its own row alone. The answer
// is true whether or not a total changed.
bool workOutPage1(BoxRow& row, const RuleInputs&)
{
    runLandTotals(row, land::CalcLp1Totals);
    return true;
}

} // namespace

// Pairs the page definition with its rule, so that stored rows can be worked out without creating
// the form.
const PageRules frmLP1::Rules{.page = &Lp1Page, .apply = workOutPage1};


} // namespace pages
