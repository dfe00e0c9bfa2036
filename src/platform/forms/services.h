// Small services of the old platform: the screen's mouse pointer, letting pending window messages
// run, the beep, and the clipboard commands of the Edit menu.
#pragma once

#include <functional>

namespace forms {

// Screen.MousePointer values.
namespace pointer {
inline constexpr int Default = 0;
inline constexpr int Hourglass = 11;
inline constexpr int Custom = 99;
} // namespace pointer

// Sets the pointer of the whole program: Hourglass or Default (any other value counts as Default).
// Setting the hourglass twice needs one Default to undo it.
void setMousePointer(int value);
int mousePointer();

// DoEvents: lets pending window messages run (queued clicks, key strokes, repaints).
void doEvents();

// Beep. Tests may install a handler to count beeps; an empty function restores the speaker.
void beep();
using BeepHandler = std::function<void()>;
BeepHandler setBeepHandler(BeepHandler handler);

// Edit > Cut, Copy, Paste on the box that has the focus (a text box, masked box, editable combo or
// rich text box). With no such box, nothing happens. Returns whether a box took the command.
bool clipboardCut();
bool clipboardCopy();
bool clipboardPaste();

} // namespace forms
