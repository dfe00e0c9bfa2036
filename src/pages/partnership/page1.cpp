// Partnership page 1, short and full: one table of boxes for both, the full page's with the name
// and tax reference in place of the short page's introduction.
#include "pages/partnership/pages.h"

#include "pages/main/boxcontrols.h"
#include "pages/main/boxmakers.h"
#include "pages/main/boxsums.h"

#include <array>

namespace pages {

namespace {

// Passed to page1Lines, which builds the box list of either page from it; amounts, dates and their
// indexes come out the same for both values.
enum class Version { Short, Full };

// Amount boxes take up to 64 characters, as on full page 2.
constexpr int AmountLength = 64;

// The lines of a page as they are added, in the order of the paper page.
struct Lines
{
    // Room for 40 lines; the short page uses 31 and the full page 32. The array has a fixed size
    // so that the whole list can be a compile-time constant.
    std::array<BoxDef, 40> boxes{};
    std::size_t size = 0;
    // There is no bounds check of its own: both lists are built as constants, so a 41st line would
    // index past the array and stop the build.
    constexpr void add(const BoxDef& box) { boxes[size++] = box; }
    // Covers just the lines added, not the unused rest of the array. The span points into this
    // object, so the object must outlive whatever keeps the span.
    constexpr std::span<const BoxDef> all() const { return {boxes.data(), size}; }
};

// Hides make::amount for the rest of this file, so that the length limit reaches every amount box
// here, the derived ones included.
constexpr make::Box amount = make::amount.maxLength(AmountLength);
constexpr make::Box derived = amount.derived();

// For the closing date of a pair, lowerFrom is the index of the date box that opens it: 4.4 gives
// 0 for 4.3, and 4.6 gives 2 for 4.5. The default of -1 names no box.
constexpr BoxDef date(int index, const char* column, const char* number, int part, LabelDef question,
                      int lowerFrom = -1)
{
    return {.index = index, .column = column, .kind = BoxKind::Date, .part = part, .question = question,
            .number = number, .lowerFrom = lowerFrom};
}

// A line of text alone: it has no column, so nothing is stored for it.
constexpr BoxDef line(int part, LabelDef label)
{
    return {.part = part, .question = label};
}

constexpr LabelDef heading(int index, const char* text, const char* tag = "")
{
    return {.index = index, .text = text, .tag = tag, .look = Look::Heading};
}

// One tag for the two notes that speak of an 'old' partnership, so that they cannot drift apart.
constexpr const char* OldPartnership = "old partnership";

constexpr Lines page1Lines(Version version)
{
    const bool full = version == Version::Full;
    Lines lines;
    // Part 1: the partnership's details.
    if (full) {
        // Name and tax reference go by control names of their own and take no index. The trade
        // therefore stays text box 1 on both pages, which both descriptions rely on.
        lines.add({.control = "txtName", .column = "NAME", .kind = BoxKind::Text,
                   .question = {.index = 6, .text = "Name"}, .maxLength = 64});
        lines.add({.control = "txtTaxRef", .column = "TAX_REF", .kind = BoxKind::Text,
                   .question = {.index = 7, .text = "Tax Reference"}, .maxLength = 64});
    } else {
        lines.add(line(1, {.index = 6,
                           .text = "You can use these short pages if your only partnership income for the year was "
                                   "trading income or taxed interest from banks, building societies and deposit "
                                   "takers (you will see that box numbers do not run consecutively throughout - "
                                   "missing numbers relate to the full version of the partnership pages). "
                                   "Otherwise you will need the full pages, available from the Orderline. You "
                                   "will need to fill in a copy of these pages for each partnership of which you "
                                   "were a member or for each business the partnership carried on.",
                           .look = Look::Note}));
    }
    lines.add(line(1, heading(full ? 30 : 301, " Partnership Details")));
    lines.add({.index = 0, .column = "4_1", .kind = BoxKind::Text,
               .question = {.index = 28, .text = "Partnership reference number"}, .number = "4.1",
               .maxLength = 40});
    lines.add({.index = 1, .column = "4_2", .kind = BoxKind::Text,
               .question = {.index = 0, .text = "Partnership trade or profession"}, .number = "4.2",
               .maxLength = 40});
    lines.add(date(0, "4_3", "4.3", 1, {.index = 13, .text = "Date started being a partner (if during 1996-97)"}));
    // The closing 0 ties this date to 4.3, the date box with index 0.
    lines.add(date(1, "4_4", "4.4", 1, {.index = 1, .text = "Date stopped being a partner (if during 1996-97)"},
                   0));

    // Part 2: the share of the trading or professional income.
    lines.add(line(2, heading(532, " Your share of the partnership's trading or professional income")));
    lines.add(line(2, {.index = 10, .text = "Ignore boxes 4.5 and 4.6 if you were a member of an 'old' partnership",
                       .tag = OldPartnership, .look = Look::Note}));
    lines.add(date(2, "4_5", "4.5", 2, {.index = 4, .text = "Income tax basis period begins"}));
    lines.add(date(3, "4_6", "4.6", 2, {.index = 3, .text = "and ends"}, 2));
    // recalc() marks the boxes that workOutPage1 reads as typed figures: 4.7, 4.8, 4.9, 4.16 and
    // 4.18. A further input to the rules needs the mark too, or leaving it would not refresh the
    // totals.
    lines.add(amount(0, "4_7", "4.7", 2,
                     {.index = 14, .text = "Your share of the profit or loss of this year's account for tax purposes"})
                  .recalc());
    lines.add(line(2, {.index = 11, .text = "Ignore boxes 4.8 and 4.9 if you were a member of an 'old' partnership",
                       .tag = OldPartnership, .look = Look::Note}));
    lines.add(amount(1, "4_8", "4.8", 2,
                     {.index = 12, .text = "Adjustment to arrive at profit or loss for this basis period"})
                  .recalc());
    // The first half of one question, which runs on in the label of 4.9 just below; the two texts
    // have to be changed together.
    lines.add(line(2, {.index = 15,
                       .text = "Adjustment for farmers' averaging (or foreign tax deducted if tax credit relief",
                       .tag = "farmers"}));
    lines.add(amount(2, "4_9", "4.9", 2,
                     {.index = 9, .text = "credit relief not claimed)", .tag = full ? "" : "farmers'averaging"})
                  .recalc());
    lines.add(derived(3, "4_10", "4.10", 2,
                      {.index = 2, .text = "Net profit for 1996-97 (if loss, enter '0' here)"}));

    // Part 3: losses.
    lines.add(derived(4, "4_11", "4.11", 3, {.index = 16, .text = "Allowable loss for 1996-97"}));
    // 4.12 to 4.15 enter none of this page's formulas, so they go without recalc().
    lines.add(amount(5, "4_12", "4.12", 3, {.index = 24, .text = "Loss offset against other income for 1996-97"}));
    lines.add(amount(6, "4_13", "4.13", 3, {.index = 8, .text = "Loss to carry back"}));
    lines.add(amount(7, "4_14", "4.14", 3,
                     {.index = 17,
                      .text = "Loss to carry forward (that is allowable loss not claimed in any other way)"}));
    lines.add(amount(8, "4_15", "4.15", 3, {.index = 18, .text = "Losses brought forward from last year"}));
    lines.add(amount(9, "4_16", "4.16", 3,
                     {.index = 19, .text = "Losses brought forward from last year used this year"})
                  .recalc());
    lines.add(line(3, note(0, "box 4.10 less box 4.16")));
    lines.add(derived(10, "4_17", "4.17", 3,
                      {.index = 20, .text = "Taxable profit after losses brought forward"}));
    lines.add(amount(11, "4_18", "4.18", 3,
                     {.index = 21,
                      .text = "Add amounts not included in the partnership accounts which are needed to calculate "
                              "your taxable profit (for example Enterprise Allowance (Business Start-up "
                              "Allowance) received in 1996-97)"}).recalc());

    // Part 4: the taxable profits and Class 4 contributions.
    lines.add(line(4, note(1, "box 4.17 + box 4.18")));
    lines.add(derived(12, "4_19", "4.19", 4,
                      {.index = 25, .text = "Total taxable profits from this business"}));
    lines.add(line(4, full ? heading(212, " Class 4 National Insurance Contributions", "National Insurance Contributions")
                           : heading(214, " Class 4 National Insurance Contributions", "Class 4 National Insurance")));
    lines.add({.index = 0, .column = "4_20", .kind = BoxKind::Tick, .part = 4,
               .question = {.index = 23, .text = "Tick this box if exception or deferment applies",
                            .tag = "exception or deferment"},
               .number = "4.20", .caption = " "});
    // 4.21 and 4.22 are typed in: the rules stop at 4.19 and write neither.
    lines.add(amount(13, "4_21", "4.21", 4,
                     {.index = 26, .text = "Adjustments to profit chargeable to Class 4 National Insurance Contributions",
                      .tag = "Class 4 National Insurance"}));
    lines.add(amount(14, "4_22", "4.22", 4,
                     {.index = 27, .text = "Class 4 National Insurance Contributions due",
                      .tag = full ? "Class 4 National Insurance" : "National Insurance Contributions"}));
    return lines;
}

// Both lists live at namespace scope because the page definitions below keep spans into them,
// which must stay valid for the whole run.
constexpr Lines ShortLines = page1Lines(Version::Short);
constexpr Lines FullLines = page1Lines(Version::Full);

// The order counts: the first entry is the part that the boxes call 1, the last the one they call
// 4.
constexpr PartDef ShortParts[] = {
    {.caption = "Q 4.1 to 4.4 ", .tooltip = "Partnership Page 1, Q 4.1 to 4.4"},
    {.caption = "Q 4.5 to 4.10", .tooltip = "Partnership Page 1, Q 4.5 - 4.10"},
    {.caption = "Q 4.11 to 4.18", .tooltip = "Partnership Page 1, Q 4.11 to 4.18"},
    {.caption = "Q 4.19 to 4.22", .tooltip = "Partnership Page 1, Q 4.19 to 4.22"},
};

constexpr PartDef FullParts[] = {
    {.caption = "Q 4.1 to 4.4 ", .tooltip = "Partnership Full Page 1, Q 4.1 - 4.4"},
    {.caption = "Q 4.5 to 4.10", .tooltip = "Partnership Page 1, Q 4.5 - 4.10"},
    {.caption = "Q 4.11 to 4.18", .tooltip = "Partnership Page 1, Q 4.11 - 4.18"},
    {.caption = "Q 4.19 to 4.22", .tooltip = "Partnership Page 1, Q 4.19 - 4.22"},
};

// The trade names every section of the copy (page 0).
constexpr PageDef ShortPage = {
    .name = "frmPS1",
    .caption = "Partnership Short- Page 1",
    .table = "_PS1",
    .rows = Rows::PerCopy,
    .report = "ps1.rpt",
    .parts = ShortParts,
    .boxes = ShortLines.all(),
    .wizard = WizardShape::Modal,
    .description = {.form = "PS", .control = ctl::mtxText, .index = 1, .page = 0},
    .wizardWindow = "frmEmployment",
    .printTitle = "Partnership (short) - Page 1",
};

constexpr PageDef FullPage = {
    .name = "frmPF1",
    .caption = "Partnership Full - Page 1",
    .table = "_PF1",
    .rows = Rows::PerCopy,
    .report = "pf1.rpt",
    .parts = FullParts,
    .boxes = FullLines.all(),
    .wizard = WizardShape::Modal,
    .description = {.form = "PF", .control = ctl::mtxText, .index = 1, .page = 0},
    .wizardWindow = "frmEmployment",
    .printTitle = "Partnership (full) - Page 1",
};

// The boxes of the recalculation, by their index in mtxAmount.
constexpr int Profit = 0, Adjustment = 1, Farmers = 2, NetProfit = 3, AllowableLoss = 4;
// These repeat the indexes that page1Lines gives to 4.16, 4.17, 4.18 and 4.19. Nothing links the
// two places, so renumbering a box there alone would make the rules read or write the wrong one.
constexpr int LossesUsed = 9, AfterLossesBox = 10, NotInAccounts = 11, TaxableProfits = 12;

// 4.17 = 4.10 - 4.16, then 4.19 = 4.17 + 4.18, each reading the box just written.
constexpr Term AfterLosses[] = {plus(NetProfit), minus(LossesUsed)};
constexpr Term Taxable[] = {plus(AfterLossesBox), plus(NotInAccounts)};
// The order matters, since the second formula starts from the first one's result. With 4.10 at
// 1000, 4.16 at 300 and 4.18 at 50, 4.17 becomes 700 and then 4.19 becomes 750.
constexpr Formula Totals[] = {{.result = AfterLossesBox, .terms = AfterLosses},
                              {.result = TaxableProfits, .terms = Taxable}};

// A loss keeps its minus sign in 4.11 and 4.10 shows "0"; a profit, or nothing, goes to 4.10 and
// 4.11 shows "0".
bool workOutPage1(BoxRow& row, const RuleInputs&)
{
    // 4.7, 4.8 and 4.9 are added with their signs, and the sum decides which box gets it. 5000 and
    // -6000 with 0 in 4.9 give -1000, a loss for 4.11; 5000 and -2000 give 3000, a profit for
    // 4.10.
    const std::int64_t sum = row.pounds(Profit) + row.pounds(Adjustment) + row.pounds(Farmers);
    const QString zero = QStringLiteral("0");
    // Both boxes are written on every run, so a figure left from an earlier profit or loss cannot
    // stay beside the new one.
    row.setText(ctl::mtxAmount, AllowableLoss, sum < 0 ? resultText(sum) : zero);
    row.setText(ctl::mtxAmount, NetProfit, sum < 0 ? zero : resultText(sum));
    // Has to come after 4.10 is set, because 4.17 starts from it. After a loss it starts from 0,
    // so the loss does not lower 4.19: with 4.16 at 0 and 4.18 at 200, 4.19 is 200.
    runFormulas(row, Totals);
    // The page can be worked out from its own row alone, so it never reports failure, unlike short
    // page 2, which needs a figure from page 1.
    return true;
}

} // namespace

// No other table is listed to be read, as the rules use only the page's own row. One function
// serves both pages because their amount boxes share the same indexes.
const PageRules frmPS1::Rules{.page = &ShortPage, .apply = workOutPage1};
const PageRules frmPF1::Rules{.page = &FullPage, .apply = workOutPage1};

// The two pages differ only in the definition handed on here.
PartnershipPage1::PartnershipPage1(const PageDef& def, QWidget* parent) : PageBase(def, parent) {}

frmPS1::frmPS1(QWidget* parent) : PartnershipPage1(ShortPage, parent) {}

frmPF1::frmPF1(QWidget* parent) : PartnershipPage1(FullPage, parent) {}

} // namespace pages
