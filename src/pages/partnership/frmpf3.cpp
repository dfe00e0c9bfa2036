// Full partnership page 3: untaxed income continued (4.52 to 4.62), taxed income (4.63 to 4.68), tax
// credits (4.69 to 4.72) and tax assessed on the partnership (4.73 to 4.75). Its totals take page
// 1's 4.19 and page 2's 4.39, 4.47 and 4.51 of the same copy, read with the page's own row.
#include "pages/partnership/pages.h"

#include "forms/msgbox.h"
#include "pages/main/boxcontrols.h"
#include "pages/main/boxsums.h"
#include "shell/checks.h"
#include "shell/kelbase.h"

#include <QTimer>
#include <cmath>

namespace pages {

namespace {

constexpr PartDef Parts[] = {
    {.caption = "Q 4.52 to 4.60", .tooltip = "Partnership Page 3, Q4.52 - 4.60"},
    {.caption = "Q 4.61 to 4.65", .tooltip = "Partnership Page 3, Q 4.61 - 4.65"},
    {.caption = "Q 4.66 to 4.72", .tooltip = "Partnership Page 3, Q 4.66 - 4.72"},
    {.caption = "Q 4.73  to 4.75", .tooltip = "Partnership Page 3, Q 4.73 - 4.75"},
};

// mtxAmount(i) holds box 4.(52 + i), with its question label lblMain(i).
constexpr BoxDef typed(int index, const char* column, const char* number, int part, const char* question,
                       const char* tag = "", Recalc recalc = Recalc::None)
{
    return {.index = index, .column = column, .kind = BoxKind::Amount, .part = part,
            .question = {.index = question ? index : -1, .text = question, .tag = tag}, .number = number,
            .recalc = recalc};
}

// A total the page works out whenever it reads its row and as its operands are left.
constexpr BoxDef total(int index, const char* column, const char* number, int part, const char* question)
{
    BoxDef box = typed(index, column, number, part, question);
    box.enabled = false;
    return box;
}

constexpr BoxDef heading(int index, int part, const char* text)
{
    return {.part = part, .question = {.array = ctl::lblHead, .index = index, .text = text, .look = Look::Heading}};
}

constexpr BoxDef boxNote(int index, int part, const char* text)
{
    return {.part = part, .question = note(index, text)};
}

constexpr Recalc Leave = Recalc::OnLeave;

// The boxes by index.
constexpr int Taxable = 4, OtherProperty = 8, Overlap = 9, Untaxed = 10, TaxedSavings = 11, SavingsForeign = 12,
              TaxedLiable = 13, OtherTaxed = 14, OtherForeign = 15, Share = 16, IncomeTax = 17, Sc60 = 18,
              Credits = 19, TaxPaid = 20;

constexpr BoxDef Boxes[] = {
    // Part 1: income from UK land and property.
    heading(0, 1, " Your share of untaxed income continued"),
    heading(1, 1, "Income from UK land and property"),
    typed(0, "4_52", "4.52", 1, "Allocated profit or loss for 1996-97"),
    typed(1, "4_53", "4.53", 1, "Adjusted profit or loss for basis period"),
    typed(2, "4_54", "4.54", 1, "Loss brought forward"),
    typed(3, "4_55", "4.55", 1, "Loss carried forward"),
    typed(Taxable, "4_56", "4.56", 1, "Taxable profit after losses. Enter '0' if a loss", "", Leave),
    typed(5, "4_57", "4.57", 1, "Allowable loss on furnished holiday lettings"),
    typed(6, "4_58", "4.58", 1, "1996-97 loss to set off against other income"),
    typed(7, "4_59", "4.59", 1, "1996-97 loss to carry back"),
    typed(OtherProperty, "4_60", "4.60", 1, "loss to set against other property income (up to amount in box 4.56)",
          "", Leave),

    // Part 2: overlap relief, the untaxed total, taxed savings.
    typed(Overlap, "4_61", "4.61", 2, "Overlap relief claimed", "Overlap relief", Leave),
    boxNote(0, 2, "boxes 4.39 + 4.47 + 4.51 + 4.56 less boxes 4.60 and 4.61"),
    total(Untaxed, "4_62", "4.62", 2, "Untaxed income from this business (other than that liable at 20%)"),
    heading(2, 2, " Your share of taxed income"),
    typed(TaxedSavings, "4_63", "4.63", 2, "Share of taxed savings (income liable at 20%)", "", Leave),
    typed(SavingsForeign, "4_64", "4.64", 2,
          "Less foreign tax deducted on income within box 4.63 if tax credit relief not claimed", "", Leave),
    boxNote(1, 2, "box 4.63 less box 4.64"),
    total(TaxedLiable, "4_65", "4.65", 2, "Taxed income liable at 20%"),

    // Part 3: other taxed income, tax credits.
    typed(OtherTaxed, "4_66", "4.66", 3, "Share of other taxed income", "", Leave),
    typed(OtherForeign, "4_67", "4.67", 3,
          "Less foreign tax deducted on income within box 4.66 if tax credit releif not claimed", "", Leave),
    boxNote(2, 3, "boxes 4.19 + 4.62 + 4.66 less box 4.67"),
    total(Share, "4_68", "4.68", 3, "Share of taxed and untaxed income (other than that liable at 20%)"),
    heading(3, 3, " Your share of tax credits etc."),
    typed(IncomeTax, "4_69", "4.69", 3, "Share of income tax", "income tax", Leave),
    typed(Sc60, "4_70", "4.70", 3, "Share of SC60 deductions", "SC60 deductions", Leave),
    typed(Credits, "4_71", "4.71", 3, "Share of tax credits", "tax credits", Leave),
    boxNote(3, 3, "boxes 4.69 + 4.70 + 4.71"),
    total(TaxPaid, "4_72", "4.72", 3, nullptr),

    // Part 4: tax assessed on the partnership.
    typed(21, "4_73", "4.73", 4, "Share of notional income tax", "notional income tax"),
    heading(4, 4, " Your share of tax and Class 4 NIC assessed on the partnership"),
    {.part = 4,
     .question = {.index = 24, .text = "Ignore boxes 4.74 and 4.75 if you were a member of a 'new' partnership",
                  .tag = "new partnership", .look = Look::Note}},
    typed(22, "4_74", "4.74", 4, "Share of income tax assessed in 1996-97 partnership assessment"),
    typed(23, "4_75", "4.75", 4, "Share of Class 4 NIC assessed in 1996-97 partnership assessment", "Class 4 NIC"),
};

constexpr PageDef Page = {
    .name = "frmPF3",
    .caption = "Partnership Full - Page 3",
    .table = "_PF3",
    .rows = Rows::PerCopy,
    .report = "pf3.rpt",
    .parts = Parts,
    .boxes = Boxes,
    .wizard = WizardShape::Modal,
    .wizardWindow = "frmEmployment",
    .printTitle = "Partnership (full) - Page 3",
};

// 4.65 = 4.63 - 4.64 and 4.72 = 4.69 + 4.70 + 4.71; 4.62 and 4.68 add the carried figures.
constexpr Term Liable[] = {plus(TaxedSavings), minus(SavingsForeign)};
constexpr Term Paid[] = {plus(IncomeTax), plus(Sc60), plus(Credits)};
constexpr Formula Liable20[] = {{.result = TaxedLiable, .terms = Liable}};
constexpr Formula TaxPaidTotal[] = {{.result = TaxPaid, .terms = Paid}};

// Whole pounds of an amount of money, a half going to the even pound.
std::int64_t wholeOf(std::int64_t raw)
{
    return std::int64_t(std::nearbyint(double(raw) / double(vb::Currency::Scale)));
}


// Page 3 takes page 1's 4.19 and page 2's 4.39, 4.47 and 4.51 of the same copy; without either row
// it is not worked out.
constexpr const char* Page3Reads[] = {"_PF1", "_PF2"};

bool workOutPage3(BoxRow& row, const RuleInputs& inputs)
{
    const auto page1 = [&](const char* column) { return inputs.column(QStringLiteral("_PF1"), QString::fromLatin1(column)); };
    const auto page2 = [&](const char* column) { return inputs.column(QStringLiteral("_PF2"), QString::fromLatin1(column)); };
    const std::optional<QString> total = page1("4_19");
    const std::optional<QString> savings = page2("4_39");
    if (!total || !savings)
        return false;
    const auto figure = [](const std::optional<QString>& text) { return vb::Variant(text.value_or(QString())); };
    partnership::applyFullPage3Rules(
        row, partnership::fullPage3Carried(figure(total), figure(savings), figure(page2("4_47")), figure(page2("4_51"))));
    return true;
}

} // namespace

frmPF3::frmPF3(QWidget* parent) : PageBase(Page, parent) {}

// Box 4.60 may not take more loss than 4.56's profit. Left with more, 4.60 refuses its figure (it
// keeps its box and the focus, and is never written); 4.56 left below a 4.60 already there keeps
// its figure and sends the focus to 4.60; and no save stores the two so, whichever box changed.
bool frmPF3::lossAboveProfit() const
{
    const BoxRow row = shownRow();
    return row.pounds(OtherProperty) > row.pounds(Taxable);
}

void frmPF3::tellLossAboveProfit()
{
    kelbase::giMsgStyle = forms::mb::Exclamation;
    kelbase::gsMsgTitle = QStringLiteral("Amount verification");
    kelbase::gsMsgText = QStringLiteral("Amount in box 4.60 must be less than or equal to amount in box 4.56)");
    kelbase::ShowMessage();
}

bool frmPF3::checkAmountFurther(const BoxDef& box)
{
    if (box.index == OtherProperty && lossAboveProfit()) {
        tellLossAboveProfit();
        return false;
    }
    if (box.index != Taxable || !lossAboveProfit())
        return true;
    // 4.56 keeps its figure, but the move that left it stops here; the focus goes on to 4.60 once
    // the message is answered, and leaving 4.56 for it is not refused again.
    if (m_toldAboveProfit)
        return true;
    m_toldAboveProfit = true;
    tellLossAboveProfit();
    QTimer::singleShot(0, this, [this] {
        focusLoss();
        m_toldAboveProfit = false;
    });
    return false;
}

// Every save settles the page first, and its write again: a refusal stops it before anything is
// asked or written, the boxes as typed and the focus in 4.60.
bool frmPF3::settleEdit()
{
    if (!PageBase::settleEdit())
        return false;
    if (m_writing || !lossAboveProfit())
        return true;
    if (!m_toldAboveProfit)
        tellLossAboveProfit();
    focusLoss();
    return false;
}

// A save has settled the page before it writes; the write's own settling checks the box alone.
bool frmPF3::WriteFormData()
{
    m_writing = true;
    const bool written = PageBase::WriteFormData();
    m_writing = false;
    return written;
}

void frmPF3::focusLoss()
{
    const BoxDef* box = boxOf(ctl::mtxAmount, OtherProperty);
    QWidget* loss = control(ctl::mtxAmount, OtherProperty);
    if (!box || !loss)
        return;
    if (currentPart() != box->part)
        selectPart(box->part);
    loss->setFocus(Qt::OtherFocusReason);
}

// The totals take pages 1 and 2 of the copy as stored whenever the page works out. Without page 1's
// row nothing is worked out on reading; without page 2's the totals count its figures 0. Either
// missing leaves the read incomplete, so the page is not written.
bool frmPF3::afterRead()
{
    if (!otherPageColumn("_PF1", "4_19"))
        return false;
    workOut();
    return otherPageColumn("_PF2", "4_39").has_value();
}

const PageRules frmPF3::Rules{.page = &Page, .reads = Page3Reads, .apply = workOutPage3};

} // namespace pages

namespace partnership {

using namespace pages;

std::span<const BoxDef> fullPage3Boxes()
{
    return Boxes;
}

FullPage3Carried fullPage3Carried(const vb::Variant& box4_19, const vb::Variant& box4_39, const vb::Variant& box4_47,
                                  const vb::Variant& box4_51)
{
    const auto money = [](const vb::Variant& value) { return kelbase::cNullToMoney(value).raw(); };
    return {.box4_19 = money(box4_19), .box4_39 = money(box4_39), .box4_47 = money(box4_47),
            .box4_51 = wholeOf(money(box4_51))};
}

void applyFullPage3Rules(BoxRow& row, const FullPage3Carried& carried)
{
    const auto write = [&row](int index, std::int64_t value) { row.setText(ctl::mtxAmount, index, resultText(value)); };
    write(Untaxed, wholeOf(carried.box4_47 + carried.box4_39 + carried.box4_51 * vb::Currency::Scale) +
                       row.pounds(Taxable) - row.pounds(OtherProperty) - row.pounds(Overlap));
    runFormulas(row, Liable20);
    write(Share, wholeOf(carried.box4_19) + row.pounds(Untaxed) + row.pounds(OtherTaxed) - row.pounds(OtherForeign));
    runFormulas(row, TaxPaidTotal);
}

} // namespace partnership
