/*
 * Describes the second land and property page as constexpr tables and works out its figures. The
 * window and the stored row share the same rules: applyPage2Rules puts two figures of page 1 into
 * the row and then runs CalcLp2Totals over it. A stored row gets there through workOutPage2, which
 * takes the two figures from its inputs; the window starts from afterRead, which calls workOut
 * once page 1's row has been found. Without that row neither of them works anything out.
 */
#include "pages/land/landrules.h"
#include "pages/land/pages.h"
#include "pages/main/storedrow.h"
#include "pages/main/boxcontrols.h"
#include "pages/main/boxmakers.h"

#include "jet/database.h"
#include "shell/currentperson.h"
#include "shell/checks.h"
#include "shell/kelbase.h"
#include "vb/error.h"

namespace pages {

namespace {

// The first part names its Next tooltip and the last its Back tooltip because by default those two
// are left as they were: a jump from part 3 to part 1 would otherwise keep "Move to next form".
// The middle part needs neither, as its place already gives both texts.
constexpr PartDef Lp2Parts[] = {
    {.caption = "Q 5.19 to 5.28", .tooltip = "Land and Property Page 2, Q 5.19 - 5.28", .next = NextPartTip},
    {.caption = "Q 5.29 to 5.5.39", .tooltip = "Land and Property Page 2, Q 5.29 - 5.39"},
    {.caption = "Q 5.40 to 5.47", .tooltip = "Land and Property Page 2, Q 5.40 to 5.47", .back = PreviousPartTip},
};

// Box 5.k is mtxAmount(k - 19) in column 5_k. Typed boxes work the totals out when left.
constexpr make::Box amount = make::amount.recalc();
// Greyed boxes that take no typing, since the next working out would overwrite whatever was
// entered.
constexpr make::Box derived = make::amount.derived();

// The kind stays Label, so the line holds no box. The index counts in lblMain together with the
// question labels, so a new heading needs a number that no question of the table uses.
constexpr BoxDef heading(int part, int index, const char* text)
{
    return {.part = part, .question = {.index = index, .text = text, .look = Look::Heading}};
}

// The order of the entries is the order on the page, while the rules find a box by its index
// alone. Index, column and number must therefore change together: box 5.36 is index 36 - 19 = 17
// with column 5_36. The tick box 5.47 may be index 0 beside 5.19 because it belongs to chkMain,
// not to mtxAmount.
constexpr BoxDef Lp2Boxes[] = {
    heading(1, 0, " Other property income"),
    heading(1, 1, "Income"),
    derived(0, "5_19", "5.19", 1,
            {.index = 7, .text = "Furnished holiday lettings profits", .tag = "holiday lettings"}),
    {.part = 1, .question = note(0, "copy from box 5.14")},
    amount(1, "5_20", "5.20", 1, {.index = 2, .text = "Rents and other income from land and property"}),
    amount(2, "5_21", "5.21", 1, {.index = 3, .text = "Tax deducted"}),
    amount(3, "5_22", "5.22", 1, {.index = 4, .text = "Chargeable premiums"}),
    derived(4, "5_23", "5.23", 1, note(1, "boxes 5.19 + 5.20 + 5.22")),
    heading(1, 5, " Expenses (do not include figures you have already put in boxes 5.2 to 5.7 on page L1)"),
    amount(5, "5_24", "5.24", 1, {.index = 6, .text = "Rent, rates, insurance, ground rents etc"}),
    amount(6, "5_25", "5.25", 1, {.index = 8, .text = "Repairs, maintenance and renewals"}),
    amount(7, "5_26", "5.26", 1, {.index = 9, .text = "Finance charges, including interest"}),
    amount(8, "5_27", "5.27", 1, {.index = 10, .text = "Legal and professional costs"}),
    amount(9, "5_28", "5.28", 1, {.index = 11, .text = "Costs of services provided, including wages"}),

    amount(10, "5_29", "5.29", 2, {.index = 13, .text = "Other expenses"}),
    derived(11, "5_30", "5.30", 2, note(2, "total of 5.24 to 5.29")),
    heading(2, 14, "Net profit (loss)"),
    derived(12, "5_31", "5.31", 2, note(3, "boxes 5.23 less box 5.30")),
    heading(2, 15, "Tax adjustments"),
    amount(13, "5_32", "5.32", 2, {.index = 16, .text = "Private use"}),
    amount(14, "5_33", "5.33", 2, {.index = 17, .text = "Balancing charges"}),
    derived(15, "5_34", "5.34", 2, note(4, "box 5.32 + box 5.33")),
    amount(16, "5_35", "5.35", 2, {.index = 18, .text = "Rent a Room exempt amount"}),
    amount(17, "5_36", "5.36", 2, {.index = 12, .text = "Capital allowances", .tag = "Capital allowances"}),
    amount(18, "5_37", "5.37", 2, {.index = 19, .text = "10% wear and tear"}),
    derived(19, "5_38", "5.38", 2, {.index = 20, .text = "Furnished holiday lettings losses (from box 5.18)"}),
    derived(20, "5_39", "5.39", 2, note(5, "total boxes 5.35 to 5.38")),

    derived(21, "5_40", "5.40", 3, {.index = 21, .text = "Adjusted profit (unless loss)"}),
    {.part = 3, .question = note(6, "boxes 5.31 + 5.34 less box 5.39")},
    derived(22, "5_41", "5.41", 3, {.index = 22, .text = "Adjusted loss (unless profit)"}),
    {.part = 3, .question = note(7, "boxes 5.31 + 5.34 less box 5.39")},
    amount(23, "5_42", "5.42", 3, {.index = 23, .text = "Loss brought forward from previous year"}),
    derived(24, "5_43", "5.43", 3, {.index = 24, .text = "Profit for year"}),
    {.part = 3, .question = note(8, "box 5.40 less box 5.42")},
    amount(25, "5_44", "5.44", 3, {.index = 25, .text = "Loss offset against total income"}),
    amount(26, "5_45", "5.45", 3, {.index = 26, .text = "Loss to carry forward to following year"}),
    amount(27, "5_46", "5.46", 3, {.index = 27, .text = "Pooled expenses from 'one estate election'"}),
    {.index = 0,
     .column = "5_47",
     .kind = BoxKind::Tick,
     .part = 3,
     .question = {.index = 28, .text = "Tick box 5.47 if these pages include details of property let jointly"},
     .number = "5.47",
     .caption = "                     "},
};

// Rows are one per person by default. The wizard is found by its window name, and the page reports
// that none is available when frmLand is not installed.
constexpr PageDef Lp2Page = {
    .name = "frmLP2",
    .caption = "Land and Property - Page 2",
    .table = "_LP2",
    .report = "lp2.rpt",
    .parts = Lp2Parts,
    .boxes = Lp2Boxes,
    .wizard = WizardShape::Modal,
    .wizardWindow = "frmLand",
};

// Page 2 shows page 1's 5.14 and 5.18 and works out from them; without page 1's row it is not
// worked out.
constexpr const char* Page2Reads[] = {"_LP1"};

bool workOutPage2(BoxRow& row, const RuleInputs& inputs)
{
    const std::optional<QString> profit = inputs.column(QStringLiteral("_LP1"), QStringLiteral("5_14"));
    const std::optional<QString> losses = inputs.column(QStringLiteral("_LP1"), QStringLiteral("5_18"));
    // Both figures are fetched before the row is touched, so a missing one leaves the row exactly
    // as it was.
    if (!profit || !losses)
        return false;
    land::applyPage2Rules(row, *profit, *losses);
    return true;
}

} // namespace

frmLP2::frmLP2(QWidget* parent) : PageBase(Lp2Page, parent) {}

// Returns false, with nothing worked out, when there is no database, no page 1 row or a failed
// read.
bool frmLP2::afterRead()
{
    jet::Database* db = kelbase::gdbTax();
    if (!db)
        return false;
    // Only the look at page 1 is guarded; an error raised by workOut below goes on to the caller.
    try {
        // Only the presence of the column counts here; its value is dropped, so a stored profit of
        // "0" still lets the page work out.
        if (!storedColumn(*db, QStringLiteral("_LP1"), QStringLiteral("5_14"),
                          {kelbase::CurrentPerson::instance().refNo(), 0}))
            return false;
    } catch (const vb::Error&) {
        // Page 1's row could not be read: the page is not worked out and not written over its row.
        return false;
    }
    // Page 2 shows page 1's figures as stored, and works out from them, whenever it works out.
    workOut();
    return true;
}

const PageRules frmLP2::Rules{.page = &Lp2Page, .reads = Page2Reads, .apply = workOutPage2};

} // namespace pages

namespace land {

// Gives code outside this file the table that the unnamed namespace hides; the array is static, so
// the span stays valid throughout the run.
std::span<const pages::BoxDef> page2Boxes()
{
    return pages::Lp2Boxes;
}

void applyPage2Rules(pages::BoxRow& row, const QString& page1Profit, const QString& page1Losses)
{
    // The copies must come before the totals, which read them back from the row. With 5.14 at
    // 1500, 5.18 at 0, 5.20 at 500 and the other boxes empty, 5.23, 5.31, 5.40 and 5.43 all come
    // to 2000; with the copies made last, they would still rest on the previous 5.19 and 5.38.
    row.setText(pages::ctl::mtxAmount, ProfitCopy, page1Profit);
    row.setText(pages::ctl::mtxAmount, LossesCopy, page1Losses);
    pages::runLandTotals(row, CalcLp2Totals);
}

} // namespace land
