/*
 * Keeps two pieces of program-wide state, the current pointer value and the beep handler, in
 * function-level statics, and passes clipboard commands to whichever edit box has the focus. The
 * three clipboard calls share one dispatcher, which finds the box's type and hands it to a
 * template. Event processing depends on whether a LostFocus check is running.
 */
#include "forms/services.h"

#include "forms/focus.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace forms {

namespace {
int& pointerSlot()
{
    static int value = pointer::Default;
    return value;
}
BeepHandler& beepSlot()
{
    static BeepHandler handler;
    return handler;
}

enum class ClipCommand { Cut, Copy, Paste };

// True means that the box was given the command, even when it had nothing selected to cut or copy.
template <class Edit> bool apply(Edit* edit, ClipCommand command)
{
    switch (command) {
    case ClipCommand::Cut:
        edit->cut();
        break;
    case ClipCommand::Copy:
        edit->copy();
        break;
    case ClipCommand::Paste:
        edit->paste();
        break;
    }
    return true;
}

bool clipboardCommand(ClipCommand command)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return false;
    // A combo without a line edit fails this test and the casts below, so it ends in false.
    if (auto* combo = qobject_cast<QComboBox*>(focus); combo && combo->lineEdit())
        return apply(combo->lineEdit(), command);
    if (auto* line = qobject_cast<QLineEdit*>(focus))
        return apply(line, command);
    if (auto* text = qobject_cast<QTextEdit*>(focus))
        return apply(text, command);
    // QPlainTextEdit does not derive from QTextEdit, so it needs a cast of its own.
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
        return apply(plain, command);
    return false;
}
} // namespace

void setMousePointer(int value)
{
    const int wanted = value == pointer::Hourglass ? pointer::Hourglass : pointer::Default;
    // Qt keeps override cursors on a stack. Leaving early on an unchanged value keeps at most one
    // entry pushed from here: Hourglass, Hourglass, Default makes one push and one pop, and a
    // Default with no hourglass up pops nothing that other code pushed.
    if (wanted == pointerSlot())
        return;
    pointerSlot() = wanted;
    if (wanted == pointer::Hourglass)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
}

int mousePointer()
{
    return pointerSlot();
}

// While a LostFocus handler runs, the user's input waits: the click or key that took the focus is
// still being delivered, and its release must not reach its control before its press does.
void doEvents()
{
    QCoreApplication::processEvents(lostFocusCheckRunning() ? QEventLoop::ExcludeUserInputEvents
                                                            : QEventLoop::AllEvents);
}

void beep()
{
    if (beepSlot())
        beepSlot()();
    else
        QApplication::beep();
}

BeepHandler setBeepHandler(BeepHandler handler)
{
    // The old handler is handed back so that the caller can put it in place again later.
    BeepHandler old = std::move(beepSlot());
    beepSlot() = std::move(handler);
    return old;
}

bool clipboardCut()
{
    return clipboardCommand(ClipCommand::Cut);
}
bool clipboardCopy()
{
    return clipboardCommand(ClipCommand::Copy);
}
bool clipboardPaste()
{
    return clipboardCommand(ClipCommand::Paste);
}

} // namespace forms
