// Kelodge: the program's entry point. Sub Main brings the program up; it lives on in the message
// loop while its main window is open, and ends through ExitProgram.
#include "shell/startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelodge"));
    QApplication::setQuitOnLastWindowClosed(false);
    kelbase::Main();
    return app.exec();
}
