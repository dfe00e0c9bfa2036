// Entry point for test programs that run inside the program's own application object, as the
// program does: every event is delivered through its guard.
#include "forms/application.h"
#include "ui/modalscript.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    forms::Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    testui::guardUnscriptedWindows();
    return RUN_ALL_TESTS();
}
