/*
 * Describes the second page of the return as constant tables: yes or no questions about kinds of
 * income and gains, with ticks showing that the matching supplementary pages are enclosed. Parts
 * names the four tabs, Boxes lists the lines shown on them, and Page ties both to the database
 * table and the report. The constructor hands Page to PageBase, which does the work from there; no
 * calculation is defined here, so a question's tick and its enclosure tick are separate values
 * that do not set one another.
 */
#include "pages/main/frmtr2.h"

namespace pages {

namespace {

// The position in this list is the part number used in Boxes, counted from 1: a line with .part =
// 2 belongs to "Q 6 to 7". Inserting or moving an entry therefore means renumbering the lines of
// the parts after it. The first entry alone sets its own back text; the others keep the default.
constexpr PartDef Parts[] = {
    {.caption = "Q 1 to 5", .tooltip = "Tax Return Page 2, Q 1 - 5", .back = "Go to Start"},
    {.caption = "Q 6 to 7", .tooltip = "Tax Return Page 2, Q 6 - 7"},
    {.caption = "Q 8 to 9", .tooltip = "Tax Return Page 2, Q 8 - 9"},
    {.caption = "Complete", .tooltip = "Tax Return Page 2, Complete"},
};

// Caption shared by question ticks in the first three parts; the ticks for enclosed pages carry
// the name of their pages instead.
constexpr const char* Yes = "Tick for YES";
// Shown three times, as lblMessage 0, 1 and 3, so a change of wording here reaches parts 1, 2 and
// 3 together. lblMessage 2 is the capital gains heading.
constexpr const char* Enclosed =
    "If you answer YES, fill in the supplementary pages for that income and tick the box to show "
    "they are enclosed.";

// Order matters: a line with Flow::Beside stands to the right of the line before it, so an
// enclosure tick must directly follow its question. Where several questions lead to one form, the
// tick follows the last: Q8_A, Q8_B and Q8_C are ticks 15 to 17 and CAPITAL_FORM, 18, stands
// beside Q8_C. Tick indexes run from 0 to 21 across all parts without restarting, and label
// indexes are likewise unique within their own array; question label 12 sits between 8 and 9, so
// the next free one is 13. A doubled && in a caption shows as a single ampersand.
constexpr BoxDef Boxes[] = {
    // Part 1: employment, share schemes, self-employment, partnership, land and property.
    {.question = {.array = ctl::lblMessage, .index = 0, .text = Enclosed, .look = Look::Note}},
    {.index = 0,
     .column = "Q1",
     .kind = BoxKind::Tick,
     .question = {.index = 0,
                  .text = "Q1  Were you an employee, office holder, director or agency worker in the "
                          "year ended 5 April 1997?"},
     .caption = Yes},
    {.index = 1,
     .column = "EMPLOY_FORM",
     .kind = BoxKind::Tick,
     .caption = "EMPLOYMENT",
     .flow = Flow::Beside},
    {.index = 2,
     .column = "Q2",
     .kind = BoxKind::Tick,
     .question = {.index = 1,
                  .text = "Q2  Did you have any taxable income from share options, shares or "
                          "share related benefits in the year?"},
     .caption = Yes},
    {.index = 3,
     .column = "SHARE_FORM",
     .kind = BoxKind::Tick,
     .caption = "SHARE SCHEMES",
     .flow = Flow::Beside},
    {.question = {.array = ctl::lblNote,
                  .index = 0,
                  .text = "This does not include dividends, or dividend shares offered instead of dividends.",
                  .look = Look::Note}},
    {.index = 4,
     .column = "Q3",
     .kind = BoxKind::Tick,
     .question = {.index = 2, .text = "Q3  Were you self-employed (but not in partnership)?"},
     .caption = Yes},
    {.index = 5,
     .column = "SELF_FORM",
     .kind = BoxKind::Tick,
     .caption = "SELF-EMPLOYMENT",
     .flow = Flow::Beside},
    {.index = 6,
     .column = "Q4",
     .kind = BoxKind::Tick,
     .question = {.index = 3, .text = "Q4  Were you in partnership?"},
     .caption = Yes},
    {.index = 7,
     .column = "PART_FORM",
     .kind = BoxKind::Tick,
     .caption = "PARTNERSHIP",
     .flow = Flow::Beside},
    {.index = 8,
     .column = "Q5",
     .kind = BoxKind::Tick,
     .question = {.index = 4,
                  .text = "Q5  Did you receive any rent or other income from land and property in "
                          "the UK?"},
     .caption = Yes},
    {.index = 9,
     .column = "LAND_FORM",
     .kind = BoxKind::Tick,
     .caption = "LAND && PROPERTY",
     .flow = Flow::Beside},

    // Part 2: foreign income, trusts.
    {.part = 2, .question = {.array = ctl::lblMessage, .index = 1, .text = Enclosed, .look = Look::Note}},
    {.index = 10,
     .column = "Q6_A",
     .kind = BoxKind::Tick,
     .part = 2,
     .question = {.index = 5,
                  .text = "Q6  Did you have any taxable income from overseas pensions or benefits, "
                          "foreign companies or savings institutions, offshore funds or trusts "
                          "abroad, land and property abroad, or gains on foreign life policies?"},
     .caption = Yes},
    {.index = 11,
     .column = "Q6_B",
     .kind = BoxKind::Tick,
     .part = 2,
     .question = {.index = 6,
                  .text = "Do you want to claim tax credit relief for foreign tax paid on foreign "
                          "income or gains?"},
     .caption = "Tick For YES"},
    {.index = 12,
     .column = "FOREIGN_FORM",
     .kind = BoxKind::Tick,
     .part = 2,
     .caption = "FOREIGN",
     .flow = Flow::Beside},
    {.index = 13,
     .column = "Q7",
     .kind = BoxKind::Tick,
     .part = 2,
     .question = {.index = 7,
                  .text = "Q7  Did you receive, or are you treated as having received, income from "
                          "a trust, settlement or the residue of a deceased person's estate?"},
     .caption = Yes},
    {.index = 14,
     .column = "TRUSTS_FORM",
     .kind = BoxKind::Tick,
     .part = 2,
     .caption = "TRUSTS ETC",
     .flow = Flow::Beside},

    // Part 3: capital gains, non-residence.
    {.part = 3,
     .question = {.array = ctl::lblMessage, .index = 2, .text = "Capital gains", .look = Look::Heading}},
    {.part = 3,
     .question = {.array = ctl::lblNote,
                  .index = 1,
                  .text = "Read the guide to see whether you need to fill in the Capital Gains Pages.",
                  .look = Look::Note}},
    {.index = 15,
     .column = "Q8_A",
     .kind = BoxKind::Tick,
     .part = 3,
     .question = {.index = 8, .text = "Q8  Did you dispose of your only or main residence?"},
     .caption = Yes},
    {.index = 16,
     .column = "Q8_B",
     .kind = BoxKind::Tick,
     .part = 3,
     .question = {.index = 12,
                  .text = "Did you dispose of other chargeable assets worth more than 12,600 pounds "
                          "in total?",
                  .tag = "chargeable assets"},
     .caption = Yes},
    {.index = 17,
     .column = "Q8_C",
     .kind = BoxKind::Tick,
     .part = 3,
     .question = {.index = 9,
                  .text = "Were your total chargeable gains more than 6,300 pounds?",
                  .tag = "chargeable gains"},
     .caption = Yes},
    {.index = 18,
     .column = "CAPITAL_FORM",
     .kind = BoxKind::Tick,
     .part = 3,
     .caption = "CAPITAL GAINS",
     .flow = Flow::Beside},
    {.part = 3, .question = {.array = ctl::lblMessage, .index = 3, .text = Enclosed, .look = Look::Note}},
    {.index = 19,
     .column = "Q9",
     .kind = BoxKind::Tick,
     .part = 3,
     .question = {.index = 10,
                  .text = "Q9  Are you claiming that you were not resident, or not ordinarily "
                          "resident, or not domiciled, in the UK for all or part of the year?"},
     .caption = Yes},
    {.index = 20,
     .column = "NONRES_FORM",
     .kind = BoxKind::Tick,
     .part = 3,
     .caption = "NON RESIDENCE ETC",
     .flow = Flow::Beside},

    // Part 4: the supplementary pages are done.
    {.part = 4,
     .question = {.index = 11,
                  .text = "Fill in any supplementary pages BEFORE going on to Page 3.",
                  .look = Look::Heading}},
    {.index = 21,
     .column = "FILLED_PAGES",
     .kind = BoxKind::Tick,
     .part = 4,
     .caption = "Tick this box when you have filled in all your supplementary pages"},
};

// Each .column in Boxes has to name a column of this table, so renaming or adding one there means
// changing the table too. Parts and Boxes must stand above this definition because it is a
// constant built from them.
constexpr PageDef Page = {
    .name = "frmTR2",
    .caption = "Tax Return - Page 2",
    .table = "_TR2",
    .report = "tr2.rpt",
    .readLocation = "_TR2:ReadFormData",
    .writeLocation = "_TR2:WriteFormData",
    .parts = Parts,
    .boxes = Boxes,
};

} // namespace

// Page and its tables are constants with static storage, so they are ready before any window is
// made and outlive every one that refers to them. Unlike frmTR1, no activation step of its own is
// defined here.
frmTR2::frmTR2(QWidget* parent) : PageBase(Page, parent) {}

} // namespace pages
