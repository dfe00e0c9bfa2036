// The gathering engine: a column of the working sheet (income, deductions, ...) as a list of line
// blocks, each a table of page reads and box steps, run by one piece of code for every calculator.
// A block resets its members, reads its page tables (box by box, each box rounded into its member
// at once), copies the members it takes over from other columns, floors the lines that may not
// fall below 0, adds its lines to the column's running total, shows its boxes (the total among
// them, in the block's own order) and lets the window repaint.
#pragma once

#include "calc/income/columns.h"
#include "calc/rules/sequence.h"

#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace calc::gather {

enum class Sign { Plus, Minus };

// Which of the person's rows of a table count: the first (lowest copy) or every copy.
enum class Rows { First, Every };

// A box whose amount is worked out from other columns of its row, not taken as stored.
struct WorkedBox
{
    vb::Currency (*amount)(const PageRow& row);
    std::span<const std::string_view> columns; // what it reads besides the box's own column
};

// How a box is grossed up at the year's rates before it is added: a payment made net of basic rate
// tax (1996-97: x 100 / 76), or tax at the basic rate (x 100 / 24, as the nearest single-precision
// number) or at the lower rate (x 100 / 20) turned into the income it was taken from.
enum class Grossing { None, NetOfBasicRate, BasicRateTax, LowerRateTax };

double grossingFactor(Grossing grossing, const kelbase::TaxYear& year);

// member := member + (or -) the column's stored amount, turned into whole pounds at once. A box
// that is grossed up is multiplied in double precision first, each box by itself. A worked box
// takes its amount from its rule instead.
struct BoxStep
{
    std::string_view column;
    Sign sign;
    int member;
    Grossing grossing = Grossing::None;
    const WorkedBox* worked = nullptr;
};

// to := from, a member another column has worked out.
struct Copy
{
    int from;
    int to;
};

struct PageRead
{
    std::string_view table;
    Rows rows;
    std::span<const BoxStep> steps;
};

// A member shown in an element of the column's control array.
struct Show
{
    int member = 0;
    int index = 0;
};

struct LineBlock
{
    std::span<const int> resets{};
    std::span<const PageRead> reads{};
    std::span<const Copy> copies{};
    std::span<const int> floors{};     // raised to 0 when below it, once the reads are done
    std::span<const int> lines{};      // added to the running total, in this order
    std::span<const Show> shows{};     // in this order, the total among them
    std::span<const int> lateResets{}; // after the shows, before the repaint
    std::span<const PageRead> lateReads{};
    bool repaint = true;
};

// A column: its blocks, the member that keeps its running total, the control array that shows it
// and the element that shows the total, and the name of each member (for the column contract).
struct Column
{
    std::span<const LineBlock> blocks{};
    int total = 0;
    std::string_view control{};
    int totalIndex = 0;
    std::span<const std::string_view> memberNames{};
};

// The sheet's box of each member, by the member's number.
using MemberBoxes = std::span<const std::string_view>;

// Reads the pages into the members `member` finds, box by box in the steps' order, each rounded
// into its member at once.
void readPages(std::span<const PageRead> reads, PageSource& pages, const std::function<std::int32_t&(int)>& member,
               const kelbase::TaxYear& year);

// Sets the total to 0 and shows it, then runs the blocks in order.
void gatherColumn(const Column& column, MemberBoxes boxes, RunState& state);
// The same over plain figures indexed by member number, for a column that keeps its members
// outside a calculator's sheet.
void gatherColumn(const Column& column, std::span<std::int32_t> figures, PageSource& pages, RunRecord& record,
                  const kelbase::TaxYear& year);

// Adds the columns the blocks read to the contract, each table and column once.
void addColumnsRead(const Column& column, std::vector<ColumnRead>& contract);
// The same for reads made outside a column, the members named by `memberNames`.
void addColumnsRead(std::span<const PageRead> reads, std::span<const std::string_view> memberNames,
                    std::vector<ColumnRead>& contract);

} // namespace calc::gather
