// Two processes on one database file: the optimistic check at Update, a write lock held by the
// other process, and a process killed in the middle of a multi-row operation.
#include "text.h"
#include "db/testdb.h"
#include "jet/recordset.h"

#include <QElapsedTimer>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>

namespace {

using testdb::errorOf;

using jettest::s;

class Child
{
public:
    Child(const QString& taxData, const QStringList& args)
    {
        m_process.start(QString::fromUtf8(JET_CHILD), QStringList{taxData} + args);
        m_process.waitForStarted(5000);
    }
    ~Child()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // The next line the child writes (empty after 10 seconds without one).
    QString line()
    {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(10000))
                return QString();
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    void release() { m_process.write("\n"); }
    int finish()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(10000);
        return m_process.exitCode();
    }
    void killHard()
    {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(5000);
    }

private:
    QProcess m_process;
};

class TwoProcesses : public ::testing::Test
{
protected:
    testdb::TempInstallation inst;
    const jet::Database& db() { return inst.db(); }
    QString name(std::int32_t refno)
    {
        jet::Recordset rs =
            db().OpenRecordset(s("select NAME from PERSONS where REFNO = ?"), jet::Params{refno});
        return rs.Field(s("NAME")).toString();
    }
};

TEST_F(TwoProcesses, UpdateOfARowTheOtherChangedSinceItWasReadGives3197)
{
    const auto p = testdb::addPerson(db(), s("Original"));
    jet::Recordset rs = db().OpenRecordset(s("select * from PERSONS where REFNO = ?"), jet::Params{p});
    ASSERT_EQ(rs.Field(s("NAME")).toString(), s("Original")); // read, as a page reads its row
    Child other(inst.paths().taxData, {s("update"), QString::number(p), s("Theirs")});
    ASSERT_EQ(other.line(), s("updated"));
    other.finish();
    rs.Edit();
    rs.SetField(s("NAME"), s("Mine"));
    EXPECT_EQ(errorOf([&] { rs.Update(); }), jet::err::RowChanged);
    EXPECT_EQ(name(p), s("Theirs"));
    // The edit is still pending: the answer Yes to "Overwrite ?" writes it.
    ASSERT_EQ(rs.editMode(), jet::EditMode::Edit);
    rs.Update(jet::UpdateMode::Force);
    EXPECT_EQ(name(p), s("Mine"));
}

// A page row found by Seek and edited without a field read first: the other process's change to
// it since the Seek still gives 3197, and the failed update leaves the file as it was.
TEST_F(TwoProcesses, UpdateAfterASeekOfARowTheOtherChangedSinceGives3197)
{
    const auto p = testdb::addPerson(db());
    testdb::addPageRow(db(), s("_TR3"), p, 0, {{s("10_1"), s("read")}, {s("10_2"), s("before")}});
    jet::Recordset rs = db().OpenRecordset(s("_TR3"));
    rs.SetIndex(s("PERSONNO"));
    rs.Seek(s("="), {p});
    ASSERT_FALSE(rs.NoMatch());
    Child other(inst.paths().taxData, {s("box"), QString::number(p), s("theirs")});
    ASSERT_EQ(other.line(), s("updated"));
    EXPECT_EQ(other.finish(), 0);
    rs.Edit();
    rs.SetField(s("10_2"), s("mine"));
    EXPECT_EQ(errorOf([&] { rs.Update(); }), jet::err::RowChanged);
    EXPECT_EQ(testdb::countRows(db(), s("_TR3"), s("PERSONNO = ? and \"10_1\" = ? and \"10_2\" = ?"),
                                {p, s("theirs"), s("before")}),
              1);
    // Read again after the other's change, the row updates.
    rs.CancelUpdate();
    rs.Seek(s("="), {p});
    rs.Edit();
    rs.SetField(s("10_2"), s("mine"));
    rs.Update();
    EXPECT_EQ(testdb::countRows(db(), s("_TR3"), s("PERSONNO = ? and \"10_1\" = ? and \"10_2\" = ?"),
                                {p, s("theirs"), s("mine")}),
              1);
}

TEST_F(TwoProcesses, WriteWhileTheOtherHoldsAWriteTransactionGives3260WithoutHanging)
{
    const auto p = testdb::addPerson(db(), s("Original"));
    jet::Recordset rs = db().OpenRecordset(s("select * from PERSONS where REFNO = ?"), jet::Params{p});
    Child other(inst.paths().taxData, {s("hold"), QString::number(p)});
    ASSERT_EQ(other.line(), s("locked"));
    jet::setLockTimeout(200);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(errorOf([&] { db().Execute(s("delete from PERSONS where REFNO = ?"), {p}); }),
              jet::err::Locked);
    rs.Edit();
    rs.SetField(s("NAME"), s("Mine"));
    EXPECT_EQ(errorOf([&] { rs.Update(); }), jet::err::Locked);
    EXPECT_LT(timer.elapsed(), 5000);
    // The other process still reads what was committed before its transaction.
    EXPECT_EQ(name(p), s("Original"));
    other.release();
    EXPECT_EQ(other.finish(), 0);
    jet::setLockTimeout(2000);
    // Retried after the lock has gone, the update meets the other's committed change.
    EXPECT_EQ(errorOf([&] { rs.Update(); }), jet::err::RowChanged);
    EXPECT_EQ(name(p), s("held"));
}

struct KillCase
{
    const char* mode; // "stop": killed before commit; "commit": killed after it
    int rowsLeft;
};

class KilledMidOperation : public TwoProcesses, public ::testing::WithParamInterface<KillCase>
{
};

TEST_P(KilledMidOperation, LeavesAllOrNoneAndTheFileOpensCleanly)
{
    Child other(inst.paths().taxData, {s("bulk"), s("40"), QString::fromLatin1(GetParam().mode)});
    ASSERT_EQ(other.line(), s("half"));
    if (GetParam().rowsLeft > 0) {
        ASSERT_EQ(other.line(), s("committed"));
    }
    other.killHard();
    // A fresh open after the kill (this process had not opened the file yet).
    EXPECT_EQ(testdb::countRows(db(), s("PERSON_DIARY"), s("PERSON_NO = ?"), {-7}), GetParam().rowsLeft);
    jet::Recordset check = db().OpenRecordset(s("select integrity_check from pragma_integrity_check"));
    EXPECT_EQ(check.Field(s("integrity_check")).toString(), s("ok"));
    testdb::addPerson(db(), s("After"));
    EXPECT_EQ(testdb::countRows(db(), s("PERSONS")), 1);
}

INSTANTIATE_TEST_SUITE_P(Bulk, KilledMidOperation,
                         ::testing::Values(KillCase{"stop", 0}, KillCase{"commit", 40}));

} // namespace
