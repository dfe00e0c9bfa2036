// How a page form describes itself: its boxes in the order of the paper page, its parts, its table,
// its report and its title. The page base reads, writes, checks and lays out the boxes from these
// tables alone; a page class adds only the handlers that are its own.
//
// A page's table is a constexpr array of BoxDef written with designated initializers, one entry per
// line of the paper page:
//
//     {.control = ctl::chkMain, .index = 0, .column = "Q1", .kind = BoxKind::Tick, .part = 1,
//      .question = {.index = 0, .text = "1  Were you an employee ...?"}, .caption = "Tick for YES"},
//
// An entry of kind Label holds no box: it is a heading or a note that stands on its own line.
#pragma once

#include <QLatin1StringView>
#include <QString>
#include <span>

namespace pages {

// The kinds of box, each with its own conversion between box and column and its own check.
enum class BoxKind {
    Label,  // no box: a heading or note line
    Tick,   // chkMain: a Yes/No column, shown as the column's absolute value, written as 0 or 1
    Amount, // mtxAmount: whole pounds, stored as the text typed; amount check on leaving
    Number, // mtxNumber: a count, stored as the text typed; number check with the box's limit
    Date,   // mtxDate: "dd/mm/yyyy" or Null, shown "__/__/____" when empty; date check with bounds
    Text,   // mtxText: a one-line text, stored as typed
    Memo,   // a plain multi-line text box (txtAddInf): Enter starts a new line, no key handling
};

// Whether leaving an amount box runs the page's recalculation.
enum class Recalc { None, OnLeave };

// Where a line goes: under the previous one, or on the same line to its right.
enum class Flow { Below, Beside };

// The column of a part a line stands in, on pages that set their part out in two columns.
enum class Pane { Left, Right };

// How a label looks on the page.
enum class Look {
    Question, // a question text
    Heading,  // a heading over a group of boxes
    Note,     // a smaller note with no behaviour
    Signature // an empty bordered area where the printed page is signed
};

// A fixed name of the program (a control array, a column, a table), written as a literal in the
// tables.
struct Name
{
    const char* chars = "";
    constexpr Name() = default;
    constexpr Name(const char* literal) : chars(literal) {}
    constexpr bool isEmpty() const { return !chars || !*chars; }
    QLatin1StringView view() const { return QLatin1StringView(chars); }
    QString toString() const { return QString(view()); }
    bool operator==(const Name& other) const { return view() == other.view(); }
};

// The names of the control arrays, as the pages and their tests find them.
namespace ctl {
inline constexpr Name chkMain{"chkMain"};
inline constexpr Name mtxAmount{"mtxAmount"};
inline constexpr Name mtxNumber{"mtxNumber"};
inline constexpr Name mtxDate{"mtxDate"};
inline constexpr Name mtxText{"mtxText"};
inline constexpr Name txtAddInf{"txtAddInf"};
inline constexpr Name lblMain{"lblMain"};
inline constexpr Name lblNumbers{"lblNumbers"};
inline constexpr Name lblMessage{"lblMessage"};
inline constexpr Name lblNote{"lblNote"};
inline constexpr Name lblSig{"lblSig"};
inline constexpr Name fraMain{"fraMain"};
inline constexpr Name tabMain{"tabMain"};
} // namespace ctl

// The default control array of each kind of box.
constexpr Name arrayOf(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Tick:
        return ctl::chkMain;
    case BoxKind::Amount:
        return ctl::mtxAmount;
    case BoxKind::Number:
        return ctl::mtxNumber;
    case BoxKind::Date:
        return ctl::mtxDate;
    case BoxKind::Text:
        return ctl::mtxText;
    case BoxKind::Memo:
        return ctl::txtAddInf;
    case BoxKind::Label:
        break;
    }
    return ctl::lblMain;
}

// A colour as 0xRRGGBB.
struct Tint
{
    unsigned back = 0x000080; // navy
    unsigned fore = 0xffffff; // white
};

// A label of the page. Question labels (lblMain) open "Kelhints.hlp" at their trimmed tag; other
// label arrays have no behaviour. An index of -1 is a single label, not an element of an array.
struct LabelDef
{
    Name array = ctl::lblMain;
    int index = -1;
    const char* text = nullptr; // UTF-8; no label when null
    const char* tag = "";       // help keyword in Kelhints.hlp (question labels only)
    Look look = Look::Question;
};

// One line of the paper page: a box with its question label and box-number label, or a label alone.
struct BoxDef
{
    Name control{}; // empty: the kind's own array (arrayOf)
    int index = -1; // element of the control array; -1 for a single control
    Name column{};  // page-table column; empty for a Label line
    BoxKind kind = BoxKind::Label;
    int part = 1;                 // the part (tab) the line stands on, from 1
    LabelDef question{};          // the question label to the left of the box
    const char* number = nullptr; // caption of its lblNumbers label ("22.1"): help when numeric
    Tint numberTint{};
    const char* caption = nullptr; // a tick box's caption
    int maxLength = 0;             // most characters the box takes (0: the kind's default)
    int limit = 0;                 // a number box's upper limit (0: none)
    const char* lower = "";        // a date box's bounds ("": the shared defaults)
    const char* upper = "";
    Recalc recalc = Recalc::None;
    Flow flow = Flow::Below;
    Pane pane = Pane::Left;

    constexpr Name array() const { return control.isEmpty() ? arrayOf(kind) : control; }
    constexpr bool holdsBox() const { return kind != BoxKind::Label; }
};

// A part of the page: its tab caption and the tab's tooltip.
struct PartDef
{
    const char* caption;
    const char* tooltip;
};

// Whether the page's rows are one per person or one per person and copy.
enum class Rows { PerPerson, PerCopy };

// What the page's Wizard member does, and whether activation offers it unasked.
enum class WizardShape { None, Modal };
enum class Offer { Never, OnActivate };

struct PageDef
{
    const char* name;    // the window class's name ("frmTR2")
    const char* caption; // "Tax Return - Page 2", also the print title
    Name table;          // "_TR2"
    Rows rows = Rows::PerPerson;
    const char* report = ""; // "tr2.rpt"
    const char* readLocation = "Marlodge:Read Data";
    const char* writeLocation = "Marlodge:Read Data";
    std::span<const PartDef> parts{};
    // The toolbar's Back tooltip on the first part and Next tooltip on the last part.
    const char* firstBack = "Go to previous form";
    const char* lastNext = "Move to next form";
    std::span<const BoxDef> boxes{};
    WizardShape wizard = WizardShape::None;
    Offer offer = Offer::Never;
};

// Tooltips of the middle parts, the same on every page.
inline constexpr const char* PreviousPartTip = "Go back to previous part of form";
inline constexpr const char* NextPartTip = "Move to next part of form";

inline QString text(const char* utf8)
{
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

} // namespace pages
