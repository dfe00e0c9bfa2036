/*
 * Keeps the busy display in step with one shared count, giBusyCount: ShowStatus raises it,
 * ClearStatus lowers it, and the pointer turns back when it reaches zero, so a ShowStatus needs a
 * matching ClearStatus. Both end in showStatusText, which writes to the main window. Window
 * centring and path joining use none of this state.
 */
#include "shell/busy.h"

#include "forms/form.h"
#include "forms/services.h"
#include "forms/twips.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/windows.h"
#include "vb/error.h"
#include "vb/text.h"

namespace kelbase {

namespace {

void showStatusText(const QString& text)
{
    MainWindow* main = registeredMainWindow();
    if (!IsFormOpen(kind::Main) || !main)
        return;
    main->setStatusText(text);
    // Other handlers can run in here before the caller goes on; the count and the pointer are
    // already set by then.
    forms::doEvents();
}

} // namespace

void ShowStatus(const QString& text)
{
    if (giBusyCount == INT16_MAX)
        vb::raise(vb::err::Overflow);
    ++giBusyCount;
    forms::setMousePointer(forms::pointer::Hourglass);
    showStatusText(text);
}

void ClearStatus()
{
    --giBusyCount;
    if (giBusyCount <= 0) {
        forms::setMousePointer(forms::pointer::Default);
        giBusyCount = 0;
    }
    showStatusText(QString());
}

void ResetBusy()
{
    giBusyCount = 0;
    forms::setMousePointer(forms::pointer::Default);
}

void SetHourglass()
{
    forms::setMousePointer(forms::pointer::Hourglass);
}

void CenterForm(QWidget* form)
{
    auto* window = qobject_cast<forms::Form*>(form);
    const QRect frame = form->frameGeometry();
    const int width = window ? window->formWidth() : forms::toTwips(frame.width());
    const int height = window ? window->formHeight() : forms::toTwips(frame.height());
    const QPoint place = forms::centeredPosition(width, height, forms::screenWidth(), forms::screenHeight());
    if (window)
        window->moveTo(place.x(), place.y());
    else
        form->move(forms::toPixels(place.x()), forms::toPixels(place.y()));
}

// With folder "data" and file "/a.mdb" the variables become "data/" and "a.mdb", and the result is
// "data/a.mdb". Only one leading separator is taken off.
QString sAddPath(QString& folder, QString& file)
{
    const QChar separator = QLatin1Char('/');
    if (!folder.endsWith(separator))
        folder = vb::trim(folder) + separator;
    if (file.startsWith(separator))
        file = file.mid(1);
    return vb::trim(folder) + vb::trim(file);
}

QString sAddPath(QString& folder, const QString& file)
{
    QString name = file;
    return sAddPath(folder, name);
}

} // namespace kelbase
