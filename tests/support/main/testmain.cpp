// Entry point for test programs whose tests make windows: one QApplication for the whole run.
#include "ui/modalscript.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    testui::guardUnscriptedWindows();
    return RUN_ALL_TESTS();
}
