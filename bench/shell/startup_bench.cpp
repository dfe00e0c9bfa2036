// Start-up to the main window shown, timed as whole processes: this program started again as the
// Kelodge program (its libraries, its windows, an installation made as the installer makes one,
// the disclaimer accepted), against the same started again as a bare Qt program that shows a main
// window with a menu bar, a tool bar and a list of 16 text rows. Each child ends as soon as its
// window is shown. Each is timed by the processor time of the child process (all its threads),
// which the wait for a processor on a busy machine leaves out.
// And the start with a database of 5,000 returns against one of a single return:
// the start reads no person's rows, and writes nothing to an up-to-date database (a run whose
// start changed the file is an error).
#include "app/wiring.h"
#include "forms/application.h"
#include "forms/form.h"
#include "install/install.h"
#include "jet/credentials.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "ratios.h"
#include "shell/kelbase.h"
#include "shell/startup.h"

#include <QApplication>
#include <QDir>
#include <QCryptographicHash>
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

// Adds `count` returns as the pages save them: a business's four pages, land and property pages
// 1 and 2 and main page 3, their figures worked out, in one transaction.
void addReturns(const QString& taxData, int count)
{
    const jet::Database db = jet::Database::open(QDir(taxData).filePath(QStringLiteral("Kelodge.mdb")),
                                                 QDir(taxData).filePath(QStringLiteral("Kelodge.mdw")),
                                                 jet::installationCredentials(taxData));
    jet::Transaction transaction(db);
    jet::Recordset persons = db.OpenRecordset(QStringLiteral("PERSONS"), jet::RecordsetType::Table);
    const auto row = [&](const char* table, std::int32_t person, int copy, const QString& columns,
                         const QString& values) {
        const QString copyColumn = copy > 0 ? QStringLiteral(", COPY") : QString();
        const QString copyValue = copy > 0 ? QStringLiteral(", %1").arg(copy) : QString();
        db.Execute(QStringLiteral("insert into %1 (PERSONNO%2%3) values (?%4%5)")
                       .arg(QLatin1String(table), copyColumn, columns, copyValue, values),
                   {vb::Variant(person)});
    };
    for (int i = 0; i < count; ++i) {
        persons.AddNew();
        const std::int32_t person = persons.Field(QStringLiteral("REFNO")).toLong();
        persons.SetField(QStringLiteral("NAME"), QStringLiteral("Person %1").arg(i + 1));
        persons.SetField(QStringLiteral("STATUS"), std::int16_t(1));
        persons.SetField(QStringLiteral("FORM"), std::int16_t(1));
        persons.SetField(QStringLiteral("SE_NUM"), std::int16_t(1));
        persons.Update();
        row("_SE1", person, 1, QStringLiteral(", \"3_11\", \"3_12\", \"3_13\""), QStringLiteral(", '30000', '13000', ' 17000'"));
        row("_SE2", person, 1, QString(), QString());
        row("_SE3", person, 1, QStringLiteral(", DYB_NO, \"3_75\", \"3_80\", \"3_87\", \"3_89\""),
            QStringLiteral(", -1, ' 17000', ' 17000', ' 17000', ' 17000'"));
        row("_SE4", person, 1, QStringLiteral(", \"3_92\""), QStringLiteral(", ' 608'"));
        row("_LP1", person, 0, QString(), QString());
        row("_LP2", person, 0, QString(), QString());
        row("_TR3", person, 0, QStringLiteral(", \"10_1\""), QStringLiteral(", 'Bank'"));
    }
    persons.Close();
    transaction.commit();
}

// A hash of the database file as it stands (its write-ahead log included).
QByteArray databaseHash(const QString& taxData)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const char* suffix : {"", "-wal"}) {
        QFile file(QDir(taxData).filePath(QStringLiteral("Kelodge.mdb") + QLatin1String(suffix)));
        if (file.open(QIODevice::ReadOnly))
            hash.addData(file.readAll());
    }
    return hash.result();
}

// A fresh installation, its settings folder named by KELODGE_WINDIR for the children, with the
// returns given.
class Installation
{
public:
    explicit Installation(int returns = 0)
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
        m_taxData = paths.taxData;
        if (returns > 0) {
            jet::setWorkgroup(QDir(paths.taxData).filePath(QStringLiteral("Kelodge.mdw")),
                              jet::installationCredentials(paths.taxData));
            addReturns(paths.taxData, returns);
            jet::flushAllDatabases();
        }
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("KELODGE_WINDIR"), windir);
    }
    const QProcessEnvironment& environment() const { return m_environment; }
    const QString& taxData() const { return m_taxData; }

private:
    QTemporaryDir m_dir;
    QProcessEnvironment m_environment;
    QString m_taxData;
};

// User and system time of the children ended and waited for so far, in seconds.
double childrenProcessorTime()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void runChild(benchmark::State& state, const char* child, const Installation& installation)
{
    const QByteArray stored = databaseHash(installation.taxData());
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
    if (databaseHash(installation.taxData()) != stored)
        state.SkipWithError("the start wrote to the database");
}

void runChild(benchmark::State& state, const char* child)
{
    static Installation installation;
    runChild(state, child, installation);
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

void KelodgeWithReturns(benchmark::State& state)
{
    static Installation one(1);
    static Installation many(5000);
    runChild(state, StartupChild, state.range(0) == 1 ? one : many);
}
BENCHMARK(KelodgeWithReturns)->Arg(1)->Arg(5000)->Unit(benchmark::kMillisecond)->UseManualTime();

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
                             "BareQtProgram", 1.5, false},
                            {"start-up with 5,000 returns, against one return", "KelodgeWithReturns/5000",
                             "KelodgeWithReturns/1", 1.2, false}});
}
