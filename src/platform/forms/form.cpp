#include "forms/form.h"

#include "forms/keys.h"
#include "forms/modal.h"
#include "forms/process.h"
#include "forms/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace forms {

namespace {
QPointer<Form>& activeSlot()
{
    static QPointer<Form> form;
    return form;
}
QPointer<MdiForm>& mdiSlot()
{
    static QPointer<MdiForm> form;
    return form;
}
} // namespace

int screenWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? toTwips(screen->geometry().width()) : 0;
}

int screenHeight()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? toTwips(screen->geometry().height()) : 0;
}

QPoint centeredPosition(double width, double height, double screenW, double screenH)
{
    // Rounding half to even, then integer division that drops the remainder toward zero.
    const auto half = [](double difference) { return int(std::nearbyint(difference)) / 2; };
    return {half(screenW - width), half(screenH - 400 - height)};
}

Form::Form(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::NoFocus);
}

Form::~Form()
{
    if (m_subWindow) {
        m_subWindow->setWidget(nullptr);
        delete m_subWindow;
    }
}

Form* Form::formOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (auto* form = qobject_cast<Form*>(const_cast<QWidget*>(w)))
            return form;
    return nullptr;
}

Form* Form::activeForm()
{
    return activeSlot();
}

void Form::load()
{
    if (m_loaded || m_loading)
        return;
    m_loading = true;
    m_loaded = true;
    formLoad();
    m_loading = false;
}

void Form::showForm()
{
    load();
    if (!m_loaded)
        return;
    if (m_mdiChild && MdiForm::instance()) {
        MdiForm::instance()->addChild(this);
        return;
    }
    show();
    raise();
    activateWindow();
}

void Form::showModal()
{
    load();
    if (!m_loaded)
        return;
    runModal(this);
}

void Form::hideForm()
{
    if (m_subWindow)
        m_subWindow->hide();
    hide();
}

bool Form::unload(UnloadMode mode)
{
    if (!m_loaded || m_unloading)
        return !m_loaded;
    if (auto* mdi = qobject_cast<MdiForm*>(this))
        return mdi->unloadAll(mode);
    m_unloading = true;
    bool cancel = false;
    try {
        formQueryUnload(cancel, mode);
        if (!cancel)
            formUnload(cancel);
    } catch (...) {
        // A handler that failed has not let the form go: it stays loaded, and the next close asks
        // again.
        m_unloading = false;
        throw;
    }
    return endUnload(cancel);
}

bool Form::endUnload(bool cancelled)
{
    if (cancelled) {
        m_unloading = false;
        return false;
    }
    finishUnload();
    return true;
}

void Form::finishUnload()
{
    m_loaded = false;
    if (activeSlot() == this)
        activeSlot() = nullptr;
    if (m_subWindow) {
        if (MdiForm* mdi = MdiForm::instance())
            mdi->removeChild(this);
    } else {
        hide();
    }
    m_unloading = false;
    emit unloaded();
}

QWidget* Form::outer() const
{
    if (m_subWindow)
        return m_subWindow;
    return const_cast<Form*>(this);
}

QRect Form::outerGeometry() const
{
    if (m_subWindow)
        return m_subWindow->geometry();
    if (isWindow() && isVisible())
        return frameGeometry();
    return geometry();
}

void Form::setOuterGeometry(const QRect& rect)
{
    if (m_subWindow) {
        m_subWindow->setGeometry(rect);
        return;
    }
    const QRect frame = outerGeometry();
    const QSize extra = frame.size() - size();
    move(rect.topLeft());
    resize(rect.size() - extra);
}

int Form::left() const
{
    return toTwips(outerGeometry().x());
}
int Form::top() const
{
    return toTwips(outerGeometry().y());
}
int Form::formWidth() const
{
    return toTwips(outerGeometry().width());
}
int Form::formHeight() const
{
    return toTwips(outerGeometry().height());
}

void Form::setLeft(int twips)
{
    moveTo(twips, top());
}
void Form::setTop(int twips)
{
    moveTo(left(), twips);
}
void Form::setFormWidth(int twips)
{
    moveTo(left(), top(), twips);
}
void Form::setFormHeight(int twips)
{
    moveTo(left(), top(), -1, twips);
}

void Form::moveTo(int leftTwips, int topTwips, int widthTwips, int heightTwips)
{
    QRect rect = outerGeometry();
    rect.moveTo(toPixels(leftTwips), toPixels(topTwips));
    if (widthTwips >= 0)
        rect.setWidth(toPixels(widthTwips));
    if (heightTwips >= 0)
        rect.setHeight(toPixels(heightTwips));
    setOuterGeometry(rect);
}

int Form::windowStateValue() const
{
    const Qt::WindowStates states = outer()->windowState();
    if (states & Qt::WindowMinimized)
        return windowstate::Minimized;
    if (states & Qt::WindowMaximized)
        return windowstate::Maximized;
    return windowstate::Normal;
}

void Form::setWindowStateValue(int state)
{
    Qt::WindowStates states = Qt::WindowNoState;
    if (state == windowstate::Minimized)
        states = Qt::WindowMinimized;
    else if (state == windowstate::Maximized)
        states = Qt::WindowMaximized;
    outer()->setWindowState(states);
}

bool Form::event(QEvent* event)
{
    // A form hidden by code is no longer the active form: shown again, it activates again.
    if (event->type() == QEvent::Hide && !event->spontaneous() && activeSlot() == this)
        activeSlot() = nullptr;
    if (event->type() == QEvent::WindowActivate)
        becameActive();
    // The window system reports no activation when a hidden window that was the active one shows
    // again; the form looks for itself once it is up.
    if (event->type() == QEvent::Show && !event->spontaneous() && isWindow()) {
        QPointer<Form> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && self->isVisible() &&
                (self->isActiveWindow() || QGuiApplication::focusWindow() == self->windowHandle()))
                self->becameActive();
        });
    }
    return QWidget::event(event);
}

void Form::becameActive()
{
    if (m_mdiChild || !m_loaded || !isWindow() || activeSlot() == this)
        return;
    QPointer<Form> previous = activeSlot();
    activeSlot() = this;
    if (previous && previous->m_loaded)
        previous->formDeactivate();
    formActivate();
}

void Form::activateAsChild()
{
    if (m_loaded)
        formActivate();
}

void Form::closeEvent(QCloseEvent* event)
{
    if (!m_loaded || m_unloading) {
        event->accept();
        return;
    }
    bool unloaded = false;
    // A close box that ends the program ends it from here.
    if (runDelivered([&] { unloaded = unload(UnloadMode::ControlMenu); }) && unloaded)
        event->accept();
    else
        event->ignore();
}

void Form::keyPressEvent(QKeyEvent* event)
{
    int code = keyCodeOf(*event);
    if (code)
        formKeyDown(code, shiftOf(*event));
    int ascii = code ? keyAsciiOf(*event) : 0;
    if (ascii)
        formKeyPress(ascii);
    event->accept();
}

void Form::keyReleaseEvent(QKeyEvent* event)
{
    int code = keyCodeOf(*event);
    if (code)
        formKeyUp(code, shiftOf(*event));
    event->accept();
}

void Form::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_loaded)
        formResize();
}

MdiForm::MdiForm(QWidget* parent) : Form(parent)
{
    mdiSlot() = this;
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_menuBar = new QMenuBar(this);
    m_layout->setMenuBar(m_menuBar);
    m_area = new QMdiArea(this);
    m_area->setBackground(palette().brush(QPalette::Dark));
    m_layout->addWidget(m_area, 1);
    connect(m_area, &QMdiArea::subWindowActivated, this, &MdiForm::onSubWindowActivated);
}

MdiForm::~MdiForm()
{
    // Taking the windows down activates the ones left, and the area reports its last change while
    // it is deleted, after this part of the object is gone: neither is an activation of a child.
    disconnect(m_area, nullptr, this, nullptr);
    for (Form* child : children()) {
        if (child->m_subWindow) {
            child->m_subWindow->setWidget(nullptr);
            child->setParent(nullptr);
            delete child->m_subWindow;
        }
    }
    if (mdiSlot() == this)
        mdiSlot() = nullptr;
}

MdiForm* MdiForm::instance()
{
    return mdiSlot();
}

Form* MdiForm::activeChild() const
{
    QMdiSubWindow* sub = m_area->activeSubWindow();
    return sub ? qobject_cast<Form*>(sub->widget()) : nullptr;
}

QList<Form*> MdiForm::children() const
{
    QList<Form*> forms;
    for (QMdiSubWindow* sub : m_area->subWindowList())
        if (auto* form = qobject_cast<Form*>(sub->widget()))
            forms.append(form);
    return forms;
}

void MdiForm::addChild(Form* child)
{
    if (!child->m_subWindow) {
        const QRect wanted = child->geometry();
        child->m_subWindow = m_area->addSubWindow(child);
        child->m_subWindow->setAttribute(Qt::WA_DeleteOnClose, false);
        child->m_subWindow->setWindowIcon(QApplication::windowIcon());
        child->m_subWindow->setGeometry(wanted);
    }
    // Activate runs once the child is wholly shown and has the focus, not from within its show, so
    // that what it changes is painted with the rest of the window.
    m_adding = child;
    child->show();
    child->m_subWindow->show();
    m_area->setActiveSubWindow(child->m_subWindow);
    m_adding = nullptr;
    // The area activates its children only while its own window is active; a child shown over an
    // inactive main window is still the active child, so its Activate runs now.
    if (m_lastActiveChild != child) {
        m_lastActiveChild = child;
        child->activateAsChild();
    }
}

void MdiForm::removeChild(Form* child)
{
    QMdiSubWindow* sub = child->m_subWindow;
    child->m_subWindow = nullptr;
    if (m_lastActiveChild == child)
        m_lastActiveChild = nullptr;
    const QRect last = sub->geometry();
    sub->setWidget(nullptr);
    child->setParent(nullptr);
    child->hide();
    child->setGeometry(last);
    sub->deleteLater();
    sub->hide();
}

void MdiForm::onSubWindowActivated(QMdiSubWindow* window)
{
    // The area reports null while the program's window is inactive (a modal window is up); the
    // child that comes back afterwards is the same one, and runs no Activate.
    auto* child = window ? qobject_cast<Form*>(window->widget()) : nullptr;
    if (!child || child == m_adding || child == m_lastActiveChild || !child->isLoaded())
        return;
    m_lastActiveChild = child;
    child->activateAsChild();
}

bool MdiForm::unloadAll(UnloadMode mode)
{
    m_unloading = true;
    bool cancel = false;
    formQueryUnload(cancel, mode);
    const QList<Form*> kids = children();
    for (Form* child : kids) {
        if (cancel)
            break;
        child->formQueryUnload(cancel, UnloadMode::MdiForm);
    }
    for (Form* child : kids) {
        if (cancel)
            break;
        child->m_unloading = true;
        child->formUnload(cancel);
        child->endUnload(cancel);
    }
    if (!cancel)
        formUnload(cancel);
    return endUnload(cancel);
}

} // namespace forms
