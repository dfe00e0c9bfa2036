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
//
// Fields of a BoxDef besides the box's name, column, kind and labels:
//   .enabled = false     a derived box: greyed from the start, no focus, skipped by Tab; only the
//                        page's code and the read write it.
//   .keys                a tick box's keys: Keys::Page (key codes to FormKeys, Enter moves on as
//                        Tab), Keys::NoEnter (FormKeys only) or Keys::None (no key handling at
//                        all). Every box the user types into passes Esc, PgDn and PgUp to
//                        FormKeys; one of a single line moves on with Enter as Tab, one of several
//                        lines keeps Enter for its new line.
//   .format              the display format while the box has no focus; nullptr the kind's own
//                        ("#,##0" for amounts), "" none.
//   .emptyAsNull         an amount or text box stored as Null when empty (vGetDateText).
//   .maxLength           the most characters the user may type (0: the kind's own). A text read
//                        from the row or set by the page is shown and written back whole.
//   .lower, .upper       a date box's fixed bounds; Today, YearStart, YearEnd and BornBy65 stand
//                        for the current day and for days of the return's year.
//   .lowerFrom           a date box's lower bound taken from the text date box mtxDate(lowerFrom)
//                        shows when the check runs (-1: none; a fixed .lower is then ignored).
//   .heads               a Label line of column headings: each head stands over one box column of
//                        the line below it, from the first; a head without text leaves its column
//                        empty.
//   .skip                box columns left empty before the box, so that a line's only box can stand
//                        under the second or third of the heads above it.
//   .afterRows           the line stands after the rows of the page's blocks (totals under a
//                        table of rows), not before them.
// PageDef adds .blocks for rows of the same boxes (RowDef), .ticks for tick groups (TickGroup) and .description for the box that
// names the copy's sections once the row is written (SectionLabel). Each PartDef may set the Back and
// Next tooltips of its tab (.back, .next: nullptr the position's own text, Unchanged to leave it).
#pragma once

#include <QLatin1StringView>
#include <QString>
#include <array>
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

// Which keys a box handles: FormKeys and Enter as Tab, FormKeys only, or none.
enum class Keys { Page, NoEnter, None };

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
inline constexpr Name lblSmall{"lblSmall"};
inline constexpr Name lblInterest{"lblInterest"};
inline constexpr Name lblBox{"lblBox"};
inline constexpr Name lblHead{"lblHead"};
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
    int maxLength = 0;             // most characters the user may type (0: the kind's default)
    int limit = 0;                 // a number box's upper limit (0: none)
    const char* lower = "";        // a date box's bounds ("": the shared defaults; Today)
    const char* upper = "";
    int lowerFrom = -1;            // mtxDate(lowerFrom)'s text as the lower bound
    Recalc recalc = Recalc::None;
    Flow flow = Flow::Below;
    Pane pane = Pane::Left;
    bool enabled = true;           // false: a derived box
    Keys keys = Keys::Page;
    const char* format = nullptr;  // nullptr: the kind's own display format; "": none
    bool emptyAsNull = false;      // an empty box is stored as Null
    std::span<const LabelDef> heads{}; // column headings over the boxes of the line below
    int skip = 0;                  // box columns left empty before the box
    bool afterRows = false;        // the line stands after the rows of the page's blocks

    constexpr Name array() const { return control.isEmpty() ? arrayOf(kind) : control; }
    constexpr bool holdsBox() const { return kind != BoxKind::Label; }
};

// A toolbar tooltip that a part leaves as it was.
inline constexpr char Unchanged[] = "<unchanged>";

// A part of the page: its tab caption, the tab's tooltip, and the tooltips it gives the toolbar's
// Back and Next buttons when it is shown. nullptr gives the texts of the part's place: the first
// part sets Back to "Go to previous form", the last Next to "Move to next form", a middle part
// both to "Go back to previous part of form" and "Move to next part of form"; a first part leaves
// Next and a last part Back unchanged (a page of one part sets both).
struct PartDef
{
    const char* caption;
    const char* tooltip;
    const char* back = nullptr;
    const char* next = nullptr;
};

// Rows of the same boxes, such as the 26 country rows of a foreign page: one cell per control
// array, indexed by row from `firstIndex` (0 unless given). A cell's column is prefix + row number + suffix ("ABT7",
// "AC7_RELIEF"), the row number counting from `firstNumber`. The rows stand `perPart` to a part
// from `firstPart` on (0: all on the first), each part headed by the cells' heads. The base reads,
// writes, checks, counts and lays them out as boxes of the table, after the table's own.
struct CellDef
{
    Name control;
    BoxKind kind = BoxKind::Amount;
    const char* prefix = "";
    const char* suffix = "";
    LabelDef head{};  // without an index: lblHead(k), k counted by the base over the page
    const char* caption = nullptr;        // a tick's caption
    int maxLength = 0;
    const char* format = nullptr;
    Recalc recalc = Recalc::None;
    Keys keys = Keys::Page;
    bool enabled = true;
};

struct RowDef
{
    std::span<const CellDef> cells;
    int count = 0;
    int perPart = 0;
    int firstPart = 1;
    int firstNumber = 1;
    int firstIndex = 0; // the control index of the first row, for a table of rows split over blocks
    LabelDef label{};   // a group label beside the block's first row (none without text)
};

// Tick boxes chkMain(..) of which at most one is ticked. Rule Clear: ticking one clears the others,
// clearing one leaves them. Rule ExactlyOne: ticking one clears the others, clearing one ticks its
// partner and clears any third. A tick's partner is the one at the same place in `partners`
// (-1: the first tick of the group for every other, the second for the first).
enum class GroupRule { Clear, ExactlyOne };
// Up to three tick indexes. Places an initializer leaves out stay -1 (none): with a plain int[3],
// {2, 3} would make the third place 0, a real tick of the page.
struct TickSlots
{
    int first = -1;
    int second = -1;
    int third = -1;
    constexpr std::array<int, 3> list() const { return {first, second, third}; }
    constexpr int operator[](int place) const { return list()[std::size_t(place)]; }
    constexpr bool contains(int index) const { return index >= 0 && (first == index || second == index || third == index); }
};
struct TickGroup
{
    TickSlots ticks{};
    GroupRule rule = GroupRule::Clear;
    TickSlots partners{};
};

// The box whose text names every section of the copy (page 0) or one page of it, written after the
// page's row was written.
struct SectionLabel
{
    const char* form = nullptr; // "SE"; nullptr: none
    Name control{};
    int index = -1;
    int page = 0;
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
    std::span<const BoxDef> boxes{};
    WizardShape wizard = WizardShape::None;
    Offer offer = Offer::Never;
    std::span<const RowDef> blocks{};
    std::span<const TickGroup> ticks{};
    SectionLabel description{};
    // The window the page's wizard is, by its name among the installed windows ("frmForeign");
    // without one installed the page says that no wizard is available.
    const char* wizardWindow = nullptr;
    // The title of the printed page when it is not the window's caption.
    const char* printTitle = nullptr;
};

// The tooltips of the toolbar's Back and Next buttons by the place of the part.
inline constexpr const char* FirstBackTip = "Go to previous form";
inline constexpr const char* LastNextTip = "Move to next form";
inline constexpr const char* PreviousPartTip = "Go back to previous part of form";
inline constexpr const char* NextPartTip = "Move to next part of form";

// Date bounds of a box table that stand for the current day, for the first and the last day of
// the return's year, and for the last date of birth of someone 65 by the year's end.
inline constexpr char Today[] = "today";
inline constexpr char YearStart[] = "year start";
inline constexpr char YearEnd[] = "year end";
inline constexpr char BornBy65[] = "65 by year end";

// A note label of the page: smaller text with no behaviour.
constexpr LabelDef note(int index, const char* text, Name array = ctl::lblSmall)
{
    return {.array = array, .index = index, .text = text, .look = Look::Note};
}

inline QString text(const char* utf8)
{
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

} // namespace pages
