#include "calc/income/gather.h"

#include "calc/rules/arithmetic.h"

#include <algorithm>
#include <functional>

namespace calc::gather {

namespace {

// The figures a column works on, by member number, with the person's pages and the run's record.
struct Target
{
    std::function<std::int32_t&(int)> member;
    PageSource& pages;
    RunRecord& record;
};

void applySteps(const PageRow& row, std::span<const BoxStep> steps, Target& target)
{
    for (const BoxStep& step : steps) {
        std::int32_t& figure = target.member(step.member);
        const vb::Currency amount = row.amount(step.column);
        if (step.factor != 1.0) {
            const double grossed = amount.toDouble() * step.factor;
            figure = whole(step.sign == Sign::Plus ? double(figure) + grossed : double(figure) - grossed);
        } else {
            figure = step.sign == Sign::Plus ? plusAmount(figure, amount) : minusAmount(figure, amount);
        }
    }
}

void runReads(std::span<const PageRead> reads, Target& target)
{
    for (const PageRead& read : reads) {
        if (read.rows == Rows::First) {
            if (const PageRow* row = target.pages.first(read.table))
                applySteps(*row, read.steps, target);
            continue;
        }
        for (const PageRow& row : target.pages.rows(read.table))
            applySteps(row, read.steps, target);
    }
}

void reset(std::span<const int> members, Target& target)
{
    for (int number : members)
        target.member(number) = 0;
}

void runBlock(const Column& column, const LineBlock& block, Target& target)
{
    reset(block.resets, target);
    runReads(block.reads, target);
    for (const Copy& copy : block.copies)
        target.member(copy.to) = target.member(copy.from);
    for (int number : block.floors)
        target.member(number) = std::max(target.member(number), 0);
    std::int32_t& total = target.member(column.total);
    for (int number : block.lines)
        total = plus(total, target.member(number));
    for (const Show& show : block.shows)
        target.record.show(column.control, show.index, target.member(show.member));
    reset(block.lateResets, target);
    runReads(block.lateReads, target);
    if (block.repaint)
        target.record.repaint();
}

void runColumn(const Column& column, Target& target)
{
    std::int32_t& total = target.member(column.total);
    total = 0;
    target.record.show(column.control, column.totalIndex, total);
    target.record.repaint();
    for (const LineBlock& block : column.blocks)
        runBlock(column, block, target);
}

void addReads(const Column& column, std::span<const PageRead> reads, std::vector<ColumnRead>& contract)
{
    for (const PageRead& read : reads) {
        for (const BoxStep& step : read.steps) {
            const bool known = std::any_of(contract.begin(), contract.end(), [&](const ColumnRead& c) {
                return c.table == read.table && c.column == step.column;
            });
            if (!known)
                contract.push_back({.table = read.table,
                                    .column = step.column,
                                    .kind = ColumnKind::Amount,
                                    .feeds = column.memberNames[std::size_t(step.member)]});
        }
    }
}

} // namespace

void gatherColumn(const Column& column, MemberBoxes boxes, RunState& state)
{
    Target target{[&](int number) -> std::int32_t& { return state.sheet[boxes[std::size_t(number)]]; },
                  state.pages, state.record};
    runColumn(column, target);
}

void gatherColumn(const Column& column, std::span<std::int32_t> figures, PageSource& pages, RunRecord& record)
{
    Target target{[&](int number) -> std::int32_t& { return figures[std::size_t(number)]; }, pages, record};
    runColumn(column, target);
}

void addColumnsRead(const Column& column, std::vector<ColumnRead>& contract)
{
    for (const LineBlock& block : column.blocks) {
        addReads(column, block.reads, contract);
        addReads(column, block.lateReads, contract);
    }
}

} // namespace calc::gather
