/*
 * Works out page 3 of one business: capital allowance totals, the taxable profit or loss for the
 * basis period, and the profits after losses. The profit starts from the stored rows of pages 1
 * and 2, and the Yes tick decides which of two adjustment sections it goes into; the other section
 * is greyed. The window's part is to keep ticks, greying and typed figures in step: a click that
 * would clear figures asks first, and a refusal puts back the last settled ticks. The sums
 * themselves are in applyPage3Rules, which works on a row of boxes and so needs no window.
 */
#include "pages/selfemp/frmse3.h"

#include "pages/main/boxcontrols.h"
#include "pages/main/boxmakers.h"
#include "pages/main/boxsums.h"
#include "pages/main/pageservices.h"
#include "pages/selfemp/businessrules.h"

#include "forms/buttons.h"
#include "forms/msgbox.h"
#include "shell/busy.h"
#include "shell/checks.h"
#include "shell/kelbase.h"

#include <QStringList>
#include <functional>
#include <span>
#include <utility>

namespace pages {

namespace {

constexpr PartDef Parts[] = {
    {.caption = "Q 3.58 to 3.69", .tooltip = "Self Employment Page 3, Q 3.58 - 3.67"},
    {.caption = "Q 3.70 to 3.74", .tooltip = "Self Employment Page 3, Q 3.68 - 3.74"},
    {.caption = "Q 3.75 to 3.79", .tooltip = "Self Employment Page 3, Q 3.75 to 3.79"},
    {.caption = "Q 3.80 to 3.86", .tooltip = "Self Employment Page 3, Q 3.80 - 3.87"},
    {.caption = "Q 3.87 to 3.89", .tooltip = "Self Employment Page 3, Q 3.88 - 3.89"},
};

// The Yes and No ticks and the boxes the page works with, by mtxAmount index.
constexpr int YesTick = 0;
constexpr int NoTick = 1;
// The part with the Yes and No ticks; partShown greys the sections when it is reached.
constexpr int AnswerPart = 2;
enum Box : int {
    B3_58 = 0, B3_59, B3_60, B3_61, B3_62, B3_63, B3_64, B3_65, B3_66, B3_67,
    B3_70, B3_71, B3_72, B3_73, B3_74, B3_75, B3_76, B3_77, B3_78, B3_79,
    B3_80, B3_81, B3_82, B3_83, B3_84, B3_85, B3_86, B3_87, B3_88, B3_89,
};

// Headings for the pairs below: the allowance on the left, its balancing charge on the right.
constexpr LabelDef SummaryHeads[] = {
    {.array = ctl::lblSmall, .index = 0, .text = "Capital allowances", .look = Look::Note},
    {.array = ctl::lblSmall, .index = 1, .text = "Balancing charge", .look = Look::Note},
};

constexpr const char* StartQuestion = "Did your business start before 6 April 1994?";
constexpr const char* AveragingTag = "farmers'averaging";

// The boxes the user types into in each adjustment section.
constexpr int YesTyped[] = {B3_71, B3_72};
// These are the boxes a Yes clears, and YesTyped those a No clears. Two in each list is also as
// many as the question in selfemp::clearingAgreed can name.
constexpr int NoTyped[] = {B3_78, B3_79};

// Every amount box works the page out when it is left; a derived one is greyed and worked out by the
// page.
constexpr make::Box amount = make::amount.recalc();
constexpr make::Box derived = amount.derived();

// The indexes come from Box, so the table and the sums cannot disagree about a position. Whether a
// box is typed or derived matters beyond its look: GreySections reads the enabled mark of this
// definition to decide whether a figure may be kept.
constexpr BoxDef Boxes[] = {
    // Part 1: the summary of capital allowances and the basis period.
    {.question = {.index = 0, .text = " Capital Allowances - summary", .tag = "Capital Allowances",
                  .look = Look::Heading}},
    {.heads = SummaryHeads},
    amount(B3_58, "3_58", "3.58", 1, {.index = 1, .text = "Motor cars"}),
    amount(B3_59, "3_59", "3.59", 1).beside(),
    {.question = note(2, "(Separate calculations for each car costing more than £12,000 and for cars used partly "
                         "for private motoring.)")},
    amount(B3_60, "3_60", "3.60", 1, {.index = 2, .text = "Other business plant and machinery"}),
    amount(B3_61, "3_61", "3.61", 1).beside(),
    amount(B3_62, "3_62", "3.62", 1,
           {.index = 3, .text = "Agricultural or Industrial Buildings Allowance", .tag = "Buildings Allowance"}),
    amount(B3_63, "3_63", "3.63", 1).beside(),
    {.question = note(3, "(A separate calculation for each block of expenditure)")},
    amount(B3_64, "3_64", "3.64", 1, {.index = 4, .text = "Other capital allowances claimed"}),
    amount(B3_65, "3_65", "3.65", 1).beside(),
    {.question = note(4, "(Separate calculations must be made.)")},
    derived(B3_66, "3_66", "3.66", 1,
            {.index = 5, .text = "Total capital allowances/balancing charges", .tag = "Capital Allowances"}),
    derived(B3_67, "3_67", "3.67", 1).beside(),
    {.index = 0, .column = "3_68", .kind = BoxKind::Date,
     .question = {.index = 6, .text = "Income tax basis period begins"}, .number = "3.68", .lowerFrom = 0},
    {.index = 1, .column = "3_69", .kind = BoxKind::Date, .question = {.index = 7, .text = "and ends"},
     .number = "3.69", .lowerFrom = 0},

    // Part 2: the adjustments for a business that started before 6 April 1994.
    {.part = 2, .question = {.index = 8, .text = " Adjustments to arrive at taxable profit or loss",
                             .look = Look::Heading}},
    {.part = 2, .question = {.index = 9, .text = StartQuestion}},
    {.part = 2, .question = note(5, "Important: tick either the 'Yes' box or the 'No' box below")},
    {.index = YesTick, .column = "DYB_YES", .kind = BoxKind::Tick, .part = 2, .caption = "Yes"},
    {.index = NoTick, .column = "DYB_NO", .kind = BoxKind::Tick, .part = 2, .caption = "No", .flow = Flow::Beside},
    {.part = 2, .question = note(6, "If 'Yes', complete this section, otherwise move onto the next section (3.75 to 3.79).")},
    derived(B3_70, "3_70", "3.70", 2, {.index = 10, .text = "Profit from box 3.13 or 3.57 (if loss, enter '0')"}),
    amount(B3_71, "3_71", "3.71", 2,
           {.index = 11, .text = "Adjusted profits for 1996-97 (if the adjustments result in a loss, enter '0')"}),
    amount(B3_72, "3_72", "3.72", 2,
           {.index = 12, .text = "Adjustment for farmers' averaging (enter reductions as negative)", .tag = AveragingTag}),
    derived(B3_73, "3_73", "3.73", 2, {.index = 13, .text = "Add balancing charge"}),
    {.part = 2, .question = note(7, "from box 3.67")},
    derived(B3_74, "3_74", "3.74", 2, {.index = 14, .text = "Deduct capital allowances"}),
    {.part = 2, .question = note(8, "from box 3.66")},

    // Part 3: the adjustments for a later business.
    {.part = 3, .question = {.index = 15, .text = " Adjustments to arrive at taxable profit or loss cont...",
                             .look = Look::Heading}},
    {.part = 3, .question = {.index = 16, .text = StartQuestion}},
    {.part = 3,
     .question = note(9, "If 'No', complete this section, otherwise you should have completed the previous section "
                         "(3.70 to 3.74) and can move onto the next.")},
    derived(B3_75, "3_75", "3.75", 3, {.index = 17, .text = "Profit or loss from box 3.13 or 3.57"}),
    derived(B3_76, "3_76", "3.76", 3, {.index = 18, .text = "Add balancing charge"}),
    {.part = 3, .question = note(10, "from box 3.67")},
    derived(B3_77, "3_77", "3.77", 3, {.index = 19, .text = "Deduct capital allowances"}),
    {.part = 3, .question = note(11, "from box 3.66")},
    amount(B3_78, "3_78", "3.78", 3,
           {.index = 20, .text = "Adjustment to arrive at profit or loss for this basis period (reductions as negative)"}),
    amount(B3_79, "3_79", "3.79", 3,
           {.index = 21, .text = "Adjustment for farmers' averaging (enter reductions as negative)", .tag = AveragingTag}),

    // Part 4: the losses.
    derived(B3_80, "3_80", "3.80", 4, {.index = 22, .text = "Net profit for 1996-97 (if loss, enter '0')"}),
    derived(B3_81, "3_81", "3.81", 4, {.index = 23, .text = "Allowable loss for 1996-97"}),
    amount(B3_82, "3_82", "3.82", 4, {.index = 24, .text = "Loss offset against other income for1996-97"}),
    amount(B3_83, "3_83", "3.83", 4, {.index = 25, .text = "Loss to carry back"}),
    amount(B3_84, "3_84", "3.84", 4, {.index = 26, .text = "Loss to carry forward"}),
    {.part = 4, .question = note(12, "(that is allowable loss not claimed in any other way)")},
    amount(B3_85, "3_85", "3.85", 4, {.index = 27, .text = "Losses brought forward from last year"}),
    amount(B3_86, "3_86", "3.86", 4, {.index = 28, .text = "Losses brought forward from last year used this year"}),

    // Part 5: the taxable profits.
    derived(B3_87, "3_87", "3.87", 5, {.index = 29, .text = "Taxable profit after losses brought forward"}),
    {.part = 5, .question = note(13, "box 3.80 less box 3.86")},
    amount(B3_88, "3_88", "3.88", 5,
           {.index = 30, .text = "Any other business income (for example, Enterprise Allowance (Business Start-up "
                                 "Allowance) received in 1996-97)"}),
    derived(B3_89, "3_89", "3.89", 5, {.index = 31, .text = "Total taxable profits from this business"}),
    {.part = 5, .question = note(14, "box 3.87 + box 3.88")},
};

// Once touched, exactly one of Yes and No stays ticked.
constexpr TickGroup Groups[] = {{.ticks = {YesTick, NoTick}, .rule = GroupRule::ExactlyOne}};

constexpr PageDef Page = {
    .name = "frmSE3",
    .caption = "Self Employment - Page 3",
    .table = "_SE3",
    .rows = Rows::PerCopy,
    .report = "se3.rpt",
    .parts = Parts,
    .boxes = Boxes,
    .wizard = WizardShape::Modal,
    .offer = Offer::Never,
    .ticks = Groups,
    .wizardWindow = "frmSelfEmp",
    .printTitle = "Self-employment - Page 3",
};

// Page 3 takes page 1's 3.13 and page 2's 3.57 of the business; without either row it is not
// worked out.
constexpr const char* Page3Reads[] = {"_SE1", "_SE2"};

// Both figures are fetched before the row is touched, so a false return leaves it as it was. The
// test is for a missing value, not for an empty or zero one: a stored 0 in 3.13 still counts as
// present. Both are required even though only one of the two profits is used.
bool workOutPage3(BoxRow& row, const RuleInputs& inputs)
{
    const std::optional<QString> page1 = inputs.column(QStringLiteral("_SE1"), QStringLiteral("3_13"));
    const std::optional<QString> page2 = inputs.column(QStringLiteral("_SE2"), QStringLiteral("3_57"));
    if (!page1 || !page2)
        return false;
    selfemp::applyPage3Rules(row, poundsOf(*page1), poundsOf(*page2));
    return true;
}

constexpr Term Allowances[] = {plus(B3_58), plus(B3_60), plus(B3_62), plus(B3_64)};
constexpr Term Charges[] = {plus(B3_59), plus(B3_61), plus(B3_63), plus(B3_65)};
constexpr Term TaxableProfit[] = {plus(B3_80), minus(B3_86)};
constexpr Term TotalProfits[] = {plus(B3_87), plus(B3_88)};
// The formulas are split in two because other steps come between them: 3.66 and 3.67 must be ready
// before they are copied into a section, while 3.87 has to wait for 3.80.
constexpr Formula CapitalTotals[] = {{.result = B3_66, .terms = Allowances}, {.result = B3_67, .terms = Charges}};
constexpr Formula ProfitTotals[] = {{.result = B3_87, .terms = TaxableProfit}, {.result = B3_89, .terms = TotalProfits}};

} // namespace

frmSE3::frmSE3(QWidget* parent) : PageBase(Page, parent) {}

// Reads the tick on screen, not the remembered one. False means either No or not answered yet;
// afterRead looks at the No tick to tell these apart.
bool frmSE3::startedBefore1994() const
{
    return tickOf(control(ctl::chkMain, YesTick)) == 1;
}

// The page works its profit out from pages 1 and 2 of the business as stored whenever it works
// out; a row of either that is missing leaves the page unread.
bool frmSE3::afterRead()
{
    if (!otherPageColumn("_SE1", "3_13") || !otherPageColumn("_SE2", "3_57"))
        return false;
    // Sets the state that a refused first click goes back to.
    rememberTicks();
    // An unanswered question leaves both sections as read until its part is shown. Either branch
    // works the page out once, since GreySections ends with workOut.
    const bool answered = startedBefore1994() || tickOf(control(ctl::chkMain, NoTick)) == 1;
    if (answered)
        GreySections(startedBefore1994() ? 1 : 0, true);
    else
        workOut();
    return true;
}

// A tick the read sets greys the section without clearing what the row holds there; a user's click
// that would clear typed figures asks first.
void frmSE3::tickClicked(const BoxDef&)
{
    // While restoreTicks is putting the ticks back, a click must neither ask again nor grey
    // anything.
    if (m_restoring)
        return;
    const bool yes = startedBefore1994();
    if (reading()) {
        GreySections(yes ? 1 : 0, true);
        return;
    }
    // The question has to come before GreySections, which overwrites the boxes with 0 and could
    // not bring the figures back.
    if (!clearingAgreed(yes)) {
        restoreTicks();
        return;
    }
    GreySections(yes ? 1 : 0);
    // Remembered only once the answer is settled, so that a later refusal returns to this state
    // and not to a refused one.
    rememberTicks();
}

// Looks at the section the new answer closes. With 500 in 3.78 and 3.79 holding no figure, a click
// on Yes asks about box 3.78 alone. The derived boxes are left out, as they are worked out and not
// typed.
bool frmSE3::clearingAgreed(bool yes) const
{
    QStringList held;
    for (int box : yes ? std::span<const int>(NoTyped) : std::span<const int>(YesTyped))
        if (pages::holdsFigure(textOf(control(ctl::mtxAmount, box))))
            held.append(QString::fromLatin1(boxOf(ctl::mtxAmount, box)->number));
    return selfemp::clearingAgreed(held);
}

// Puts the ticks back as the page last settled them, without their clicks.
void frmSE3::restoreTicks()
{
    m_restoring = true;
    // Both ticks are put back, because the group rule keeps exactly one of them ticked and a click
    // on one therefore concerns the other too.
    for (const auto& [index, value] : {std::pair{YesTick, m_shownYes}, std::pair{NoTick, m_shownNo}}) {
        auto* tick = dynamic_cast<forms::CheckBox*>(control(ctl::chkMain, index));
        if (!tick)
            continue;
        // The handler is lifted out so that setValue finds none to call. It must be put back
        // afterwards, or the tick would no longer answer the user.
        std::function<void()> click = std::exchange(tick->onClick, nullptr);
        tick->setValue(value);
        tick->onClick = std::move(click);
    }
    m_restoring = false;
}

// Keeps both values, since a question not yet answered has neither ticked and one flag could not
// express that.
void frmSE3::rememberTicks()
{
    m_shownYes = tickOf(control(ctl::chkMain, YesTick));
    m_shownNo = tickOf(control(ctl::chkMain, NoTick));
}

// Reaching the question greys the section that does not apply, answered or not; a figure already
// there stays, as on reading.
void frmSE3::partShown(int part)
{
    // An unanswered question counts as No here: 3.70 to 3.74 are greyed, and 3.78 and 3.79 are
    // open.
    if (part == AnswerPart)
        GreySections(startedBefore1994() ? 1 : 0, true);
}

// Opens the typed boxes of the section that applies, closes the whole of the other one and works
// the page out. With keepFigures, a typed figure in the closed section stays visible but greyed;
// without it, the section is set to 0 throughout, so the caller must already have the user's
// consent.
void frmSE3::GreySections(std::int16_t yes, bool keepFigures)
{
    const auto open = [this](int box, bool on) { control(ctl::mtxAmount, box)->setEnabled(on); };
    const auto clear = [this, keepFigures](int box) {
        QWidget* shown = control(ctl::mtxAmount, box);
        shown->setEnabled(false);
        // Asks the box's definition whether it is enabled, because the widget itself has just been
        // disabled. With keepFigures, 500 in 3.78 stays after a Yes, while the derived 3.75 still
        // becomes 0. The kept figure does no harm to the result, as the sum for Yes does not read
        // 3.78.
        if (keepFigures && boxOf(ctl::mtxAmount, box)->enabled && pages::holdsFigure(textOf(shown)))
            return;
        setTextOf(shown, QStringLiteral("0"));
    };
    // Only the two typed boxes are opened; the derived ones of the section stay greyed and are
    // filled by workOut.
    if (yes == 1) {
        open(B3_71, true);
        open(B3_72, true);
        for (int box = B3_75; box <= B3_79; ++box)
            clear(box);
    } else {
        for (int box = B3_70; box <= B3_74; ++box)
            clear(box);
        open(B3_78, true);
        open(B3_79, true);
    }
    // Comes last because it fills the derived boxes of the section now in use, which an earlier
    // answer may have set to 0.
    workOut();
}

// The tables named in reads are the two that workOutPage3 looks up, so a change to one needs the
// same change to the other.
const PageRules frmSE3::Rules{.page = &Page, .reads = Page3Reads, .apply = workOutPage3};

} // namespace pages

namespace selfemp {

using namespace pages;

// Gives code elsewhere the table that is otherwise private to this source. The array is static, so
// the span stays valid for the whole run.
std::span<const BoxDef> page3Boxes()
{
    return Boxes;
}

void applyPage3Rules(BoxRow& row, std::int64_t page1Profit, std::int64_t page2Profit)
{
    // Must run first: the copies below take 3.66 and 3.67 as they stand.
    runFormulas(row, CapitalTotals);
    // Anything but a ticked Yes takes the No section, an unanswered question included.
    const bool yes = row.tick(YesTick) == 1;
    const auto copy = [&row](int from, int to) { row.setText(ctl::mtxAmount, to, row.text(ctl::mtxAmount, from)); };
    // The balancing charge is added to the profit and the allowances are deducted, so the two
    // totals go to different lines of the section.
    copy(B3_67, yes ? B3_73 : B3_76);
    copy(B3_66, yes ? B3_74 : B3_77);
    // Page 1's profit wins whenever it is not 0.
    const std::int64_t profit = page1Profit != 0 ? page1Profit : page2Profit;
    // A loss on page 1 also wins: -500 there and 800 on page 2 give -500.
    row.setText(ctl::mtxAmount, yes ? B3_70 : B3_75, profit != 0 ? resultText(profit) : QStringLiteral("0"));
    // The profit or loss of the basis period: a profit goes to 3.80, a loss to 3.81.
    const auto pounds = [&row](int box) { return row.pounds(box); };
    // For No, 12,000 in 3.75, 300 in 3.76, 1,500 in 3.77 and -200 in 3.78 give 10,600. For Yes the
    // sum begins with the typed 3.71, and 3.70 is not part of it: 9,000 - 500 + 300 - 1,500 =
    // 7,300.
    const std::int64_t basis = yes ? pounds(B3_71) + pounds(B3_72) + pounds(B3_73) - pounds(B3_74)
                                   : pounds(B3_75) + pounds(B3_76) - pounds(B3_77) + pounds(B3_78) + pounds(B3_79);
    const auto [profitText, lossText] = profitAndLoss(basis);
    // Both boxes are written each time, so a business that turns from profit to loss keeps no old
    // figure in 3.80.
    row.setText(ctl::mtxAmount, B3_80, profitText);
    row.setText(ctl::mtxAmount, B3_81, lossText);
    // Needs the new 3.80: with 10,600 there, 1,000 in 3.86 and 400 in 3.88, 3.87 becomes 9,600 and
    // 3.89 becomes 10,000.
    runFormulas(row, ProfitTotals);
}

} // namespace selfemp
