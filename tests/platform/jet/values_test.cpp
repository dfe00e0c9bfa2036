// How values are stored and read back: Currency exactly, whole numbers within their column's range,
// texts whole.
#include "db/testdb.h"
#include "jet/recordset.h"

#include <limits>

#include <gtest/gtest.h>

using jet::Params;
using jet::Recordset;
using testdb::errorOf;

namespace {

QString valuesText(const char* text)
{
    return QString::fromUtf8(text);
}

// A table of our own with one column of each kind under test.
class ValuesTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture, and so a new installation, for each test and each
    // parameter, so VALS starts out empty. ID is SQLite's row number, filled in by itself when an
    // insert leaves it out.
    void SetUp() override
    {
        db().Execute(valuesText("CREATE TABLE VALS (ID INTEGER PRIMARY KEY, C CURRENCY, I SHORT, L LONG, "
                                "M MEMO, B BOOLEAN, D DATETIME, F DOUBLE)"));
    }
    const jet::Database& db() { return inst.db(); }

    // Writes one row with only this column set, then reads it through a second recordset, so the
    // result comes from the table and not from the edit. The highest ID comes first, which makes
    // it the row just added even when a test calls this repeatedly.
    vb::Variant stored(const char* column, const vb::Variant& value)
    {
        Recordset rs = db().OpenRecordset(valuesText("VALS"));
        rs.AddNew();
        rs.SetField(valuesText(column), value);
        rs.Update();
        Recordset back = db().OpenRecordset(valuesText("select * from VALS order by ID desc"));
        return back.Field(valuesText(column));
    }

    testdb::TempInstallation inst;
};

TEST_F(ValuesTest, CurrencyReadsBackToTheSameTenThousandths)
{
    // The raw count is in ten-thousandths, so the largest amount is 922337203685477.5807. Doubles
    // of that size are 0.125 apart, and near 900000000000.0001 still about 0.00012, so a Currency
    // kept as a double would lose digits.
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
    for (const std::int64_t raw : {most, least, std::int64_t(9000000000000001), std::int64_t(-9000000000000001),
                                   std::int64_t(1234567), std::int64_t(50000), std::int64_t(-1), std::int64_t(0)}) {
        SCOPED_TRACE(raw);
        const vb::Variant back = stored("C", vb::Currency::fromRaw(raw));
        // Stops at a wrong type, before toCurrency could convert it and hide the difference.
        ASSERT_EQ(back.type(), vb::VarType::Currency);
        EXPECT_EQ(back.toCurrency().raw(), raw);
    }
}

TEST_F(ValuesTest, OrdinaryAmountsStayNumbersForTheFilesOwnComparisons)
{
    stored("C", vb::Currency::fromRaw(1234567)); // 123.4567
    stored("C", vb::Currency(250));
    // Both rows are in the table, and each count must pick out one. In SQLite a text sorts above
    // every number, so an amount stored as text would fail the upper bound. The bounds leave room
    // for 123.4567 having no exact binary form.
    EXPECT_EQ(testdb::countRows(db(), valuesText("VALS"), valuesText("C > 123.4566 AND C < 123.4568")), 1);
    EXPECT_EQ(testdb::countRows(db(), valuesText("VALS"), valuesText("C = 250")), 1);
}

struct StoredByAnother
{
    const char* column;
    const char* literal; // as another program stored it
    int error;           // 0: reads back
};

class ValuesOutOfRange : public ValuesTest, public ::testing::WithParamInterface<StoredByAnother>
{
};

TEST_P(ValuesOutOfRange, RaiseOverflowInsteadOfWrappingRound)
{
    const StoredByAnother c = GetParam();
    // The literal goes straight into the SQL, past SetField, because SQLite does not hold a column
    // to the range of its declared type.
    db().Execute(valuesText("insert into VALS (%1) values (%2)").arg(valuesText(c.column), valuesText(c.literal)));
    Recordset rs = db().OpenRecordset(valuesText("VALS"));
    // The error is expected when the field is read; 0 means that the read raises none.
    EXPECT_EQ(errorOf([&] { rs.Field(valuesText(c.column)); }), c.error);
}

INSTANTIATE_TEST_SUITE_P(Columns, ValuesOutOfRange,
                         ::testing::Values(StoredByAnother{"I", "40000", vb::err::Overflow},
                                           StoredByAnother{"I", "-32769", vb::err::Overflow},
                                           StoredByAnother{"I", "32767", 0},
                                           StoredByAnother{"I", "70000.0", vb::err::Overflow},
                                           StoredByAnother{"L", "3000000000", vb::err::Overflow},
                                           StoredByAnother{"L", "-2147483648", 0},
                                           StoredByAnother{"C", "1000000000000000", vb::err::Overflow},
                                           StoredByAnother{"C", "922337203685477", 0}));

TEST_F(ValuesTest, ATextWithANulReadsBackWhole)
{
    // The NUL is joined on as a QChar because valuesText stops at the first NUL of its literal.
    const QString text = valuesText("before") + QChar(u'\0') + valuesText("after");
    EXPECT_EQ(stored("M", text).toString(), text);
}

} // namespace

namespace {

// A value another program stored, read back as the column's kind: what it reads as ("Null", or the
// value as text), or the error every reader of the column gets.
struct ReadAs
{
    const char* column;
    // SQL text: with inner quotes the value is stored as a text, without them as a number.
    const char* literal;
    const char* reads; // nullptr: the error
    int error = 0;
};

class ValuesStoredByAnother : public ValuesTest, public ::testing::WithParamInterface<ReadAs>
{
};

} // namespace

TEST_P(ValuesStoredByAnother, ReadTheOneWayTheirColumnGives)
{
    const ReadAs c = GetParam();
    db().Execute(valuesText("insert into VALS (%1) values (%2)").arg(valuesText(c.column), valuesText(c.literal)));
    Recordset rs = db().OpenRecordset(valuesText("VALS"));
    vb::Variant value;
    EXPECT_EQ(errorOf([&] { value = rs.Field(valuesText(c.column)); }), c.error);
    // After an error nothing was assigned to value, so there is only a text to compare when the
    // case names one.
    if (c.reads) {
        EXPECT_EQ(value.isNull() ? valuesText("Null") : value.toString(), valuesText(c.reads));
    }
}

// A comma is accepted only as a thousands separator: '1,250' reads as 1250, but '12,50' is a type
// mismatch, not 12.5 or 1250. Dates count days, and the cases sit on both ends of the range:
// 2958465 is its last day and 2958466 overflows.
INSTANTIATE_TEST_SUITE_P(
    Columns, ValuesStoredByAnother,
    ::testing::Values(ReadAs{"C", "'12,50'", nullptr, vb::err::TypeMismatch},
                      ReadAs{"C", "'1,250.50'", "1250.5"}, ReadAs{"C", "'abc'", nullptr, vb::err::TypeMismatch},
                      ReadAs{"C", "''", "Null"}, ReadAs{"C", "'  '", "Null"},
                      ReadAs{"L", "'12,50'", nullptr, vb::err::TypeMismatch}, ReadAs{"L", "'1,250'", "1250"},
                      ReadAs{"I", "'x'", nullptr, vb::err::TypeMismatch},
                      ReadAs{"F", "'2,5'", nullptr, vb::err::TypeMismatch},
                      ReadAs{"B", "'maybe'", nullptr, vb::err::TypeMismatch},
                      ReadAs{"B", "'yes'", nullptr, vb::err::TypeMismatch}, ReadAs{"B", "'True'", "True"},
                      ReadAs{"B", "2", "True"}, ReadAs{"D", "1e9", nullptr, vb::err::Overflow},
                      ReadAs{"D", "2958466", nullptr, vb::err::Overflow},
                      ReadAs{"D", "-657435", nullptr, vb::err::Overflow}, ReadAs{"D", "2958465", "31/12/9999"},
                      ReadAs{"D", "-657434", "01/01/0100"}, ReadAs{"D", "'soon'", nullptr, vb::err::TypeMismatch},
                      ReadAs{"D", "'05/04/1996'", "05/04/1996"}));
