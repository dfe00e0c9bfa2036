// GotFocus and LostFocus as the old run time raised them, over Qt's focus events.
//
// A LostFocus handler may refuse the value and send the focus back to its control (setFocus()).
// While such a handler runs, the focus events of every other control are held back, so the control
// the focus was moving to neither runs its GotFocus nor, when the focus is taken back from it, its
// LostFocus check: the two checks cannot call each other. Once the handler returns, GotFocus runs
// for whichever control then holds the focus. Activation changes (a message box, another window)
// raise neither event; hiding or unloading a form raises no LostFocus either.
#pragma once

#include <functional>

class QFocusEvent;
class QWidget;

namespace forms {

struct FocusEvents
{
    std::function<void()> gotFocus;
    std::function<void()> lostFocus;
};

// A control of the kit that raises GotFocus and LostFocus.
class FocusClient
{
public:
    virtual ~FocusClient() = default;
    FocusEvents focusEvents;
};

// Called by the kit's controls from focusInEvent and focusOutEvent.
void handleFocusIn(QWidget* control, FocusClient* client, QFocusEvent* event);
void handleFocusOut(QWidget* control, FocusClient* client, QFocusEvent* event);

// True while some control's LostFocus handler runs.
bool lostFocusCheckRunning();

} // namespace forms
