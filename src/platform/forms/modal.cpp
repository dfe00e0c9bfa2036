#include "forms/modal.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace forms {

namespace {

ModalDriver& driverSlot()
{
    static ModalDriver driver;
    return driver;
}

int& depthSlot()
{
    static int depth = 0;
    return depth;
}

// Ends the modal loop when the window is hidden or goes away.
class HideWatcher : public QObject
{
public:
    HideWatcher(QWidget* window, QEventLoop* loop) : m_loop(loop) { window->installEventFilter(this); }
    bool closed = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide) {
            closed = true;
            m_loop->quit();
        }
        return false;
    }

private:
    QEventLoop* m_loop;
};

// The modal windows up now, innermost last, and the windows that stay usable over them.
QList<QPointer<QWidget>>& modalStack()
{
    static QList<QPointer<QWidget>> stack;
    return stack;
}

// The window that was active when the outermost modal window opened.
QPointer<QWidget>& beforeModals()
{
    static QPointer<QWidget> window;
    return window;
}

// A window that stays usable, and the window it stands over while no modal window is up (the one
// active when it was first shown).
struct Modeless
{
    QPointer<QWidget> window;
    QPointer<QWidget> baseOwner;
};

QList<Modeless>& modelessWindows()
{
    static QList<Modeless> windows;
    return windows;
}

bool isModeless(const QWidget* window)
{
    for (const Modeless& m : modelessWindows())
        if (m.window == window)
            return true;
    return false;
}

// Where a modal window stands, or will stand once shown: a window not yet shown and not placed by
// the program is centred over the window it belongs to (or the active one), as it will be.
QRect placeOf(const QWidget* modal)
{
    if (modal->isVisible() || modal->testAttribute(Qt::WA_Moved))
        return modal->frameGeometry();
    const QWidget* over = modal->parentWidget() ? modal->parentWidget()->window() : QApplication::activeWindow();
    QRect place(QPoint(0, 0), modal->size().expandedTo(modal->sizeHint()));
    if (over && over != modal)
        place.moveCenter(over->frameGeometry().center());
    return place;
}

// Moves a window that covers part of a modal window's place beside it, on its right or else on its
// left, when the screen has room there; false when it has none.
bool moveBeside(QWidget* window, const QRect& modal, const QWidget* onScreenOf)
{
    if (!onScreenOf->screen())
        return false;
    const QRect screen = onScreenOf->screen()->availableGeometry();
    const QSize size = window->frameGeometry().size();
    const int top = qBound(screen.top(), modal.top(), qMax(screen.top(), screen.bottom() - size.height() + 1));
    if (screen.right() - modal.right() >= size.width())
        window->move(modal.right() + 1, top);
    else if (modal.left() - screen.left() >= size.width())
        window->move(modal.left() - size.width(), top);
    else
        return false;
    return true;
}

// A window the modal windows do not block is one they own: the innermost is made the transient
// owner of each window that stays usable, or its base owner once none is up. A usable window that
// covers part of the modal window's place is moved beside it where the screen has room, so that
// nothing stands over the question being asked. Re-owning raises nothing while a modal window is
// up: only the closing of the last one brings the usable windows back over the window they stand
// over.
void placeModeless()
{
    QWidget* modal = nullptr;
    for (const QPointer<QWidget>& m : modalStack())
        if (m)
            modal = m;
    QList<Modeless>& windows = modelessWindows();
    windows.removeIf([](const Modeless& m) { return m.window.isNull(); });
    const QRect modalPlace = modal ? placeOf(modal) : QRect();
    for (const Modeless& m : windows) {
        QWidget* owner = modal ? modal : m.baseOwner.data();
        if (!m.window->isVisible() || !m.window->windowHandle() || m.window == owner)
            continue;
        if (modal && m.window->frameGeometry().intersects(modalPlace))
            moveBeside(m.window, modalPlace, modal);
        m.window->windowHandle()->setTransientParent(owner ? owner->windowHandle() : nullptr);
        if (!modal)
            m.window->raise();
    }
}

void scheduleDriver(QWidget* window)
{
    if (!driverSlot())
        return;
    QPointer<QWidget> guard(window);
    QTimer::singleShot(0, window, [guard] {
        // The window's activation (and with it a form's Activate) runs before the driver acts.
        QCoreApplication::processEvents();
        if (guard && guard->isVisible() && driverSlot())
            driverSlot()(guard);
    });
}

int runPlainWindow(QWidget* window)
{
    QPointer<QWidget> guard(window);
    QEventLoop loop;
    HideWatcher watcher(window, &loop);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
    if (!guard || watcher.closed || !guard->isVisible())
        return 0;
    scheduleDriver(window);
    loop.exec(QEventLoop::DialogExec);
    if (guard)
        guard->removeEventFilter(&watcher);
    return 0;
}

} // namespace

int runModal(QWidget* window)
{
    if (!window)
        return 0;
    QPointer<QWidget> previous = QApplication::activeWindow();
    ++depthSlot();
    // The modal window gets its native window now, so the usable windows can stand over it.
    window->winId();
    if (modalStack().isEmpty())
        beforeModals() = previous;
    modalStack().append(window);
    placeModeless();
    // Once the modal window is up, its real place decides again which usable windows it owns.
    QTimer::singleShot(0, window, [] { placeModeless(); });
    int result = 0;
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        scheduleDriver(dialog);
        result = dialog->exec();
    } else {
        result = runPlainWindow(window);
    }
    --depthSlot();
    // Modal windows nest, so the one ending is the innermost (it may have been deleted by now).
    if (!modalStack().isEmpty())
        modalStack().removeLast();
    placeModeless();
    // The window that was active before gets the activation back, and with it its Activate event.
    if (previous && previous != window && previous->isVisible())
        previous->activateWindow();
    return result;
}

ModalDriver setModalDriver(ModalDriver driver)
{
    ModalDriver old = std::move(driverSlot());
    driverSlot() = std::move(driver);
    return old;
}

int modalDepth()
{
    return depthSlot();
}

void showModeless(QWidget* window)
{
    if (!window)
        return;
    if (!isModeless(window)) {
        // Shown from a modal window, it stands over the window below the modal ones afterwards.
        QWidget* active = modalStack().isEmpty() ? QApplication::activeWindow() : beforeModals().data();
        const bool ownable = active && active != window && !isModeless(active);
        modelessWindows().append(Modeless{window, ownable ? active : nullptr});
    }
    window->show();
    placeModeless();
    // Over a modal window it covers, the window stays behind it: it comes to the front only where it
    // leaves the modal window's question in view.
    if (!coversModal(window)) {
        window->raise();
        window->activateWindow();
    }
}

bool coversModal(const QWidget* window)
{
    QWidget* modal = nullptr;
    for (const QPointer<QWidget>& m : modalStack())
        if (m)
            modal = m;
    return modal && modal != window && window->frameGeometry().intersects(placeOf(modal));
}

QWidget* innermostModal()
{
    QWidget* modal = nullptr;
    for (const QPointer<QWidget>& m : modalStack())
        if (m)
            modal = m;
    return modal;
}

} // namespace forms
