// The record of a run that a calculator window replays: which tab was selected, where the progress
// bar advanced, which step ran, which box each step showed in which element of which control array
// and with what text, and where the window would have let its pending messages run so that it
// repaints. The rules never touch a window; they only write this record.
#pragma once

#include "vb/currency.h"

#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

namespace calc {

struct RunEvent
{
    enum class Kind {
        SelectTab, // value: the tab, counting from 1
        Advance,   // value: the progress bar's new value
        Step,      // control: the step's name, as it starts
        Show,      // control and index: the element; text: what it shows
        Repaint,   // let pending window messages run
    };

    Kind kind;
    std::string_view control;
    int value = 0;
    QString text;

    bool operator==(const RunEvent&) const = default;
};

class RunRecord
{
public:
    void selectTab(int tab);
    void advance(int value);
    void stepStarted(std::string_view step);
    // The box's value as plain decimal text: no leading blank, a minus sign, no separators.
    void show(std::string_view control, int index, std::int32_t value);
    void show(std::string_view control, int index, vb::Currency value);
    void repaint();

    const std::vector<RunEvent>& events() const { return m_events; }

private:
    std::vector<RunEvent> m_events;
};

} // namespace calc
