// Keyboard events of the old run time: KeyDown(KeyCode, Shift) with the virtual key codes and
// KeyPress(KeyAscii) with the character code. A handler that sets the code to 0 swallows the key.
#pragma once

#include <QString>
#include <functional>

class QKeyEvent;
class QWidget;

namespace forms {

namespace key {
inline constexpr int Back = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Shift = 16;
inline constexpr int Control = 17;
inline constexpr int Menu = 18;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int F1 = 112;
} // namespace key

// The Shift argument: a sum of these.
namespace shiftmask {
inline constexpr int Shift = 1;
inline constexpr int Ctrl = 2;
inline constexpr int Alt = 4;
} // namespace shiftmask

// The virtual key code of a Qt key event (0 for a key the run time had no code for).
int keyCodeOf(const QKeyEvent& event);
int shiftOf(const QKeyEvent& event);
// The KeyAscii of a key event, 0 when the key types no character.
int keyAsciiOf(const QKeyEvent& event);

// The key events a control offers. Handlers receive the code by reference and may change it.
struct KeyEvents
{
    std::function<void(int& keyCode, int shift)> keyDown;
    std::function<void(int& keyAscii)> keyPress;
    std::function<void(int& keyCode, int shift)> keyUp;
};

// What routeKey decided: the key was swallowed, replaced by another character, or passes as it is.
struct KeyRoute
{
    bool swallowed = false;
    int replacedAscii = 0; // non-zero: the control types this character instead
};

// Runs the key events of a control for one key press: first the form's KeyDown when its
// KeyPreview is set, then the control's KeyDown, then the same order for KeyPress. Every control of
// the kit calls it from its key handling; the control may be deleted by a handler (check with a
// QPointer before touching it again).
KeyRoute routeKey(QWidget* control, QKeyEvent* event, const KeyEvents& events);
// Runs the KeyUp events (the form's under KeyPreview, then the control's).
void routeKeyUp(QWidget* control, QKeyEvent* event, const KeyEvents& events);

// SendKeys "{TAB}", True: sends a Tab keystroke to the focused widget and returns once it has been
// handled, so the focus has moved on to the next control in tab order.
void sendTab();

} // namespace forms
