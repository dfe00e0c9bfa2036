// The one way a modal window is shown. Forms shown modal, message boxes and the common dialogs all
// go through runModal(), so tests can drive whatever window comes up next.
#pragma once

#include <functional>

class QWidget;

namespace forms {

// Shows `window` application-modal and returns once it is hidden, closed or deleted. A QDialog
// runs its own exec() and gives back its result; any other window gives 0. With a driver
// installed, the driver is called with the window as soon as the window is up and before any user
// input, inside the modal loop, so whatever it does (type, click OK) happens while the window is
// shown.
int runModal(QWidget* window);

// Installs a driver (tests); an empty function removes it. Returns the driver installed before.
using ModalDriver = std::function<void(QWidget* window)>;
ModalDriver setModalDriver(ModalDriver driver);

// How deep the modal windows are nested right now.
int modalDepth();

// Shows a window that stays usable whatever modal windows come and go (the help viewer, a report
// preview): it stands over the innermost modal window and takes clicks there; once the modal
// windows have closed it stands over the window that was active before them, so it is never left
// hidden behind the main window.
// A window that covers part of a modal window as it opens is moved beside it where the screen has
// room; it does not come to the front each time a modal window opens, nor over a modal window it
// still covers.
void showModeless(QWidget* window);

// Whether the window covers part of the innermost modal window (false while none is up).
bool coversModal(const QWidget* window);
// The innermost modal window up now, or null.
QWidget* innermostModal();

} // namespace forms
