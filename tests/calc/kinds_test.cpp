/*
 * Checks what a calculation step receives when a stored page column is read as an amount, tick,
 * date, text or number. Each case stores one value for a new person in a temporary database, reads
 * the row back through a PageReader and turns what the matching accessor returns into text. That
 * common text form lets a single test body compare all the kinds, including a missing value and a
 * raised error. The kind in the case chooses the accessor, so the same text column is read in
 * several ways.
 */
#include "calc/income/pagereader.h"
#include "db/testdb.h"

#include <gtest/gtest.h>

using calc::ColumnKind;

namespace {

// Shipped columns of each storage type: a box kept as its text, a tick, a date column and an
// amount stored as a number.
constexpr calc::ColumnRead KindColumns[] = {
    {.table = "_TR3", .column = "10_1", .kind = ColumnKind::Amount, .feeds = "a box kept as text"},
    {.table = "_TR3", .column = "Q10", .kind = ColumnKind::Tick, .feeds = "a tick"},
    {.table = "WIZ_INTR", .column = "DATE", .kind = ColumnKind::Date, .feeds = "a date column"},
    {.table = "WIZ_INTR", .column = "GROSS", .kind = ColumnKind::Amount, .feeds = "an amount kept as a number"},
};

// The column must be one of those in KindColumns, as that list is what the reader is given.
struct KindCase
{
    const char* table;
    const char* column;
    // A Variant, so that a case can hold Null, text, a small integer, a date or money, as the
    // column's storage needs.
    vb::Variant stored;
    ColumnKind kind;
    const char* taken; // what the step takes, as text
};

// Null is spelled out so that a failing case can be told from one that holds an empty string. The
// function has to stay in the namespace of KindCase, where the test library finds it by argument
// lookup.
void PrintTo(const KindCase& c, std::ostream* out)
{
    *out << c.column << " holding " << (c.stored.isNull() ? std::string("Null") : c.stored.toString().toStdString());
}

class StoredBoxes : public ::testing::TestWithParam<KindCase>
{
};

// What a step takes from the column, as text: "none" for a date or number that is not there.
std::string kindTaken(const calc::PageRow& row, const char* column, ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Amount:
        try {
            return row.amount(column).toString().toStdString();
        } catch (const vb::Error& error) {
            // Only a vb::Error becomes text, so a case can expect a given error number; any other
            // exception fails the test.
            return "error " + std::to_string(error.number());
        }
    case ColumnKind::Tick:
        return row.tick(column) ? "true" : "false";
    case ColumnKind::Date: {
        const auto date = row.date(column);
        // The date is written out day first, so a day and month read the wrong way round would
        // show: 6 April must give 06/04/1996.
        return date ? date->toQDate().toString(QStringLiteral("dd/MM/yyyy")).toStdString() : "none";
    }
    case ColumnKind::Text:
        // The brackets make blanks left at either end visible, and an empty text as well.
        return "[" + row.text(column).toStdString() + "]";
    case ColumnKind::Number: {
        const auto number = row.number(column);
        // "none" keeps a missing number apart from a stored 0.
        return number ? std::to_string(*number) : "none";
    }
    }
    // Each case above returns, so this is reached only by a kind the switch does not list.
    return {};
}

} // namespace

TEST_P(StoredBoxes, AreTakenByTheirKind)
{
    const KindCase& c = GetParam();
    testdb::TempInstallation installation;
    const jet::Database& db = installation.db();
    const std::int32_t person = testdb::addPerson(db);
    // Only the column under test is given a value.
    testdb::addPageRow(db, QString::fromLatin1(c.table), person, 0, {{QString::fromLatin1(c.column), c.stored}});

    calc::PageReader reader(db, person, KindColumns);
    const calc::PageRow* row = reader.first(c.table);
    // Stops the test here if no row was found, since the next line dereferences the pointer.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(kindTaken(*row, c.column, c.kind), c.taken);
}

// Blank, Null and unreadable text all give 0, and text is taken whole: "12abc" is 0, not 12.
// Brackets mean a negative. Money is held in ten-thousandths, so the raw 9495000 is 949.5. 1e400
// is beyond even a double and counts as no number, unlike 1e20.
INSTANTIATE_TEST_SUITE_P(
    Amounts, StoredBoxes,
    ::testing::Values(KindCase{"_TR3", "10_1", "", ColumnKind::Amount, "0"},
                      KindCase{"_TR3", "10_1", vb::Null, ColumnKind::Amount, "0"},
                      KindCase{"_TR3", "10_1", "    ", ColumnKind::Amount, "0"},
                      KindCase{"_TR3", "10_1", " 3700", ColumnKind::Amount, "3700"},
                      KindCase{"_TR3", "10_1", "3700 ", ColumnKind::Amount, "3700"},
                      KindCase{"_TR3", "10_1", "1,234", ColumnKind::Amount, "1234"},
                      KindCase{"_TR3", "10_1", "12.5", ColumnKind::Amount, "12.5"},
                      KindCase{"_TR3", "10_1", "-200", ColumnKind::Amount, "-200"},
                      KindCase{"_TR3", "10_1", "(200)", ColumnKind::Amount, "-200"},
                      KindCase{"_TR3", "10_1", "949.5", ColumnKind::Amount, "949.5"},
                      KindCase{"_TR3", "10_1", "233.3333", ColumnKind::Amount, "233.3333"},
                      KindCase{"_TR3", "10_1", "0", ColumnKind::Amount, "0"},
                      KindCase{"_TR3", "10_1", "abc", ColumnKind::Amount, "0"},
                      KindCase{"_TR3", "10_1", "12abc", ColumnKind::Amount, "0"},
                      // Beyond the range of money (about 922 million million): the page shows the
                      // number, so it is too large (error 6), not nothing.
                      KindCase{"_TR3", "10_1", "1000000000000000000", ColumnKind::Amount, "error 6"},
                      KindCase{"_TR3", "10_1", "1e20", ColumnKind::Amount, "error 6"},
                      KindCase{"_TR3", "10_1", "1e400", ColumnKind::Amount, "0"},
                      KindCase{"WIZ_INTR", "GROSS", vb::Currency::fromRaw(9495000), ColumnKind::Amount, "949.5"},
                      KindCase{"WIZ_INTR", "GROSS", vb::Null, ColumnKind::Amount, "0"}));

// Any value other than 0 is a tick, not just -1; Null is none.
INSTANTIATE_TEST_SUITE_P(Ticks, StoredBoxes,
                         ::testing::Values(KindCase{"_TR3", "Q10", std::int16_t(-1), ColumnKind::Tick, "true"},
                                           KindCase{"_TR3", "Q10", std::int16_t(1), ColumnKind::Tick, "true"},
                                           KindCase{"_TR3", "Q10", std::int16_t(0), ColumnKind::Tick, "false"},
                                           KindCase{"_TR3", "Q10", vb::Null, ColumnKind::Tick, "false"}));

// An impossible day gives no date: 31/02/1996 does not roll over into March. An unfilled entry
// mask also counts as none.
INSTANTIATE_TEST_SUITE_P(
    Dates, StoredBoxes,
    ::testing::Values(KindCase{"WIZ_INTR", "DATE", vb::Null, ColumnKind::Date, "none"},
                      KindCase{"WIZ_INTR", "DATE", vb::Date::fromYmd(1996, 4, 6), ColumnKind::Date, "06/04/1996"},
                      KindCase{"_TR3", "10_1", "06/04/1996", ColumnKind::Date, "06/04/1996"},
                      KindCase{"_TR3", "10_1", "__/__/____", ColumnKind::Date, "none"},
                      KindCase{"_TR3", "10_1", "31/02/1996", ColumnKind::Date, "none"},
                      KindCase{"_TR3", "10_1", "not a date", ColumnKind::Date, "none"},
                      KindCase{"_TR3", "10_1", "", ColumnKind::Date, "none"}));

INSTANTIATE_TEST_SUITE_P(Texts, StoredBoxes,
                         ::testing::Values(KindCase{"_TR3", "10_1", "   ", ColumnKind::Text, "[]"},
                                           KindCase{"_TR3", "10_1", vb::Null, ColumnKind::Text, "[]"},
                                           KindCase{"_TR3", "10_1", " Blind ", ColumnKind::Text, "[Blind]"}));

// Unlike an amount, a number that is blank or unreadable is missing, not 0.
INSTANTIATE_TEST_SUITE_P(Numbers, StoredBoxes,
                         ::testing::Values(KindCase{"_TR3", "10_1", "50", ColumnKind::Number, "50"},
                                           KindCase{"_TR3", "10_1", "", ColumnKind::Number, "none"},
                                           KindCase{"_TR3", "10_1", "abc", ColumnKind::Number, "none"},
                                           KindCase{"_TR3", "10_1", vb::Null, ColumnKind::Number, "none"},
                                           KindCase{"_TR3", "10_1", "12.5", ColumnKind::Number, "12"}));
