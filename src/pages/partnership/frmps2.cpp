// Short partnership page 2: taxed income (4.65, 4.68), tax paid (4.69, 4.70, 4.72), tax and Class 4
// contributions assessed on the partnership (4.74, 4.75) and additional information.
#include "pages/partnership/pages.h"

#include "pages/main/boxcontrols.h"
#include "pages/main/boxmakers.h"
#include "pages/main/boxsums.h"
#include "shell/checks.h"

namespace pages {

namespace {

constexpr PartDef Parts[] = {
    {.caption = "Q 4.65 to 4.72", .tooltip = "Partnership Page 2, Q 4.65 - 4.72"},
    {.caption = "Q 4.74 to 4.75", .tooltip = "Partnership Page 2, Q 4.74 - 75"},
    {.caption = "Additional Information", .tooltip = "Partnership Page 2, Additional Information"},
};

// The amounts up to 4.74 are stored as Null when empty; 4.75 keeps an empty text.
constexpr make::Box amount = make::amount.emptyAsNull();

constexpr int OtherIncome = 1, IncomeTax = 2, Sc60 = 3, TaxPaid = 4;

constexpr BoxDef Boxes[] = {
    // Part 1: taxed income and tax paid.
    {.question = {.index = 341, .text = " Your share of taxed income", .look = Look::Heading}},
    amount(0, "4_65", "4.65", 1, {.index = 0, .text = "Share of taxed savings "}),
    {.question = note(0, "from box 4.19")},
    amount(OtherIncome, "4_68", "4.68", 1, {.index = 1, .text = "Share of other partnership income"}).derived(),
    {.question = {.index = 434, .text = " Your share of tax paid", .look = Look::Heading}},
    amount(IncomeTax, "4_69", "4.69", 1, {.index = 3, .text = "Share of income tax paid"}).recalc(),
    amount(Sc60, "4_70", "4.70", 1, {.index = 2, .text = "Share of SC60 deductions", .tag = "SC60 deductions"})
        .recalc(),
    {.question = note(1, "boxes 4.69 + 4.70")},
    amount(TaxPaid, "4_72", "4.72").derived(),

    // Part 2: tax and Class 4 contributions assessed on the partnership.
    {.part = 2,
     .question = {.index = 174, .text = " Your share of tax and Class 4 NIC assessed on the partnership",
                  .look = Look::Heading}},
    {.part = 2,
     .question = {.index = 6, .text = "Ignore boxes 4.74 and 4.75 if you were a member of a 'new' partnership",
                  .tag = "new partnership", .look = Look::Note}},
    amount(5, "4_74", "4.74", 2, {.index = 5, .text = "Share of income tax assessed in 1996-97 partnership assessment"}),
    amount(6, "4_75", "4.75", 2,
           {.index = 4, .text = "Share of Class 4 NIC assessed in 1996-97 partnership assessment", .tag = "Class 4 NIC"})
        .emptyAsNull(false),

    // Part 3: additional information.
    {.control = "txtAdd_Inf", .column = "ADD_INF", .kind = BoxKind::Memo, .part = 3},
};

constexpr PageDef Page = {
    .name = "frmPS2",
    .caption = "Partnership Short - Page 2",
    .table = "_PS2",
    .rows = Rows::PerCopy,
    .report = "ps2.rpt",
    .parts = Parts,
    .boxes = Boxes,
    .wizard = WizardShape::Modal,
    .wizardWindow = "frmEmployment",
    .printTitle = "Partnership (short) - Page 2",
};

// 4.68 is page 1's 4.19 of the same copy; without page 1's row the page is not worked out.
constexpr const char* Page2Reads[] = {"_PS1"};

bool workOutPage2(BoxRow& row, const RuleInputs& inputs)
{
    const std::optional<QString> total = inputs.column(QStringLiteral("_PS1"), QStringLiteral("4_19"));
    if (!total)
        return false;
    partnership::applyShortPage2Rules(row, *total);
    return true;
}

constexpr Term Paid[] = {plus(IncomeTax), plus(Sc60)};
constexpr Formula Totals[] = {{.result = TaxPaid, .terms = Paid}};

} // namespace

frmPS2::frmPS2(QWidget* parent) : PageBase(Page, parent) {}

// 4.68 is page 1's 4.19 of the same copy as page 1 stores it. Without page 1's row the box stays
// empty and the read is incomplete, so the page is not written.
bool frmPS2::afterRead()
{
    const std::optional<vb::Variant> total = otherPageColumn("_PS1", "4_19");
    setTextOf(control(ctl::mtxAmount, OtherIncome), total ? kelbase::vNullToText(*total) : QString());
    return total.has_value();
}

const PageRules frmPS2::Rules{.page = &Page, .reads = Page2Reads, .apply = workOutPage2};

} // namespace pages

namespace partnership {

using namespace pages;

std::span<const BoxDef> shortPage2Boxes()
{
    return Boxes;
}

void applyShortPage2Rules(BoxRow& row, const QString& page1Total)
{
    row.setText(ctl::mtxAmount, OtherIncome, page1Total);
    runFormulas(row, Totals);
}

} // namespace partnership
