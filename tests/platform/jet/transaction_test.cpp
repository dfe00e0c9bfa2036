// The scoped transaction: all of it or none of it, nested as savepoints.
#include "text.h"
#include "db/testdb.h"

#include <gtest/gtest.h>

namespace {

using jettest::s;

class TransactionTest : public ::testing::Test
{
protected:
    testdb::TempInstallation inst;
    const jet::Database& db() { return inst.db(); }
    int persons() { return testdb::countRows(db(), s("PERSONS")); }
};

TEST_F(TransactionTest, CommitKeepsAndAnExceptionRollsBackEveryRow)
{
    {
        jet::Transaction tx(db());
        testdb::addPerson(db(), s("Kept"));
        tx.commit();
    }
    EXPECT_EQ(persons(), 1);
    EXPECT_THROW(
        {
            jet::Transaction tx(db());
            const auto p = testdb::addPerson(db(), s("Lost"));
            testdb::addPageRow(db(), s("_TR1"), p);
            testdb::addPageRow(db(), s("_TR1"), p); // duplicate key: the whole operation goes
            tx.commit();
        },
        vb::Error);
    EXPECT_EQ(persons(), 1);
    EXPECT_EQ(testdb::countRows(db(), s("_TR1")), 0);
}

TEST_F(TransactionTest, InnerTransactionsAreSavepointsOfTheOuter)
{
    {
        jet::Transaction outer(db());
        testdb::addPerson(db(), s("Outer"));
        {
            jet::Transaction inner(db());
            testdb::addPerson(db(), s("Inner rolled back"));
        }
        {
            jet::Transaction inner(db());
            testdb::addPerson(db(), s("Inner committed"));
            inner.commit();
        }
        EXPECT_EQ(persons(), 2);
        outer.commit();
    }
    EXPECT_EQ(persons(), 2);
    {
        jet::Transaction outer(db());
        jet::Transaction inner(db());
        testdb::addPerson(db(), s("Inner of an outer that does not commit"));
        inner.commit();
    }
    EXPECT_EQ(persons(), 2);
}

// Inside an operation, a statement that fails takes back only its own rows: the operation's
// earlier rows stay for it to commit or roll back.
TEST_F(TransactionTest, AFailedStatementInsideAnOperationTakesBackOnlyItsOwnRows)
{
    const auto a = testdb::addPerson(db(), s("A"));
    const auto b = testdb::addPerson(db(), s("B"));
    testdb::addPageRow(db(), s("_TR1"), b);
    {
        jet::Transaction tx(db());
        db().Execute(s("insert into _TR1 (PERSONNO) values (?)"), {a + 100});
        // The row of A goes in first; B's is a duplicate, so the statement fails as a whole.
        EXPECT_THROW(db().Execute(s("insert into _TR1 (PERSONNO) select REFNO from PERSONS order by REFNO")),
                     vb::Error);
        EXPECT_EQ(testdb::countRows(db(), s("_TR1"), s("PERSONNO = ?"), {a}), 0);
        EXPECT_EQ(testdb::countRows(db(), s("_TR1"), s("PERSONNO = ?"), {a + 100}), 1);
        tx.commit();
    }
    EXPECT_EQ(testdb::countRows(db(), s("_TR1")), 2);
}

TEST_F(TransactionTest, DeleteAndUpdateStatementsBindTheirValues)
{
    const auto p = testdb::addPerson(db(), s("O'Brien; drop table PERSONS"));
    EXPECT_EQ(db().Execute(s("update PERSONS set NAME = ? where NAME = ?"),
                           {s("Renamed"), s("O'Brien; drop table PERSONS")}),
              1);
    EXPECT_EQ(testdb::countRows(db(), s("PERSONS"), s("NAME = ?"), {s("Renamed")}), 1);
    testdb::addPageRow(db(), s("_TR3"), p);
    EXPECT_EQ(db().Execute(s("delete * from _TR3 where PERSONNO = ?"), {p}), 1);
    EXPECT_EQ(db().Execute(s("delete from _TR3 where PERSONNO = ?"), {p}), 0);
}

} // namespace
