/*
 * Lays out page 3 as tables and keeps its ten rows of net, tax and gross in step. Leaving a box
 * brings recalculate, which finds the box's row, suggests a tax or applies calcTriple for the box
 * left, and then works out the page. The page rules do the gross amounts alone, on a BoxRow. Two
 * records steer the suggestions: m_suggested holds the tax boxes that may be overwritten without
 * asking, and m_refused the suggestion last declined for a box. Both start empty after each read.
 */
#include "pages/income/frmtr3.h"

#include "pages/income/frminterest.h"
#include "pages/income/overflowguard.h"
#include "pages/main/boxcontrols.h"
#include "pages/main/boxsums.h"
#include "pages/main/pageservices.h"

#include <QLineEdit>
#include <algorithm>
#include <iterator>

namespace pages {

namespace {

// The order counts: the part of a box picks one of these, counted from 1, and a box that names no
// part belongs to the first.
constexpr PartDef Parts[] = {
    {.caption = "Q 10.1 to 10.7", .tooltip = "Tax Return Page 3, Q 10.1 - 10.7"},
    {.caption = "Q 10.8 to 10.14", .tooltip = "Tax Return Page 3, Q 10.8 - 10.14"},
    {.caption = "Q 10.15 to10.26", .tooltip = "Tax Return Page 3, Q 10.15 - 10.26"},
    {.caption = "Q 10.27 to 10.32", .tooltip = "Tax Return Page 3, Q 10.27 - 10.32"},
};

// The first box of each row of three; the box left decides the mode (1 net, 2 tax, 3 gross).
constexpr int RowStarts[] = {1, 4, 8, 11, 14, 17, 20, 23, 26, 29};

// The column headings over the boxes of the line below each of them, as the paper prints them.
constexpr LabelDef TaxableHeads1[] = {note(1, "Taxable amount")};
// The numbers of the notes run on through all the heading tables, from 1 to 25, apart from the
// numbers of the boxes; note 0 is the instruction under the first question. That is why tables
// with the same captions are not shared. The three captions follow the order of a row: net, tax,
// gross.
constexpr LabelDef AfterTaxHeads1[] = {note(2, "Amount after tax deducted"), note(3, "Tax deducted"),
                                       note(4, "Gross amount before tax")};
constexpr LabelDef AfterTaxHeads2[] = {note(5, "Amount after tax deducted"), note(6, "Tax deducted"),
                                       note(7, "Gross amount before tax")};
constexpr LabelDef TaxableHeads3[] = {note(8, "Taxable amount")};
// Stands over two rows, 10.9 to 10.11 and 10.12 to 10.14, since no headings come between them.
constexpr LabelDef AfterTaxHeads4[] = {note(9, "Amount after tax deducted"), note(10, "Tax deducted"),
                                       note(11, "Gross amount before tax")};
// Also serves two rows, 10.15 to 10.17 and 10.18 to 10.20.
constexpr LabelDef DividendHeads[] = {note(12, "Dividend/distribution"), note(13, "Tax credit"),
                                      note(14, "Dividend/distribution plus credit")};
constexpr LabelDef NotionalHeads1[] = {note(15, "Dividend"), note(16, "Notional tax"),
                                       note(17, "Dividend plus notional tax")};
constexpr LabelDef NotionalHeads2[] = {note(18, "Dividend"), note(19, "Notional tax"),
                                       note(20, "Dividend plus notional tax")};
constexpr LabelDef NotionalHeads3[] = {note(21, "Dividend"), note(22, "Notional tax"),
                                       note(23, "Dividend plus notional tax")};
// The empty first entry keeps the place of the first column, so that the two captions stand over
// the tax and the gross and not one box too far left.
constexpr LabelDef NonQualifyingHeads[] = {LabelDef{}, note(24, "Notional tax"), note(25, "Taxable amount")};

// The index of an amount box is one less than the figure after the point in its number: 10.2 is
// index 1 and 10.32 is index 31. RowStarts and the lookups by control use that index, so a box
// added or moved means changing RowStarts too. Boxes 10.1 and 10.8 (indices 0 and 7) stand alone,
// belong to no row and ask for no recalculation. Entries without a column hold only text or
// headings.
constexpr BoxDef Boxes[] = {
    // Part 1: interest.
    {.column = "Q10",
     .kind = BoxKind::Tick,
     .question = {.index = 0,
                  .text = "Did you receive any income from UK savings and investments?",
                  .tag = "UK savings"},
     .caption = "Tick for YES"},
    {.question =
         note(0, "If yes, complete boxes 10.1 to 10.32 as appropriate.  Include only your share from "
                    "any joint savings and investments")},
    {.question = {.index = 1, .text = "Interest", .tag = "Interest", .look = Look::Heading}},
    {.question = {.index = 2,
                  .text = "Interest from UK banks, building societies and deposit takers",
                  .tag = "Interest"}},
    {.heads = TaxableHeads1},
    {.index = 0,
     .column = "10_1",
     .kind = BoxKind::Amount,
     .question = {.index = 3, .text = "- where no tax has been deducted"},
     .number = "10.1"},
    {.heads = AfterTaxHeads1},
    {.index = 1,
     .column = "10_2",
     .kind = BoxKind::Amount,
     .question = {.index = 4, .text = "- where tax has been deducted"},
     .number = "10.2",
     .recalc = Recalc::OnLeave},
    {.index = 2,
     .column = "10_3",
     .kind = BoxKind::Amount,
     .number = "10.3",
     .recalc = Recalc::OnLeave,
     .flow = Flow::Beside},
    {.index = 3,
     .column = "10_4",
     .kind = BoxKind::Amount,
     .number = "10.4",
     .recalc = Recalc::OnLeave,
     .flow = Flow::Beside},
    {.heads = AfterTaxHeads2},
    {.index = 4,
     .column = "10_5",
     .kind = BoxKind::Amount,
     .question =
         {.index = 5,
          .text = "Interest distributions from UK authorised unit trusts and open-ended investment companies "
                  "(dividend distributions go below)",
          .tag = "Interest distributions"},
     .number = "10.5",
     .recalc = Recalc::OnLeave},
    {.index = 5,
     .column = "10_6",
     .kind = BoxKind::Amount,
     .number = "10.6",
     .recalc = Recalc::OnLeave,
     .flow = Flow::Beside},
    {.index = 6,
     .column = "10_7",
     .kind = BoxKind::Amount,
     .number = "10.7",
     .recalc = Recalc::OnLeave,
     .flow = Flow::Beside},

    // Part 2: National Savings and other savings income.
    {.part = 2, .heads = TaxableHeads3},
    {.index = 7,
     .column = "10_8",
     .kind = BoxKind::Amount,
     .part = 2,
     .question = {.index = 6,
                  .text =
                      "National Savings (other than FIRST Option Bonds and the first £70 of interest from a "
                      "National Savings Ordinary Account)"},
     .number = "10.8"},
    {.part = 2,
     .heads = AfterTaxHeads4},
    {.index = 8,
     .column = "10_9",
     .kind = BoxKind::Amount,
     .part = 2,
     .question = {.index = 7, .text = "National Savings FIRST Option Bonds"},
     .number = "10.9",
     .recalc = Recalc::OnLeave},
    {.index = 9,
     .column = "10_10",
     .kind = BoxKind::Amount,
     .part = 2,
     .number = "10.10",
     .recalc = Recalc::OnLeave,
     .flow = Flow::Beside},
    {.index = 10,
     .column = "10_11",
     .kind = BoxKind::Amount,
     .part = 2,
     .number = "10.11",
     .recalc = Recalc::OnLeave,
     .flow = Flow::Beside},
    {.index = 11,
     .column = "10_12",
     .kind = BoxKind::Amount,
     .part = 2,
     .question = {.index = 8, .text = "Other income from UK savings and investments (except dividends)"},
     .number = "10.12",
     .recalc = Recalc::OnLeave},
    {.index = 12,
     .column = "10_13",
     .kind = BoxKind::Amount,
     .part = 2,
     .number = "10.13",
     .recalc = Recalc::OnLeave,
     .flow = Flow::Beside},
    {.index = 13,
     .column = "10_14",
     .kind = BoxKind::Amount,
     .part = 2,
     .number = "10.14",
     .recalc = Recalc::OnLeave,
     .flow = Flow::Beside},

    // Part 3: dividends.
    {.part = 3, .question = {.index = 9, .text = "Dividends", .look = Look::Heading}},
    {.part = 3, .heads = DividendHeads},
    {.index = 14,
     .column = "10_15",
     .kind = BoxKind::Amount,
     .part = 3,
     .question = {.index = 10, .text = "Dividends and other qualifying distributions from UK companies"},
     .number = "10.15",
     .recalc = Recalc::OnLeave},
    {.index = 15,
     .column = "10_16",
     .kind = BoxKind::Amount,
     .part = 3,
     .number = "10.16",
     .recalc = Recalc::OnLeave,
     .flow = Flow::Beside},
    {.index = 16,
     .column = "10_17",
     .kind = BoxKind::Amount,
     .part = 3,
     .number = "10.17",
     .recalc = Recalc::OnLeave,
     .flow = Flow::Beside},
    {.index = 17,
     .column = "10_18",
     .kind = BoxKind::Amount,
     .part = 3,
     .question =
         {.index = 11,
          .text =
              "Dividend distributions from UK authorised unit trusts and open-ended investment companies"},
     .number = "10.18",
     .recalc = Recalc::OnLeave},
    {.index = 18,
     .column = "10_19",
     .kind = BoxKind::Amount,
     .part = 3,
     .number = "10.19",
     .recalc = Recalc::OnLeave,
     .flow = Flow::Beside},
    {.index = 19,
     .column = "10_20",
     .kind = BoxKind::Amount,
     .part = 3,
     .number = "10.20",
     .recalc = Recalc::OnLeave,
     .flow = Flow::Beside},
    {.part = 3, .heads = NotionalHeads1},
    {.index = 20,
     .column = "10_21",
     .kind = BoxKind::Amount,
     .part = 3,
     .question = {.index = 12, .text = "Scrip dividends from UK companies"},
     .number = "10.21",
     .recalc = Recalc::OnLeave},
    {.index = 21,
     .column = "10_22",
     .kind = BoxKind::Amount,
     .part = 3,
     .number = "10.22",
     .recalc = Recalc::OnLeave,
     .flow = Flow::Beside},
    {.index = 22,
     .column = "10_23",
     .kind = BoxKind::Amount,
     .part = 3,
     .number = "10.23",
     .recalc = Recalc::OnLeave,
     .flow = Flow::Beside},
    {.part = 3, .heads = NotionalHeads2},
    {.index = 23,
     .column = "10_24",
     .kind = BoxKind::Amount,
     .part = 3,
     .question = {.index = 13, .text = "Foreign income dividends from UK companies"},
     .number = "10.24",
     .recalc = Recalc::OnLeave},
    {.index = 24,
     .column = "10_25",
     .kind = BoxKind::Amount,
     .part = 3,
     .number = "10.25",
     .recalc = Recalc::OnLeave,
     .flow = Flow::Beside},
    {.index = 25,
     .column = "10_26",
     .kind = BoxKind::Amount,
     .part = 3,
     .number = "10.26",
     .recalc = Recalc::OnLeave,
     .flow = Flow::Beside},

    // Part 4: foreign income dividend distributions, non-qualifying distributions.
    {.part = 4, .heads = NotionalHeads3},
    {.index = 26,
     .column = "10_27",
     .kind = BoxKind::Amount,
     .part = 4,
     .question = {.index = 14,
                  .text =
                      "Foreign income dividend distributions from UK authorised unit trusts and open-ended "
                      "investment companies"},
     .number = "10.27",
     .recalc = Recalc::OnLeave},
    {.index = 27,
     .column = "10_28",
     .kind = BoxKind::Amount,
     .part = 4,
     .number = "10.28",
     .recalc = Recalc::OnLeave,
     .flow = Flow::Beside},
    {.index = 28,
     .column = "10_29",
     .kind = BoxKind::Amount,
     .part = 4,
     .number = "10.29",
     .recalc = Recalc::OnLeave,
     .flow = Flow::Beside},
    {.part = 4, .heads = NonQualifyingHeads},
    {.index = 29,
     .column = "10_30",
     .kind = BoxKind::Amount,
     .part = 4,
     .question = {.index = 15, .text = "Non-qualifying distributions and loans written off"},
     .number = "10.30",
     .recalc = Recalc::OnLeave},
    {.index = 30,
     .column = "10_31",
     .kind = BoxKind::Amount,
     .part = 4,
     .number = "10.31",
     .recalc = Recalc::OnLeave,
     .flow = Flow::Beside},
    {.index = 31,
     .column = "10_32",
     .kind = BoxKind::Amount,
     .part = 4,
     .number = "10.32",
     .recalc = Recalc::OnLeave,
     .flow = Flow::Beside},
};

// The page's wizard is the interest and dividends wizard, offered to a beginner on activation.
constexpr PageDef Page = {
    .name = "frmTR3",
    .caption = "Tax Return - Page 3",
    .table = "_TR3",
    .report = "tr3.rpt",
    .parts = Parts,
    .boxes = Boxes,
    .wizard = WizardShape::Modal,
    .offer = Offer::OnActivate,
};

} // namespace

// Qt sends textEdited for the user's typing but not for text set by the program, so writing a
// suggestion into a tax box does not take away its mark. A control that is missing or is no line
// edit is passed over.
frmTR3::frmTR3(QWidget* parent) : PageBase(Page, parent)
{
    // A tax box the user types into holds the user's figure from then on.
    for (int first : RowStarts)
        if (auto* tax = qobject_cast<QLineEdit*>(control(ctl::mtxAmount, first + 1)))
            connect(tax, &QLineEdit::textEdited, this, [this, first] { m_suggested.remove(first + 1); });
}

// A tax figure read from the table counts as the user's, as nothing is marked as suggested after a
// read, so replacing it brings the question. Refusals go as well, since they belonged to the
// figures shown before.
bool frmTR3::afterRead()
{
    m_suggested.clear();
    m_refused.clear();
    return true;
}

void frmTR3::showWizard()
{
    income::showInterestWizard();
}

// Leaving the amount after tax suggests the tax at 20% of the gross; every box of a row works its
// gross amount out, as every write does.
bool frmTR3::recalculate(const BoxDef& box)
{
    // Finds the first row start beyond the box; the start before that one is the box's own row.
    // For box 10.10, index 9, next points at 11, first is 8 and place is 1, the tax.
    const auto* next = std::upper_bound(std::begin(RowStarts), std::end(RowStarts), box.index);
    // Box 10.1, index 0, comes before the first row: it has nothing to work out, and stepping back
    // from here would leave the array.
    if (next == std::begin(RowStarts))
        return true;
    const int first = *(next - 1);
    const int place = box.index - first;
    // Catches a single box between two rows: 10.8, index 7, finds the row starting at 4 and gets
    // place 3, one past its gross.
    if (place > 2)
        return true;
    // The whole calculation goes to the guard as one callable, so that workOut is covered as well
    // as the row's own sum, and the guard's answer is what the caller gets. The mode for
    // calcTriple is the place plus one: leaving 10.4, the third box of its row, gives 3.
    return refuseOverflow(*this, box, [&] {
        if (place == 0)
            suggestTax(first);
        else
            calcTriple(*this, first, std::int16_t(place + 1));
        // Has to come last: suggestTax can leave a new tax beside the old gross, or the user's tax
        // beside a changed net.
        workOut();
    });
}

// The tax suggested from the amount after tax replaces a tax figure of the user's only on a yes
// (default No); No keeps it, and the gross amount follows the two boxes as they stand.
void frmTR3::suggestTax(int first)
{
    QWidget* tax = control(ctl::mtxAmount, first + 1);
    QWidget* gross = control(ctl::mtxAmount, first + 2);
    if (!tax || !gross)
        return;
    // calcTriple writes straight into the boxes, so both texts are kept here to be put back if the
    // user has to be asked.
    const QString typed = textOf(tax);
    const QString grossShown = textOf(gross);
    // Works the row out from the net in the boxes themselves, and the tax is then read back as the
    // suggestion. A net of 80 suggests a tax of 20, which is 20% of a gross of 100.
    calcTriple(*this, first, 1);
    const QString suggested = textOf(tax);
    // Three cases need no question, and what calcTriple wrote then stands: the tax was itself a
    // suggestion, the box held no figure, or both come to the same whole pounds, as a typed 20.00
    // and a suggested 20 do. The box is marked, so later suggestions replace it without asking.
    if (m_suggested.contains(first + 1) || !holdsFigure(typed) || wholePounds(typed) == wholePounds(suggested)) {
        m_suggested.insert(first + 1);
        return;
    }
    // Put back before the question, so that the user decides with their own figures in view and a
    // No has nothing to undo.
    setTextOf(tax, typed);
    setTextOf(gross, grossShown);
    // A suggestion refused once is not offered again until the amount after tax changes it.
    if (m_refused.value(first + 1) == suggested)
        return;
    const BoxDef* def = boxOf(ctl::mtxAmount, first + 1);
    // The number as the form prints it, for the question: the row starting at index 1 has its tax
    // at index 2, box 10.3. Without a definition the number is left blank.
    const QString number = def ? QString::fromLatin1(def->number) : QString();
    if (!agreedToLoseFigures(QStringLiteral("Box %1 holds a figure. Replace it ?").arg(number))) {
        // One refusal is kept for each tax box, by its text. After a No to 20, leaving the net
        // unchanged asks nothing, while a net that suggests 25 asks again; a No to 25 then takes
        // the place of the 20, which would be asked about once more.
        m_refused.insert(first + 1, suggested);
        return;
    }
    // Only the tax is written here. The gross still shows its earlier text until recalculate goes
    // on to workOut, so a new caller of this method would have to do the same.
    setTextOf(tax, suggested);
    // The mark lasts until the user types in the box or the page is read again.
    m_suggested.insert(first + 1);
}

// Works on a BoxRow and not on the page's controls, so the rule can be applied with no window
// open. Mode 3 is the one for the gross, so no tax is suggested on this path.
void page3TripleRule(BoxRow& row, int first)
{
    calcTriple(row, first, 3);
}

namespace {

// Each row's gross amount is the amount after tax and the tax deducted (a gross amount that comes
// to their sum in whole pounds stays as typed).
bool workOutPage(BoxRow& row, const RuleInputs&)
{
    // The rows share no box, so their order does not matter, and the single boxes 10.1 and 10.8
    // are left alone.
    for (int first : RowStarts)
        page3TripleRule(row, first);
    return true;
}

} // namespace

// Holds the address of Page, which lasts as long as the program, so the pointer stays good
// wherever the rules are used.
const PageRules frmTR3::Rules{.page = &Page, .apply = workOutPage};

} // namespace pages
