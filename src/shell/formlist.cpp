#include "shell/formlist.h"

#include "shell/helpids.h"
#include "shell/kelbase.h"
#include "shell/windows.h"
#include "vb/error.h"

#include "forms/form.h"
#include "forms/services.h"

#include <QPointer>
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

struct Register
{
    std::array<bool, kind::Count> open{};
    QPointer<forms::Form> mainWidget;
    MainWindow* main = nullptr;
    std::function<forms::Form*()> calculatorLoader;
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
    window->setTop(PageTop);
    window->setLeft(PageLeft);
    window->setFormHeight(PageHeight);
    window->setFormWidth(PageWidth);
    // Opening a page changes no section: the list is repainted, not read again.
    if (MainWindow* main = registeredMainWindow())
        main->repaintSectionGrid();
}

} // namespace kelbase
