/*
 * Describes foreign page 4 as constant tables and works out its greyed boxes. The tables give the
 * tabs, the questions and the boxes with their columns, and Page gathers them for PageBase, which
 * receives it in the constructor. The arithmetic sits in CalcFr4Totals: workOutPage copies the
 * row's amounts into an Fr4Boxes, lets that function fill in the results and writes back the
 * worked-out boxes alone. Rules pairs this step with Page, while CalcTotals starts the work on the
 * page itself.
 */
#include "pages/foreign/property/frmfr4.h"

#include "pages/foreign/property/fr4rules.h"
#include "pages/foreign/property/propertycarry.h"
#include "pages/main/boxcontrols.h"
#include "shell/currentperson.h"
#include "shell/errorhandler.h"
#include "shell/kelbase.h"
#include "shell/sections.h"
#include "vb/trap.h"

#include <algorithm>

namespace foreign {

namespace {

using pages::BoxDef;
using pages::BoxKind;
using pages::LabelDef;
using pages::Look;
using pages::PartDef;

constexpr PartDef Parts[] = {
    {.caption = "Q 6 to 6.11", .tooltip = "Foreign Page 4, Q 6 - 6.11"},
    {.caption = "Q 6.12 to 6.19", .tooltip = "Foreign Page 4, Q 6.12 - 6.19"},
    {.caption = "Q 6.20 to 6.21", .tooltip = "Foreign Page 4, Q 6.20 - 6.26"},
    {.caption = "Q 6.27 to 6.30", .tooltip = "Foreign Page 4, Q 6.27 - 6.30", .next = "Go to next form"},
};

// Box and Column run in step, both indexed by k - 11: the first is the number shown, the second
// the field name. An entry added to one needs its partner at the same place in the other.
constexpr const char* Box[] = {"6.11", "6.12", "6.13", "6.14", "6.15", "6.16", "6.17", "6.18", "6.19", "6.20",
                               "6.21", "6.22", "6.23", "6.24", "6.25", "6.26", "6.27", "6.28", "6.29", "6.30"};
constexpr const char* Column[] = {"6_11", "6_12", "6_13", "6_14", "6_15", "6_16", "6_17", "6_18", "6_19", "6_20",
                                  "6_21", "6_22", "6_23", "6_24", "6_25", "6_26", "6_27", "6_28", "6_29", "6_30"};

// Box 6.k is mtxAmount(k - 11); a worked-out box is greyed.
constexpr BoxDef amount(int k, int part, LabelDef question, bool derived = false)
{
    // For k = 18 the index is 7, the column "6_18" and the number "6.18". A k outside 11 to 30
    // would read past the arrays, which the compiler rejects because Boxes is constexpr.
    return {.index = k - 11, .column = Column[k - 11], .kind = BoxKind::Amount, .part = part, .question = question,
            .number = Box[k - 11], .recalc = pages::Recalc::OnLeave, .enabled = !derived};
}

constexpr BoxDef address(int line, pages::Flow flow = pages::Flow::Below)
{
    // The array is local, but the pointer returned is to a string literal, which lives as long as
    // the program.
    constexpr const char* Columns[] = {"AD1", "AD2", "AD3", "AD4", "AD5", "AD6"};
    return {.control = "mtxAddress", .index = line, .column = Columns[line], .kind = BoxKind::Text,
            .flow = flow};
}

constexpr LabelDef q(int index, const char* text, const char* tag = "")
{
    return {.index = index, .text = text, .tag = tag};
}

// The boxes passed true here have to match Fr4DerivedBoxes: a box greyed but not listed there
// would not be filled in by workOutPage, and one listed but left open would have the user's entry
// overwritten.
constexpr BoxDef Boxes[] = {
    {.question = {.index = 0, .text = " Income from land and property abroad", .tag = "overseas property",
                  .look = Look::Heading}},
    {.question = q(1, "Address of property")},
    address(0),
    address(1),
    address(2),
    address(3),
    address(4),
    address(5, pages::Flow::Beside),
    amount(11, 1, q(2, "Income - total rents and other receipts (excluding chargeable premiums)")),

    {.part = 2, .question = {.index = 3, .text = "Expenses", .look = Look::Heading}},
    amount(12, 2, q(4, "Rent, rates, insurance etc")),
    amount(13, 2, q(5, "Repairs, maintenance and renewals")),
    amount(14, 2, q(6, "Finance charges, including interest")),
    amount(15, 2, q(7, "Legal and professional costs")),
    amount(16, 2, q(8, "Costs of services provided")),
    amount(17, 2, q(9, "Other expenses")),
    amount(18, 2, q(10, "total boxes 6.12 to 6.17"), true),
    amount(19, 2, q(11, "Net profit (or loss)   box 6.11 less 6.18"), true),

    {.part = 3,
     .question = {.index = 12, .text = "Adjustments to net profit (or loss)", .tag = "Net profit", .look = Look::Heading}},
    amount(20, 3, q(13, "Private use")),
    amount(21, 3, q(14, "Balancing charges")),
    amount(22, 3, q(15, "box 6.20 plus box 6.21"), true),
    {.part = 3, .question = {.index = 16, .text = "Deductions", .tag = "deductions", .look = Look::Heading}},
    amount(23, 3, q(17, "Capital allowances", "Capital allowances")),
    amount(24, 3, q(18, "10% wear and tear")),
    amount(25, 3, q(19, "box 6.23 plus box 6.24"), true),
    amount(26, 3,
           q(20, "Adjusted profit (if loss, enter '0' here, and enter loss in box 6.27)   box 6.19 plus box 6.22 less "
                 "box 6.25",
             "Adjusted profit"),
           true),

    amount(27, 4, q(21, "Adjusted loss (if '0' in box 6.26)   box 6.19 plus box 6.22 less box 6.25"), true),
    amount(28, 4, q(22, "Loss brought forward from previous year   see Notes, page F11")),
    amount(29, 4, q(23, "Profit for the year   see Notes, page F11")),
    amount(30, 4, q(24, "Foreign tax paid on the rental income from this property", "Foreign tax")),
};

// wizardWindow is the key under which registerForeignWizard installs the wizard, so the two
// strings have to agree.
constexpr pages::PageDef Page = {
    .name = "frmFR4",
    .caption = "Foreign - Page 4",
    .table = "_FR4",
    .rows = pages::Rows::PerCopy,
    .report = "fr4.rpt",
    .parts = Parts,
    .boxes = Boxes,
    .wizard = pages::WizardShape::Modal,
    .offer = pages::Offer::Never,
    .description = {.form = "FR", .control = "mtxAddress", .index = 0, .page = 4},
    .wizardWindow = "frmForeign",
};

} // namespace

frmFR4::frmFR4(QWidget* parent) : PageBase(Page, parent) {}

void frmFR4::CalcTotals()
{
    workOut();
}

namespace {

bool workOutPage(pages::BoxRow& row, const pages::RuleInputs&)
{
    Fr4Boxes boxes;
    // CalcFr4Totals works on the array in place, so the amounts are loaded first, each at the
    // index it has on the page.
    for (int i = 0; i < int(boxes.size()); ++i)
        boxes[std::size_t(i)] = row.text(pages::ctl::mtxAmount, i);
    CalcFr4Totals(boxes);
    // Only the derived boxes go back, so a typed amount keeps the text the user gave it. Box 6.19,
    // for example, goes from place 8 of the array to mtxAmount 8.
    for (int k : Fr4DerivedBoxes)
        row.setText(pages::ctl::mtxAmount, k - Fr4FirstBox, boxes[std::size_t(k - Fr4FirstBox)]);
    return true;
}

} // namespace

const pages::PageRules frmFR4::Rules{.page = &Page, .apply = workOutPage};

} // namespace foreign
