#include "repair/mdbutil1.h"

#include "forms/twips.h"
#include "repair/frmmdbutil.h"

#include <cmath>

namespace repair {

void Main()
{
    // The one window of the program; closing it ends the message loop and the program with it.
    auto* window = new frmMDBUtil;
    window->showForm();
}

QPoint centerPosition(double screenWidth, double screenHeight, double width, double height)
{
    // Integer division drops the remainder toward zero, as the old run time's "\" did.
    const auto half = [](double difference) { return int(std::nearbyint(difference)) / 2; };
    return {half(screenWidth - width), half(screenHeight - height)};
}

void CenterOnScreen(forms::Form* form)
{
    const QPoint position =
        centerPosition(forms::screenWidth(), forms::screenHeight(), form->formWidth(), form->formHeight());
    form->moveTo(position.x(), position.y());
}

} // namespace repair
