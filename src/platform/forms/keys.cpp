/*
 * Translates Qt key events into integer codes and a shift mask, then hands them to the form's and
 * the control's handlers. The handlers for one event share one local variable by reference, so the
 * control's handler sees what the form's left, and a zero keeps it from running. A handler may
 * delete the control or the form, so both are held in QPointers and tested between calls.
 */
#include "forms/keys.h"

#include "forms/form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace forms {

int keyCodeOf(const QKeyEvent& event)
{
    const int k = event.key();
    // The offset in Qt's range is added to the base code: Key_5 gives 48 + 5 = 53, and Key_F5
    // below gives 112 + 4 = 116.
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return '0' + (k - Qt::Key_0);
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return key::F1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace:
        return key::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return key::Return;
    case Qt::Key_Shift:
        return key::Shift;
    case Qt::Key_Control:
        return key::Control;
    case Qt::Key_Alt:
        return key::Menu;
    case Qt::Key_Escape:
        return key::Escape;
    case Qt::Key_Space:
        return key::Space;
    case Qt::Key_PageUp:
        return key::PageUp;
    case Qt::Key_PageDown:
        return key::PageDown;
    case Qt::Key_End:
        return key::End;
    case Qt::Key_Home:
        return key::Home;
    case Qt::Key_Left:
        return key::Left;
    case Qt::Key_Up:
        return key::Up;
    case Qt::Key_Right:
        return key::Right;
    case Qt::Key_Down:
        return key::Down;
    case Qt::Key_Insert:
        return key::Insert;
    case Qt::Key_Delete:
        return key::Delete;
    default:
        return 0;
    }
}

int shiftOf(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers m = event.modifiers();
    return ((m & Qt::ShiftModifier) ? shiftmask::Shift : 0) |
           ((m & Qt::ControlModifier) ? shiftmask::Ctrl : 0) | ((m & Qt::AltModifier) ? shiftmask::Alt : 0);
}

int keyAsciiOf(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return key::Return;
    case Qt::Key_Escape:
        return key::Escape;
    case Qt::Key_Backspace:
        return key::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 0;
    default:
        break;
    }
    const QString text = event.text();
    if (text.isEmpty())
        return 0;
    const ushort code = text.at(0).unicode();
    // Control characters count only with Ctrl held: a text of code 1 gives 1 with Ctrl and 0
    // without.
    return code < 32 && !(event.modifiers() & Qt::ControlModifier) ? 0 : code;
}

KeyRoute routeKey(QWidget* control, QKeyEvent* event, const KeyEvents& events)
{
    KeyRoute route;
    QPointer<QWidget> guard(control);
    QPointer<Form> form = Form::formOf(control);
    const bool preview = form && form->keyPreview();
    int code = keyCodeOf(*event);
    const int shift = shiftOf(*event);
    if (code && preview)
        form->raiseKeyDown(code, shift);
    if (code && guard && events.keyDown)
        events.keyDown(code, shift);
    // The code is computed afresh to tell a key a handler set to 0 from one that had no code to
    // begin with, such as a comma, which must still reach KeyPress.
    if (!guard || (keyCodeOf(*event) && !code)) {
        route.swallowed = true;
        return route;
    }
    const int original = keyAsciiOf(*event);
    int ascii = original;
    // The form is tested again because a KeyDown handler may have deleted it.
    if (ascii && preview && form)
        form->raiseKeyPress(ascii);
    if (ascii && guard && events.keyPress)
        events.keyPress(ascii);
    // If handlers turn 97 into 65, replacedAscii is 65; an unchanged character leaves it 0. A
    // KeyDown code changed to another non-zero value is not reported to the caller.
    if (!guard || (original && !ascii))
        route.swallowed = true;
    else if (ascii != original)
        route.replacedAscii = ascii;
    return route;
}

void routeKeyUp(QWidget* control, QKeyEvent* event, const KeyEvents& events)
{
    QPointer<QWidget> guard(control);
    QPointer<Form> form = Form::formOf(control);
    int code = keyCodeOf(*event);
    if (!code)
        return;
    if (form && form->keyPreview())
        form->raiseKeyUp(code, shiftOf(*event));
    if (code && guard && events.keyUp)
        events.keyUp(code, shiftOf(*event));
}

void sendTab()
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    // The press may have moved the focus or deleted the target, so the release goes to whichever
    // widget has the focus now.
    if (QWidget* now = QApplication::focusWidget())
        QApplication::sendEvent(now, &release);
}

} // namespace forms
