/*
 * Describes page 4 of the tax return as constant tables and keeps four rows of three amount boxes
 * in arithmetic step. The tables say what stands on the page and go to PageBase through one page
 * definition, so the class itself adds only behaviour. When a box of such a row is left, the form
 * works out that row alone, under a guard against overflow. The same row table also drives a rule
 * over a bare BoxRow, published as Rules, which works out the four rows in one pass. A box that is
 * to join a row must therefore agree in the box table and in the row table.
 */
#include "pages/income/frmtr4.h"

#include "pages/income/frminterest.h"
#include "pages/income/overflowguard.h"
#include "pages/main/boxcontrols.h"
#include "pages/main/boxsums.h"

namespace pages {

namespace {

// The order matters: a box's part number counts these entries from 1, so part 3 is the tab for
// 12.1 to 12.12. Boxes that name no part belong to the first entry. A new entry in the middle
// means renumbering the parts of the boxes after it.
constexpr PartDef Parts[] = {
    {.caption = "Q 11.1 to 11.6", .tooltip = "Tax Return Page 4, Q 11.1 - 11.6"},
    {.caption = "Q 11.7 to 11.13", .tooltip = "Tax Return Page 4, Q 11.7 - 11.13"},
    {.caption = "Q 12.1 to 12.12", .tooltip = "Tax Return Page 4, Q 12.1 - 12.12"},
    {.caption = "Q 13.1 to 13.6", .tooltip = "Tax Return Page 4, Q 13.1 - 13.6"},
};

// The groups of three amount boxes: leaving the first or second box uses the first mode, leaving
// the third the second (2 and 3 add up, 4 and 5 take the second box off the first).
struct Group
{
    // Index of the row's first amount box, not its printed number. The other two boxes are taken
    // to be the next two indexes, so the three must stay consecutive in the box table.
    int first;
    std::int16_t onFirstOrSecond;
    std::int16_t onThird;
};
// By printed number these are 11.10 to 11.12, 12.1 to 12.3, 12.10 to 12.12 and 13.1 to 13.3. With
// 800 in 11.10 and 200 in 11.11 the third box comes to 1000; with 500 in 12.1 and 120 in 12.2 it
// comes to 380, because that row subtracts. The ranges share no index, so a box belongs to one row
// at most. The twelve boxes named here are the ones marked to recalculate on leaving, and the two
// tables have to change together.
constexpr Group Groups[] = {
    {.first = 9, .onFirstOrSecond = 2, .onThird = 3},
    {.first = 13, .onFirstOrSecond = 4, .onThird = 5},
    {.first = 20, .onFirstOrSecond = 2, .onThird = 3},
    {.first = 23, .onFirstOrSecond = 2, .onThird = 3},
};

// Shared by the three question ticks. It sits in the unnamed namespace, so the constant of the
// same name on another page does not clash with it.
constexpr const char* Yes = "Tick for YES";

constexpr BoxDef Boxes[] = {
    // Part 1: State pensions and benefits.
    {.index = 0,
     .column = "Q11",
     .kind = BoxKind::Tick,
     .question = {.index = 0,
                  .text = "Did you receive a UK pension, retirement annuity or Social Security benefit?",
                  .tag = "Pensions"},
     .caption = Yes},
    {.question = note(0, "If yes, complete boxes 11.1 to 11.13 as appropriate")},
    {.question =
         {.array = "lblInterest", .index = 0, .text = "State pensions and benefits", .look = Look::Heading}},
    {.question = note(1, "Taxable amount for 1996-97")},
    {.index = 0,
     .column = "11_1",
     .kind = BoxKind::Amount,
     .question = {.index = 1, .text = "State Retirement Pension", .tag = "Pensions"},
     .number = "11.1"},
    {.index = 1,
     .column = "11_2",
     .kind = BoxKind::Amount,
     .question = {.index = 2, .text = "Widow's Pension", .tag = "Widows"},
     .number = "11.2"},
    {.index = 2,
     .column = "11_3",
     .kind = BoxKind::Amount,
     .question = {.index = 3, .text = "Widowed Mother's Allowance", .tag = "Widows"},
     .number = "11.3"},
    {.index = 3,
     .column = "11_4",
     .kind = BoxKind::Amount,
     .question = {.index = 4, .text = "Industrial Death Benefit  pension"},
     .number = "11.4"},
    {.index = 4,
     .column = "11_5",
     .kind = BoxKind::Amount,
     .question = {.index = 5, .text = "Unemployment Benefit, Income Support and Jobseeker's Allowance"},
     .number = "11.5"},
    {.index = 5,
     .column = "11_6",
     .kind = BoxKind::Amount,
     .question = {.index = 6, .text = "Invalid Care Allowance"},
     .number = "11.6"},

    // Part 2: sick pay, incapacity benefit, other pensions.
    {.index = 6,
     .column = "11_7",
     .kind = BoxKind::Amount,
     .part = 2,
     .question =
         {.index = 7,
          .text =
              "Statutory Sick Pay and Statutory  Maternity Pay paid by the Department of Social Security"},
     .number = "11.7"},
    {.part = 2, .question = note(2, "Tax deducted  |  Gross amount before tax")},
    {.index = 7,
     .column = "11_8",
     .kind = BoxKind::Amount,
     .part = 2,
     .question = {.index = 8, .text = "Taxable Incapacity Benefit", .tag = "Incapacity"},
     .number = "11.8"},
    {.index = 8,
     .column = "11_9",
     .kind = BoxKind::Amount,
     .part = 2,
     .number = "11.9",
     .flow = Flow::Beside},
    {.part = 2,
     .question = {.index = 9, .text = "Other pensions and retirement annuities", .look = Look::Heading}},
    {.part = 2,
     .question = note(3, "Amount after tax deducted  |  Tax deducted  |  Gross amount before tax")},
    {.index = 9,
     .column = "11_10",
     .kind = BoxKind::Amount,
     .part = 2,
     .question = {.index = 10, .text = "Pensions (other than State pensions) and retirement annuities"},
     .number = "11.10",
     .recalc = Recalc::OnLeave},
    {.index = 10,
     .column = "11_11",
     .kind = BoxKind::Amount,
     .part = 2,
     .number = "11.11",
     .recalc = Recalc::OnLeave,
     .flow = Flow::Beside},
    {.index = 11,
     .column = "11_12",
     .kind = BoxKind::Amount,
     .part = 2,
     .number = "11.12",
     .recalc = Recalc::OnLeave,
     .flow = Flow::Beside},
    {.index = 12,
     .column = "11_13",
     .kind = BoxKind::Amount,
     .part = 2,
     .question = {.index = 11, .text = "Exemption/deduction"},
     .number = "11.13"},
    {.part = 2, .question = note(4, "- see notes in your Tax Return Guide")},

    // Part 3: other kinds of income.
    {.index = 1,
     .column = "Q12",
     .kind = BoxKind::Tick,
     .part = 3,
     .question = {.index = 12, .text = "Did you receive any of the following kinds of income?"},
     .caption = Yes},
    {.part = 3, .question = note(5, "If yes, complete boxes 12.1 to 12.12 as appropriate")},
    {.part = 3, .question = note(6, "Income receivable  |  Exempt amount  |  Income less exempt amount")},
    {.index = 13,
     .column = "12_1",
     .kind = BoxKind::Amount,
     .part = 3,
     .question = {.index = 13, .text = "Taxable maintenance or alimony", .tag = "alimony"},
     .number = "12.1",
     .recalc = Recalc::OnLeave},
    {.index = 14,
     .column = "12_2",
     .kind = BoxKind::Amount,
     .part = 3,
     .number = "12.2",
     .recalc = Recalc::OnLeave,
     .flow = Flow::Beside},
    {.index = 15,
     .column = "12_3",
     .kind = BoxKind::Amount,
     .part = 3,
     .number = "12.3",
     .recalc = Recalc::OnLeave,
     .flow = Flow::Beside},
    {.part = 3, .question = note(7, "Number of years  |  Amount of gain")},
    {.index = 0,
     .column = "12_4",
     .kind = BoxKind::Number,
     .part = 3,
     .question = {.index = 14,
                  .text = "Gains on UK life insurance policies (without notional tax)",
                  .tag = "notional tax"},
     .number = "12.4",
     .limit = 99},
    {.index = 16,
     .column = "12_5",
     .kind = BoxKind::Amount,
     .part = 3,
     .number = "12.5",
     .flow = Flow::Beside},
    {.part = 3, .question = note(8, "Number of years  |  Notional tax  |  Amount of gain")},
    {.index = 1,
     .column = "12_6",
     .kind = BoxKind::Number,
     .part = 3,
     .question = {.index = 15,
                  .text = "Gains on UK life insurance policies (with notional tax)",
                  .tag = "notional tax"},
     .number = "12.6",
     .limit = 99},
    {.index = 17,
     .column = "12_7",
     .kind = BoxKind::Amount,
     .part = 3,
     .number = "12.7",
     .flow = Flow::Beside},
    {.index = 18,
     .column = "12_8",
     .kind = BoxKind::Amount,
     .part = 3,
     .number = "12.8",
     .flow = Flow::Beside},
    {.part = 3, .question = note(9, "Amount")},
    {.index = 19,
     .column = "12_9",
     .kind = BoxKind::Amount,
     .part = 3,
     .question = {.index = 16, .text = "Corresponding deficiency relief", .tag = "deficiency relief"},
     .number = "12.9"},
    {.part = 3, .question = note(10, "Amount Received  |  Notional tax  |  Amount plus notional tax")},
    {.index = 20,
     .column = "12_10",
     .kind = BoxKind::Amount,
     .part = 3,
     .question = {.index = 17,
                  .text = "Refunds of surplus additional voluntary contributions",
                  .tag = "voluntary contributions"},
     .number = "12.10",
     .recalc = Recalc::OnLeave},
    {.index = 21,
     .column = "12_11",
     .kind = BoxKind::Amount,
     .part = 3,
     .number = "12.11",
     .recalc = Recalc::OnLeave,
     .flow = Flow::Beside},
    {.index = 22,
     .column = "12_12",
     .kind = BoxKind::Amount,
     .part = 3,
     .number = "12.12",
     .recalc = Recalc::OnLeave,
     .flow = Flow::Beside},

    // Part 4: any other income, losses.
    {.index = 2,
     .column = "Q13",
     .kind = BoxKind::Tick,
     .part = 4,
     .question = {.index = 18,
                  .text =
                      "Did you receive any other income which you have not already entered elsewhere on your "
                      "Tax Return?"},
     .caption = Yes},
    {.part = 4, .question = note(11, "If yes, complete boxes 13.1 to 13.6 as appropriate")},
    {.part = 4,
     .question = note(12, "Make sure you fill in any supplementary pages before answering Question 13.")},
    {.part = 4, .question = note(13, "Amount after tax deducted  |  Tax deducted  |  Amount before tax")},
    {.index = 23,
     .column = "13_1",
     .kind = BoxKind::Amount,
     .part = 4,
     .question = {.index = 19, .text = "Other income"},
     .number = "13.1",
     .recalc = Recalc::OnLeave},
    {.index = 24,
     .column = "13_2",
     .kind = BoxKind::Amount,
     .part = 4,
     .number = "13.2",
     .recalc = Recalc::OnLeave,
     .flow = Flow::Beside},
    {.index = 25,
     .column = "13_3",
     .kind = BoxKind::Amount,
     .part = 4,
     .number = "13.3",
     .recalc = Recalc::OnLeave,
     .flow = Flow::Beside},
    {.index = 26,
     .column = "13_4",
     .kind = BoxKind::Amount,
     .part = 4,
     .question = {.index = 20, .text = "Losses brought forward"},
     .number = "13.4"},
    {.index = 27,
     .column = "13_5",
     .kind = BoxKind::Amount,
     .part = 4,
     .question = {.index = 21, .text = "Loss used in 1996-97"},
     .number = "13.5"},
    {.index = 28,
     .column = "13_6",
     .kind = BoxKind::Amount,
     .part = 4,
     .question = {.index = 22, .text = "Losses sustained in 1996-97"},
     .number = "13.6"},
};

// The page's wizard is the interest and dividends wizard; the page never offers it unasked.
constexpr PageDef Page = {
    .name = "frmTR4",
    .caption = "Tax Return - Page 4",
    .table = "_TR4",
    .report = "tr4.rpt",
    .parts = Parts,
    .boxes = Boxes,
    .wizard = WizardShape::Modal,
};

} // namespace

// Page and the tables it points to are constants with static storage, so they outlive any form
// built on them.
frmTR4::frmTR4(QWidget* parent) : PageBase(Page, parent) {}

// Answers the wizard that the page definition announces as modal; the two belong together.
void frmTR4::showWizard()
{
    // The call hands over neither the page nor a box, so the wizard cannot tell from it where it
    // was opened.
    income::showInterestWizard();
}

// Finds the row that holds the box and works out that row only. The match looks at the index and
// not at the kind of box, which holds because the tick and number boxes use indexes 0 to 2, below
// the first row at 9. The result is whatever the overflow guard reports, or true for a box outside
// the rows.
bool frmTR4::recalculate(const BoxDef& box)
{
    for (const Group& group : Groups) {
        // Position within the row, 0 to 2 when the box belongs to it. Box 12.3 has index 15:
        // against the row at 9 this gives 6 and the search goes on, against the row at 13 it gives
        // 2, the third box.
        const int place = box.index - group.first;
        if (place < 0 || place > 2)
            continue;
        // The lambda holds the position by reference, so it must run before this function returns.
        // Returning at once is right because no later row can hold the same box.
        return refuseOverflow(*this, box, [&] {
            calcTriple(*this, group.first, place == 2 ? group.onThird : group.onFirstOrSecond);
        });
    }
    // A box outside the four rows has nothing to work out, so nothing is changed.
    return true;
}

namespace {

// Each group's third box from its first two, as leaving the third works it out.
bool workOutPage(BoxRow& row, const RuleInputs&)
{
    // No box has just been left here, so the choice of mode by position does not arise and the
    // third box's mode serves for the whole row. There is no overflow guard around the call
    // either: an error raised inside it passes to whoever applies the rule.
    for (const Group& group : Groups)
        calcTriple(row, group.first, group.onThird);
    // The rule has no refusal of its own to report, so the result is true whenever the loop
    // finishes.
    return true;
}

} // namespace

// Ties the rule to the same page definition the form is built from, so that both speak of the same
// boxes. The page is held by address, which stays valid because the definition is static.
const PageRules frmTR4::Rules{.page = &Page, .apply = workOutPage};

} // namespace pages
