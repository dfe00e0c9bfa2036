/*
 * Shows a laid-out document in a window with a toolbar and a scrolling page. Page moves, zoom
 * changes and resizes of the viewport all end in updateView, which sets the scroll limits, asks
 * for a repaint and refreshes the page label. The PageView keeps no state of its own: on each
 * paint it asks the window for the document, the current page and the page size. Screen and
 * printer therefore work from the same Document.
 */
#include "reports/preview.h"

#include "forms/msgbox.h"
#include "reports/render.h"
#include "vb/error.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

namespace reports {

// The page itself, painted at the size the window asks for, in the middle of the room it has.
class PageView : public QWidget
{
public:
    PageView(const PreviewWindow& window, QWidget* parent) : QWidget(parent), m_window(window) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().dark());
        const Document& document = m_window.document();
        if (document.pages.isEmpty())
            return;
        const QSize size = m_window.pageSize();
        // Centres the page but never lets it closer than Border to the top or left edge. In a view
        // 800 wide a page of 600 starts at 100; a page of 900 would start at -50 and is held at
        // 12.
        const QRectF paper(qMax(Border, (width() - size.width()) / 2),
                           qMax(Border, (height() - size.height()) / 2), size.width(), size.height());
        painter.fillRect(paper.translated(3, 3), QColor(60, 60, 60));
        paintPage(painter, document, m_window.currentPage(), paper);
    }

public:
    static constexpr int Border = 12;

private:
    const PreviewWindow& m_window;
};

namespace {

// Pixels of a tenth of a millimetre at 100 %, on a screen of 96 dots to the inch.
constexpr double PixelsPerUnit = 96.0 / 254.0;

} // namespace

PreviewWindow::PreviewWindow(Document document, QWidget* parent)
    : QWidget(parent, Qt::Window), m_document(std::move(document))
{
    // The window deletes itself when closed, so it must be created with new, and a pointer to it
    // is not valid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_document.title);

    auto* tools = new QToolBar(this);
    tools->addAction(QStringLiteral("|<"), this, &PreviewWindow::firstPage)
        ->setToolTip(QStringLiteral("First page"));
    tools->addAction(QStringLiteral("<"), this, &PreviewWindow::previousPage)
        ->setToolTip(QStringLiteral("Previous page"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setMinimumWidth(110);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    tools->addWidget(m_pageLabel);
    tools->addAction(QStringLiteral(">"), this, &PreviewWindow::nextPage)
        ->setToolTip(QStringLiteral("Next page"));
    tools->addAction(QStringLiteral(">|"), this, &PreviewWindow::lastPage)
        ->setToolTip(QStringLiteral("Last page"));
    tools->addSeparator();
    m_zoomBox = new QComboBox(this);
    // The entries must stand in the order of the Zoom enum, because the chosen index is cast
    // straight to a Zoom.
    m_zoomBox->addItems({QStringLiteral("Whole Page"), QStringLiteral("Page Width"), QStringLiteral("50%"),
                         QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"),
                         QStringLiteral("200%")});
    m_zoomBox->setToolTip(QStringLiteral("Zoom"));
    // The activated signal comes from the user's choice only, not from setCurrentIndex, so setZoom
    // can update the box without being called again.
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) { setZoom(static_cast<Zoom>(index)); });
    tools->addWidget(m_zoomBox);
    tools->addSeparator();
    tools->addAction(QStringLiteral("&Print"), this, &PreviewWindow::printReport)
        ->setToolTip(QStringLiteral("Print the report on the default printer"));
    tools->addAction(QStringLiteral("&Close"), this, &QWidget::close)
        ->setToolTip(QStringLiteral("Close the preview"));

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // Lets the view grow to fill the viewport while its minimum size is respected; updateView
    // steers the scrolling through that minimum.
    m_scroll->setWidgetResizable(true);
    m_view = new PageView(*this, m_scroll);
    m_scroll->setWidget(m_view);
    // Installed after the view and the page label exist, since a resize of the viewport leads to
    // updateView, which uses both.
    m_scroll->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(m_scroll);
    resize(720, 860);
    updateView();
}

void PreviewWindow::showPage(qsizetype index)
{
    // The clamp lets the toolbar actions pass an index out of range: with 5 pages, Next on the
    // last asks for 5 and stays at 4, and Previous on the first asks for -1 and stays at 0. The
    // inner qMax keeps the upper bound at 0 for a document without pages.
    m_page = qBound<qsizetype>(0, index, qMax<qsizetype>(0, pageCount() - 1));
    updateView();
}

void PreviewWindow::setZoom(Zoom zoom)
{
    m_zoom = zoom;
    m_zoomBox->setCurrentIndex(static_cast<int>(zoom));
    updateView();
}

QSize PreviewWindow::pageSize() const
{
    const QSizeF paper = m_document.paper;
    // The room left for the paper once a border is taken off on both sides.
    const QSize room = m_scroll->viewport()->size() - QSize(2 * PageView::Border, 2 * PageView::Border);
    double scale = 0;
    switch (m_zoom) {
    case Zoom::WholePage:
        // The smaller ratio makes both sides fit. Paper of 2100 x 2970 in a room of 696 x 776
        // gives 0.331 and 0.261, so the page becomes 549 x 776.
        scale = qMin(room.width() / paper.width(), room.height() / paper.height());
        break;
    case Zoom::PageWidth:
        scale = room.width() / paper.width();
        break;
    case Zoom::Percent50:
        scale = 0.5 * PixelsPerUnit;
        break;
    case Zoom::Percent75:
        scale = 0.75 * PixelsPerUnit;
        break;
    case Zoom::Percent100:
        // Paper of 2100 x 2970 tenths of a millimetre comes out at 794 x 1123 pixels.
        scale = PixelsPerUnit;
        break;
    case Zoom::Percent150:
        scale = 1.5 * PixelsPerUnit;
        break;
    case Zoom::Percent200:
        scale = 2 * PixelsPerUnit;
        break;
    }
    // In a very small window the room can shrink to zero or below; the floor keeps the page size
    // positive.
    scale = qMax(scale, 0.05);
    return QSize(qRound(paper.width() * scale), qRound(paper.height() * scale));
}

// Prints the whole document, whatever page is shown. The error is caught here, so the preview
// stays open after a failed print.
bool PreviewWindow::printReport()
{
    try {
        printDocument(m_document);
        return true;
    } catch (const vb::Error& error) {
        forms::msgBox(error.description(), forms::mb::Exclamation, windowTitle());
        return false;
    }
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The fitted zooms depend on the viewport, which also changes size when a scroll bar comes or
    // goes. The event is only observed and still reaches the scroll area.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        updateView();
    return QWidget::eventFilter(watched, event);
}

// A page larger than the room it has makes the view scroll; a page fitted to the room does not.
void PreviewWindow::updateView()
{
    const QSize page = pageSize() + QSize(2 * PageView::Border, 2 * PageView::Border);
    switch (m_zoom) {
    case Zoom::WholePage:
        m_view->setMinimumSize(0, 0);
        break;
    case Zoom::PageWidth:
        // No minimum width, since the page is fitted to it; the minimum height, border included,
        // brings up the vertical scroll bar for a long page.
        m_view->setMinimumSize(0, page.height());
        break;
    default:
        m_view->setMinimumSize(page);
        break;
    }
    m_view->update();
    m_pageLabel->setText(QStringLiteral("Page %1 of %2").arg(m_page + 1).arg(pageCount()));
}

} // namespace reports
