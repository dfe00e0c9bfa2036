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
    void SetUp() override
    {
        db().Execute(valuesText("CREATE TABLE VALS (ID INTEGER PRIMARY KEY, C CURRENCY, I SHORT, L LONG, "
                                "M MEMO)"));
    }
    const jet::Database& db() { return inst.db(); }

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
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
    for (const std::int64_t raw : {most, least, std::int64_t(9000000000000001), std::int64_t(-9000000000000001),
                                   std::int64_t(1234567), std::int64_t(50000), std::int64_t(-1), std::int64_t(0)}) {
        SCOPED_TRACE(raw);
        const vb::Variant back = stored("C", vb::Currency::fromRaw(raw));
        ASSERT_EQ(back.type(), vb::VarType::Currency);
        EXPECT_EQ(back.toCurrency().raw(), raw);
    }
}

TEST_F(ValuesTest, OrdinaryAmountsStayNumbersForTheFilesOwnComparisons)
{
    stored("C", vb::Currency::fromRaw(1234567)); // 123.4567
    stored("C", vb::Currency(250));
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
    db().Execute(valuesText("insert into VALS (%1) values (%2)").arg(valuesText(c.column), valuesText(c.literal)));
    Recordset rs = db().OpenRecordset(valuesText("VALS"));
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
    const QString text = valuesText("before") + QChar(u'\0') + valuesText("after");
    EXPECT_EQ(stored("M", text).toString(), text);
}

} // namespace
