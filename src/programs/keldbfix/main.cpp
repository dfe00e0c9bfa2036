// Keldbfix: the database repair utility's entry point.
#include "repair/mdbutil1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Keldbfix"));
    repair::Main();
    return app.exec();
}
