/*
 * Lets a test have a second process change or lock the same database. The parent starts its own
 * executable again, filtered to OtherProcess.Run, and passes the action in an environment
 * variable. For a name change it waits until the child has ended. For a lock, two files carry the
 * signals: the child creates the ".locked" file once it holds its transaction, and the parent
 * creates the release file to let it go.
 */
#include "otherprocess.h"

#include "jet/credentials.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "profile/profile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

constexpr char ActionVariable[] = "KELODGE_TEST_OTHER";
// The limit for each single wait, in milliseconds, so a stuck child fails the test and does not
// hang it.
constexpr int WaitMs = 15000;

// Tests the condition at once and then about every 10 ms, and returns false when the time is up.
bool waitFor(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > WaitMs)
            return false;
        QThread::msleep(10);
    }
    return true;
}

QProcess* start(QProcess& process, const QStringList& action)
{
    // A copy of the parent's environment, so that settings a test made there reach the child too.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The fields are joined with a control character, so a name may contain blanks or commas. A
    // field must not contain that character itself, or Run would split it.
    env.insert(QLatin1String(ActionVariable), action.join(QLatin1Char('\x1f')));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=OtherProcess.Run")});
    EXPECT_TRUE(process.waitForStarted());
    return &process;
}

jet::Database openInstallation()
{
    // The child is given no path: it finds the database through the TaxData entry of Kelodge.ini,
    // as set up by the parent's test.
    const QString ini = QDir(profile::windowsDirectory()).filePath(QStringLiteral("Kelodge.ini"));
    const QString taxData =
        profile::readString(ini, QStringLiteral("Paths"), QStringLiteral("TaxData"), QString(), 1024);
    return jet::Database::open(QDir(taxData).filePath(QStringLiteral("Kelodge.mdb")),
                               QDir(taxData).filePath(QStringLiteral("Kelodge.mdw")),
                               jet::installationCredentials(taxData));
}

} // namespace

void OtherProcess::changeName(std::int32_t refNo, const QString& name)
{
    QProcess process;
    start(process, {QStringLiteral("name"), QString::number(refNo), name});
    EXPECT_TRUE(process.waitForFinished(WaitMs));
    // A failed assertion or an escaped error in Run makes the exit code non-zero, so trouble in
    // the child shows up here.
    EXPECT_EQ(process.exitCode(), 0);
}

OtherProcess::OtherProcess()
    : m_releaseFile(QDir::temp().filePath(QStringLiteral("kelodge-release-") +
                                          QUuid::createUuid().toString(QUuid::Id128)))
{
    // Both sides derive this name from the release file's, so only one path has to be passed. The
    // random id in it keeps runs at the same time apart.
    const QString lockedFile = m_releaseFile + QStringLiteral(".locked");
    start(m_process, {QStringLiteral("lock"), m_releaseFile});
    // The constructor returns only after the lock is reported, so the caller can count on it being
    // held.
    EXPECT_TRUE(waitFor([&] { return QFile::exists(lockedFile); })) << "the other process took no lock";
    QFile::remove(lockedFile);
}

OtherProcess::~OtherProcess()
{
    release();
}

void OtherProcess::release()
{
    // Makes a second call harmless, as when a test releases early and the destructor calls this
    // again.
    if (m_process.state() == QProcess::NotRunning)
        return;
    QFile(m_releaseFile).open(QIODevice::WriteOnly);
    // The file is removed only after the child has ended. Removed sooner, it could be missed
    // between two of the child's looks.
    EXPECT_TRUE(m_process.waitForFinished(WaitMs));
    QFile::remove(m_releaseFile);
}

// The helper side. Skipped unless this program was started as the other process.
TEST(OtherProcess, Run)
{
    // In an ordinary run the variable is unset and splits into a single empty field, so the test
    // is skipped.
    const QStringList action = qEnvironmentVariable(ActionVariable).split(QLatin1Char('\x1f'));
    if (action.size() < 2)
        GTEST_SKIP() << "only run as the other process";
    jet::Database db = openInstallation();
    if (action[0] == QLatin1String("name")) {
        jet::Recordset rs =
            db.OpenRecordset(QStringLiteral("select * from PERSONS where REFNO = ?"), {action[1].toInt()});
        rs.Edit();
        rs.SetField(QStringLiteral("NAME"), action[2]);
        rs.Update();
    } else if (action[0] == QLatin1String("lock")) {
        // Opened before the ".locked" file is created and kept until the end of this block, so the
        // lock spans the whole wait for the release file.
        jet::Transaction hold(db);
        QFile(action[1] + QStringLiteral(".locked")).open(QIODevice::WriteOnly);
        ASSERT_TRUE(waitFor([&] { return QFile::exists(action[1]); }));
    }
}
