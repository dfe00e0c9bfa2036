/*
 * Works out the figures of a column from its definition: blocks of page reads, copies, floors and
 * lines that add up to one total. Both gatherColumn functions wrap their storage in a Target,
 * which finds a figure by member number, so the same code fills a calculator's sheet or a plain
 * array. An overflow is tagged with the member being worked on and leaves the column as a message
 * naming it. addColumnsRead goes through the same definitions to list the columns read, without
 * reading them.
 */
#include "calc/income/gather.h"

#include "calc/income/toolarge.h"
#include "calc/rules/arithmetic.h"

#include <algorithm>
#include <functional>

namespace calc::gather {

namespace {

// An overflow while a member was worked on: the plain error 6 to any caller that does not know the
// member's name, which the column that does turns into the sentence naming it.
class MemberOverflow : public vb::Error
{
public:
    explicit MemberOverflow(int member) : vb::Error(vb::err::Overflow), member(member) {}
    int member;
};

// Runs `work` on a member; an overflow names the member.
template <typename Work>
void onMember(int member, Work work)
{
    // MemberOverflow is itself a vb::Error, so it has to be caught first; otherwise an outer call
    // would replace the member named by the inner one. Errors other than overflow pass through
    // unchanged.
    try {
        work();
    } catch (const MemberOverflow&) {
        throw;
    } catch (const vb::Error& error) {
        if (error.number() != vb::err::Overflow)
            throw;
        throw MemberOverflow(member);
    }
}

// The figures a column works on, by member number, with the person's pages and the run's record.
struct Target
{
    // Returns a reference, so that assigning to the result changes the figure itself.
    std::function<std::int32_t&(int)> member;
    PageSource& pages;
    RunRecord& record;
    const kelbase::TaxYear& year;
};

void runReads(std::span<const PageRead> reads, Target& target)
{
    readPages(reads, target.pages, target.member, target.year);
}

void reset(std::span<const int> members, Target& target)
{
    for (int number : members)
        target.member(number) = 0;
}

void runBlock(const Column& column, const LineBlock& block, Target& target)
{
    // The resets come before the reads because reads add to what a member already holds.
    reset(block.resets, target);
    runReads(block.reads, target);
    for (const Copy& copy : block.copies)
        target.member(copy.to) = target.member(copy.from);
    // Floors apply before the lines are added: a member at -250 counts as 0 and does not reduce
    // the total.
    for (int number : block.floors)
        target.member(number) = std::max(target.member(number), 0);
    std::int32_t& total = target.member(column.total);
    // An overflow here is put down to the total, not to the line being added.
    for (int number : block.lines)
        onMember(column.total, [&] { total = plus(total, target.member(number)); });
    for (const Show& show : block.shows)
        target.record.show(column.control, show.index, target.member(show.member));
    // These come after the total and the shows. A line of 300 already added stays in the total
    // when its member is zeroed here for later use.
    reset(block.lateResets, target);
    runReads(block.lateReads, target);
    if (block.repaint)
        target.record.repaint();
}

// A member too large for the sheet is told by the name of what it totals.
void runNamedBlock(const Column& column, const LineBlock& block, Target& target)
{
    try {
        runBlock(column, block, target);
    } catch (const MemberOverflow& overflow) {
        const auto at = std::size_t(overflow.member);
        // A member without a name, or whose name gives no text, falls back to the plain overflow
        // error.
        const QString text = at < column.memberNames.size() ? tooLargeText(column.memberNames[at]) : QString();
        if (text.isEmpty())
            throw vb::Error(vb::err::Overflow);
        throw TooLarge(text);
    }
}

// The total is zeroed and shown once, then grows from block to block, so a later block shows the
// total including those before it.
void runColumn(const Column& column, Target& target)
{
    std::int32_t& total = target.member(column.total);
    total = 0;
    target.record.show(column.control, column.totalIndex, total);
    target.record.repaint();
    for (const LineBlock& block : column.blocks)
        runNamedBlock(column, block, target);
}

} // namespace

// The factor that turns a net amount or a tax into the gross. At a basic rate of 20, a net 80
// times 100/80 gives 100; at 25, a tax of 50 times 100/25 gives 200.
double grossingFactor(Grossing grossing, const kelbase::TaxYear& year)
{
    switch (grossing) {
    case Grossing::NetOfBasicRate:
        return 100.0 / double(100 - year.basicPercent);
    case Grossing::BasicRateTax:
        // Divided in single precision and then widened, so for a rate such as 24 the factor
        // differs slightly from the double quotient. Changing this could move a rounded figure.
        return double(100.0f / float(year.basicPercent));
    case Grossing::LowerRateTax:
        return 100.0 / double(year.lowerPercent);
    case Grossing::None:
        break;
    }
    return 1.0;
}

void readPages(std::span<const PageRead> reads, PageSource& pages, const std::function<std::int32_t&(int)>& member,
               const kelbase::TaxYear& year)
{
    const auto apply = [&member, &year](const PageRow& row, std::span<const BoxStep> steps) {
        for (const BoxStep& step : steps) {
            std::int32_t& figure = member(step.member);
            onMember(step.member, [&] {
                const vb::Currency amount = step.worked ? step.worked->amount(row) : row.amount(step.column);
                if (step.grossing != Grossing::None) {
                    const double grossed = amount.toDouble() * grossingFactor(step.grossing, year);
                    // The rounding is applied to the new figure, not to the grossed amount alone.
                    // With 10 held, an amount of 80 and a factor of 1.25, Plus gives 110 and the
                    // other sign -90.
                    figure = whole(step.sign == Sign::Plus ? double(figure) + grossed : double(figure) - grossed);
                } else {
                    figure = step.sign == Sign::Plus ? plusAmount(figure, amount) : minusAmount(figure, amount);
                }
            });
        }
    };
    for (const PageRead& read : reads) {
        if (read.rows == Rows::First) {
            // Without a first row the step's members keep what they held.
            if (const PageRow* row = pages.first(read.table))
                apply(*row, read.steps);
            continue;
        }
        for (const PageRow& row : pages.rows(read.table))
            apply(row, read.steps);
    }
}

void gatherColumn(const Column& column, MemberBoxes boxes, RunState& state)
{
    Target target{[&](int number) -> std::int32_t& { return state.sheet[boxes[std::size_t(number)]]; },
                  state.pages, state.record, state.year};
    runColumn(column, target);
}

// A member's number is its index in `figures`, which must reach the highest member the column
// uses, as no bounds are checked.
void gatherColumn(const Column& column, std::span<std::int32_t> figures, PageSource& pages, RunRecord& record,
                  const kelbase::TaxYear& year)
{
    Target target{[&](int number) -> std::int32_t& { return figures[std::size_t(number)]; }, pages, record, year};
    runColumn(column, target);
}

void addColumnsRead(const Column& column, std::vector<ColumnRead>& contract)
{
    for (const LineBlock& block : column.blocks) {
        addColumnsRead(block.reads, column.memberNames, contract);
        addColumnsRead(block.lateReads, column.memberNames, contract);
    }
}

void addColumnsRead(std::span<const PageRead> reads, std::span<const std::string_view> memberNames,
                    std::vector<ColumnRead>& contract)
{
    // Repeats are judged by table and column alone, so the first entry keeps its kind and text.
    const auto add = [&contract](std::string_view table, std::string_view column, std::string_view feeds) {
        const bool known = std::any_of(contract.begin(), contract.end(), [&](const ColumnRead& c) {
            return c.table == table && c.column == column;
        });
        if (!known)
            contract.push_back({.table = table, .column = column, .kind = ColumnKind::Amount, .feeds = feeds});
    };
    for (const PageRead& read : reads) {
        for (const BoxStep& step : read.steps) {
            // Each member that a step names needs an entry in memberNames; unlike runNamedBlock,
            // this does not check the index.
            const std::string_view feeds = memberNames[std::size_t(step.member)];
            add(read.table, step.column, feeds);
            if (step.worked)
                for (std::string_view column : step.worked->columns)
                    add(read.table, column, feeds);
        }
    }
}

} // namespace calc::gather
