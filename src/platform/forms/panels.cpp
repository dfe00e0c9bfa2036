#include "forms/panels.h"

#include "forms/twips.h"
#include "vb/error.h"

#include <QMouseEvent>
#include <QPixmapCache>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>

namespace forms {

namespace {
int buttonOf(Qt::MouseButtons buttons)
{
    return ((buttons & Qt::LeftButton) ? 1 : 0) | ((buttons & Qt::RightButton) ? 2 : 0) |
           ((buttons & Qt::MiddleButton) ? 4 : 0);
}
int shiftOfMouse(Qt::KeyboardModifiers m)
{
    return ((m & Qt::ShiftModifier) ? shiftmask::Shift : 0) |
           ((m & Qt::ControlModifier) ? shiftmask::Ctrl : 0) | ((m & Qt::AltModifier) ? shiftmask::Alt : 0);
}
bool releasedInside(const QWidget* widget, const QMouseEvent* event)
{
    return event->button() == Qt::LeftButton && widget->rect().contains(event->position().toPoint());
}
} // namespace

Label::Label(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    setMouseTracking(true);
}

void Label::setMousePointer(int pointer)
{
    m_pointer = pointer;
    applyPointer();
}

bool Label::setMouseIcon(const QString& path)
{
    // A window gives the same pointer to many of its labels: each file is decoded once.
    QPixmap icon;
    if (!QPixmapCache::find(path, &icon)) {
        icon = QPixmap(path);
        if (icon.isNull())
            return false;
        QPixmapCache::insert(path, icon);
    }
    m_icon = icon;
    applyPointer();
    return true;
}

void Label::applyPointer()
{
    if (m_pointer == 11)
        setCursor(Qt::WaitCursor);
    else if (m_pointer == 99 && !m_icon.isNull())
        setCursor(QCursor(m_icon, 0, 0));
    else
        unsetCursor();
}

void Label::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    // Qt shows a caption's ampersands as access keys (underlined, "&&" as one "&") only on a label
    // with a buddy: a caption with "&&" and no access key needs one as well.
    const QString caption = text();
    if (buddy() || !caption.contains(QLatin1Char('&')) || !parentWidget())
        return;
    // The buddy is the first control after the label, in the order the controls were made, that
    // takes the focus.
    const QObjectList& siblings = parentWidget()->children();
    for (qsizetype i = siblings.indexOf(this) + 1; i < siblings.size(); ++i) {
        auto* widget = qobject_cast<QWidget*>(siblings.at(i));
        if (widget && widget->focusPolicy() != Qt::NoFocus) {
            setBuddy(widget);
            return;
        }
    }
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (releasedInside(this, event) && onClick)
        onClick();
}

void Label::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLabel::mouseDoubleClickEvent(event);
    if (dblClick)
        dblClick();
}

void Label::mouseMoveEvent(QMouseEvent* event)
{
    QLabel::mouseMoveEvent(event);
    if (mouseMove) {
        const QPoint at = event->position().toPoint();
        mouseMove(buttonOf(event->buttons()), shiftOfMouse(event->modifiers()), toTwips(at.x()),
                  toTwips(at.y()));
    }
}

Frame::Frame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void Frame::mouseReleaseEvent(QMouseEvent* event)
{
    QGroupBox::mouseReleaseEvent(event);
    if (releasedInside(this, event) && onClick)
        onClick();
}

TabStrip::TabStrip(QWidget* parent) : QWidget(parent), m_bar(new QTabBar(this))
{
    m_bar->setDrawBase(false);
    m_bar->setExpanding(false);
    connect(m_bar, &QTabBar::currentChanged, this, [this] {
        if (onClick)
            onClick();
    });
}

int TabStrip::addTab(const QString& caption, const QString& toolTip)
{
    const int index = m_bar->addTab(caption);
    m_bar->setTabToolTip(index, toolTip);
    m_bar->resize(width(), m_bar->sizeHint().height());
    return index + 1;
}

int TabStrip::tabCount() const
{
    return m_bar->count();
}

void TabStrip::checkTab(int tab) const
{
    if (tab < 1 || tab > m_bar->count())
        vb::raise(vb::err::InvalidPropertyValue);
}

QString TabStrip::tabCaption(int tab) const
{
    checkTab(tab);
    return m_bar->tabText(tab - 1);
}

void TabStrip::setTabCaption(int tab, const QString& caption)
{
    checkTab(tab);
    m_bar->setTabText(tab - 1, caption);
}

QString TabStrip::tabToolTip(int tab) const
{
    checkTab(tab);
    return m_bar->tabToolTip(tab - 1);
}

void TabStrip::setTabToolTip(int tab, const QString& toolTip)
{
    checkTab(tab);
    m_bar->setTabToolTip(tab - 1, toolTip);
}

int TabStrip::selectedTab() const
{
    return m_bar->currentIndex() + 1;
}

void TabStrip::setSelectedTab(int tab)
{
    checkTab(tab);
    m_bar->setCurrentIndex(tab - 1);
}

QRect TabStrip::clientArea() const
{
    const int top = m_bar->sizeHint().height() + 2;
    const QRect inner(x() + 2, y() + top, width() - 4, height() - top - 2);
    return {toTwips(inner.x()), toTwips(inner.y()), toTwips(inner.width()), toTwips(inner.height())};
}

QSize TabStrip::sizeHint() const
{
    const QSize bar = m_bar->sizeHint();
    return {bar.width() + 4, bar.height() + 2};
}

QSize TabStrip::minimumSizeHint() const
{
    return sizeHint();
}

// The panel is drawn one rectangle of the region to paint at a time. What shows of it is the ring
// left round the frames over it, and clipped to that whole region a fill is cut into many short
// lines, which the raster engine hands out to worker threads in batches; clipped to one
// rectangle it is one block. The rectangles do not overlap, so every pixel is drawn once as before.
void TabStrip::paintEvent(QPaintEvent* event)
{
    QStylePainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    const int top = m_bar->sizeHint().height();
    frame.rect = QRect(0, top - 1, width(), height() - top + 1);
    frame.tabBarSize = m_bar->sizeHint();
    frame.tabBarRect = m_bar->geometry();
    frame.shape = QTabBar::RoundedNorth;
    for (const QRect& part : event->region()) {
        painter.setClipRect(part);
        painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
    }
}

void TabStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_bar->setGeometry(0, 0, width(), m_bar->sizeHint().height());
}

} // namespace forms
