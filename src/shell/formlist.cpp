#include "shell/formlist.h"

#include "shell/helpids.h"
#include "shell/kelbase.h"
#include "shell/windows.h"
#include "vb/error.h"

#include "forms/form.h"
#include "forms/services.h"
#include "forms/twips.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>
#include <array>

namespace kelbase {

namespace {

// The help context id each kind's window gets when it registers (0: none; also the unused kinds).
constexpr std::array<int, kind::Count> HelpIds = {
    helpid::mdiMain,       // 0
    helpid::frmPassword,   // 1
    helpid::frmConfig,     // 2
    helpid::None,          // 3 frmDisclaim
    helpid::None,          // 4 frmAbout
    helpid::frmPeople,     // 5
    helpid::None,          // 6
    helpid::frmAttach,     // 7
    helpid::frmCreateNew,  // 8
    helpid::frmGains,      // 9
    helpid::frmTaxCoder,   // 10
    helpid::None,          // 11
    helpid::frmTaxCalc,    // 12 (set on frmTaxCalc whichever calculator registers)
    helpid::frmInterest,   // 13
    helpid::frmForeign,    // 14
    helpid::frmEmployment, // 15
    helpid::None,          // 16
    helpid::None,          // 17
    helpid::None,          // 18 page forms: each by its name (helpid::pageForm)
    helpid::frmDiary,      // 19
    helpid::None,          // 20
    helpid::frmShares,     // 21
    helpid::frmRPI,        // 22
    helpid::None,          // 23
    helpid::None,          // 24 frmGuide
    helpid::None,          // 25 frmForms
};

// Where every page form sits inside the main window, in twips.
constexpr int PageTop = 30;
constexpr int PageLeft = 30;
constexpr int PageHeight = 4695;
constexpr int PageWidth = 9450;

// How the last page form stood when it was left: the next one opens the same way.
struct PageFrame
{
    QSize size; // the window's outer size while it was neither maximised nor minimised
    bool maximised = false;
};

struct Register
{
    std::array<bool, kind::Count> open{};
    QPointer<forms::Form> mainWidget;
    MainWindow* main = nullptr;
    std::function<forms::Form*()> calculatorLoader;
    PageFrame lastPage;
};

Register& reg()
{
    static Register r;
    return r;
}

std::size_t checkedKind(std::int16_t kind)
{
    if (kind < 0 || kind >= kind::Count)
        vb::raise(vb::err::SubscriptOutOfRange);
    return std::size_t(kind);
}

// The window that carries the kind's help id: the registering window, except that every
// calculator's id lives on the standard calculator.
forms::Form* helpTarget(std::int16_t kind, forms::Form* window)
{
    if (kind != kind::TaxCalc || (window && window->objectName() == QLatin1String("frmTaxCalc")))
        return window;
    return reg().calculatorLoader ? reg().calculatorLoader() : nullptr;
}

// Follows a page form into its MDI window: maximises that window when the last page was left
// maximised, and keeps the size and state the user gives it for the next page.
class PageFrameWatch : public QObject
{
public:
    explicit PageFrameWatch(forms::Form* page) : QObject(page), m_page(page) { page->installEventFilter(this); }

protected:
    // The window and its frame also send events while they are being destroyed: they are compared
    // and used only as the objects they still are then.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_page && event->type() == QEvent::Show && !m_frame) {
            auto* frame = qobject_cast<QMdiSubWindow*>(m_page->parent());
            if (frame) {
                m_frame = frame;
                frame->installEventFilter(this);
                if (reg().lastPage.maximised)
                    frame->showMaximized();
            }
        } else if ((event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange) && m_frame &&
                   watched == static_cast<QObject*>(m_frame.data()) && m_frame->isVisible()) {
            PageFrame& last = reg().lastPage;
            last.maximised = m_frame->isMaximized();
            if (!m_frame->isMaximized() && !m_frame->isMinimized())
                last.size = m_frame->size();
        }
        return false;
    }

private:
    QObject* m_page;
    QPointer<QWidget> m_frame;
};

constexpr char WatchedProperty[] = "kelodgePageFrameWatched";

// The room of the MDI area for a page placed at (left, top), in pixels; empty without an area.
QSize pageRoom(int left, int top)
{
    forms::MdiForm* main = forms::MdiForm::instance();
    if (!main || !main->clientArea())
        return QSize();
    const QSize area = main->clientArea()->viewport()->size();
    return QSize(area.width() - left, area.height() - top);
}

// The title bar and borders an MDI window puts around a page.
QSize pageFrameExtra(const QWidget* page)
{
    const QStyle* style = page->style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, page);
    return QSize(2 * border, style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, page) + 2 * border);
}

} // namespace

void FormOpened(std::int16_t kind, forms::Form* window)
{
    forms::doEvents();
    const std::size_t k = checkedKind(kind);
    if (kind == kind::PageForm)
        ++giPageFormCount;
    reg().open[k] = true;
    if (kind == kind::Main) {
        reg().mainWidget = window;
        reg().main = dynamic_cast<MainWindow*>(window);
    }
    if (kind == kind::PageForm && window)
        window->setHelpContextId(helpid::pageForm(window->objectName()));
    if (HelpIds[k] == helpid::None)
        return;
    if (forms::Form* target = helpTarget(kind, window))
        target->setHelpContextId(HelpIds[k]);
}

void FormClosed(std::int16_t kind)
{
    const std::size_t k = checkedKind(kind);
    if (kind == kind::PageForm) {
        --giPageFormCount;
        reg().open[k] = giPageFormCount > 0;
        return;
    }
    reg().open[k] = false;
    if (kind == kind::Main) {
        reg().mainWidget = nullptr;
        reg().main = nullptr;
    }
}

bool IsFormOpen(std::int16_t kind)
{
    return reg().open[checkedKind(kind)];
}

MainWindow* registeredMainWindow()
{
    return reg().mainWidget ? reg().main : nullptr;
}

void setStandardCalculatorLoader(std::function<forms::Form*()> loader)
{
    reg().calculatorLoader = std::move(loader);
}

void PlacePageForm(forms::Form* window)
{
    const int left = forms::toPixels(PageLeft);
    const int top = forms::toPixels(PageTop);
    // Large enough to show its parts, or as large as the last page was, within the main window.
    QSize size(forms::toPixels(PageWidth), forms::toPixels(PageHeight));
    const QSize needs = window->sizeHint();
    if (needs.isValid())
        size = size.expandedTo(needs + pageFrameExtra(window));
    size = size.expandedTo(reg().lastPage.size);
    const QSize room = pageRoom(left, top);
    if (room.isValid() && !room.isEmpty())
        size = size.boundedTo(room);
    window->moveTo(PageLeft, PageTop, forms::toTwips(size.width()), forms::toTwips(size.height()));
    if (!window->property(WatchedProperty).toBool()) {
        window->setProperty(WatchedProperty, true);
        new PageFrameWatch(window);
    }
    // Opening a page changes no section: the list is repainted, not read again.
    if (MainWindow* main = registeredMainWindow())
        main->repaintSectionGrid();
}

} // namespace kelbase
