#include "repair/mdbutil1.h"

#include "repair/frmmdbutil.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace repair {
namespace {
constexpr int TwipsPerPixel = 15;
}

void Main()
{
    auto* window = new frmMDBUtil;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

QPoint centerPosition(double screenWidth, double screenHeight, double width, double height)
{
    // Integer division drops the remainder toward zero, as the old run time's "\" did.
    const auto half = [](double difference) { return int(std::nearbyint(difference)) / 2; };
    return {half(screenWidth - width), half(screenHeight - height)};
}

void CenterOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize outer = window->frameGeometry().size();
    const QSize area = screen->geometry().size();
    const QPoint twips = centerPosition(area.width() * TwipsPerPixel, area.height() * TwipsPerPixel,
                                        outer.width() * TwipsPerPixel, outer.height() * TwipsPerPixel);
    window->move(screen->geometry().topLeft() + twips / TwipsPerPixel);
}

} // namespace repair
