#include "forms/modal.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>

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
    int result = 0;
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        scheduleDriver(dialog);
        result = dialog->exec();
    } else {
        result = runPlainWindow(window);
    }
    --depthSlot();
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

} // namespace forms
