// Start-up to the main window ready, against a bare Qt program that shows one empty window.
#include "db/testdb.h"
#include "forms/form.h"
#include "forms/msgbox.h"
#include "forms/process.h"
#include "shell/kelbase.h"
#include "shell/startup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <benchmark/benchmark.h>

namespace {

void waitUntilShown(QWidget* window)
{
    while (!window->isVisible())
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void BM_BareWindow(benchmark::State& state)
{
    for (auto _ : state) {
        QMainWindow window;
        window.resize(800, 600);
        window.show();
        waitUntilShown(&window);
    }
}
BENCHMARK(BM_BareWindow)->Unit(benchmark::kMillisecond);

void BM_StartUpToMainWindow(benchmark::State& state)
{
    testdb::TempInstallation install;
    QFile ini(QDir(install.windir()).filePath(QStringLiteral("Kelodge.ini")));
    ini.open(QIODevice::Append);
    ini.write("[Config]\nShowStartHelper=0\n");
    ini.close();
    const forms::EndInterceptor previous = forms::setEndInterceptor([](int) {});
    const forms::MessageHandler messages =
        forms::setMessageHandler([](const forms::MessageRequest&) { return int(forms::answer::OK); });
    for (auto _ : state) {
        kelbase::Main();
        waitUntilShown(kelbase::mainWindow());
        state.PauseTiming();
        try {
            kelbase::ExitProgram(0);
        } catch (const forms::ProcessEnded&) {
        }
        kelbase::closeStartupWindows();
        state.ResumeTiming();
    }
    forms::setMessageHandler(messages);
    forms::setEndInterceptor(previous);
}
BENCHMARK(BM_StartUpToMainWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
