/*
 * Describes foreign page 2 as constant tables (parts, boxes, row blocks) and adds the rule that
 * brings each property's page 4 into rows 13 to 20. workOutPage does the carrying on a BoxRow: it
 * gathers the boxes of each copy, fills columns B, D and E of its row and then works the totals.
 * frmFR2 hands the tables to RowPage; after a read it runs the rules over the shown row and copies
 * the carried texts into the controls. Property rows whose page 4 has no figures are left as they
 * are.
 */
#include "pages/foreign/incomegains/frmfr2.h"

#include "pages/foreign/property/propertycarry.h"
#include "pages/main/boxcontrols.h"
#include "pages/main/boxmakers.h"
#include "shell/currentperson.h"
#include "shell/kelbase.h"

namespace foreign {

namespace {

using pages::BoxDef;
using pages::Look;
using pages::PartDef;
using pages::RowDef;

constexpr PartDef Parts[] = {
    {.caption = "Q 6", .tooltip = "Foreign Page 2, Q 6"},
    {.caption = "Q 6", .tooltip = "Foreign Page 2, Q 6"},
    {.caption = "Q 6", .tooltip = "Foreign Page 2, Q 6"},
    {.caption = "Q 6.3 to 6.8", .tooltip = "Foreign Page 2, Q 6.3 - 6.8", .next = "Go to next form"},
};

// Each line of letters takes five lblLetter labels, so the three start at 0, 5 and 10.
constexpr auto PensionLetters = letterLine(1);
constexpr auto BenefitLetters = letterLine(2);
constexpr auto PropertyLetters = letterLine(3);

// Every masked box of the page takes 40 characters.
constexpr int BoxLength = 40;

// The amount boxes under the rows are elements of mtxMain.
constexpr pages::make::Box amount = pages::make::amount.control("mtxMain").maxLength(BoxLength);

// The box is disabled because its figure comes from the rows. Totals2 refers to the two totals by
// these control names, so a name changed in one place must change in the other.
constexpr BoxDef total(const char* control, const char* column, const char* number, int label, const char* text)
{
    return {.control = control, .column = column, .kind = BoxKind::Amount, .part = 4,
            .question = {.array = pages::ctl::lblBox, .index = label, .text = text, .look = Look::Note},
            .number = number, .maxLength = BoxLength, .enabled = false};
}

constexpr BoxDef Boxes[] = {
    {.question = {.index = 0,
                  .text = " Foreign income from overseas pensions or Social Security benefits or from land and "
                          "property abroad",
                  .tag = "Foreign", .look = Look::Heading}},
    {.question = {.index = 1, .text = "Fill in columns A to E, and tick the box in column E to claim tax credit relief."}},
    {.heads = PensionLetters},
    {.part = 2, .heads = BenefitLetters},
    {.part = 3, .question = pages::note(0, "Important ! First fill in a copy of page F4 for each property")},
    {.part = 3, .heads = PropertyLetters},

    total("mtxUKTaxTotal", "6_3", "6.3", 0, "total of column C"),
    total("mtxAmtChargTotal", "6_4", "6.4", 1, "total of column E"),
    amount(0, "6_5", "6.5", 4,
           {.index = 2, .text = "Income from offshore funds, income received by trusts or companies abroad",
            .tag = "offshore funds"}),
    {.part = 4,
     .question = {.index = 3, .text = "Gains on foreign life insurance policies etc", .tag = "foreign life insurance",
                  .look = Look::Heading}},
    amount(1, "6_6", "6.6", 4, {.index = 4, .text = "Number of years"}),
    amount(2, "6_7", "6.7", 4, {.index = 5, .text = "Notional income tax"}),
    amount(3, "6_8", "6.8", 4, {.index = 6, .text = "Gains"}),
    {.part = 4, .question = {.index = 7, .text = "Additional information"}},
    {.control = "txtAdd_Inf", .column = "ADD_INF", .kind = BoxKind::Memo, .part = 4},
};

// Heads with help in parts 1 to 3: lblMain(8 ..), seven to a part.
constexpr auto PensionCells = rowCells({.firstIndex = 8}, BoxLength, BoxLength);
// Seven heads to a block: 15 to 21 here and 22 to 28 for the property rows, which is why the row
// labels start at 29.
constexpr auto MoreCells = rowCells({.firstIndex = 15}, BoxLength, BoxLength);
// No heads of its own: these rows follow MoreCells on part 2 and stand under its heads.
constexpr auto BenefitCells = rowCells({.shown = false}, BoxLength, BoxLength);
constexpr auto PropertyCells = rowCells({.firstIndex = 22}, BoxLength, BoxLength);

// Row numbers count from 1 and control indexes from 0, so firstIndex is firstNumber less 1 in each
// block. The blocks must join without a gap, 5 + 3 + 4 + 8 = 20, to match rows in Totals2, and the
// property block has to start at FirstPropertyRow.
constexpr RowDef Rows[] = {
    {.cells = PensionCells, .count = 5, .firstPart = 1, .firstNumber = 1, .firstIndex = 0,
     .label = {.index = 29, .text = "Pensions", .tag = "Pensions"}},
    {.cells = MoreCells, .count = 3, .firstPart = 2, .firstNumber = 6, .firstIndex = 5},
    {.cells = BenefitCells, .count = 4, .firstPart = 2, .firstNumber = 9, .firstIndex = 8,
     .label = {.index = 30, .text = "Social Security benefits", .tag = "Social security benefits"}},
    {.cells = PropertyCells, .count = 8, .firstPart = 3, .firstNumber = 13, .firstIndex = 12,
     .label = {.index = 31, .text = "Income from land && property"}},
};

constexpr pages::PageDef Page = {
    .name = "frmFR2",
    .caption = "Foreign - Page 2",
    .table = "_FR2",
    .rows = pages::Rows::PerPerson,
    .report = "fr2.rpt",
    .parts = Parts,
    .boxes = Boxes,
    .wizard = pages::WizardShape::Modal,
    .offer = pages::Offer::Never,
    .blocks = Rows,
    .wizardWindow = "frmForeign",
};

constexpr RowPageDef Totals2 = {.rows = 20,
                                .ukTaxTotal = "mtxUKTaxTotal",
                                .chargeableTotal = "mtxAmtChargTotal",
                                .read = ReadRule::ApplyChangedTicks,
                                .firstProfitRow = FirstPropertyRow};


// The property rows take what each property's page 4 carries (copies 1 to 8: B its profit for the
// year, D its foreign tax, E by the row rule), then the totals over every row.
constexpr const char* Page2Reads[] = {"_FR4"};

bool workOutPage(pages::BoxRow& row, const pages::RuleInputs& inputs)
{
    const QString page4 = QStringLiteral("_FR4");
    for (int copy = 1; copy <= PropertyRows; ++copy) {
        Fr4Boxes boxes;
        bool found = false;
        // found tells a copy with no stored page 4 from one with empty boxes, as a missing value
        // also goes into the array as an empty text. Box numbers start at Fr4FirstBox, array
        // positions at 0.
        for (int box = Fr4FirstBox; box < Fr4FirstBox + int(boxes.size()); ++box) {
            const std::optional<QString> text = inputs.column(page4, fr4Column(box), std::int16_t(copy));
            found = found || text.has_value();
            boxes[std::size_t(box - Fr4FirstBox)] = text.value_or(QString());
        }
        CalcFr4Totals(boxes);
        if (!found || !holdsFigures(boxes))
            continue;
        const PropertyFigures figures = propertyFigures(boxes);
        // Copy 1 is row 13, so index 12; copy 8 ends at index 19.
        const int index = *propertyRowOf(copy) - 1;
        row.setText(ctl::mtxBefTax, index, figures.profit);
        row.setText(ctl::mtxFortax, index, figures.foreignTax);
        // The relief tick is this page's own, not page 4's: profit 900 and foreign tax 100 give
        // 800 without it and 900 with it.
        row.setText(ctl::mtxAmtCharg, index,
                    chargeable(figures.profit, figures.foreignTax, row.tick(index, ctl::chkAmtCharg) != 0));
    }
    rowTotals(row, Totals2);
    return true;
}
} // namespace

frmFR2::frmFR2(QWidget* parent) : RowPage(Page, Totals2, parent) {}

const pages::PageRules frmFR2::Rules{.page = &Page, .reads = Page2Reads, .apply = workOutPage};

// Columns B and D of the property rows are answered here; column E and the rest go to RowPage. No
// upper bound is needed, as the page's rows end at index 19.
bool frmFR2::readWorksOut(const pages::BoxDef& box) const
{
    const Name array = box.array();
    const bool carried = (array == ctl::mtxBefTax || array == ctl::mtxFortax) && box.index >= FirstPropertyRow - 1;
    return carried || RowPage::readWorksOut(box);
}

// The property rows as their page 4s carry them (the page's rules over what it read), then the
// totals over every row.
bool frmFR2::afterRead()
{
    if (!RowPage::afterRead())
        return false;
    // The rules fill the BoxRow first; the loop then moves to the controls only the rows they
    // worked out, so a property without figures keeps the texts that were read.
    pages::BoxRow row = shownRow();
    rules(row);
    bool carried = false;
    for (int index = FirstPropertyRow - 1; index < FirstPropertyRow - 1 + PropertyRows; ++index) {
        QWidget* before = control(ctl::mtxBefTax, index);
        QWidget* tax = control(ctl::mtxFortax, index);
        if (!row.workedOut(ctl::mtxBefTax, index) || !before || !tax)
            continue;
        pages::setTextOf(before, row.text(ctl::mtxBefTax, index));
        pages::setTextOf(tax, row.text(ctl::mtxFortax, index));
        // B and D must already be in their boxes, because column E is worked from them.
        applyRowRule(index);
        carried = true;
    }
    if (carried)
        CalcTotals();
    return true;
}

} // namespace foreign
