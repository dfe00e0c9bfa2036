/*
 * Describes page 5 of the tax return as constant tables and works out the relief claimed for three
 * blocks of pension contributions. The form hands its page definition to PageBase and, when a
 * contributing box is left, asks for the totals under a guard that can refuse the typed value on
 * overflow. The arithmetic is written against a BoxRow and published through Rules, so it needs no
 * form of its own. It reads each box as a 32-bit whole number, subtracts in a wider type and
 * writes the total back as text.
 */
#include "pages/income/frmtr5.h"

#include "pages/income/overflowguard.h"
#include "pages/main/boxcontrols.h"

#include "vb/error.h"
#include "vb/text.h"
#include "vb/variant.h"

#include <limits>
#include <optional>

namespace pages {

namespace {

// A box's part number counts these entries from 1, and a box without one belongs to the first. The
// first three tabs each hold one block with a computed total; the last two hold only boxes that
// are typed in.
constexpr PartDef Parts[] = {
    {.caption = "Q 14.1 to 14.5", .tooltip = "Tax Return Page 5, Q 14.1 - 14.5"},
    {.caption = "Q 14.6 to 14.10", .tooltip = "Tax Return Page 5, Q 14.6 - 14.10"},
    {.caption = "Q 14.11 to 14.17", .tooltip = "Tax Return Page 5, Q 14.11 - 14.17"},
    {.caption = "Q 15.1 to 15.6", .tooltip = "Tax Return Page 5, Q 15.1 - 15.6"},
    {.caption = "Q 15.7 to 15.12", .tooltip = "Tax Return Page 5, Q 15.7 - 15.12"},
};

// Each relief claimed is the payments made less those used in an earlier year less those carried
// back: the first of the four boxes before it, less the next two.
constexpr int TotalOf[][2] = {{0, 4}, {5, 9}, {10, 14}};

// Caption of both question ticks on this page.
constexpr const char* Yes = "Tick for YES";

// Amounts are indexed from 0 to 28 without a gap, so a number in question 14 is one more than its
// index (14.10 is index 9), while 15.1 starts at index 17. Ticks count separately. The three
// totals, 14.5, 14.10 and 14.15, are disabled because the page computes them. Only the three boxes
// that enter a total are marked to recalculate on leaving; payments brought back, such as 14.4, do
// not enter it and carry no mark. The table of totals relies on these indexes, so moving a box
// means changing both.
constexpr BoxDef Boxes[] = {
    // Part 1: retirement annuity contracts.
    {.index = 0,
     .column = "Q14",
     .kind = BoxKind::Tick,
     .question = {.index = 0, .text = "Do you want to claim relief for your pension contributions?"},
     .caption = Yes},
    {.question = note(0, "If yes, complete boxes 14.1 to 14.17 as appropriate. Do not include contributions "
                          "deducted from your pay by your employer to their pension scheme.")},
    {.question = {.index = 1, .text = "Retirement annuity contracts", .look = Look::Heading}},
    {.index = 0,
     .column = "14_1",
     .kind = BoxKind::Amount,
     .question = {.index = 2, .text = "Qualifying payments made in 1996-97"},
     .number = "14.1",
     .recalc = Recalc::OnLeave},
    {.index = 1,
     .column = "14_2",
     .kind = BoxKind::Amount,
     .question = {.index = 3, .text = "1996-97 payments used in an earlier year"},
     .number = "14.2",
     .recalc = Recalc::OnLeave},
    {.index = 2,
     .column = "14_3",
     .kind = BoxKind::Amount,
     .question = {.index = 4, .text = "1996-97 payments now to be carried back"},
     .number = "14.3",
     .recalc = Recalc::OnLeave},
    {.index = 3,
     .column = "14_4",
     .kind = BoxKind::Amount,
     .question = {.index = 5, .text = "Payments brought back from 1997-98"},
     .number = "14.4"},
    {.index = 4,
     .column = "14_5",
     .kind = BoxKind::Amount,
     .question = {.index = 6, .text = "Relief claimed: box 14.1 less (14.2 and 14.3)"},
     .number = "14.5",
     .enabled = false},

    // Part 2: self-employed contributions to personal pension plans.
    {.part = 2,
     .question = {.index = 7,
                  .text = "Self-employed contributions to personal pension plans",
                  .look = Look::Heading}},
    {.index = 5,
     .column = "14_6",
     .kind = BoxKind::Amount,
     .part = 2,
     .question = {.index = 8, .text = "Qualifying payments made in 1996-97"},
     .number = "14.6",
     .recalc = Recalc::OnLeave},
    {.index = 6,
     .column = "14_7",
     .kind = BoxKind::Amount,
     .part = 2,
     .question = {.index = 9, .text = "1996-97 payments used in an earlier year"},
     .number = "14.7",
     .recalc = Recalc::OnLeave},
    {.index = 7,
     .column = "14_8",
     .kind = BoxKind::Amount,
     .part = 2,
     .question = {.index = 10, .text = "1996-97 payments now to be carried back"},
     .number = "14.8",
     .recalc = Recalc::OnLeave},
    {.index = 8,
     .column = "14_9",
     .kind = BoxKind::Amount,
     .part = 2,
     .question = {.index = 11, .text = "Payments brought back from 1997-98"},
     .number = "14.9"},
    {.index = 9,
     .column = "14_10",
     .kind = BoxKind::Amount,
     .part = 2,
     .question = {.index = 12, .text = "Relief claimed: box 14.6 less (14.7 and 14.8)"},
     .number = "14.10",
     .enabled = false},

    // Part 3: employee contributions, employer's schemes, free-standing AVCs.
    {.part = 3,
     .question = {.index = 13,
                  .text = "Employee contributions to personal pension plans (gross)",
                  .look = Look::Heading}},
    {.index = 10,
     .column = "14_11",
     .kind = BoxKind::Amount,
     .part = 3,
     .question = {.index = 14, .text = "Qualifying payments made in 1996-97"},
     .number = "14.11",
     .recalc = Recalc::OnLeave},
    {.index = 11,
     .column = "14_12",
     .kind = BoxKind::Amount,
     .part = 3,
     .question = {.index = 15, .text = "1996-97 payments used in an earlier year"},
     .number = "14.12",
     .recalc = Recalc::OnLeave},
    {.index = 12,
     .column = "14_13",
     .kind = BoxKind::Amount,
     .part = 3,
     .question = {.index = 16, .text = "1996-97 payments now to be carried back"},
     .number = "14.13",
     .recalc = Recalc::OnLeave},
    {.index = 13,
     .column = "14_14",
     .kind = BoxKind::Amount,
     .part = 3,
     .question = {.index = 17, .text = "Payments brought back from 1997-98"},
     .number = "14.14"},
    {.index = 14,
     .column = "14_15",
     .kind = BoxKind::Amount,
     .part = 3,
     .question = {.index = 18, .text = "Relief claimed: box 14.11 less (14.12 and 14.13)"},
     .number = "14.15",
     .enabled = false},
    {.index = 15,
     .column = "14_16",
     .kind = BoxKind::Amount,
     .part = 3,
     .question = {.index = 19,
                  .text = "Contributions to other pension schemes not deducted at source from pay"},
     .number = "14.16"},
    {.index = 16,
     .column = "14_17",
     .kind = BoxKind::Amount,
     .part = 3,
     .question = {.index = 20,
                  .text = "Gross amount of free-standing additional voluntary contributions paid in 1996-97",
                  .tag = "voluntary contributions"},
     .number = "14.17"},

    // Part 4: other reliefs.
    {.index = 1,
     .column = "Q15",
     .kind = BoxKind::Tick,
     .part = 4,
     .question = {.index = 21, .text = "Do you want to claim any of the following reliefs?"},
     .caption = Yes},
    {.part = 4, .question = note(1, "If yes, complete boxes 15.1 to 15.12 as appropriate")},
    {.index = 17,
     .column = "15_1",
     .kind = BoxKind::Amount,
     .part = 4,
     .question = {.index = 22, .text = "Payments you made for vocational training"},
     .number = "15.1"},
    {.index = 18,
     .column = "15_2",
     .kind = BoxKind::Amount,
     .part = 4,
     .question = {.index = 23,
                  .text = "Interest on loans to buy your main home (other than MIRAS)",
                  .tag = "MIRAS"},
     .number = "15.2"},
    {.index = 19,
     .column = "15_3",
     .kind = BoxKind::Amount,
     .part = 4,
     .question = {.index = 24, .text = "Interest on other qualifying loans"},
     .number = "15.3"},
    {.part = 4,
     .question = {.index = 25,
                  .text = "Maintenance or alimony payments you have made",
                  .look = Look::Heading}},
    {.index = 20,
     .column = "15_4",
     .kind = BoxKind::Amount,
     .part = 4,
     .question = {.index = 26, .text = "Amount claimed under 'new rules'"},
     .number = "15.4"},
    {.index = 21,
     .column = "15_5",
     .kind = BoxKind::Amount,
     .part = 4,
     .question = {.index = 27, .text = "Amount claimed under 'old rules', up to the old-rules limit"},
     .number = "15.5"},
    {.index = 22,
     .column = "15_6",
     .kind = BoxKind::Amount,
     .part = 4,
     .question = {.index = 28, .text = "Amount claimed under 'old rules', above that limit"},
     .number = "15.6"},

    // Part 5: subscriptions, covenants, Gift Aid, post-cessation expenses, death benefits.
    {.index = 23,
     .column = "15_7",
     .kind = BoxKind::Amount,
     .part = 5,
     .question = {.index = 29,
                  .text = "Subscriptions for Venture Capital Trust shares (up to £100,000): amount on which "
                          "relief is claimed"},
     .number = "15.7"},
    {.index = 24,
     .column = "15_8",
     .kind = BoxKind::Amount,
     .part = 5,
     .question =
         {.index = 30,
          .text = "Subscriptions under the Enterprise Investment Scheme (up to £100,000): amount on which "
                  "relief is claimed"},
     .number = "15.8"},
    {.index = 25,
     .column = "15_9",
     .kind = BoxKind::Amount,
     .part = 5,
     .question = {.index = 31, .text = "Charitable covenants or annuities: amount of payment"},
     .number = "15.9"},
    {.index = 26,
     .column = "15_10",
     .kind = BoxKind::Amount,
     .part = 5,
     .question = {.index = 32, .text = "Gift Aid: amount of payment", .tag = "Gift Aid"},
     .number = "15.10"},
    {.index = 27,
     .column = "15_11",
     .kind = BoxKind::Amount,
     .part = 5,
     .question =
         {.index = 33,
          .text = "Post-cessation expenses and losses on relevant discounted securities: amount of payment"},
     .number = "15.11"},
    {.index = 28,
     .column = "15_12",
     .kind = BoxKind::Amount,
     .part = 5,
     .question = {.index = 34,
                  .text =
                      "Payments to a trade union or friendly society for death benefits: half the amount of "
                      "payment"},
     .number = "15.12"},
};

// Names no wizard, and the class accordingly gets by without overriding anything for one.
constexpr PageDef Page = {
    .name = "frmTR5",
    .caption = "Tax Return - Page 5",
    .table = "_TR5",
    .report = "tr5.rpt",
    .parts = Parts,
    .boxes = Boxes,
};

// A box's text as the run time's conversion to a 32-bit whole number gives it (halves to even);
// nothing when the text does not convert.
std::optional<std::int32_t> wholeNumber(const QString& text)
{
    // Each box is rounded on its own before any subtraction, so pence can shift a total: 101.50
    // less 0.50 becomes 102 less 0, which is 102. Likewise 100.50 alone becomes 100.
    try {
        return vb::Variant(text).toLong();
    } catch (const vb::Error&) {
        // An empty result, rather than 0, leaves the decision to the caller: the first box of a
        // block turns it into 0, the two deductions are skipped.
        return std::nullopt;
    }
}

} // namespace

// The definition is a static constant, so it remains valid for as long as any form uses it.
frmTR5::frmTR5(QWidget* parent) : PageBase(Page, parent) {}

// The box left serves only the overflow guard, which needs to know whose value is in question. It
// does not narrow the work to one block.
bool frmTR5::recalculate(const BoxDef& box)
{
    // The work is handed over as a callable so that the guard surrounds it and an overflow raised
    // on the way reaches the guard. Calling workOut directly here would let the error past it.
    return refuseOverflow(*this, box, [this] { workOut(); });
}

namespace {

// A box that does not convert counts as 0. A total that would leave the 32-bit range raises the
// overflow, which refuses the value just typed; a total is never left wrong without a word.
bool workOutPage(BoxRow& row, const RuleInputs&)
{
    // Takes the blocks in table order and writes each total before starting the next. If a later
    // block overflows, the totals of the earlier ones have already been set, while its own total
    // keeps its former text.
    for (const auto& [first, total] : TotalOf) {
        // The running figure starts from the payments made. With 1000 in 14.1, 200 in 14.2 and 300
        // in 14.3 it goes from 1000 to 800 to 500, and 14.5 receives 500.
        std::int32_t sum = wholeNumber(row.text(ctl::mtxAmount, first)).value_or(0);
        // Covers the two boxes after the first and stops there. For the block at 5 these are
        // indexes 6 and 7; index 8, the payments brought back, lies between them and the total at
        // 9 and must stay out.
        for (int less = first + 1; less <= first + 2; ++less) {
            const std::optional<std::int32_t> value = wholeNumber(row.text(ctl::mtxAmount, less));
            // Skipping has the same effect as subtracting 0, so one unreadable deduction does not
            // stop the other from counting.
            if (!value)
                continue;
            // Widening the running figure first makes the subtraction 64-bit. Two 32-bit values
            // cannot overflow there, so the range can be tested on the true result; in 32 bits the
            // overflow would already be undefined behaviour.
            const std::int64_t next = std::int64_t(sum) - *value;
            // Both ends need the test, since a deduction may be negative: 2147483647 less -1 is
            // one too many. The test follows each step and not just the last, so a block is
            // refused when an intermediate figure leaves the range, even if the next deduction
            // would bring it back.
            if (next < std::numeric_limits<std::int32_t>::min() ||
                next > std::numeric_limits<std::int32_t>::max())
                vb::raise(vb::err::Overflow);
            // The narrowing loses nothing, because a figure outside the range has been raised as
            // an error just above.
            sum = std::int32_t(next);
        }
        // A double holds every 32-bit whole number exactly, so the conversion to text starts from
        // the true total. There is no floor at zero: 100 less 250 is written as -150. A block in
        // which no box converts gets a zero total and is not left blank.
        row.setText(ctl::mtxAmount, total, vb::str(double(sum)));
    }
    // Reached only when all three totals have been written. An overflow leaves through the raised
    // error and never as a false result.
    return true;
}

} // namespace

// Makes the arithmetic available together with the page it belongs to. The rule finds its boxes by
// index, so it is only meaningful for rows laid out by this page's own box table.
const PageRules frmTR5::Rules{.page = &Page, .apply = workOutPage};

} // namespace pages
