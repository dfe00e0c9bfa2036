// Kelodge: the program's entry point. Sub Main brings the program up; it lives on in the message
// loop while its main window is open, and ends through ExitProgram.
#include "app/wiring.h"
#include "forms/application.h"
#include "shell/startup.h"

#include <sys/stat.h>

int main(int argc, char** argv)
{
    // Tax returns are for their owner's eyes only: whatever the program makes (databases and their
    // logs, printed pages, settings) is made owner-only.
    ::umask(S_IRWXG | S_IRWXO);
    forms::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelodge"));
    QApplication::setQuitOnLastWindowClosed(false);
    app::wireProgram();
    kelbase::Main();
    return app.exec();
}
