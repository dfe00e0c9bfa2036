/*
 * Turns each call into one event at the end of the list, so a replay meets them in the order the
 * steps made them.
 */
#include "calc/rules/record.h"

namespace calc {

void RunRecord::selectTab(int tab)
{
    m_events.push_back({RunEvent::Kind::SelectTab, {}, tab, {}});
}

void RunRecord::advance(int value)
{
    m_events.push_back({RunEvent::Kind::Advance, {}, value, {}});
}

void RunRecord::stepStarted(std::string_view step)
{
    m_events.push_back({RunEvent::Kind::Step, step, 0, {}});
}

// The event keeps a view of the name, not a copy, so its characters must outlive the record; the
// number becomes text at once.
void RunRecord::show(std::string_view control, int index, std::int32_t value)
{
    m_events.push_back({RunEvent::Kind::Show, control, index, QString::number(value)});
}

void RunRecord::show(std::string_view control, int index, vb::Currency value)
{
    m_events.push_back({RunEvent::Kind::Show, control, index, value.toString()});
}

void RunRecord::repaint()
{
    m_events.push_back({RunEvent::Kind::Repaint, {}, 0, {}});
}

} // namespace calc
