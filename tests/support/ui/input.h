// Driving windows as a user would, under QT_QPA_PLATFORM=offscreen: make a window the active one,
// move the focus, type, press keys, click, and read what a control shows.
#pragma once

#include <QString>
#include <QWidget>
#include <Qt>

#include <initializer_list>

namespace testui {

// Shows the window, makes it the active window and lets its Activate run.
void activate(QWidget* window);

// Moves the focus to a control as the Tab key would, with its LostFocus and GotFocus events.
void focus(QWidget* control);

// The control that has the focus (null when none).
QWidget* focused();

// Types text into the focused control (each character a key press) or into `control` after moving
// the focus to it.
void type(const QString& text);
void typeInto(QWidget* control, const QString& text);

// Presses a key in the focused control (Enter, Esc, Tab, F1 ...).
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A left click in the middle of the widget (a button, a tick box, a label); double-click likewise.
void click(QWidget* widget);
void doubleClick(QWidget* widget);

// What a control shows: a label's or button's caption, a box's displayed text, a combo's text, a
// rich text box's plain text, a window's title.
QString shownText(const QWidget* widget);

// Lets pending events run.
void settle();

// Clicks through a main window's menus with the mouse, from the menu bar to the item, each step
// named by its action's object name ("mnuReports", "mnuReportsTax", "mnuReportsTaxGains"); fails
// the test when a step is missing, disabled or not shown.
void clickMenu(QWidget* mainWindow, std::initializer_list<const char*> path);

void failMissing(const QWidget* parent, const QString& name);

// A child found by its object name, failing the test when there is none (or no parent). The helpers
// above, handed a null widget, fail the test and do nothing.
template <class T> T* child(const QWidget* parent, const QString& name)
{
    T* found = parent ? parent->findChild<T*>(name) : nullptr;
    if (!found)
        failMissing(parent, name);
    return found;
}

} // namespace testui
