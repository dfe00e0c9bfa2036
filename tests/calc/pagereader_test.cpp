/*
 * Checks that a page reader gives one person's rows in copy order, reads a table once and refuses
 * what was not declared. The fixture fills a temporary database with the rows of three persons,
 * and the tests ask for the middle one or for a person without rows. Each test builds its own
 * reader from a list of declared columns, because a reader keeps the rows it has read and would
 * carry them from one check to the next.
 */
#include "calc/income/pagereader.h"
#include "db/testdb.h"
#include "taxcase/taxcase.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// What the readers below may read. Table _TR4 and column 10_4 are left out on purpose, for the
// test that expects them to be refused.
constexpr calc::ColumnRead ReaderColumns[] = {
    {.table = "_EP1", .column = "COPY", .kind = calc::ColumnKind::Number, .feeds = "the copy"},
    {.table = "_TR3", .column = "10_1", .kind = calc::ColumnKind::Amount, .feeds = "interest"},
    {.table = "_TR3", .column = "Q10", .kind = calc::ColumnKind::Tick, .feeds = "question 10"},
};

class PageReaderTest : public ::testing::Test
{
protected:
    // Runs before each test on a new fixture object, so a row that one test adds is not there for
    // the next.
    void SetUp() override
    {
        const jet::Database& db = m_installation.db();
        const std::int32_t before = testdb::addPerson(db, QStringLiteral("Before"));
        m_person = testdb::addPerson(db, QStringLiteral("Reader"));
        const std::int32_t after = testdb::addPerson(db, QStringLiteral("After"));
        testdb::addPageRow(db, QStringLiteral("_EP1"), before, 1);
        testdb::addPageRow(db, QStringLiteral("_TR3"), before, 0, {{QStringLiteral("10_1"), "111"}});
        // Stored out of order, so that 1, 2, 3 can come only from sorting and not from the order
        // of storage.
        for (int copy : {3, 1, 2})
            testdb::addPageRow(db, QStringLiteral("_EP1"), m_person, copy);
        testdb::addPageRow(db, QStringLiteral("_TR3"), m_person, 0,
                           {{QStringLiteral("10_1"), "250"}, {QStringLiteral("Q10"), true}});
        testdb::addPageRow(db, QStringLiteral("_EP1"), after, 4);
        testdb::addPageRow(db, QStringLiteral("_TR3"), after, 0, {{QStringLiteral("10_1"), "999"}});
    }

    testdb::TempInstallation m_installation;
    std::int32_t m_person = 0;
};

// Lists the copy numbers in the order given, and checks on the way that copy() agrees with the
// COPY column of the same row.
std::vector<int> readerCopies(const calc::PageRows& rows)
{
    std::vector<int> copies;
    for (const calc::PageRow& row : rows) {
        EXPECT_EQ(row.number("COPY"), row.copy());
        copies.push_back(row.copy());
    }
    return copies;
}

} // namespace

TEST_F(PageReaderTest, GivesThePersonsRowsInCopyOrderAndNoOneElses)
{
    calc::PageReader reader(m_installation.db(), m_person, ReaderColumns);
    EXPECT_EQ(readerCopies(reader.rows("_EP1")), (std::vector<int>{1, 2, 3}));
    // Stops the test here on a null pointer, which the next line would follow.
    ASSERT_NE(reader.first("_EP1"), nullptr);
    EXPECT_EQ(reader.first("_EP1")->copy(), 1);

    const calc::PageRows& page3 = reader.rows("_TR3");
    ASSERT_EQ(page3.size(), 1u);
    EXPECT_EQ(page3.front().amount("10_1"), vb::Currency(250));
    EXPECT_TRUE(page3.front().tick("Q10"));
}

TEST_F(PageReaderTest, ReadsEachTableOnceAndWritesNothing)
{
    const QByteArray before = taxcase::databaseHash(m_installation.databasePath());
    calc::PageReader reader(m_installation.db(), m_person, ReaderColumns);
    // The address is kept to be compared later: the same list must be handed out again, not a new
    // one.
    const calc::PageRows* first = &reader.rows("_EP1");
    reader.rows("_TR3");
    reader.first("_TR3");
    reader.first("_EP1");
    // Five calls in all, first() included, leave one entry per table, in the order of first
    // reading.
    EXPECT_EQ(reader.tablesRead(), (std::vector<std::string>{"_EP1", "_TR3"}));
    EXPECT_EQ(taxcase::databaseHash(m_installation.databasePath()), before);

    // A row added after the table was read is not seen: every step of a run sees the same rows.
    testdb::addPageRow(m_installation.db(), QStringLiteral("_EP1"), m_person, 5);
    EXPECT_EQ(&reader.rows("_EP1"), first);
    // The table now holds four rows for this person; 3 shows that the kept list was not filled
    // again at the same address.
    EXPECT_EQ(reader.rows("_EP1").size(), 3u);
}

// A person without rows is no error: the list is empty and first() gives a null pointer, which
// callers have to test.
TEST_F(PageReaderTest, APersonWithoutRowsGivesNone)
{
    const std::int32_t nobody = testdb::addPerson(m_installation.db(), QStringLiteral("Nobody"));
    calc::PageReader reader(m_installation.db(), nobody, ReaderColumns);
    EXPECT_TRUE(reader.rows("_EP1").empty());
    EXPECT_EQ(reader.first("_TR3"), nullptr);
}

TEST_F(PageReaderTest, OnlyDeclaredTablesAndColumnsAreRead)
{
    calc::PageReader reader(m_installation.db(), m_person, ReaderColumns);
    EXPECT_THROW(reader.rows("_TR4"), std::logic_error);
    // The fixture gives this person a _TR3 row, so the error comes from asking for the column and
    // not from a missing row.
    EXPECT_THROW(reader.first("_TR3")->value("10_4"), std::logic_error);

    // A declared column that the table lacks is the database layer's error, never a silent 0.
    constexpr calc::ColumnRead Missing[] = {
        {.table = "_TR3", .column = "NO_SUCH_BOX", .kind = calc::ColumnKind::Amount, .feeds = "nothing"}};
    // A second reader is needed, because the declaration has to pass before the database can
    // object to the column.
    calc::PageReader missing(m_installation.db(), m_person, Missing);
    EXPECT_EQ(testdb::errorOf([&] { missing.rows("_TR3"); }), 3265);
}
