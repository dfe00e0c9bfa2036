/*
 * Defines the page for refunds, the user's own tax calculation, repayments and personal details,
 * and puts a hint in the place of a wizard. The tables feed Page, which the constructor passes to
 * PageBase; then it sets an event filter on the tick box of question 18. From there on a mouse
 * press on that box goes through eventFilter, which may show the hint through Wizard and set the
 * tick itself, while events it does not take go on to the base class. The hint travels through the
 * message globals of kelbase, which must be filled before it is shown.
 */
#include "pages/income/frmtr7.h"

#include "pages/main/boxcontrols.h"

#include "forms/msgbox.h"
#include "shell/kelbase.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>

namespace pages {

namespace {

// One tab for each part number from 1 to 5 in Boxes, in that order. The ranges are written out by
// hand: if a box moves to another part, say 18.6 from part 2 to part 1, the caption and tooltip of
// both tabs have to change here too.
constexpr PartDef Parts[] = {
    {.caption = "Q 17.1 to 18.5", .tooltip = "Tax Return Page 7, Q 17.1 - 18.5"},
    {.caption = "Q 18.6 to 19.2", .tooltip = "Tax Return Page 7, Q 18.6 - 19.2"},
    {.caption = "Q 19.3 to 19.7", .tooltip = "Tax Return Page 7, Q 19.3 - 19.7"},
    {.caption = "Q 19.8 to 19.12", .tooltip = "Tax Return Page 7, Q 19.8 - 19.12"},
    {.caption = "Q 20 to 21.4", .tooltip = "Tax Return Page 7, Q 20 - 21.4"},
};

// Caption of the four ticks that answer a whole question, Q17 to Q20.
constexpr const char* Yes = "Tick for YES";
// Caption of the ticks whose question label already says everything: two blanks, not an empty
// string.
constexpr const char* Blank = "  ";
// The tick box of question 18, whose press shows the calculators' hint to a beginner.
constexpr int OwnCalculation = 1;

// The order of the entries counts, as the last one shows: it belongs to part 1 but has to come
// after the other boxes. The index counts within a kind, so tick 1 is question 18 while amount 1
// is box 18.1; OwnCalculation and Pairs use the tick numbers. mtxAccount goes by a control name of
// its own and stands outside the amounts numbered 0 to 7. An entry without a column names nothing
// to store, and that includes the signature line, although it has the box number 19.12.
constexpr BoxDef Boxes[] = {
    // Part 1: tax refunded, the tax calculation.
    {.index = 0,
     .column = "Q17",
     .kind = BoxKind::Tick,
     .question = {.index = 0,
                  .text = "Q17  Do you have any 1996-97 tax refunded or set off by your Tax Office or the "
                          "Benefits Agency?"},
     .caption = Yes},
    {.index = 0,
     .column = "17_1",
     .kind = BoxKind::Amount,
     .question = {.index = 1, .text = "If yes, enter the amount of the refund"},
     .number = "17.1",
     .maxLength = 64},
    {.index = 1,
     .column = "Q18",
     .kind = BoxKind::Tick,
     .question = {.index = 2, .text = "Q18  Do you want to calculate your tax?"},
     .caption = Yes,
     .pane = Pane::Right},
    {.question = note(0, "If yes, do it now and then fill in boxes 18.1 to 18.9. Your Tax Calculation Guide "
                          "will help."),
     .pane = Pane::Right},
    {.index = 1,
     .column = "18_1",
     .kind = BoxKind::Amount,
     .question = {.index = 4, .text = "Unpaid tax for earlier years included in your tax code for 1996-97"},
     .number = "18.1",
     .maxLength = 40,
     .pane = Pane::Right},
    {.index = 2,
     .column = "18_2",
     .kind = BoxKind::Amount,
     .question = {.index = 5, .text = "Tax due for 1996-97 included in your tax code for a later year"},
     .number = "18.2",
     .maxLength = 40,
     .pane = Pane::Right},
    {.index = 3,
     .column = "18_3",
     .kind = BoxKind::Amount,
     .question = {.index = 6,
                  .text = "Total tax due for 1996-97 (put the amount in brackets if an overpayment)"},
     .number = "18.3",
     .maxLength = 40,
     .pane = Pane::Right},
    {.index = 4,
     .column = "18_4",
     .kind = BoxKind::Amount,
     .question = {.index = 7, .text = "Tax due for earlier years"},
     .number = "18.4",
     .maxLength = 40,
     .pane = Pane::Right},
    {.index = 5,
     .column = "18_5",
     .kind = BoxKind::Amount,
     .question = {.index = 8, .text = "Tax overpaid for earlier years"},
     .number = "18.5",
     .maxLength = 40,
     .pane = Pane::Right},

    // Part 2: payments on account, the repayment claim.
    {.index = 6,
     .column = "18_6",
     .kind = BoxKind::Amount,
     .part = 2,
     .question = {.index = 9, .text = "Your first payment on account for 1997-98"},
     .number = " 18.6",
     .maxLength = 40,
     // The calculators store the payment itself, pence included: the box shows them.
     .format = "#,##0.00"},
    {.index = 2,
     .column = "18_7",
     .kind = BoxKind::Tick,
     .part = 2,
     .question = {.index = 10,
                  .text = "Tick if you are claiming to reduce your payments on account (say why in the "
                          "Additional information box)"},
     .number = "18.7",
     .caption = Blank},
    {.index = 3,
     .column = "18_8",
     .kind = BoxKind::Tick,
     .part = 2,
     .question = {.index = 11, .text = "Tick if you do not need to make payments on account"},
     .number = "18.8",
     .caption = Blank},
    {.index = 7,
     .column = "18_9",
     .kind = BoxKind::Amount,
     .part = 2,
     .question = {.index = 12, .text = "1997-98 tax you are reclaiming now"},
     .number = "18.9",
     .maxLength = 40},
    {.index = 4,
     .column = "Q19",
     .kind = BoxKind::Tick,
     .part = 2,
     .question = {.index = 13,
                  .text = "Q19  Do you want to claim a repayment if you have paid too much tax?"},
     .caption = Yes},
    {.part = 2,
     .question =
         note(1, "If you tick No, or the amount is £10 or less, the amount will be set against your next "
                  "tax bill")},
    {.index = 5,
     .column = "19_1",
     .kind = BoxKind::Tick,
     .part = 2,
     .question = {.index = 14, .text = "Should the repayment be sent to you?"},
     .number = "19.1",
     .caption = Blank},
    {.index = 6,
     .column = "19_2",
     .kind = BoxKind::Tick,
     .part = 2,
     .question = {.index = 15,
                  .text = "Should the repayment be sent to your bank or building society account or to your "
                          "nominee? If so, fill in boxes 19.3 to 19.12"},
     .number = "19.2",
     .caption = Blank},

    // Part 3: the account.
    {.index = 0,
     .column = "19_3",
     .kind = BoxKind::Text,
     .part = 3,
     .question = {.index = 16, .text = "Name of bank or building society"},
     .number = "19.3",
     .maxLength = 64},
    {.index = 1,
     .column = "19_4",
     .kind = BoxKind::Text,
     .part = 3,
     .question = {.index = 17, .text = "Branch sort code"},
     .number = "19.4",
     .maxLength = 64},
    {.index = 2,
     .column = "19_5",
     .kind = BoxKind::Text,
     .part = 3,
     .question = {.index = 18, .text = "Account number"},
     .number = " 19.5",
     .maxLength = 20},
    {.index = 3,
     .column = "19_6",
     .kind = BoxKind::Text,
     .part = 3,
     .question = {.index = 19, .text = "Name of account"},
     .number = "19.6",
     .maxLength = 20},
    {.index = 4,
     .column = "19_7",
     .kind = BoxKind::Text,
     .part = 3,
     .question = {.index = 20, .text = "Building society reference"},
     .number = "19.7",
     .maxLength = 40},

    // Part 4: the nominee.
    {.part = 4,
     .question = {.array = "lblInterest", .index = 0, .text = "I authorise", .look = Look::Heading}},
    {.index = 5,
     .column = "19_8",
     .kind = BoxKind::Text,
     .part = 4,
     .question = {.index = 21, .text = "Name of your nominee"},
     .number = " 19.8",
     .maxLength = 40},
    {.index = 7,
     .column = "19_9",
     .kind = BoxKind::Tick,
     .part = 4,
     .question = {.index = 3, .text = "Tick if your nominee is your agent", .tag = "agent"},
     .number = "19.9",
     .caption = Blank},
    {.index = 6,
     .column = "19_10",
     .kind = BoxKind::Text,
     .part = 4,
     .question = {.index = 22, .text = "Agent's reference for you"},
     .number = "19.10",
     .maxLength = 50},
    {.part = 4, .question = {.index = 23, .text = "Nominee's address"}},
    {.index = 7, .column = "19_11a", .kind = BoxKind::Text, .part = 4, .number = "19.11", .maxLength = 40},
    {.index = 8, .column = "19_11b", .kind = BoxKind::Text, .part = 4, .maxLength = 40},
    {.index = 9, .column = "19_11c", .kind = BoxKind::Text, .part = 4, .maxLength = 40},
    {.index = 10, .column = "19_11d", .kind = BoxKind::Text, .part = 4, .maxLength = 40},
    {.index = 11,
     .column = "19_11e",
     .kind = BoxKind::Text,
     .part = 4,
     .maxLength = 10,
     .flow = Flow::Beside},
    {.part = 4,
     .question = {.array = "lblInterest",
                  .index = 1,
                  .text = "to receive on my behalf the amount due",
                  .look = Look::Note}},
    {.part = 4, .question = {.array = ctl::lblSig, .text = "", .look = Look::Signature}, .number = "19.12"},
    {.part = 4,
     .question =
         note(2, "This authority must be signed by you. A photocopy of your signature will not do.")},

    // Part 5: the front of the form, other personal details.
    {.index = 8,
     .column = "Q20",
     .kind = BoxKind::Tick,
     .part = 5,
     .question = {.index = 24,
                  .text =
                      "Q20  Are your details on the front of the Tax Return wrong? If yes, please make any "
                      "corrections on the front of the form."},
     .caption = Yes},
    {.part = 5,
     .question =
         {.array = "lblInterest", .index = 2, .text = "Q21  Other personal details", .look = Look::Heading}},
    {.index = 12,
     .column = "21_1",
     .kind = BoxKind::Text,
     .part = 5,
     .question = {.index = 26, .text = "Your daytime telephone number"},
     .number = "21.1",
     .maxLength = 64},
    {.index = 13,
     .column = "21_2",
     .kind = BoxKind::Text,
     .part = 5,
     .question = {.index = 25,
                  .text = "Your agent's telephone number (if you would like us to use your agent)",
                  .tag = "Agent"},
     .number = " 21.2",
     .maxLength = 64},
    {.index = 14,
     .column = "21_3",
     .kind = BoxKind::Text,
     .part = 5,
     .question = {.index = 28,
                  .text = "Your marital status (single, married, widowed, divorced or separated)"},
     .number = "21.3",
     .maxLength = 64},
    {.column = "21_4",
     .kind = BoxKind::Date,
     .part = 5,
     .question = {.index = 29, .text = "Your date of birth"},
     .number = "21.4",
     .lower = "01 jan 1900",
     .upper = Today},
    {.part = 5,
     .question = {.index = 27,
                  .text = "Enter your date of birth if you were born before 6 April 1932, if you have ticked "
                          "question 14 on page 5, or if you are claiming relief for Venture Capital Trust "
                          "subscriptions",
                  .tag = "Venture Capital Trust",
                  .look = Look::Note}},

    // The payments already made on account, with part 1 left of question 18: the box under its own
    // label. Read and written last.
    {.question = {.index = 30, .text = "Payments already made on account for 1996-97"}},
    {.control = "mtxAccount", .column = "ACCOUNT", .kind = BoxKind::Amount, .maxLength = 40},
};

// Ticking 19.1 clears 19.2 and the other way round; clearing leaves the other.
constexpr TickGroup Pairs[] = {{.ticks = {5, 6}}};

// The pair {5, 6} in Pairs means the ticks with these indices, boxes 19.1 and 19.2. The tick of
// question 19 itself has index 4 and is not in the group, so the exclusion does not touch it. Page
// and its arrays are constants at namespace scope and outlast the pages made from them.
constexpr PageDef Page = {
    .name = "frmTR7",
    .caption = "Tax Return - Page 7",
    .table = "_TR7",
    .report = "tr7.rpt",
    .parts = Parts,
    .boxes = Boxes,
    .ticks = Pairs,
};

} // namespace

// The base class is constructed first, so the controls of the table can be looked up in the body.
// With the page as the filter object, Qt calls eventFilter with the events of the tick box before
// the box gets them.
frmTR7::frmTR7(QWidget* parent) : PageBase(Page, parent)
{
    // If the lookup gives null, no filter is set and the page does without the hint on a press.
    if (QWidget* tick = control(ctl::chkMain, OwnCalculation))
        tick->installEventFilter(this);
}

// Page 7 has no wizard: it points to the tax calculators, at any user level, and leaves the page
// and its row as they were.
void frmTR7::Wizard()
{
    // ShowMessage takes no arguments: text, title and style reach it through these globals, so all
    // three are set afresh before the call. One left out would keep whatever value an earlier
    // message gave it.
    kelbase::gsMsgText = QStringLiteral(
        "If you want to calculate your tax at this point, close this section and choose the appropriate tax "
        "calculator from the Tools menu.");
    kelbase::gsMsgTitle = QStringLiteral("Tax Return Page 7");
    // There is nothing to decide here: eventFilter goes on in the same way however the message is
    // closed.
    kelbase::giMsgStyle = forms::mb::Information;
    // The answer goes into its global, but this page does not read it.
    kelbase::giMsgAnswer = kelbase::ShowMessage();
}

// A beginner about to tick question 18 is shown the hint first; the box is ticked once the hint is
// closed. The press is taken here: the button is released over the hint, so the box would never
// see the end of its click.
bool frmTR7::eventFilter(QObject* watched, QEvent* event)
{
    // Looked up for each event, since the page keeps no pointer to the box. A null result needs no
    // test of its own: watched is a real object, so the comparison below fails before tickOf is
    // reached.
    QWidget* tick = control(ctl::chkMain, OwnCalculation);
    // The order of the conditions matters: the event type is tested before the cast to a mouse
    // event, and the identity of the box before its state is read. A box already ticked, a user
    // level other than 1, another mouse button and the space bar all fall through, so clearing
    // question 18 shows no hint.
    if (event->type() == QEvent::MouseButtonPress && watched == tick && tickOf(tick) == 0 &&
        kelbase::giUserLevel == 1 && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The page may be closed and destroyed before the message returns. A QPointer turns null
        // when its widget is destroyed, where a plain pointer would be left dangling.
        QPointer<QWidget> guard(tick);
        Wizard();
        // With the box gone there is nothing left to tick. From here to the return the code uses
        // the guard and no member of the page.
        if (guard) {
            // The message may have taken the focus, so it is put on the box by hand, with the
            // mouse as the reason because a press began all this.
            guard->setFocus(Qt::MouseFocusReason);
            // Sets the ticked state instead of toggling, so the outcome is a tick whatever
            // happened while the hint was open.
            setTickOf(guard, 1);
        }
        // True tells Qt that the event is dealt with and keeps it from the box. This holds also
        // when the guard is null, as there is then no box to pass it to.
        return true;
    }
    // Whatever was not taken above keeps the treatment of the base class, including events of
    // other objects it may watch; a plain false here would cut that off.
    return PageBase::eventFilter(watched, event);
}

} // namespace pages
