/*
 * Runs vRecordAction on recordsets over the PERSONS table of a temporary installation and checks
 * the code it returns, the message it raises and the row left behind. The fixture adds one person
 * named Read; conflicts come from OtherProcess, which either changes that row or holds the write
 * lock while the test acts. The parameterised cases pair an answer to the message with the
 * expected result. Stored names are read back through a fresh recordset, so they show what reached
 * the database and not what the tested recordset holds.
 */
#include "otherprocess.h"

#include "db/testdb.h"
#include "jet/errors.h"
#include "jet/recordset.h"
#include "shell/kelbase.h"
#include "shell/recordaction.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

using namespace kelbase;
using forms::answer::Cancel;
using forms::answer::No;
using forms::answer::Retry;
using forms::answer::Yes;

namespace {

const QString Title = QStringLiteral("Record Locking Control");

class RecordAction : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A shorter wait for the lock brings the locked cases to their message sooner. The setting
        // outlives the fixture object, so TearDown sets 2000 again.
        jet::setLockTimeout(300);
        m_person = testdb::addPerson(m_install.db(), QStringLiteral("Read"));
    }
    void TearDown() override { jet::setLockTimeout(2000); }

    jet::Recordset person()
    {
        return m_install.db().OpenRecordset(QStringLiteral("select * from PERSONS where REFNO = ?"),
                                            {m_person});
    }
    QString storedName() { return person().Field(QStringLiteral("NAME")).toString(); }

    testdb::TempInstallation m_install;
    std::int32_t m_person = 0;
};

} // namespace

TEST_F(RecordAction, AnUpdateThatSucceedsLeavesTheWrittenRowCurrent)
{
    testui::MessageScript none;
    // The recordset covers every person, so after the update it holds both Read and the new row;
    // finding Added shows that the written row is the current one.
    jet::Recordset rs =
        m_install.db().OpenRecordset(QStringLiteral("select * from PERSONS order by REFNO"), {});
    EXPECT_EQ(vRecordAction(rs, rec::AddNew), rec::Done);
    rs.SetField(QStringLiteral("NAME"), QStringLiteral("Added"));
    EXPECT_EQ(vRecordAction(rs, rec::Update), rec::Done);
    EXPECT_EQ(rs.Field(QStringLiteral("NAME")).toString(), QStringLiteral("Added"));
}

TEST_F(RecordAction, AnUnknownCodeIsDoneAndChangesNothing)
{
    testui::MessageScript none;
    jet::Recordset rs = person();
    EXPECT_EQ(vRecordAction(rs, 5), rec::Done);
    EXPECT_EQ(storedName(), QStringLiteral("Read"));
}

TEST_F(RecordAction, AnyOtherErrorIsReportedAndFails)
{
    testui::MessageScript script;
    script.expect(Title,
                  QStringLiteral("Unexpected Error:  3020. ") + jet::errorText(jet::err::UpdateWithoutEdit),
                  forms::answer::OK, 48);
    jet::Recordset rs = person();
    // No Edit or AddNew comes before this Update, which is what raises error 3020.
    EXPECT_EQ(vRecordAction(rs, rec::Update), rec::Failed);
}

namespace {

struct ChangedCase
{
    int answer;
    std::int16_t result;
    const char* stored;
};

class ChangedByOther : public RecordAction, public ::testing::WithParamInterface<ChangedCase>
{
};

} // namespace

TEST_P(ChangedByOther, OverwriteAsks)
{
    const ChangedCase& c = GetParam();
    jet::Recordset rs = person();
    ASSERT_EQ(rs.Field(QStringLiteral("NAME")).toString(), QStringLiteral("Read"));
    // The change must fall between reading the row and updating it. Made before person(), it would
    // be read as the current name and there would be no conflict to ask about.
    OtherProcess::changeName(m_person, QStringLiteral("Other"));
    rs.Edit();
    rs.SetField(QStringLiteral("NAME"), QStringLiteral("Mine"));
    testui::MessageScript script;
    script.expect(Title, QStringLiteral("Record Has Been Updated. Overwrite ?"), c.answer, 292);
    EXPECT_EQ(vRecordAction(rs, rec::Update), c.result);
    EXPECT_EQ(giMsgAnswer, c.answer);
    EXPECT_EQ(storedName(), QString::fromUtf8(c.stored));
    // Only an update that went through is checked in rs itself; after No the test says nothing
    // about the row rs holds.
    if (c.result == rec::Done) {
        EXPECT_EQ(rs.Field(QStringLiteral("NAME")).toString(), QStringLiteral("Mine"));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ChangedByOther,
                         ::testing::Values(ChangedCase{No, rec::Failed, "Other"},
                                           // Yes writes this user's row over the other change.
                                           ChangedCase{Yes, rec::Done, "Mine"}));

namespace {

struct LockedCase
{
    std::int16_t action;
    int answer;
    std::int16_t result;
    int rowsAfter; // persons named "Read" or "Mine" afterwards
    // Compared only when rowsAfter is not 0, as a deleted person has no name to read.
    const char* stored;
};

class LockedByOther : public RecordAction, public ::testing::WithParamInterface<LockedCase>
{
};

} // namespace

TEST_P(LockedByOther, RetryTriesAgainAndCancelFails)
{
    const LockedCase& c = GetParam();
    jet::Recordset rs = person();
    // An update needs an edit in progress, while a delete works on the current row as it is.
    if (c.action == rec::Update) {
        rs.Edit();
        rs.SetField(QStringLiteral("NAME"), QStringLiteral("Mine"));
    }
    // The lock is taken only once the recordset is open and edited, so the first call to meet it
    // is the one under test.
    OtherProcess other;
    QList<forms::MessageRequest> shown;
    const forms::MessageHandler previous =
        forms::setMessageHandler([&](const forms::MessageRequest& request) {
            shown.append(request);
            // The action is waiting for the answer here, so Retry finds the lock free and succeeds
            // after a single message. With Cancel the lock is free too, so the failure comes from
            // the answer alone.
            other.release(); // the other user finishes while the message is up
            return c.answer;
        });
    const std::int16_t result = vRecordAction(rs, c.action);
    // Put back before the checks, because a failed ASSERT leaves the test at once and the handler
    // refers to its locals.
    forms::setMessageHandler(previous);
    EXPECT_EQ(result, c.result);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].title, Title);
    EXPECT_EQ(shown[0].text, QStringLiteral("Record Locked By Another User."));
    EXPECT_EQ(shown[0].style, 5);
    EXPECT_EQ(
        testdb::countRows(m_install.db(), QStringLiteral("PERSONS"), QStringLiteral("REFNO = ?"), {m_person}),
        c.rowsAfter);
    if (c.rowsAfter) {
        EXPECT_EQ(storedName(), QString::fromUtf8(c.stored));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, LockedByOther,
                         ::testing::Values(LockedCase{rec::Update, Retry, rec::Done, 1, "Mine"},
                                           LockedCase{rec::Update, Cancel, rec::Failed, 1, "Read"},
                                           LockedCase{rec::Delete, Retry, rec::Done, 0, ""},
                                           LockedCase{rec::Delete, Cancel, rec::Failed, 1, "Read"}));
