/*
 * Describes foreign page 3 as constant tables: ten income rows over parts 1 and 2, nine gain rows
 * over parts 3 and 4, and a total under each set. incomeCells() and gainCells() build a row's
 * cells, Rows places them, Boxes adds headings, letters, notes and totals, and Page joins them for
 * PageBase. Positions carry meaning: a letter line follows the order of the cells, and label
 * indexes run on from block to block. The class adds no rule of its own, so nothing here works out
 * an amount.
 */
#include "pages/foreign/incomegains/frmfr3.h"

#include <array>

namespace foreign {

namespace {

using pages::BoxDef;
using pages::BoxKind;
using pages::CellDef;
using pages::LabelDef;
using pages::Look;
using pages::PartDef;
using pages::RowDef;

constexpr PartDef Parts[] = {
    {.caption = "Q 6", .tooltip = "Foreign Page 3, Q 6"},
    {.caption = "Q 6 to 6.9", .tooltip = "Foreign Page 3, Q 6 - 6.9"},
    {.caption = "Q 6 cont", .tooltip = "Foreign Page 3, Q 6 cont."},
    {.caption = "Q 6 to 6.10", .tooltip = "Foreign Page 3, Q 6 - 6.10", .next = "Go to next form"},
};

// Amounts take 40 characters; a page number 2. Periods ("1990-96", "6 years") and names are texts
// kept as typed.
constexpr int BoxLength = 40;
constexpr int PageNumberLength = 2;

constexpr LabelDef letter(int index, const char* text)
{
    return {.array = "lblLetter", .index = index, .text = text, .look = Look::Heading};
}
// Over the income columns: page number, country, unremittable, foreign tax, chargeable, relief.
constexpr LabelDef IncomeLetters1[] = {{}, letter(0, " A"), {}, letter(1, " D"), letter(2, " E"), {}};
// An empty entry leaves a column without a letter but holds its place; without it the letters
// after it would move one column to the left. The lblLetter index runs on through the four lines,
// 0 to 7.
constexpr LabelDef IncomeLetters2[] = {{}, letter(3, " A"), {}, letter(4, " D"), letter(5, " E"), {}};
// Over the gain columns: UK amount and period, foreign amount and period, foreign tax paid, relief.
constexpr LabelDef GainLetters1[] = {{}, {}, {}, {}, letter(6, " D"), {}};
constexpr LabelDef GainLetters2[] = {{}, {}, {}, {}, letter(7, " D"), {}};

constexpr LabelDef head(int index, const char* text, const char* tag = "")
{
    return {.index = index, .text = text, .tag = tag};
}

// The income cells of a part, their heads lblMain(first ..); the country head has its help key on
// the second part only.
constexpr std::array<CellDef, 6> incomeCells(int first, const char* countryTag)
{
    // The page number cell has no head, so five heads follow from first. Country and its tick
    // share the prefix CO, and the suffix keeps CO3 and CO3_UNREM apart. No cell asks for a
    // recalculation, unlike the amounts of page 2.
    return {{
        {.control = "mtxPage", .kind = BoxKind::Text, .prefix = "PN", .maxLength = PageNumberLength},
        {.control = "mtxCountry", .kind = BoxKind::Text, .prefix = "CO", .head = head(first, "Country", countryTag),
         .maxLength = BoxLength},
        {.control = "chkCountry", .kind = BoxKind::Tick, .prefix = "CO", .suffix = "_UNREM",
         .head = head(first + 1, "tick box if\nincome is\nunremittable", "unremittable"), .caption = " "},
        {.control = "mtxFortax", .prefix = "FT", .head = head(first + 2, "Foreign\ntax", "Foreign tax"),
         .maxLength = BoxLength},
        {.control = "mtxAmtCharg", .prefix = "AC", .head = head(first + 3, "Amount\nchargeable", "Amount chargeable"),
         .maxLength = BoxLength},
        {.control = "chkAmtCharg", .kind = BoxKind::Tick, .prefix = "AC", .suffix = "_RELIEF",
         .head = head(first + 4, "tick box to\nclaim tax\ncredit relief", "tax credit relief"), .caption = " "},
    }};
}

// The gain cells, bound by position and heading: mtxAmFo holds the UK period and mtkAmFoUk the
// foreign amount, whatever their names say. The relief head has no help key.
constexpr std::array<CellDef, 6> gainCells(int first)
{
    // Six heads from first, one for each cell. The prefixes follow the headings and not the
    // control names: AGUK and PGUK are the UK amount and period, AGFO and PGFO the foreign ones.
    // Changing a prefix to suit its control would bind the box to another column.
    return {{
        {.control = "mtxAgUK", .prefix = "AGUK", .head = head(first, "Amount of gain\nunder UK\nrules", "UK gain"),
         .maxLength = BoxLength},
        {.control = "mtxAmFo", .kind = BoxKind::Text, .prefix = "PGUK",
         .head = head(first + 1, "Period UK\ngain accrued\nover", "UK gain"), .maxLength = BoxLength},
        {.control = "mtkAmFoUk", .prefix = "AGFO",
         .head = head(first + 2, "Amount of gain\nunder foreign\ntax rules", "Foreign gain"), .maxLength = BoxLength},
        {.control = "mtxPeriod", .kind = BoxKind::Text, .prefix = "PGFO",
         .head = head(first + 3, "Period foreign\ngain accrued\nover", "Foreign gain"), .maxLength = BoxLength},
        {.control = "mtxFTP", .prefix = "FTP", .head = head(first + 4, "Foreign tax\npaid", "Foreign tax"),
         .maxLength = BoxLength},
        {.control = "chkFTP", .kind = BoxKind::Tick, .prefix = "FTP", .suffix = "_RELIEF",
         .head = head(first + 5, "tick box to\nclaim tax\ncredit relief"), .caption = " "},
    }};
}

// The four calls share one run of label indexes: 10 to 14, 15 to 19, 20 to 25 and 26 to 31. A head
// added to a cell list moves the start of each block after it. Indexes 0 to 4 belong to the texts
// in Boxes, 5 and 6 to the page number notes.
constexpr auto Income1 = incomeCells(10, "");
constexpr auto Income2 = incomeCells(15, "Country");
constexpr auto Gains1 = gainCells(20);
constexpr auto Gains2 = gainCells(26);

constexpr LabelDef PageNumberNote = {.index = 5,
                                     .text = "Enter in this column the page number in your Tax Return from which "
                                             "information is taken.  Do this for each item for which you are "
                                             "claiming tax credit",
                                     .look = Look::Note};
constexpr LabelDef PageNumberNote2 = {.index = 6, .text = PageNumberNote.text, .look = Look::Note};

// Numbers and indexes start again at the gains because they use other control arrays and column
// prefixes. Income and gains lie in the same table, so the prefixes must stay distinct across
// both: FT1 is the foreign tax of income row 1, FTP1 that of gain row 1. The second block of each
// set goes on at number 6 and index 5.
constexpr RowDef Rows[] = {
    {.cells = Income1, .count = 5, .firstPart = 1, .firstNumber = 1, .firstIndex = 0, .label = PageNumberNote},
    {.cells = Income2, .count = 5, .firstPart = 2, .firstNumber = 6, .firstIndex = 5, .label = PageNumberNote2},
    {.cells = Gains1, .count = 5, .firstPart = 3, .firstNumber = 1, .firstIndex = 0},
    {.cells = Gains2, .count = 4, .firstPart = 4, .firstNumber = 6, .firstIndex = 5},
};

// A total stands under the fifth column of its rows: the amount chargeable, or the foreign tax paid.
constexpr BoxDef total(int index, const char* column, const char* number, int part)
{
    // Not disabled as the totals of page 2 are: the user enters the figure, as the notes in Boxes
    // ask. skip passes over four cells to reach the fifth column.
    return {.control = "mtxMain", .index = index, .column = column, .kind = BoxKind::Amount, .part = part,
            .number = number, .maxLength = BoxLength, .skip = 4, .afterRows = true};
}

// afterRows puts an entry below the rows of its part; the headings and letter lines leave it out
// and stand above them.
constexpr BoxDef Boxes[] = {
    {.question = {.index = 0,
                  .text = " Tax credit relief for foreign tax paid on income reported elsewhere in your Tax Return",
                  .look = Look::Heading}},
    {.heads = IncomeLetters1},
    {.part = 2, .heads = IncomeLetters2},
    {.part = 2,
     .question = {.index = 1,
                  .text = "If you are calculating your tax, enter the total tax credit relief on your income in box "
                          "6.9"},
     .afterRows = true},
    total(0, "6_9", "6.9", 2),
    {.part = 3,
     .question = {.index = 2,
                  .text = " Tax credit relief for foreign tax paid on chargeable gains reported on your Capital "
                          "gains pages",
                  .look = Look::Heading}},
    {.part = 3, .heads = GainLetters1},
    {.part = 4, .heads = GainLetters2},
    {.part = 4,
     .question = {.index = 3,
                  .text = "If you are calculating your tax, enter the total tax credit relief on your gains in box "
                          "6.10"},
     .afterRows = true},
    total(1, "6_10", "6.10", 4),
    {.part = 4, .question = {.index = 4, .text = "Additional information"}, .afterRows = true},
    {.control = "txtAdd_Inf", .column = "ADD_INF", .kind = BoxKind::Memo, .part = 4, .afterRows = true},
};

constexpr pages::PageDef Page = {
    .name = "frmFR3",
    .caption = "Foreign - Page 3",
    .table = "_FR3",
    .rows = pages::Rows::PerPerson,
    .report = "fr3.rpt",
    .writeLocation = "Marlodge:Write Data",
    .parts = Parts,
    .boxes = Boxes,
    .wizard = pages::WizardShape::None,
    .blocks = Rows,
};

} // namespace

// Built on PageBase and not RowPage, as the page has no row rule and no totals to work out.
frmFR3::frmFR3(QWidget* parent) : PageBase(Page, parent) {}

} // namespace foreign
