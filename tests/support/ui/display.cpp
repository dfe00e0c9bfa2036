/*
 * Answers from two facts looked up afresh on each call, the Qt platform in use and an xdotool on
 * the PATH; both must hold.
 */
#include "ui/display.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace testui {

bool underX()
{
    const bool x = QGuiApplication::platformName() == u"xcb";
    const bool xdotool = !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
    // An empty value counts as unset.
    if ((!x || !xdotool) && !qEnvironmentVariableIsEmpty("KELODGE_DISPLAY_TESTS"))
        ADD_FAILURE() << "this run is for the tests that need X, but "
                      << (x ? "xdotool is not installed" : "the platform is not xcb");
    return x && xdotool;
}

} // namespace testui
