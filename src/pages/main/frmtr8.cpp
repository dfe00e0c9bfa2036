/*
 * Lays out page 8 as constant tables and supplies the one move that differs from the other pages.
 * The PageDef gathers the parts and boxes, and PageBase builds the tabs, frames, boxes and labels
 * from it, then reads and writes the row through the same table. Move_Next steps through the parts
 * while currentPart() is below partCount(); on part 4 of 4 that test fails and it calls
 * leaveLastPart, here overridden. That override saves and closes first and reports afterwards
 * through the kelbase message globals, so nothing of the page may be used once the save has
 * succeeded.
 */
#include "pages/main/frmtr8.h"

#include "shell/kelbase.h"
#include "shell/sections.h"

#include "forms/msgbox.h"

namespace pages {

namespace {

// The position is the part number: part k takes Parts[k - 1], its tab and its frame, so the order
// must agree with the part values in Boxes. No entry names its own Back or Next tooltip, so
// setToolbarTips chooses by position: part 1 leaves the Next tip as it stands, part 4 leaves the
// Back tip, and parts 2 and 3 set both.
constexpr PartDef Parts[] = {
    {.caption = "Q 22 to 22.4", .tooltip = "Tax Return Page 8, Q 22 - 22.4"},
    {.caption = "Q 22.5", .tooltip = "Tax Return Page 8, Q 22.5"},
    {.caption = "Additional Info", .tooltip = "Tax Return Page 8, Aditional Information"},
    {.caption = "Q 23.1 to 23.2", .tooltip = "Tax Return Page 8, Q 23.1 - 23.2"},
};

// The supplements' own colours on the declaration's list of pages sent back.
constexpr Tint Employment{.back = 0xff00ff};
constexpr Tint Shares{.back = 0x800080};
constexpr Tint SelfEmployment{.back = 0xff0000};
// Sets the text colour as well as the background, as Foreign does; the other tints give only the
// background and keep Tint's own default for the text.
constexpr Tint Partnership{.back = 0x00ffff, .fore = 0x000000};
constexpr Tint Land{.back = 0x800000};
constexpr Tint Foreign{.back = 0xffff00, .fore = 0x000000};
constexpr Tint Trusts{.back = 0x000000};
constexpr Tint Gains{.back = 0x0000ff};
constexpr Tint NonResidence{.back = 0x008000};

// Over each of the three columns of supplement ticks.
constexpr LabelDef SentBackHeads[] = {note(0, "Tick"), note(1, "Tick"), note(2, "Tick")};

// The order matters: setFocusOrder, focusBoxes and checksumInputs all go through the boxes as
// listed here. The ticks run from 0 to 14 and the question labels from 0 to 18, each number used
// once, because control() finds them by array name and index; a new entry needs a free number. An
// index of -1 marks a single control outside any array. A part number outside 1 to 4 would match
// no pass of buildPart, so its entry would never be made. Flow::Beside keeps a tick on the row of
// the one before it, giving three rows of three under the three heads.
constexpr BoxDef Boxes[] = {
    // Part 1: other information.
    {.question = {.index = 0,
                  .text = "Q22  OTHER INFORMATION. Please tick boxes 22.1 to 22.5 if they apply, "
                          "and give details in the Additional information box.",
                  .look = Look::Heading}},
    {.index = 0,
     .column = "22_1",
     .kind = BoxKind::Tick,
     .question = {.index = 1,
                  .text = "Do you expect to receive a new pension or Social Security benefit in "
                          "1997-98?"},
     .number = "22.1"},
    {.index = 1,
     .column = "22_2",
     .kind = BoxKind::Tick,
     .question = {.index = 2,
                  .text = "Do you NOT want any tax you owe for 1996-97 collected through your tax "
                          "code?"},
     .number = "22.2"},
    {.index = 2,
     .column = "22_3",
     .kind = BoxKind::Tick,
     .question = {.index = 3,
                  .text = "Does this Tax Return contain figures that are provisional because you do "
                          "not yet have final figures? Give details in the Additional information "
                          "box."},
     .number = "22.3"},
    {.index = 3,
     .column = "22_4",
     .kind = BoxKind::Tick,
     .question = {.index = 4,
                  .text = "Have you paid rent to someone whose usual place of abode is outside the "
                          "UK? Give their name and address in the Additional information box."},
     .number = "22.4"},

    // Part 2: the claims of box 22.5.
    {.index = 4,
     .column = "22_5",
     .kind = BoxKind::Tick,
     .part = 2,
     .question = {.index = 5,
                  .text = "Are you claiming any of the following? Give amounts and years in the "
                          "Additional information box."},
     .number = "22.5"},
    {.part = 2,
     .question = {.index = 6,
                  .text = "- to have post-cessation or other business receipts taxed as "
                          "income of an earlier year"}},
    {.part = 2, .question = {.index = 7, .text = "- relief now for trading losses of the next tax year"}},
    {.part = 2,
     .question = {.index = 8,
                  .text = "- to have literary or artistic income spread backwards or "
                          "forwards"}},

    // Part 3: additional information and the pages sent back.
    {.part = 3, .question = {.index = 9, .text = "Additional information", .look = Look::Heading}},
    {.index = -1, .column = "ADDITIONAL_INF", .kind = BoxKind::Memo, .part = 3},
    {.part = 3, .question = {.index = 10, .text = "Q23  DECLARATION", .look = Look::Heading}},
    {.part = 3, .question = {.index = 11, .text = "I have filled in and am sending back:"}},
    {.index = 5, .column = "2TO8", .kind = BoxKind::Tick, .part = 3, .number = "PAGES 2 TO 8 OF THIS FORM"},
    {.part = 3,
     .question = {.index = 12,
                  .text = "Supplementary pages: tick each one you are sending back",
                  .look = Look::Note}},
    {.part = 3, .heads = SentBackHeads},
    {.index = 6,
     .column = "EMPLOY_FORM",
     .kind = BoxKind::Tick,
     .part = 3,
     .number = "EMPLOYMENT",
     .numberTint = Employment},
    {.index = 7,
     .column = "SHARE_FORM",
     .kind = BoxKind::Tick,
     .part = 3,
     .number = "SHARE SCHEMES",
     .numberTint = Shares,
     .flow = Flow::Beside},
    {.index = 8,
     .column = "SELF_FORM",
     .kind = BoxKind::Tick,
     .part = 3,
     .number = "SELF-EMPLOYMENT",
     .numberTint = SelfEmployment,
     .flow = Flow::Beside},
    {.index = 9,
     .column = "PART_FORM",
     .kind = BoxKind::Tick,
     .part = 3,
     .number = "PARTNERSHIP",
     .numberTint = Partnership},
    {.index = 10,
     .column = "LAND_FORM",
     .kind = BoxKind::Tick,
     .part = 3,
     .number = "LAND AND PROPERTY",
     .numberTint = Land,
     .flow = Flow::Beside},
    {.index = 11,
     .column = "FOREIGN_FORM",
     .kind = BoxKind::Tick,
     .part = 3,
     .number = "FOREIGN",
     .numberTint = Foreign,
     .flow = Flow::Beside},
    {.index = 12,
     .column = "TRUSTS_FORM",
     .kind = BoxKind::Tick,
     .part = 3,
     .number = "TRUSTS ETC",
     .numberTint = Trusts},
    {.index = 13,
     .column = "CAPITAL_FORM",
     .kind = BoxKind::Tick,
     .part = 3,
     .number = "CAPITAL GAINS",
     .numberTint = Gains,
     .flow = Flow::Beside},
    {.index = 14,
     .column = "NONRES_FORM",
     .kind = BoxKind::Tick,
     .part = 3,
     .number = "NON-RESIDENCE ETC",
     .numberTint = NonResidence,
     .flow = Flow::Beside},

    // Part 4: the declaration.
    {.part = 4,
     .question = {.index = 13,
                  .text = "Before you send your completed Tax Return back to your tax "
                          "office, you must sign the statement below.",
                  .look = Look::Heading}},
    {.part = 4,
     .question = {.index = 14,
                  .text = "If you give false information or conceal any part of your "
                          "income or chargeable gains, you may be liable to financial "
                          "penalties and/or prosecution.",
                  .look = Look::Note}},
    {.part = 4,
     .question = {.index = 15,
                  .text = "The information I have given in this Tax Return is correct "
                          "and complete to the best of my knowledge and belief."}},
    {.part = 4, .question = {.array = ctl::lblSig, .text = "", .look = Look::Signature}, .number = "23.1"},
    {.part = 4,
     .question = {.index = 16,
                  .text = "Signature                                        Date",
                  .look = Look::Note}},
    {.part = 4,
     .question = {.index = 17,
                  .text = "If you have signed for someone else, enter the capacity in "
                          "which you are signing (for example, as executor or receiver)."}},
    {.index = -1,
     .column = "23_2",
     .kind = BoxKind::Text,
     .part = 4,
     .question = {.index = 18, .text = "Capacity"},
     .number = "23.2",
     .maxLength = 60},
};

// PageBase keeps a reference to this definition, not a copy, so it must outlive every frmTR8; at
// namespace scope it lasts as long as the program. It lists no tick groups, so ticking one box
// does not change another.
constexpr PageDef Page = {
    .name = "frmTR8",
    .caption = "Tax Return - Page 8",
    .table = "_TR8",
    .report = "tr8.rpt",
    .parts = Parts,
    .boxes = Boxes,
};

constexpr const char* Completed =
    "You have now completed the last page of the Tax Return. If you haven't already done so, run the "
    "appropriate Tax Calculator Wizard from the Tools menu. You can then print out and check the all "
    "pages.";

} // namespace

// The base constructor builds the whole page from the definition. While it runs the object is not
// yet a frmTR8, so an override of this class would not be reached from there. The row is read
// later, in formLoad.
frmTR8::frmTR8(QWidget* parent) : PageBase(Page, parent) {}

// The last part ends the return: the page is saved and closed, and the closing message takes the
// place of the next section. The message shows only when the page's row was there to be saved and
// the save went through.
void frmTR8::leaveLastPart()
{
    // Read before the save, because a successful SaveAndClose unloads the page and its members
    // must not be touched after that.
    const bool saving = rowFound();
    // When the save or close does not go through, the move ends here: no message is shown and
    // gbMoveBack keeps its value.
    if (!kelbase::SaveAndClose())
        return;
    // formActivate opens a page on its last part when gbMoveBack is vb::True, which an earlier
    // Back past a first part sets. Clearing it lets the next page opened start on part 1. This
    // comes before the test on the row, so it happens without a stored row too.
    kelbase::gbMoveBack = 0;
    if (!saving)
        return;
    // ShowMessage takes no arguments and works from these globals, so style, title and text must
    // all be set before the call.
    kelbase::giMsgStyle = forms::mb::Information;
    kelbase::gsMsgTitle = QStringLiteral("Tax Form Page 8");
    kelbase::gsMsgText = QString::fromUtf8(Completed);
    kelbase::ShowMessage();
}

} // namespace pages
