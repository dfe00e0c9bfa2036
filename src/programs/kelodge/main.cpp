// Kelodge: the program's entry point.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelodge"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Kelodge"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
