#include "pages/selfemp/frmse1.h"

#include "pages/main/boxcontrols.h"
#include "pages/main/boxmakers.h"
#include "pages/main/boxsums.h"
#include "pages/main/pageservices.h"
#include "pages/selfemp/businessrules.h"

#include "forms/buttons.h"
#include "forms/keys.h"
#include "shell/kelbase.h"
#include "shell/reports.h"

#include <QEvent>
#include <QStringList>

namespace pages {

namespace {

constexpr PartDef Parts[] = {
    {.caption = "Q 3.1 to 3. 5", .tooltip = "Self Employment Page 1, Q 3.1 - 3.5"},
    {.caption = "Q 3.6 to 3.10", .tooltip = "Self Employment Page 1, Q 3.6 - 3.10"},
    {.caption = "Q 3.11 to 3.13", .tooltip = "Self Employment Page 1, Q 3.11 to 3.13"},
};

// The £15,000 tick and the boxes of the short account.
constexpr int FifteenTick = 3;
constexpr int TurnoverBox = 0;
constexpr int ExpensesBox = 1;
constexpr int ProfitBox = 2;
// The guide's topic on the £15,000 question.
constexpr std::int16_t TurnoverTopic = 11;

constexpr BoxDef text(int index, const char* column, int maxLength, LabelDef question = {},
                      const char* number = nullptr, Flow flow = Flow::Below)
{
    return {.index = index, .column = column, .kind = BoxKind::Text, .question = question, .number = number,
            .maxLength = maxLength, .flow = flow};
}

constexpr BoxDef tick(int index, const char* column, const char* number, LabelDef question)
{
    return {.index = index, .column = column, .kind = BoxKind::Tick, .part = 2, .question = question,
            .number = number, .caption = "  "};
}

constexpr BoxDef Boxes[] = {
    // Part 1: the business and its accounting period.
    {.question = {.index = 0, .text = " Business details", .look = Look::Heading}},
    text(0, "3_1", 40, {.index = 1, .text = "Name of business"}, "3.1"),
    text(1, "3_2", 40, {.index = 2, .text = "Description of business"}, "3.2"),
    text(2, "3_3a", 40, {.index = 3, .text = "Address of business"}, "3.3"),
    text(3, "3_3b", 40),
    text(4, "3_3c", 40),
    text(5, "3_3d", 40),
    text(6, "3_3e", 40),
    text(7, "3_3f", 10, {}, nullptr, Flow::Beside),
    {.question = {.index = 4, .text = "Accounting Period", .tag = "Accounting Period"}},
    {.index = 0, .column = "3_4", .kind = BoxKind::Date, .question = note(0, "Start"), .number = "3.4"},
    {.index = 1, .column = "3_5", .kind = BoxKind::Date, .question = note(1, "End"), .number = "3.5",
     .lowerFrom = 0},

    // Part 2: changes, the accounts' period and the dates the business began or ended.
    tick(0, "3_6", "3.6",
         {.index = 5,
          .text = "Tick this box if details in boxes 3.1 or 3.3 have changed since your last Tax Return"}),
    tick(1, "3_7", "3.7",
         {.index = 6,
          .text = "Tick box 3.7 if your accounts do not cover the period from the last accounting date "
                  "(explain why in the 'Additional information' box below)"}),
    tick(2, "3_8", "3.8",
         {.index = 7,
          .text = "Tick box 3.8 if you wish to voluntarily disclose that you have applied the anti-avoidance "
                  "rules in Schedule 22 FA 1995 when calculating your profits for 1996-97"}),
    {.index = 2, .column = "3_9", .kind = BoxKind::Date, .part = 2,
     .question = {.index = 8, .text = "Date of commencement if after 5 April 1994"}, .number = "3.9",
     .lower = YearStart, .upper = YearEnd},
    {.index = 3, .column = "3_10", .kind = BoxKind::Date, .part = 2,
     .question = {.index = 9, .text = "Date of cessation if before 6 April 1997"}, .number = "3.10",
     .upper = YearEnd, .lowerFrom = 2},
    {.part = 2, .question = {.index = 10, .text = "Additional Information"}},
    {.control = "txtAdd_Inf", .column = "ADD_INF", .kind = BoxKind::Memo, .part = 2},

    // Part 3: the £15,000 question and the short account. The tick stands before the boxes, so the
    // read greys them first and then shows their stored texts.
    {.part = 3, .question = {.index = 11, .text = " Income and expenses", .look = Look::Heading}},
    {.part = 3,
     .question = note(2, "If your annual turnover is £15,000 or more tick the box below and move onto the next form.")},
    {.part = 3,
     .question = note(3, "If your annual turnover less than £15,000 or more do not tick the box below, fill in "
                         "boxes 3.11 to 3.13 then move onto page 3.")},
    {.index = FifteenTick, .column = "FIFTEEN", .kind = BoxKind::Tick, .part = 3,
     .caption = "Tick here if your annual turnover is £15,000 or more"},
    make::amount(TurnoverBox, "3_11", "3.11", 3,
                 {.index = 12,
                  .text = "Turnover, other business receipts and goods etc taken for personal use"})
        .recalc(),
    make::amount(ExpensesBox, "3_12", "3.12", 3, {.index = 13, .text = "Expenses allowable for tax"})
        .recalc(),
    make::amount(ProfitBox, "3_13", "3.13", 3, {.index = 14, .text = "Net profit "}).derived(),
    {.part = 3, .question = note(4, "box 3.11 less box 3.12")},
};

constexpr PageDef Page = {
    .name = "frmSE1",
    .caption = "Self-Employment - Page 1",
    .table = "_SE1",
    .rows = Rows::PerCopy,
    .report = "se1.rpt",
    .parts = Parts,
    .boxes = Boxes,
    .wizard = WizardShape::Modal,
    .offer = Offer::OnActivate,
    .description = {.form = "SE", .control = ctl::mtxText, .index = 0, .page = 0},
    .wizardWindow = "frmSelfEmp",
    .printTitle = "Self-employment - Page 1",
};

bool workOutPage1(BoxRow& row, const RuleInputs&)
{
    runFormulas(row, selfemp::page1Formulas());
    return true;
}

bool beginner()
{
    return kelbase::giUserLevel == 1;
}

} // namespace

frmSE1::frmSE1(QWidget* parent) : PageBase(Page, parent)
{
    QWidget* fifteen = control(ctl::chkMain, FifteenTick);
    fifteen->installEventFilter(this);
    // A beginner's key on the tick, Enter apart, asks the guide first; the guide has then answered
    // for the tick, so the key does not change it again.
    forms::KeyEvents& keys = eventsOf(fifteen).keys;
    keys.keyDown = [pageKeys = keys.keyDown](int& keyCode, int shift) {
        if (keyCode != forms::key::Return && beginner()) {
            kelbase::ShowGuide(TurnoverTopic);
            if (keyCode != forms::key::Escape && keyCode != forms::key::PageDown && keyCode != forms::key::PageUp)
                keyCode = 0;
        }
        if (keyCode && pageKeys)
            pageKeys(keyCode, shift);
    };
}

bool frmSE1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == control(ctl::chkMain, FifteenTick) &&
        beginner()) {
        kelbase::ShowGuide(TurnoverTopic);
        return true;
    }
    return PageBase::eventFilter(watched, event);
}

// The user's tick (or the guide's answer for a beginner) clears 3.11 and 3.12 only once they agree
// to lose the figures typed there; No takes the tick off again. Reading the row greys as it stands.
void frmSE1::tickClicked(const BoxDef& box)
{
    if (box.index != FifteenTick || m_restoring)
        return;
    auto* fifteen = dynamic_cast<forms::CheckBox*>(control(ctl::chkMain, FifteenTick));
    const int value = tickOf(fifteen);
    if (value == 1 && !reading()) {
        QStringList held;
        for (int typed : {TurnoverBox, ExpensesBox})
            if (pages::holdsFigure(textOf(control(ctl::mtxAmount, typed))))
                held.append(QString::fromLatin1(boxOf(ctl::mtxAmount, typed)->number));
        if (!selfemp::clearingAgreed(held)) {
            m_restoring = true;
            fifteen->setValue(0);
            m_restoring = false;
            return;
        }
    }
    Check_Gray(std::int16_t(value));
}

void frmSE1::Check_Gray(std::int16_t value)
{
    QWidget* turnover = control(ctl::mtxAmount, TurnoverBox);
    QWidget* expenses = control(ctl::mtxAmount, ExpensesBox);
    if (value == 1) {
        for (int box : {TurnoverBox, ExpensesBox, ProfitBox})
            setTextOf(control(ctl::mtxAmount, box), QStringLiteral("0"));
    }
    turnover->setEnabled(value != 1);
    expenses->setEnabled(value != 1);
}

// A turnover of £15,000 or more belongs on page 2: the page says so on its part 3. The short
// account is still worked out, so 3.13 never stands stale beside what was typed.
bool frmSE1::recalculate(const BoxDef& box)
{
    if (box.index == TurnoverBox) {
        if (selfemp::decimalValue(textOf(control(ctl::mtxAmount, TurnoverBox))) > 14999) {
            selectPart(3);
            selfemp::warnTurnover(QStringLiteral("WARNING:You have entered an annual turnover that is £15,000 or more"));
        }
    }
    workOut();
    return true;
}

const PageRules frmSE1::Rules{.page = &Page, .apply = workOutPage1};

} // namespace pages
