/*
 * Describes the second non-residence page as constant tables, in the same way as the first, and
 * builds its window from them. Boxes gives the two dates, the country and the ticked answers in
 * reading order over three parts, and Groups says which ticks exclude each other. Page gathers the
 * tables for PageBase, which gets them through the constructor. Groups finds its ticks by index,
 * so a tick added in the middle of Boxes shifts the numbers that Groups must use.
 */
#include "pages/trustsnonres/pages.h"

namespace pages {

namespace {

// Boxes refer to these entries by position, counted from 1: `.part = 2` is "Q 9.32 to 9.38". The
// boxes at the top of the list that give no part belong to the first entry.
constexpr PartDef Parts[] = {
    {.caption = "Q 9.25 to 9.31", .tooltip = "Non-Residence Page 2, Q 9.25 - 9.31"},
    {.caption = "Q 9.32 to 9.38", .tooltip = "Page 2, Q 9.32 - 9.38"},
    {.caption = "Q 9.39 to 9.47", .tooltip = "Page 2, Q 9.39 - 9.47"},
};

// chkMain(index) in column 9_k, an answer to the question of the line it stands on; the first
// answer of a line carries the question.
constexpr BoxDef answer(int index, const char* column, const char* number, int part, const char* caption,
                        LabelDef question = {})
{
    // The question alone decides the flow here: a box that has one starts a new line, and a box
    // without one stands beside the box before it. So 9.29 "Yes" opens a line, and 9.30 "No" and
    // 9.31 "Not applicable" follow on it. An answer given a question by mistake would break its
    // line in two.
    return {.index = index,
            .column = column,
            .kind = BoxKind::Tick,
            .part = part,
            .question = question,
            .number = number,
            .caption = caption,
            .flow = question.text ? Flow::Below : Flow::Beside};
}

// The ticks are numbered on their own, apart from the date and text boxes: 9.27 to 9.31 are ticks
// 0 to 4, and 9.33 to 9.47 are ticks 5 to 19, one step further from the box number because 9.32 is
// a text box. Question indexes do not follow the reading order: 9.27 has label 21 and 9.29 has
// label 9, so the next free number cannot be read off the entry above. Lines such as "Did you, in
// 1996-97, have a permanent home" have no column and only introduce the questions below them.
constexpr BoxDef Boxes[] = {
    // Part 1: split year dates, the domicile questionnaire.
    {.question = {.index = 0,
                  .text = " Information required if you claim split year treatment",
                  .look = Look::Heading}},
    {.index = 0,
     .column = "9_25",
     .kind = BoxKind::Date,
     .question = {.index = 1, .text = "Date of your arrival in the UK"},
     .number = "9.25"},
    {.index = 1,
     .column = "9_26",
     .kind = BoxKind::Date,
     .question = {.index = 2, .text = "Date of your departure from the UK"},
     .number = "9.26"},
    {.question = {.index = 3,
                  .text = " Information required if you claim to be not domiciled in the UK",
                  .look = Look::Heading}},
    answer(0, "9_27", "9.27", 1, "Yes",
           {.index = 21,
            .text = "Have you submitted to the Inland Revenue a completed domicile questionnaire (DOM 1) in the "
                    "six years ended 5 April 1997?",
            .tag = "Domicile questionnaire"}),
    answer(1, "9_28", "9.28", 1, "No"),
    answer(2, "9_29", "9.29", 1, "Yes",
           {.index = 9,
            .text = "Has there been a relevant change in your circumstances or intentions since submitting to "
                    "the Inland Revenue a completed domicile questionnaire?",
            .tag = "Domicile questionnaire"}),
    answer(3, "9_30", "9.30", 1, "No"),
    answer(4, "9_31", "9.31", 1, "Not applicable"),

    // Part 2: residence in another country under a double taxation agreement.
    {.part = 2,
     .question = {.index = 4,
                  .text = " Information required if you are resident in the UK and you also claim to be "
                          "resident in another country for the purposes of a double taxation agreement",
                  .look = Look::Heading}},
    {.index = 0,
     .column = "9_32",
     .kind = BoxKind::Text,
     .part = 2,
     .question = {.index = 5,
                  .text = "In which country as well as the UK were you regarded as resident for 1996-97?"},
     .number = "9.32",
     .maxLength = 64},
    answer(5, "9_33", "9.33", 2, "Yes",
           {.index = 6, .text = "Were you also regarded as resident in the country in box 9.32 for 1995-96?"}),
    answer(6, "9_34", "9.34", 2, "No"),
    {.part = 2, .question = {.index = 7, .text = "Did you, in 1996-97, have a permanent home"}},
    answer(7, "9_35", "9.35", 2, "Yes", {.index = 8, .text = "-     in the UK?"}),
    answer(8, "9_36", "9.36", 2, "No"),
    answer(9, "9_37", "9.37", 2, "Yes", {.index = 10, .text = "-     in the country shown in box 9.32?"}),
    answer(10, "9_38", "9.38", 2, "No"),

    // Part 3: relations, time spent, nationality.
    {.part = 3,
     .question = {.index = 11,
                  .text = "Do you consider that, in 1996-97, your personal and economic relations were closer to"}},
    {.part = 3, .question = note(0, "Tick one box")},
    answer(11, "9_39", "9.39", 3, "  ", {.index = 12, .text = "-     the UK?"}),
    answer(12, "9_40", "9.40", 3, "  ", {.index = 13, .text = "-     the country shown in box 9.32?"}),
    answer(13, "9_41", "9.41", 3, "  ", {.index = 14, .text = "-     neither of these?"}),
    answer(14, "9_42", "9.42", 3, "Yes",
           {.index = 15,
            .text = "Do you, as a general rule, spend more time in the UK than the country shown at box 9.32?"}),
    answer(15, "9_43", "9.43", 3, "No"),
    {.part = 3, .question = {.index = 16, .text = "Are you a national of"}},
    answer(16, "9_44", "9.44", 3, "Yes", {.index = 17, .text = "-     the UK?"}),
    answer(17, "9_45", "9.45", 3, "No"),
    answer(18, "9_46", "9.46", 3, "Yes", {.index = 18, .text = "-     the country shown in box 9.32?"}),
    answer(19, "9_47", "9.47", 3, "No"),
};

// Nine questions, each answered by exactly one box once touched: unticking one ticks its partner,
// and a third box is cleared whatever the click.
constexpr TickGroup Groups[] = {
    {.ticks = {0, 1, -1}, .rule = GroupRule::ExactlyOne},
    {.ticks = {2, 3, 4}, .rule = GroupRule::ExactlyOne, .partners = {3, 2, 3}},
    {.ticks = {5, 6, -1}, .rule = GroupRule::ExactlyOne},
    {.ticks = {7, 8, -1}, .rule = GroupRule::ExactlyOne},
    {.ticks = {9, 10, -1}, .rule = GroupRule::ExactlyOne},
    {.ticks = {11, 12, 13}, .rule = GroupRule::ExactlyOne, .partners = {12, 11, 12}},
    {.ticks = {14, 15, -1}, .rule = GroupRule::ExactlyOne},
    {.ticks = {16, 17, -1}, .rule = GroupRule::ExactlyOne},
    {.ticks = {18, 19, -1}, .rule = GroupRule::ExactlyOne},
};

// A group need not be one line on the screen. Boxes 9.39 to 9.41 stand on three lines, each with
// its own text, yet ticks 11, 12 and 13 form one group with partners 12, 11 and 12: unticking
// "neither of these" in 9.41 ticks 12, the other country in 9.40, and unticking 9.40 ticks 11, the
// UK in 9.39.
constexpr PageDef Page = {
    .name = "frmNR2",
    .caption = "Non-Residence - Page 2",
    .table = "_NR2",
    .report = "nr2.rpt",
    .parts = Parts,
    .boxes = Boxes,
    .ticks = Groups,
};

} // namespace

// Only the table sets this page apart from the others built on PageBase, so a change to its boxes
// or answers belongs in the tables above.
frmNR2::frmNR2(QWidget* parent) : PageBase(Page, parent) {}

} // namespace pages
