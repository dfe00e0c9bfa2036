// The preview window of a report run: one page at a time, moved through with the toolbar, shown at a
// chosen zoom, and printed from its Print button on the default printer. It needs no printer to open.
#pragma once

#include "reports/document.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QScrollArea;

namespace reports {

class PageView;

class PreviewWindow : public QWidget
{
    Q_OBJECT

public:
    // Zoom choices in the order of the zoom list; the percentages are of the paper's real size.
    enum class Zoom { WholePage, PageWidth, Percent50, Percent75, Percent100, Percent150, Percent200 };

    explicit PreviewWindow(Document document, QWidget* parent = nullptr);

    const Document& document() const { return m_document; }
    qsizetype pageCount() const { return m_document.pages.size(); }
    qsizetype currentPage() const { return m_page; } // 0-based

    void showPage(qsizetype index); // clamped to the pages there are
    void firstPage() { showPage(0); }
    void previousPage() { showPage(m_page - 1); }
    void nextPage() { showPage(m_page + 1); }
    void lastPage() { showPage(pageCount() - 1); }

    void setZoom(Zoom zoom);
    Zoom zoom() const { return m_zoom; }
    // The size of the page as shown, in pixels.
    QSize pageSize() const;

    // The Print button: prints every page on the default printer. A failure (no default printer)
    // shows the engine's message and prints nothing. Returns whether the job went out.
    bool printReport();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateView();

    Document m_document;
    qsizetype m_page = 0;
    Zoom m_zoom = Zoom::WholePage;
    QScrollArea* m_scroll = nullptr;
    PageView* m_view = nullptr;
    QLabel* m_pageLabel = nullptr;
    QComboBox* m_zoomBox = nullptr;
};

} // namespace reports
