#include "pages/main/registration.h"

#include "pages/main/frmtr1.h"
#include "pages/main/frmtr2.h"
#include "pages/main/frmtr8.h"
#include "shell/pageregistry.h"

namespace pages {

namespace {

template <class Page> kelbase::PageFactory factory()
{
    return [] { return static_cast<kelbase::PageFormProtocol*>(new Page); };
}

} // namespace

void registerMainPages()
{
    const QString tr = QStringLiteral("TR");
    kelbase::registerPageForm(tr, 1, factory<frmTR1>());
    kelbase::registerPageForm(tr, 2, factory<frmTR2>());
    kelbase::registerPageForm(tr, 8, factory<frmTR8>());
}

} // namespace pages
