// Start-up to the main window shown, timed as whole processes: this program started again as the
// Kelodge program (its libraries, its windows, an installation made as the installer makes one,
// the disclaimer accepted), against the same started again as a bare Qt program that shows a main
// window with a menu bar, a tool bar and a list of 16 text rows. Each child ends as soon as its
// window is shown. Each is timed by the processor time of the child process (all its threads),
// which the wait for a processor on a busy machine leaves out.
#include "app/wiring.h"
#include "forms/application.h"
#include "forms/form.h"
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
#include <QProcess>
#include <QTemporaryDir>
#include <QToolBar>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <sys/resource.h>

#include <cstring>

namespace {

const char* const StartupChild = "--child-startup";
const char* const BareChild = "--child-bare";

void waitUntilShown(QWidget* window)
{
    while (!window->isVisible())
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

int bareChild(int argc, char** argv)
{
    QApplication app(argc, argv);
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
    return 0;
}

// As the program's main() up to the message loop, which it leaves out once the main window shows.
int startupChild(int argc, char** argv)
{
    forms::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelodge"));
    QApplication::setQuitOnLastWindowClosed(false);
    app::wireProgram();
    // None of the start-up's own windows is due (the disclaimer is accepted, there is no start-up
    // password, the welcome screen is turned off); none may wait for a click here either.
    kelbase::StartupWindows windows = kelbase::startupWindows();
    windows.disclaimer = {};
    windows.passwordCheck = {};
    windows.welcome = {};
    kelbase::setStartupWindows(windows);
    kelbase::Main();
    if (!kelbase::mainWindow())
        return 3;
    waitUntilShown(kelbase::mainWindow());
    return 0;
}

// A fresh installation, its settings folder named by KELODGE_WINDIR for the children.
class Installation
{
public:
    Installation()
    {
        const QString windir = m_dir.filePath(QStringLiteral("windir"));
        const install::Paths paths = install::makeInstallation(QStringLiteral(KELODGE_SOURCE_DIR "/data"),
                                                               m_dir.filePath(QStringLiteral("home")), windir);
        QFile ini(QDir(windir).filePath(QStringLiteral("Kelodge.ini")));
        ini.open(QIODevice::Append);
        ini.write("[Config]\nShowStartHelper=0\n");
        ini.close();
        sqlite3* db = nullptr;
        sqlite3_open_v2(QDir(paths.taxData).filePath(QStringLiteral("Kelodge.mdb")).toUtf8().constData(), &db,
                        SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "UPDATE COMPANY SET DISCLAIMER = -1", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("KELODGE_WINDIR"), windir);
    }
    const QProcessEnvironment& environment() const { return m_environment; }

private:
    QTemporaryDir m_dir;
    QProcessEnvironment m_environment;
};

// User and system time of the children ended and waited for so far, in seconds.
double childrenProcessorTime()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void runChild(benchmark::State& state, const char* child)
{
    static Installation installation;
    for (auto _ : state) {
        const double before = childrenProcessorTime();
        QProcess process;
        process.setProcessEnvironment(installation.environment());
        process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(child)});
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            state.SkipWithError("the child did not show its window and end");
            break;
        }
        state.SetIterationTime(childrenProcessorTime() - before);
    }
}

void BareQtProgram(benchmark::State& state)
{
    runChild(state, BareChild);
}
BENCHMARK(BareQtProgram)->Unit(benchmark::kMillisecond)->UseManualTime();

void KelodgeToMainWindow(benchmark::State& state)
{
    runChild(state, StartupChild);
}
BENCHMARK(KelodgeToMainWindow)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && std::strcmp(argv[1], BareChild) == 0)
        return bareChild(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], StartupChild) == 0)
        return startupChild(argc, argv);
    QCoreApplication app(argc, argv);
    return benchratio::run(argc, argv,
                           {{"start-up to the main window, against a bare Qt program", "KelodgeToMainWindow",
                             "BareQtProgram", 1.5, false}});
}
