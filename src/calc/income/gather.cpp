#include "calc/income/gather.h"

#include "calc/rules/arithmetic.h"

#include <algorithm>

namespace calc::gather {

namespace {

std::int32_t& member(RunState& state, MemberBoxes boxes, int number)
{
    return state.sheet[boxes[std::size_t(number)]];
}

void applySteps(const PageRow& row, std::span<const BoxStep> steps, MemberBoxes boxes, RunState& state)
{
    for (const BoxStep& step : steps) {
        std::int32_t& target = member(state, boxes, step.member);
        const vb::Currency amount = row.amount(step.column);
        target = step.sign == Sign::Plus ? plusAmount(target, amount) : minusAmount(target, amount);
    }
}

void runReads(std::span<const PageRead> reads, MemberBoxes boxes, RunState& state)
{
    for (const PageRead& read : reads) {
        if (read.rows == Rows::First) {
            if (const PageRow* row = state.pages.first(read.table))
                applySteps(*row, read.steps, boxes, state);
            continue;
        }
        for (const PageRow& row : state.pages.rows(read.table))
            applySteps(row, read.steps, boxes, state);
    }
}

void reset(std::span<const int> members, MemberBoxes boxes, RunState& state)
{
    for (int number : members)
        member(state, boxes, number) = 0;
}

void runBlock(const Column& column, const LineBlock& block, MemberBoxes boxes, RunState& state)
{
    reset(block.resets, boxes, state);
    runReads(block.reads, boxes, state);
    for (int number : block.floors)
        member(state, boxes, number) = std::max(member(state, boxes, number), 0);
    std::int32_t& total = member(state, boxes, column.total);
    for (int number : block.lines)
        total = plus(total, member(state, boxes, number));
    state.record.show(column.control, column.totalIndex, total);
    for (const Show& show : block.shows)
        state.record.show(column.control, show.index, member(state, boxes, show.member));
    reset(block.lateResets, boxes, state);
    runReads(block.lateReads, boxes, state);
    state.record.repaint();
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
    std::int32_t& total = member(state, boxes, column.total);
    total = 0;
    state.record.show(column.control, column.totalIndex, total);
    state.record.repaint();
    for (const LineBlock& block : column.blocks)
        runBlock(column, block, boxes, state);
}

void addColumnsRead(const Column& column, std::vector<ColumnRead>& contract)
{
    for (const LineBlock& block : column.blocks) {
        addReads(column, block.reads, contract);
        addReads(column, block.lateReads, contract);
    }
}

} // namespace calc::gather
