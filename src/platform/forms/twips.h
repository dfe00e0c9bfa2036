// Positions and sizes in twips, as the old forms run time gave them (1440 to an inch).
// Qt measures widgets in device-independent pixels, 96 to the inch on every screen; a high-dpi
// screen scales them through its device pixel ratio. So a twip count converts with one factor of
// 15 and stays the same physical length on any screen.
#pragma once

#include <QPoint>
#include <QSize>
#include <cmath>

namespace forms {

inline constexpr int TwipsPerPixel = 15;

// Twips to pixels rounds to the nearest pixel; pixels to twips is exact.
inline int toPixels(double twips)
{
    return int(std::lround(twips / TwipsPerPixel));
}
inline int toTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}

// The size of the primary screen in twips (Screen.Width, Screen.Height).
int screenWidth();
int screenHeight();

// Where CenterForm puts a window of `width` x `height` twips on a screen of `screenWidth` x
// `screenHeight`: Left = (screen width - width) \ 2; Top = (screen height - 400 - height) \ 2, each
// difference first rounded to a whole number (half to even) and the division dropping its
// remainder toward zero. The 400 twips lift the window a little above the true centre; a window
// larger than the screen gets a negative Left or Top.
QPoint centeredPosition(double width, double height, double screenWidth, double screenHeight);

} // namespace forms
