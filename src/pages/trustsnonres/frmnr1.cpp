/*
 * Describes the first non-residence page as constant tables and builds its window from them. Boxes
 * lists the labels and boxes in reading order with their columns, parts and questions, Parts names
 * the four parts they are spread over, and Groups ties together the ticks that answer one
 * question. Page joins the three with the database table and the report, and the constructor hands
 * it to PageBase; the class adds no behaviour of its own here. The tables refer to each other by
 * bare numbers, so a part or a tick cannot be renumbered in one of them alone.
 */
#include "pages/trustsnonres/pages.h"

namespace pages {

namespace {

// The order matters: the boxes name their part by number, counted from 1, so `.part = 3` belongs
// to the third entry, "Q 9.11 to 9.16". Inserting or moving an entry means renumbering the boxes
// of every part after it.
constexpr PartDef Parts[] = {
    {.caption = "Q 9.1 to 9.8", .tooltip = "Non-Residence Page 1, Q 9.1 - 9.8"},
    {.caption = "Q 9.9 to 9.10", .tooltip = "Page 1, Q 9.9 - 9.10"},
    {.caption = "Q 9.11 to 9.16", .tooltip = "Page 1, Q 9.11 - 9.16"},
    {.caption = "Q 9.17 to 9.24", .tooltip = "Page 1, Q 9.17 to 9.24"},
};

// The most days in the UK in the year to 5 April 1997 that box 9.11 takes.
constexpr int DaysInYear = 365;

// chkMain(index) in column 9_k: a statement of part 1 with its own text, the second of a line
// standing beside the first (`beside`), or an answer ("Yes", "No", "Not applicable") to the
// question of the line it stands on.
constexpr BoxDef tick(int index, const char* column, const char* number, int part, const char* caption,
                      LabelDef question = {}, bool beside = false)
{
    // The flow decides whether a box starts a new line. With a question and no `beside` it goes
    // below: 9.9 "Yes" carries the text about a widow or widower and starts a line. Without a
    // question it stands beside the box before it, as 9.10 "No" does. 9.2 has a text of its own
    // and would start a line too, so it passes `beside` to stay on the line of 9.1.
    return {.index = index,
            .column = column,
            .kind = BoxKind::Tick,
            .part = part,
            .question = question,
            .number = number,
            .caption = caption,
            .flow = question.text && !beside ? Flow::Below : Flow::Beside};
}

// Indexes count separately for each kind of box, so a tick's index drifts away from its box
// number: 9.10 is tick 9, but 9.12 is tick 10 because 9.11 is a number box, and 9.17 is tick 12
// because 9.14 to 9.16 are not ticks either. Groups uses these indexes, not the box numbers. An
// entry without a column only shows text and stores nothing. The order of the entries is part of
// the layout, since a box that flows beside joins the one listed just before it; an entry put
// between 9.9 and 9.10 would part "No" from its question.
constexpr BoxDef Boxes[] = {
    // Part 1: residence status, four lines of two statements, each pair on one line.
    {.question = note(0, "If you have answered 'Yes' to Question 9, fill in pages NR1 and NR2.  If you want "
                         "help, look up the box numbers in the notes on non-residence and non-domicile at the "
                         "back of your Tax Return Guide.  They are colour-coded to match the form.")},
    {.question = {.index = 0, .text = " Residence status", .look = Look::Heading}},
    {.question = {.index = 1, .text = "I am (please tick appropriate box)"}},
    tick(0, "9_1", "9.1", 1, "  ", {.index = 2, .text = "resident in the UK"}),
    tick(1, "9_2", "9.2", 1, "  ", {.index = 3, .text = "not resident in the UK"}, true),
    tick(2, "9_3", "9.3", 1, "  ", {.index = 4, .text = "ordinarily resident in the UK"}),
    tick(3, "9_4", "9.4", 1, "  ", {.index = 5, .text = "not ordinarily resident in the UK"}, true),
    tick(4, "9_5", "9.5", 1, "  ",
         {.index = 6,
          .text = "not domiciled in the UK (and it is relevant to my Income Tax or Capital Gains Tax liability)",
          .tag = "domiciled in the UK"}),
    tick(5, "9_6", "9.6", 1, "  ", {.index = 7, .text = "claiming split year treatment"}, true),
    tick(6, "9_7", "9.7", 1, "  ", {.index = 8, .text = "Claiming personal allowances"}),
    tick(7, "9_8", "9.8", 1, "  ",
         {.index = 9,
          .text = "resident in a country other than the UK (under a double taxation agreement) at the same "
                  "time as being resident in the UK"},
         true),

    // Part 2: one Yes/No answer for the seven categories together.
    {.part = 2,
     .question = {.index = 10,
                  .text = "Information required if you claim to be non-resident in the UK",
                  .look = Look::Heading}},
    {.part = 2, .question = {.index = 11, .text = "Are you within the following categories?"}},
    {.part = 2, .question = note(1, "- a Commonwealth citizen (this includes a British citizen) or an EEA national")},
    {.part = 2,
     .question = note(2, "- a present or former employee of the British Crown (including a civil servant, "
                         "member of the armed forces etc)")},
    {.part = 2, .question = note(3, "- a UK missionary society employee")},
    {.part = 2, .question = note(4, "- a civil servant in a territory under the protection of the British Crown")},
    {.part = 2, .question = note(5, "- a resident of the Isle of Man or the Channel Islands")},
    {.part = 2,
     .question = note(6, "- a former resident of the UK and you live abroad for the sake of your own health or "
                         "the health of a member of your family who lives with you")},
    tick(8, "9_9", "9.9", 2, "Yes", {.index = 12, .text = "- a widow or widower of an employee of the British Crown"}),
    tick(9, "9_10", "9.10", 2, "No"),

    // Part 3: days in the UK, residence last year, nationality.
    {.index = 0,
     .column = "9_11",
     .kind = BoxKind::Number,
     .part = 3,
     .question = {.index = 13,
                  .text = "How many days have you spent in the UK, excluding days of arrival and departure, "
                          "during the year ended 5 April 1997?"},
     .number = "9.11",
     .maxLength = 64,
     .limit = DaysInYear},
    {.part = 3, .question = note(7, "Enter number of days")},
    tick(10, "9_12", "9.12", 3, "Yes", {.index = 14, .text = "Were you resident in the UK for 1995-96?"}),
    tick(11, "9_13", "9.13", 3, "No"),
    {.index = 1,
     .column = "9_14",
     .kind = BoxKind::Number,
     .part = 3,
     .question = {.index = 15,
                  .text = "How many days have you spent in the UK, excluding days of arrival and departure, "
                          "since the 5 April 1993?"},
     .number = "9.14",
     .maxLength = 40},
    {.part = 3, .question = note(8, "Enter number of days")},
    {.index = 0,
     .column = "9_15",
     .kind = BoxKind::Text,
     .part = 3,
     .question = {.index = 16, .text = "What is your country of nationality?"},
     .number = "9.15",
     .maxLength = 40},
    {.index = 1,
     .column = "9_16",
     .kind = BoxKind::Text,
     .part = 3,
     .question = {.index = 17, .text = "In which country are you resident?"},
     .number = "9.16",
     .maxLength = 40},

    // Part 4: the questions for a claim to be not ordinarily resident.
    {.part = 4,
     .question = {.index = 18,
                  .text = " Information required if you claim to be not ordinarily resident in the UK",
                  .look = Look::Heading}},
    tick(12, "9_17", "9.17", 4, "Yes",
         {.index = 19, .text = "Were you ordinarily resident in the UK for 1995-96?"}),
    tick(13, "9_18", "9.18", 4, "No"),
    tick(14, "9_19", "9.19", 4, "Yes",
         {.index = 20, .text = "When you came to the UK did you intend to stay here for at least three years?"}),
    tick(15, "9_20", "9.20", 4, "No"),
    tick(16, "9_21", "9.21", 4, "Not applicable"),
    tick(17, "9_22", "9.22", 4, "Yes",
         {.index = 21, .text = "If you have left the UK, do you intend to live outside the UK permanently?"}),
    tick(18, "9_23", "9.23", 4, "No"),
    tick(19, "9_24", "9.24", 4, "Not applicable"),
};

// Once touched, exactly one box of each group stays ticked: unticking one ticks its partner ("No"
// for "Yes" and for "Not applicable", "Yes" for "No") and clears the third.
constexpr TickGroup Groups[] = {
    {.ticks = {0, 1, -1}, .rule = GroupRule::ExactlyOne},
    {.ticks = {2, 3, -1}, .rule = GroupRule::ExactlyOne},
    {.ticks = {4, 5, -1}, .rule = GroupRule::ExactlyOne},
    {.ticks = {6, 7, -1}, .rule = GroupRule::ExactlyOne},
    {.ticks = {8, 9, -1}, .rule = GroupRule::ExactlyOne},
    {.ticks = {10, 11, -1}, .rule = GroupRule::ExactlyOne},
    {.ticks = {12, 13, -1}, .rule = GroupRule::ExactlyOne},
    {.ticks = {14, 15, 16}, .rule = GroupRule::ExactlyOne, .partners = {15, 14, 15}},
    {.ticks = {17, 18, 19}, .rule = GroupRule::ExactlyOne, .partners = {18, 17, 18}},
};

// The columns named in Boxes are those of the table given here. In Groups, -1 fills the third
// place of a pair, and only the groups of three spell out their partners, place by place. For the
// group of ticks 14, 15 and 16 (boxes 9.19 to 9.21) the partners are 15, 14 and 15: unticking "Not
// applicable" in 9.21 ticks 15, the "No" of 9.20, and unticking that "No" ticks 14, the "Yes" of
// 9.19.
constexpr PageDef Page = {
    .name = "frmNR1",
    .caption = "Non-Residence - Page 1",
    .table = "_NR1",
    .report = "nr1.rpt",
    .parts = Parts,
    .boxes = Boxes,
    .ticks = Groups,
};

} // namespace

// Page lives as long as the program, so it outlasts the window it is handed to. It sits in an
// unnamed namespace, which lets the other non-residence page use the same names for its own
// tables.
frmNR1::frmNR1(QWidget* parent) : PageBase(Page, parent) {}

} // namespace pages
