#include "pages/income/registration.h"

#include "pages/income/frmtr3.h"
#include "pages/income/frmtr4.h"
#include "pages/income/frmtr5.h"
#include "pages/income/frmtr6.h"
#include "pages/income/frmtr7.h"
#include "shell/pageregistry.h"

namespace pages {

namespace {

template <class Page> kelbase::PageFactory factory()
{
    return [] { return static_cast<kelbase::PageFormProtocol*>(new Page); };
}

} // namespace

void registerIncomePages()
{
    const QString tr = QStringLiteral("TR");
    kelbase::registerPageForm(tr, 3, factory<frmTR3>());
    kelbase::registerPageForm(tr, 4, factory<frmTR4>());
    kelbase::registerPageForm(tr, 5, factory<frmTR5>());
    kelbase::registerPageForm(tr, 6, factory<frmTR6>());
    kelbase::registerPageForm(tr, 7, factory<frmTR7>());
}

} // namespace pages
