// Keldbfix's start-up module: the entry routine and the centring of its window.
#pragma once

#include <QPoint>

namespace forms {
class Form;
}

namespace repair {

// Shows the utility's window (not modal) and returns; the program then lives in the message loop
// while the window is open, and closing it ends the program.
void Main();

// Where a window of `width` x `height` twips sits centred on a screen of `screenWidth` x
// `screenHeight` twips: each difference rounded to a whole twip, then halved with the remainder
// dropped. A window larger than the screen gets a negative position.
QPoint centerPosition(double screenWidth, double screenHeight, double width, double height);

// Moves `form` to the centre of the screen; its size does not change.
void CenterOnScreen(forms::Form* form);

} // namespace repair
