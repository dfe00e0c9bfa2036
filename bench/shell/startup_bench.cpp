// Start-up to the main window shown, on an installation made as the program's installer makes one,
// against a bare Qt main window with a menu bar, a tool bar and a list of 16 text rows.
#include "app/wiring.h"
#include "forms/form.h"
#include "forms/msgbox.h"
#include "forms/process.h"
#include "install/install.h"
#include "ratios.h"
#include "shell/kelbase.h"
#include "shell/startup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <benchmark/benchmark.h>

namespace {

void waitUntilShown(QWidget* window)
{
    while (!window->isVisible())
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void BareMainWindow(benchmark::State& state)
{
    for (auto _ : state) {
        QMainWindow window;
        for (const char* title : {"&File", "&Edit", "&View", "&Wizards", "&Tools", "&Window", "&Help"}) {
            QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title));
            for (int i = 1; i <= 6; ++i)
                menu->addAction(QStringLiteral("Command %1").arg(i));
        }
        QToolBar* bar = window.addToolBar(QStringLiteral("Main"));
        for (const char* text : {"Back", "Next", "Print", "Save", "Help", "Exit", "Wizard"})
            bar->addAction(QString::fromLatin1(text));
        auto* list = new QListWidget(&window);
        for (int row = 1; row <= 16; ++row)
            list->addItem(QStringLiteral("Section %1").arg(row));
        window.setCentralWidget(list);
        window.resize(800, 600);
        window.show();
        waitUntilShown(&window);
    }
}
BENCHMARK(BareMainWindow)->Unit(benchmark::kMillisecond);

// A fresh installation, its settings folder named by KELODGE_WINDIR for the run.
class Installation
{
public:
    Installation()
    {
        const QString windir = m_dir.filePath(QStringLiteral("windir"));
        install::makeInstallation(QStringLiteral(KELODGE_SOURCE_DIR "/data"), m_dir.filePath(QStringLiteral("home")),
                                  windir);
        QFile ini(QDir(windir).filePath(QStringLiteral("Kelodge.ini")));
        ini.open(QIODevice::Append);
        ini.write("[Config]\nShowStartHelper=0\n");
        ini.close();
        qputenv("KELODGE_WINDIR", windir.toUtf8());
    }
    ~Installation() { qunsetenv("KELODGE_WINDIR"); }

private:
    QTemporaryDir m_dir;
};

void StartUpToMainWindow(benchmark::State& state)
{
    Installation installation;
    const forms::EndInterceptor previous = forms::setEndInterceptor([](int) {});
    const forms::MessageHandler messages =
        forms::setMessageHandler([](const forms::MessageRequest&) { return int(forms::answer::OK); });
    for (auto _ : state) {
        kelbase::Main();
        if (!kelbase::mainWindow()) {
            state.SkipWithError("no main window");
            break;
        }
        waitUntilShown(kelbase::mainWindow());
        state.PauseTiming();
        try {
            kelbase::ExitProgram(0);
        } catch (const forms::ProcessEnded&) {
        }
        kelbase::closeStartupWindows();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    forms::setMessageHandler(messages);
    forms::setEndInterceptor(previous);
}
BENCHMARK(StartUpToMainWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // The program's own windows, without the start-up's modal ones (none is due on a new
    // installation whose welcome screen is turned off, but none may wait for a click here).
    app::wireProgram();
    kelbase::StartupWindows windows = kelbase::startupWindows();
    windows.disclaimer = {};
    windows.passwordCheck = {};
    windows.welcome = {};
    kelbase::setStartupWindows(windows);
    return benchratio::run(argc, argv,
                           {{"start-up to the main window, against a bare main window", "StartUpToMainWindow",
                             "BareMainWindow", 1.5}});
}
