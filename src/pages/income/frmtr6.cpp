/*
 * Lays out the allowances page as constant tables and adds two rules for number boxes to the
 * shared page class. The constructor hands Page to PageBase and builds no control itself; Page
 * names the tabs, the rows and the pairs of ticks. Of the two overrides, one looks at the days
 * typed for the two claimants together, the other turns a stored number into the text of its box.
 * The first finds its boxes by their index in Boxes, so table and code must change together.
 */
#include "pages/income/frmtr6.h"

#include "pages/main/boxcontrols.h"

#include "forms/services.h"
#include "shell/checks.h"
#include "vb/text.h"

namespace pages {

namespace {

constexpr PartDef Parts[] = {
    {.caption = "Q 16.1 to 16.4", .tooltip = "Tax Return Page 6, Q 16.1 - 16.4"},
    {.caption = "Q 16.5 to 16.10", .tooltip = "Tax Return Page 6, Q 16.5 - 16.10"},
    {.caption = "Q 16.11 to 16.15", .tooltip = "Tax Return Page 6, Q 16.11 - 16.15"},
    {.caption = "Q 16.16 to 16.23", .tooltip = "Tax Return Page 6, Q 16.16 - 16.23"},
    {.caption = "Q 16.24 to 16.28", .tooltip = "Tax Return Page 6, Q 16.24 - 16.28"},
};

// Days in the year to 5 April 1997.
constexpr int DaysInYear = 366;

// An entry with a column is a stored box; one without is a heading, a note or a label. The index
// counts within a kind, so index 1 is at once tick 16.3, text 16.5, date 16.6, number 16.22 and
// amount 16.27, and must not repeat within one kind. Pairs and checkNumberFurther refer to these
// indices and have to follow when a row is renumbered. The index inside a question is a separate
// numbering. Box 16.20 is spread over five text columns, of which the first carries the number.
constexpr BoxDef Boxes[] = {
    // Part 1: blind person's allowance, transitional allowance.
    {.index = 0,
     .column = "Q16",
     .kind = BoxKind::Tick,
     .question = {.index = 2, .text = "Do you want to claim any of the following allowances?"},
     .caption = "Tick for YES"},
    {.question =
         note(0, "If yes, complete boxes 16.1 to 16.28 as appropriate. You get your personal allowance of "
                  "£3,765 automatically. If you were born before 6 April 1932, enter your date of birth "
                  "in box 21.4 - you may get a higher age-related personal allowance.")},
    {.question =
         {.array = "lblInterest", .index = 0, .text = "Blind person's allowance", .look = Look::Heading}},
    {.index = 0,
     .column = "16_1",
     .kind = BoxKind::Date,
     .question = {.index = 3, .text = "Date of registration (if first year of claim)"},
     .number = "16.1",
     .upper = Today},
    {.index = 0,
     .column = "16_2",
     .kind = BoxKind::Text,
     .question = {.index = 4, .text = "Name of Local Authority or other register"},
     .number = "16.2",
     .maxLength = 40},
    {.question =
         {.array = "lblInterest", .index = 1, .text = "Transitional allowance", .look = Look::Heading}},
    {.index = 1,
     .column = "16_3",
     .kind = BoxKind::Tick,
     .question = {.index = 5,
                  .text = "Tick to claim and give details in the Additional information box on page 8"},
     .number = "16.3",
     .caption = "  "},
    {.index = 0,
     .column = "16_4",
     .kind = BoxKind::Amount,
     .question = {.index = 6, .text = "Enter the amount of the transitional allowance due"},
     .number = "16.4"},
    {.question = {.index = 7,
                  .text =
                      "See the notes in your Tax Return Guide on transitional allowances before you enter "
                      "an amount in box 16.4",
                  .tag = "transitional allowances",
                  .look = Look::Note}},

    // Part 2: married couple's allowance for a married man.
    {.part = 2,
     .question = {.index = 0,
                  .text =
                      "Married couple's allowance: if you are a married man, or if you are a married woman "
                      "and are claiming half or all of the allowance, fill in the boxes below",
                  .tag = "Married Allowance",
                  .look = Look::Heading}},
    {.index = 1,
     .column = "16_5",
     .kind = BoxKind::Text,
     .part = 2,
     .question = {.index = 8, .text = "Wife's full name"},
     .number = "16.5",
     .maxLength = 40},
    {.index = 1,
     .column = "16_6",
     .kind = BoxKind::Date,
     .part = 2,
     .question = {.index = 9, .text = "Date of marriage (if after 5 April 1996)"},
     .number = "16.6",
     .lower = YearStart},
    // The wife is 65 by the end of the year only when born on or before 5 April 1932.
    {.index = 2,
     .column = "16_7",
     .kind = BoxKind::Date,
     .part = 2,
     .question = {.index = 10, .text = "Wife's date of birth (if before 6 April 1932)"},
     .number = "16.7",
     .upper = BornBy65},
    {.index = 2,
     .column = "16_8",
     .kind = BoxKind::Tick,
     .part = 2,
     .question = {.index = 11,
                  .text = "Tick box 16.8 if you or your wife have allocated half the allowance to her"},
     .number = "16.8",
     .caption = "  "},
    {.index = 2,
     .column = "16_9",
     .kind = BoxKind::Text,
     .part = 2,
     .question = {.index = 12, .text = "Wife's tax reference (if known)"},
     .number = "16.9",
     .maxLength = 20},
    {.index = 3,
     .column = "16_10",
     .kind = BoxKind::Tick,
     .part = 2,
     .question = {.index = 13,
                  .text = "Tick box 16.10 if you and your wife have allocated all of the allowance to her"},
     .number = "16.10",
     .caption = "  "},

    // Part 3: married couple's allowance for a married woman.
    {.part = 3,
     .question = {.index = 1,
                  .text =
                      "Married couple's allowance: if you are a married woman and are claiming half or all "
                      "of the allowance, fill in the boxes below",
                  .tag = "Married couples",
                  .look = Look::Heading}},
    {.index = 3,
     .column = "16_11",
     .kind = BoxKind::Date,
     .part = 3,
     .question = {.index = 16, .text = "Date of marriage (if after 5 April 1996)", .tag = "\\\\\\\\\\"},
     .number = "16.11",
     .lower = YearStart},
    {.index = 3,
     .column = "16_12",
     .kind = BoxKind::Text,
     .part = 3,
     .question = {.index = 14, .text = "Husband's full name"},
     .number = "16.12",
     .maxLength = 40},
    {.index = 4,
     .column = "16_13",
     .kind = BoxKind::Tick,
     .part = 3,
     .question = {.index = 15,
                  .text = "Tick box 16.13 if you or your husband have allocated half the allowance to you"},
     .number = "16.13",
     .caption = "  "},
    {.index = 4,
     .column = "16_14",
     .kind = BoxKind::Text,
     .part = 3,
     .question = {.index = 17, .text = "Husband's tax reference (if known)"},
     .number = "16.14",
     .maxLength = 20},
    {.index = 5,
     .column = "16_15",
     .kind = BoxKind::Tick,
     .part = 3,
     .question = {.index = 18,
                  .text =
                      "Tick box 16.15 if you and your husband have allocated all of the allowance to you"},
     .number = "16.15",
     .caption = "  "},

    // Part 4: additional personal allowance.
    {.part = 4,
     .question = {.array = "lblInterest",
                  .index = 2,
                  .text = "Additional personal allowance",
                  .look = Look::Heading}},
    {.index = 5,
     .column = "16_16",
     .kind = BoxKind::Text,
     .part = 4,
     .question = {.index = 19, .text = "Name of the child claimed for"},
     .number = "16.16",
     .maxLength = 40},
    {.index = 4,
     .column = "16_17",
     .kind = BoxKind::Date,
     .part = 4,
     .question = {.index = 20, .text = "Child's date of birth"},
     .number = "16.17",
     .upper = Today},
    {.index = 6,
     .column = "16_18",
     .kind = BoxKind::Tick,
     .part = 4,
     .question = {.index = 21, .text = "Tick if the child lives with you"},
     .number = "16.18",
     .caption = "  "},
    {.index = 6,
     .column = "16_19",
     .kind = BoxKind::Text,
     .part = 4,
     .question = {.index = 22,
                  .text =
                      "If the child is 16 or over on 6 April 1996 and in full-time education or training, "
                      "give the name of the university, college or school, or the type of training"},
     .number = "16.19",
     .maxLength = 50},
    {.part = 4,
     .question = {.index = 23,
                  .text = "Shared claims: name and address of the other person claiming the allowance"}},
    {.index = 7, .column = "16_20a", .kind = BoxKind::Text, .part = 4, .number = "16.20", .maxLength = 40},
    {.index = 8, .column = "16_20b", .kind = BoxKind::Text, .part = 4, .maxLength = 40},
    {.index = 9, .column = "16_20c", .kind = BoxKind::Text, .part = 4, .maxLength = 40},
    {.index = 10, .column = "16_20d", .kind = BoxKind::Text, .part = 4, .maxLength = 40},
    {.index = 11,
     .column = "16_20e",
     .kind = BoxKind::Text,
     .part = 4,
     .maxLength = 10,
     .flow = Flow::Beside},
    {.index = 0,
     .column = "16_21",
     .kind = BoxKind::Number,
     .part = 4,
     .question = {.index = 24,
                  .text = "If you have agreed how to share the allowance, enter your share as a percentage"},
     .number = "16.21",
     .limit = 100},
    {.part = 4,
     .question =
         note(1, "If you cannot agree: the number of days in the year to 5 April 1997 that the child "
                  "lived with")},
    {.index = 1,
     .column = "16_22",
     .kind = BoxKind::Number,
     .part = 4,
     .question = {.index = 25, .text = "- you"},
     .number = "16.22",
     .limit = DaysInYear},
    {.index = 2,
     .column = "16_23",
     .kind = BoxKind::Number,
     .part = 4,
     .question = {.index = 26, .text = "- the other person claiming"},
     .number = "16.23",
     .limit = DaysInYear},

    // Part 5: widow's bereavement allowance, transfer of surplus allowances.
    {.part = 5,
     .question = {.array = "lblInterest",
                  .index = 3,
                  .text = "Widow's bereavement allowance",
                  .look = Look::Heading}},
    {.index = 5,
     .column = "16_24",
     .kind = BoxKind::Date,
     .part = 5,
     .question = {.index = 27, .text = "Date of your husband's death"},
     .number = "16.24",
     .upper = Today},
    {.part = 5,
     .question = {.array = "lblInterest",
                  .index = 4,
                  .text = "Transfer of surplus allowances",
                  .look = Look::Heading}},
    {.index = 7,
     .column = "16_25",
     .kind = BoxKind::Tick,
     .part = 5,
     .question = {.index = 28, .text = "Tick if you want your spouse to have your unused allowances"},
     .number = "16.25",
     .caption = "  "},
    {.index = 8,
     .column = "16_26",
     .kind = BoxKind::Tick,
     .part = 5,
     .question = {.index = 29, .text = "Tick if you want to have your spouse's unused allowances"},
     .number = "16.26",
     .caption = "  "},
    {.part = 5, .question = note(2, "Please give details in the Additional information box on page 8")},
    {.index = 1,
     .column = "16_27",
     .kind = BoxKind::Amount,
     .part = 5,
     .question = {.index = 36,
                  .text =
                      "If you want to calculate your tax, enter the amount of the surplus allowance you can "
                      "have: Blind person's surplus allowance",
                  .tag = "Blind Persons Allowance"},
     .number = "16.27"},
    {.index = 2,
     .column = "16_28",
     .kind = BoxKind::Amount,
     .part = 5,
     .question = {.index = 35, .text = "Married couple's surplus allowance", .tag = "Married Couples"},
     .number = "16.28"},
};

// Ticking 16.8 or 16.10, or 16.13 or 16.15, clears the other of the pair; clearing leaves it.
constexpr TickGroup Pairs[] = {{.ticks = {2, 3}}, {.ticks = {4, 5}}};

// The numbers in Pairs are tick indices, not box numbers: {2, 3} is 16.8 with 16.10, {4, 5} is
// 16.13 with 16.15. Page and its arrays are constants at namespace scope, so they outlast the
// pages that refer to them. The named fields have to keep the order in which PageDef declares
// them.
constexpr PageDef Page = {
    .name = "frmTR6",
    .caption = "Tax Return - Page 6",
    .table = "_TR6",
    .report = "tr6.rpt",
    .parts = Parts,
    .boxes = Boxes,
    .ticks = Pairs,
};

// Tells whether the present text of a box can be converted to a number. checkNumberFurther asks
// this of both boxes before it converts either, so a half-entered pair is passed over.
bool readsAsNumber(const QWidget* box)
{
    // The text goes in as a string Variant, the form that is converted afterwards, so test and
    // conversion look at the same value.
    return vb::isNumeric(vb::Variant(textOf(box)));
}

} // namespace

// The page adds no state and no set-up of its own; what sets it apart at construction is the
// content of Page.
frmTR6::frmTR6(QWidget* parent) : PageBase(Page, parent) {}

// The days the child lived with each claimant come to at most a year together; more gives only a
// beep, and both values stand.
bool frmTR6::checkNumberFurther(const BoxDef& box)
{
    // Index 0 is box 16.21, a percentage, which has no part in the days. Indices 1 and 2 are 16.22
    // and 16.23, and a check of either one looks at both.
    if (box.index != 1 && box.index != 2)
        return true;
    // Both boxes are read from the page, whichever was passed in, so the order in which they are
    // filled makes no difference.
    const QWidget* mine = control(ctl::mtxNumber, 1);
    const QWidget* other = control(ctl::mtxNumber, 2);
    // While one of the two is not a number there is no total to judge, and the box is accepted.
    if (!readsAsNumber(mine) || !readsAsNumber(other))
        return true;
    // The left value is widened before the addition, so the sum is made in 64 bits and two large
    // entries cannot overflow it.
    const std::int64_t days =
        std::int64_t(vb::Variant(textOf(mine)).toLong()) + vb::Variant(textOf(other)).toLong();
    // Each box has DaysInYear as its own limit, so each can pass alone while the pair does not:
    // 200 and 166 come to 366 and pass silently, 200 and 167 come to 367 and beep. A total below
    // the year gets no remark.
    if (days > DaysInYear)
        forms::beep();
    // Every path through this override gives true, so the caller cannot tell from the result
    // whether it beeped.
    return true;
}

// A stored number shows in the run time's number-to-text form, with a blank before it. A Null (the
// return creator writes only the keys) shows as an empty box, and a text that is not a number as it
// stands, so the rest of the row is still read and nothing stored is lost on saving.
QString frmTR6::numberText(const BoxDef& box, const vb::Variant& column) const
{
    // Both cases go to the base class, so the look of an empty or unreadable column is settled
    // there and not here.
    if (column.isNull() || !vb::isNumeric(column))
        return PageBase::numberText(box, column);
    // Reached with a numeric value alone. A stored 50 comes out as " 50": the blank stands in the
    // place of the sign, where a negative number has its minus.
    return vb::str(column);
}

} // namespace pages
