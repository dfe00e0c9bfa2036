/*
 * Turns Qt focus changes into GotFocus and LostFocus calls, with one shared state remembering the
 * control last entered in each window. A focus-out runs the LostFocus handler; a focus-in arriving
 * meanwhile is only noted, and is settled once the handler returns.
 */
#include "forms/focus.h"

#include "forms/form.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace forms {

namespace {

struct FocusState
{
    // Per window, the control whose GotFocus ran last without a LostFocus since.
    QHash<QWidget*, QPointer<QWidget>> logical;
    QPointer<QWidget> checking;
    QPointer<QWidget> deferred;
};

FocusState& state()
{
    static FocusState s;
    return s;
}

bool isActivationReason(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

void raiseGotFocus(QWidget* control, FocusClient* client)
{
    // Recorded before the handler runs, so a handler that moves the focus on still gets its
    // LostFocus check.
    state().logical[control->window()] = control;
    if (client->focusEvents.gotFocus)
        client->focusEvents.gotFocus();
}

// After a LostFocus handler: the control that holds the focus now gets its GotFocus, unless the
// focus event that Qt is still to deliver will raise it.
void settleDeferred()
{
    QPointer<QWidget> control = state().deferred;
    state().deferred = nullptr;
    // If A's handler takes the focus back from B, A was noted and holds the focus, so A gets
    // GotFocus.
    if (!control || QApplication::focusWidget() != control)
        return;
    if (state().logical.value(control->window()) == control)
        return;
    if (auto* client = dynamic_cast<FocusClient*>(control.data()))
        raiseGotFocus(control, client);
}

} // namespace

bool lostFocusCheckRunning()
{
    return state().checking != nullptr;
}

void handleFocusIn(QWidget* control, FocusClient* client, QFocusEvent*)
{
    FocusState& s = state();
    if (s.checking) {
        s.deferred = control;
        return;
    }
    // Activation changes keep the entry, so coming back to the same control raises nothing.
    if (s.logical.value(control->window()) == control)
        return;
    raiseGotFocus(control, client);
}

void handleFocusOut(QWidget* control, FocusClient* client, QFocusEvent* event)
{
    FocusState& s = state();
    if (isActivationReason(event->reason()) || !control->isVisible())
        return;
    QWidget* window = control->window();
    if (s.logical.value(window) != control)
        return;
    // Removed even when no handler will run, so the control's next focus-in raises GotFocus again.
    s.logical.remove(window);
    if (s.checking)
        return;
    if (Form* form = Form::formOf(control); form && form->isUnloading())
        return;
    QPointer<QWidget> guard(control);
    s.checking = control;
    s.deferred = nullptr;
    if (client->focusEvents.lostFocus)
        client->focusEvents.lostFocus();
    // Cleared first, so a focus move made by the GotFocus handler is handled normally.
    s.checking = nullptr;
    settleDeferred();
}

} // namespace forms
