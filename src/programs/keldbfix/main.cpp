// Keldbfix: the database repair utility's entry point.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Keldbfix"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Keldbfix"));
    window.show();
    return app.exec();
}
