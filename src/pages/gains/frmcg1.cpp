/*
 * Describes capital gains page 1 as constant tables that PageBase is built from, and adds the
 * page's arithmetic and two warnings. Leaving a typed box leads to recalculate, which checks the
 * losses used against the figures on screen and then asks for the working out. The arithmetic
 * itself is in workOutPage, which copies a row's amounts into an array, runs CalcCg1Totals and
 * writes back the derived boxes. Both directions rely on one numbering: box 8.k is the amount
 * control with index k - 1.
 */
#include "pages/gains/frmcg1.h"

#include "pages/gains/cg1rules.h"
#include "pages/main/boxcontrols.h"
#include "pages/main/boxsums.h"
#include "shell/busy.h"
#include "shell/kelbase.h"

namespace pages {

namespace {

// A box names its part by the place in this table, counted from 1, so reordering the parts moves
// the boxes with them.
constexpr PartDef Cg1Parts[] = {
    {.caption = "Q 8.1 to 8.7", .tooltip = "Capital Gains Page 1, Q8.1 - 8.7"},
    {.caption = "Q 8.8 to 8.12", .tooltip = "Capital Gains Page 1, Q8.8 - 8.12"},
    {.caption = "Q 8.13 to 8.17", .tooltip = "Capital Gains Page 1, Q8.13 - 8.17", .back = PreviousPartTip},
};

// The index of an amount is its box number less one, and both amount and workOutPage depend on
// that. The question indices are a separate series and follow the labels, not the order of the
// entries. Derived boxes are disabled and have no recalc, so they change only through the rules.
// Entries without a column are headings and notes. The £6,300 in a note is fixed text, while the
// amount subtracted comes from the tax year, so a change of year has to touch both.
constexpr BoxDef Cg1Boxes[] = {
    {.part = 1, .question = {.index = 0, .text = "Chargeable gains and allowable losses", .tag = "Chargeable gains", .look = Look::Heading}},
    {.index = 0,
     .column = "8_1",
     .kind = BoxKind::Amount,
     .part = 1,
     .question = {.index = 1, .text = "Total chargeable gains for 1996-97", .tag = "chargeable gains"},
     .number = "8.1",
     .recalc = Recalc::OnLeave},
    {.index = 1,
     .column = "8_2",
     .kind = BoxKind::Amount,
     .part = 1,
     .question = {.index = 2, .text = "less           Total allowable losses for 1996-97", .tag = "allowable losses"},
     .number = "8.2",
     .recalc = Recalc::OnLeave},
    {.index = 2,
     .column = "8_3",
     .kind = BoxKind::Amount,
     .part = 1,
     .question = {.index = 3, .text = "equals      Net chargeable gains for 1996-97", .tag = "chargeable gains"},
     .number = "8.3",
     .enabled = false},
    {.index = 3,
     .column = "8_4",
     .kind = BoxKind::Amount,
     .part = 1,
     .question = {.index = 4, .text = "or equals  Net allowable losses for 1996-97", .tag = "allowable losses"},
     .number = "8.4",
     .enabled = false},
    // The long caption wraps in the width the label has.
    {.index = 4,
     .column = "8_5",
     .kind = BoxKind::Amount,
     .part = 1,
     .question = {.index = 5,
                  .text = "less          Trading losses, losses from furnished holiday lettings, post-cessation "
                          "expenditure, or post-employment deductions deductible from chargeable gains",
                  .tag = "Trading losses"},
     .number = "8.5",
     .recalc = Recalc::OnLeave},
    {.index = 5,
     .column = "8_6",
     .kind = BoxKind::Amount,
     .part = 1,
     .question = {.index = 6, .text = "less          Allowable losses brought forward", .tag = "allowable losses"},
     .number = "8.6",
     .recalc = Recalc::OnLeave},
    {.index = 6,
     .column = "8_7",
     .kind = BoxKind::Amount,
     .part = 2,
     .question = {.index = 9, .text = "equals        Chargeable gains for 1996-97", .tag = "chargeable gains"},
     .number = "8.7",
     .enabled = false},
    {.part = 2, .question = note(0, "box 8.3 less 8.5 box less box 8.6")},
    {.index = 7,
     .column = "8_8",
     .kind = BoxKind::Amount,
     .part = 2,
     .question = {.index = 10, .text = "Taxable chargeable gains for 1996-97", .tag = "chargeable gains"},
     .number = "8.8",
     .enabled = false},
    {.part = 2, .question = note(1, "box 8.7 less £6,300")},
    {.index = 8,
     .column = "8_9",
     .kind = BoxKind::Amount,
     .part = 2,
     .question = {.index = 11, .text = "Additional liability in respect of offshore trusts", .tag = "offshore trusts"},
     .number = "8.9",
     .recalc = Recalc::OnLeave},
    // The losses' headings stand over the losses, below the gains of the part.
    {.part = 2, .question = {.index = 7, .text = "Capital Losses", .tag = "capital losses", .look = Look::Heading}},
    {.part = 2, .question = {.index = 8, .text = "Use this part of the page as a permanent record of your allowable losses", .tag = "allowable losses", .look = Look::Heading}},
    {.part = 2, .question = {.index = 12, .text = "Earlier years' losses", .look = Look::Heading}},
    {.index = 9,
     .column = "8_10",
     .kind = BoxKind::Amount,
     .part = 2,
     .question = {.index = 13, .text = "unused losses of earlier years"},
     .number = "8.10",
     .recalc = Recalc::OnLeave},
    {.index = 10,
     .column = "8_11",
     .kind = BoxKind::Amount,
     .part = 2,
     .question = {.index = 14, .text = "used this year"},
     .number = "8.11",
     .enabled = false},
    {.part = 2, .question = note(2, "from box 8.6")},
    {.index = 11,
     .column = "8_12",
     .kind = BoxKind::Amount,
     .part = 2,
     .question = {.index = 15, .text = "carried forward losses of 1995-96 and earlier years"},
     .number = "8.12",
     .enabled = false},
    {.part = 2, .question = note(3, "box 8.10 less box 8.11")},
    {.part = 3, .question = {.index = 16, .text = "This years' losses", .look = Look::Heading}},
    {.index = 12,
     .column = "8_13",
     .kind = BoxKind::Amount,
     .part = 3,
     .question = {.index = 17, .text = "total"},
     .number = "8.13",
     .enabled = false},
    {.part = 3, .question = note(4, "from box 8.2")},
    {.index = 13,
     .column = "8_14",
     .kind = BoxKind::Amount,
     .part = 3,
     .question = {.index = 18, .text = "used against gains"},
     .number = "8.14",
     .recalc = Recalc::OnLeave},
    {.index = 14,
     .column = "8_15",
     .kind = BoxKind::Amount,
     .part = 3,
     .question = {.index = 19, .text = "used against earlier years' gains (personal representatives only)"},
     .number = "8.15",
     .recalc = Recalc::OnLeave},
    {.index = 15,
     .column = "8_16",
     .kind = BoxKind::Amount,
     .part = 3,
     .question = {.index = 20, .text = "used against income"},
     .number = "8.16",
     .recalc = Recalc::OnLeave},
    {.index = 16,
     .column = "8_17",
     .kind = BoxKind::Amount,
     .part = 3,
     .question = {.index = 21, .text = "carried forward losses of 1996-97"},
     .number = "8.17",
     .enabled = false},
    {.part = 3, .question = note(5, "box 8.13 less box 8.14 less box 8.15 less box 8.16")},
    {.part = 3, .question = {.index = 22, .text = "Additional Information", .look = Look::Heading}},
    {.control = "txtAdd_Inf", .column = "ADD_INF", .kind = BoxKind::Memo, .part = 3},
};

// Both the form's constructor and Rules refer to this one definition, so the form and the rules
// over stored rows share the same boxes and table.
constexpr PageDef Cg1Page = {
    .name = "frmCG1",
    .caption = "Capital Gains - Page 1",
    .table = "_CG1",
    .report = "cg1.rpt",
    .parts = Cg1Parts,
    .boxes = Cg1Boxes,
    .wizard = WizardShape::Modal,
    .offer = Offer::OnActivate,
    .wizardWindow = "frmGains",
};

// The box indices of 8.10 and of 8.14 to 8.16.
constexpr int UnusedLossesBox = 9;
// Both ends belong to the range: indices 13, 14 and 15 are boxes 8.14, 8.15 and 8.16, which share
// one check in recalculate.
constexpr int FirstUsedBox = 13;
constexpr int LastUsedBox = 15;

} // namespace

frmCG1::frmCG1(QWidget* parent) : PageBase(Cg1Page, parent) {}

// Takes the page's own number, 10 for 8.10, and reads what the control shows now, so a figure
// typed but not yet stored counts.
std::int64_t frmCG1::amount(int boxNumber) const
{
    return poundsOf(textOf(control(ctl::mtxAmount, boxNumber - 1)));
}

// The warning about the gains used keeps the focus in the box once; the next departure with the
// same figures passes.
bool frmCG1::recalculate(const BoxDef& box)
{
    // 8.11 holds the copy of 8.6 made by the last working out, so this compares 8.10 with the
    // losses brought forward that are in use. With 8.10 at 1,000 and 8.6 at 1,500 the difference
    // is -500 and the warning appears.
    if (box.index == UnusedLossesBox) {
        if (amount(10) - amount(11) < 0) {
            warn("Losses brought forward in 8.6 exceed those available in 8.10. please enter the correct "
                 "figure here, or go back to 8.6 and correct.");
            // The focus may leave here, unlike in the check below, because the figure to correct
            // may be 8.6 and not this box.
            return true;
        }
    } else if (box.index >= FirstUsedBox && box.index <= LastUsedBox) {
        // The three uses are added up against 8.13, whichever of them was left. With 600, 300 and
        // 200 against 1,000 the sum is 1,100 and the warning appears; exactly 1,000 passes.
        if (amount(14) + amount(15) + amount(16) > amount(13) && !m_warned) {
            warn("Total used gains exceeds those available.");
            // Set before the refusal, so that the next departure skips this check and the user is
            // not held in the box.
            m_warned = true;
            return false;
        }
    }
    // Arms the warning again: once a departure has passed, a later one from 8.14 to 8.16 with too
    // much used warns anew.
    m_warned = false;
    workOut();
    return true;
}

namespace {

// Touches nothing but the row it is given, so it can run without a form. The second parameter is
// unnamed because the rules need no other input.
bool workOutPage(BoxRow& row, const RuleInputs&)
{
    // The qualifier matters: gains::Cg1Boxes is the array of values, while the plain name in this
    // file is the table of controls.
    gains::Cg1Boxes values{};
    for (int k = 1; k <= int(values.size()); ++k)
        gains::box(values, k) = row.pounds(k - 1);
    // No year is passed, so the annual exempt amount is that of the default, 1996-97.
    gains::CalcCg1Totals(values);
    // Only the derived boxes are written back, which leaves the text of the typed ones as the user
    // entered it.
    for (int k : gains::Cg1DerivedBoxes)
        row.setText(ctl::mtxAmount, k - 1, resultText(gains::box(values, k), ResultForm::Plain));
    return true;
}

} // namespace

// Adds no arithmetic: the base class does the work between the empty status text and the call that
// clears it.
void frmCG1::rules(BoxRow& row) const
{
    kelbase::ShowStatus(QString());
    PageBase::rules(row);
    kelbase::ClearStatus();
}

const PageRules frmCG1::Rules{.page = &Cg1Page, .apply = workOutPage};

// The text, title and style reach ShowMessage through globals, so they have to be set before the
// call. The text is read as UTF-8.
void frmCG1::warn(const char* text)
{
    kelbase::gsMsgText = QString::fromUtf8(text);
    kelbase::gsMsgTitle = QStringLiteral("Capital Gains - Page 1");
    kelbase::giMsgStyle = 48;
    kelbase::ShowMessage();
}

} // namespace pages
