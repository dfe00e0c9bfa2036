/*
 * Builds a page window from three input controls and ties it to kelbase: the registered factories
 * create it, loading reports it as open and then places it, unloading reports it closed. The
 * wizard request is logged, then answered with a notice; the log is one static list shared by all
 * pages.
 */
#include "page.h"

#include "shell/busy.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/pageregistry.h"

#include <QVBoxLayout>

namespace startuptest {

BoxPage::BoxPage(const QString& form, std::int16_t page)
{
    setObjectName(QStringLiteral("frm%1%2").arg(form).arg(page));
    setCaption(QStringLiteral("Page %1 %2").arg(form).arg(page));
    auto* layout = new QVBoxLayout(this);
    txtText = new forms::Kit<QLineEdit>(this);
    mtxAmount = new forms::MaskedEdit(this);
    mtxAmount->setMask(QStringLiteral("##/##/####"));
    chkTick = new forms::CheckBox(QStringLiteral("Tick"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{txtText, mtxAmount, chkTick})
        layout->addWidget(w);
}

void BoxPage::registerMainPages()
{
    // The number is captured by value, so each factory still builds its own page once the loop has
    // ended.
    for (std::int16_t page : {1, 2, 8})
        kelbase::registerPageForm(QStringLiteral("TR"), page,
                                  [page] { return new BoxPage(QStringLiteral("TR"), page); });
}

QStringList& BoxPage::calls()
{
    static QStringList log;
    return log;
}

void BoxPage::Wizard()
{
    calls().append(QStringLiteral("Wizard ") + objectName());
    kelbase::gsMsgText = QStringLiteral("No Wizard is available for this form");
    kelbase::ShowMessage();
}

void BoxPage::formLoad()
{
    kelbase::FormOpened(kelbase::kind::PageForm, this);
    kelbase::PlacePageForm(this);
}

void BoxPage::formUnload(bool& /*cancel*/)
{
    kelbase::FormClosed(kelbase::kind::PageForm);
}

} // namespace startuptest
