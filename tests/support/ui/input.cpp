/*
 * Turns calls into QTest mouse and key events and drains the event queue after them, so that a
 * caller sees the window as its handlers left it. Keys go to the widget that holds the focus at
 * that moment, so the usual order is activate, focus, then type or press. A null widget or a
 * missing focus is reported as a test failure and the call returns.
 */
#include "ui/input.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace testui {

void settle()
{
    QCoreApplication::processEvents();
}

void clickMenu(QWidget* mainWindow, std::initializer_list<const char*> path)
{
    ASSERT_NE(mainWindow, nullptr);
    QMenuBar* bar = mainWindow->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    // The widget the next click lands on: the menu bar first, then each menu as it opens.
    QWidget* from = bar;
    for (const char* name : path) {
        // The search covers the whole window, so it also finds an action of some other menu. The
        // geometry check below catches that, since a menu has an empty rectangle for an action it
        // does not hold.
        QAction* action = mainWindow->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        ASSERT_TRUE(action->isEnabled()) << name;
        auto* menu = qobject_cast<QMenu*>(from);
        const QRect place = menu ? menu->actionGeometry(action) : bar->actionGeometry(action);
        ASSERT_FALSE(place.isEmpty()) << name << " is not shown";
        QTest::mouseClick(from, Qt::LeftButton, {}, place.center());
        settle();
        if (action->menu()) {
            from = action->menu();
            ASSERT_TRUE(QTest::qWaitFor([from] { return from->isVisible(); }, 2000)) << name << " did not open";
        }
    }
}

namespace {
// A helper handed no widget (a window or control the test looked for was not there) fails the test
// and does nothing, so the test goes on to report what else is wrong instead of crashing.
bool present(const QWidget* widget, const char* helper)
{
    if (!widget)
        ADD_FAILURE() << helper << ": no widget to act on";
    return widget != nullptr;
}
} // namespace

void activate(QWidget* window)
{
    if (!present(window, "activate"))
        return;
    // A control may be handed in too: the window that holds it is the one activated.
    window = window->window();
    window->show();
    window->raise();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window, 2000))
        ADD_FAILURE() << "window did not become active: " << window->windowTitle().toStdString();
    settle();
}

void focus(QWidget* control)
{
    if (!present(control, "focus"))
        return;
    // The reason matters: a QLineEdit without an input mask selects its text when the focus comes
    // by Tab, so typing then replaces it. A control that already has the focus gets no new focus
    // event.
    control->setFocus(Qt::TabFocusReason);
    settle();
}

QWidget* focused()
{
    return QApplication::focusWidget();
}

void type(const QString& text)
{
    for (const QChar c : text) {
        // Looked up again for each character, since a key handler may move the focus; the
        // remaining characters then go to the new control. Only Latin-1 text can be typed, as
        // toLatin1 gives 0 for anything else.
        QWidget* target = focused();
        if (!target) {
            ADD_FAILURE() << "no control has the focus to type into";
            return;
        }
        QTest::keyClick(target, c.toLatin1());
    }
    settle();
}

void typeInto(QWidget* control, const QString& text)
{
    if (!present(control, "typeInto"))
        return;
    focus(control);
    type(text);
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = focused();
    // With no focused control the key goes to the active window, so a window without one can still
    // be sent Esc or Enter.
    if (!target)
        target = QApplication::activeWindow();
    if (!target) {
        ADD_FAILURE() << "no window to press a key in";
        return;
    }
    QTest::keyClick(target, key, modifiers);
    settle();
}

namespace {
// Where a user clicks: a tick box or option on its indicator, anything else in its middle.
QPoint clickPoint(const QWidget* widget)
{
    // These take a click only on the indicator or its caption, so the middle of a wide one could
    // miss. At a height of 20 the point is (8, 10).
    if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget))
        return {8, widget->height() / 2};
    return widget->rect().center();
}
} // namespace

void click(QWidget* widget)
{
    if (!present(widget, "click"))
        return;
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, clickPoint(widget));
    settle();
}

void doubleClick(QWidget* widget)
{
    if (!present(widget, "doubleClick"))
        return;
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    settle();
}

QString shownText(const QWidget* widget)
{
    // Null gives an empty text without a failure of its own; child has already reported a control
    // it did not find.
    if (!widget)
        return {};
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    // The text as drawn: a password field gives its mask characters, not what was typed.
    if (auto* line = qobject_cast<const QLineEdit*>(widget))
        return line->displayText();
    // The caption keeps its mnemonic mark, so a button set to "&OK" gives "&OK".
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    if (auto* rich = qobject_cast<const QTextEdit*>(widget))
        return rich->toPlainText();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return plain->toPlainText();
    if (auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title();
    return widget->windowTitle();
}

void failMissing(const QWidget* parent, const QString& name)
{
    // A null parent gets here when the lookup of the window itself failed, and it has no title to
    // report.
    if (!parent) {
        ADD_FAILURE() << "no window to find " << name.toStdString() << " in";
        return;
    }
    ADD_FAILURE() << "no control named " << name.toStdString() << " in "
                  << parent->windowTitle().toStdString();
}

} // namespace testui
