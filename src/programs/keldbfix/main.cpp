// Keldbfix: the database repair utility's entry point.
#include "forms/application.h"
#include "repair/mdbutil1.h"

#include <QApplication>

#include <sys/stat.h>

int main(int argc, char** argv)
{
    // Tax returns are for their owner's eyes only: whatever the program makes (databases and their
    // logs, printed pages, settings) is made owner-only.
    ::umask(S_IRWXG | S_IRWXO);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Keldbfix"));
    QApplication::setWindowIcon(forms::programIcon());
    repair::Main();
    return app.exec();
}
