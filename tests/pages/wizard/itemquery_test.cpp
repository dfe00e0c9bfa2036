/*
 * Runs the SQL that wizard::itemQuery builds against a filled table in a temporary installation
 * and compares the rows that come back, in order, with the expected ones. SetUp makes and fills
 * the table before each query test, and run() joins a fixed person clause with the selection under
 * test, so a case passes only when clauses, parameters and sort order agree. The parsing of date
 * box text is checked separately and needs no database.
 */
#include "pages/wizard/itemquery.h"

#include "db/testdb.h"
#include "jet/recordset.h"

#include <gtest/gtest.h>

namespace {

using wizard::SelectionState;
namespace sel = wizard::selection;

std::optional<vb::Date> day(int y, int m, int d)
{
    return vb::Date::fromYmd(y, m, d);
}

class ItemQueryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const jet::Database& db = m_install.db();
        db.Execute(QStringLiteral("CREATE TABLE WIZ_TEST (PERSONNO LONG, \"DATE\" DATETIME, ITEM TEXT(10), "
                                  "DESCRIPTION TEXT(30))"));
        // Two rows lie just outside the limits used below, 6 April 1996 to 5 April 1997: one on 5
        // April 1996, one on 6 April 1997. Person 13 has a matching code and date, so that row
        // would appear if the person clause were lost.
        const struct
        {
            int person;
            std::optional<vb::Date> date;
            const char* item;
            const char* description;
        } rows[] = {
            {12, day(1996, 4, 6), "10_4", "first day"},    {12, day(1997, 4, 5), "10_4", "last day"},
            {12, day(1997, 4, 6), "10_4", "after"},        {12, day(1996, 4, 5), "10_1", "before"},
            {12, std::nullopt, "10_4", "undated"},         {12, day(1996, 9, 1), "", "empty code"},
            {13, day(1996, 9, 1), "10_4", "other person"},
        };
        for (const auto& r : rows)
            db.Execute(QStringLiteral("insert into WIZ_TEST values (?, ?, ?, ?)"),
                       {vb::Variant(r.person), r.date ? vb::Variant(*r.date) : vb::Variant(vb::Null),
                        vb::Variant(r.item), vb::Variant(r.description)});
    }

    // Returns the DESCRIPTION of each row in query order. The fixed clause brings one placeholder
    // and its value 12, and the query's text and params must stay in step when selection clauses
    // join it.
    QStringList run(const SelectionState& state)
    {
        const wizard::SqlPart fixed{QStringLiteral(" where PERSONNO = ?"), {vb::Variant(12)}};
        const wizard::SqlPart query = wizard::itemQuery(QStringLiteral("WIZ_TEST"), fixed, state);
        QStringList found;
        for (jet::Recordset rs = m_install.db().OpenRecordset(query.text, query.params); !rs.Eof();
             rs.MoveNext())
            found.append(rs.Field(QStringLiteral("DESCRIPTION")).toString());
        return found;
    }

    testdb::TempInstallation m_install;
};

TEST_F(ItemQueryTest, EachSelectionAddsItsClausesToThePersonsRowsInDateOrder)
{
    // The undated row sorts before the dated ones and drops out once a limit applies. With no type
    // chosen the code is still compared, so just the row with an empty ITEM matches.
    const struct
    {
        const char* name;
        SelectionState state;
        QStringList rows;
    } cases[] = {
        {"all",
         {sel::All, "10_4", day(1996, 4, 6), day(1997, 4, 5)},
         {"undated", "before", "first day", "empty code", "last day", "after"}},
        {"unknown value as all",
         {7, "10_4", day(1996, 4, 6), day(1997, 4, 5)},
         {"undated", "before", "first day", "empty code", "last day", "after"}},
        {"date, bounds included",
         {sel::Date, "", day(1996, 4, 6), day(1997, 4, 5)},
         {"first day", "empty code", "last day"}},
        {"date, no dates",
         {sel::Date, "", std::nullopt, std::nullopt},
         {"undated", "before", "first day", "empty code", "last day", "after"}},
        {"date, to only", {sel::Date, "", std::nullopt, day(1996, 4, 6)}, {"before", "first day"}},
        {"type, trimmed",
         {sel::Type, " 10_4 ", day(1996, 4, 6), day(1997, 4, 5)},
         {"undated", "first day", "last day", "after"}},
        {"type, none chosen", {sel::Type, "", std::nullopt, std::nullopt}, {"empty code"}},
        {"both", {sel::Both, "10_4", day(1996, 4, 6), day(1997, 4, 5)}, {"first day", "last day"}},
        {"a code that is no code", {sel::Type, "10_4' or '1' = '1", std::nullopt, std::nullopt}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.state), c.rows);
    }
}

TEST(BoxDate, AnEmptyOrInvalidBoxGivesNoDate)
{
    // The day comes first: 06/04/1996 is 6 April, not 4 June.
    EXPECT_EQ(wizard::boxDate(QStringLiteral("06/04/1996")), day(1996, 4, 6));
    // A blank mask, month 13 and a half-filled date each give no value.
    for (const char* text : {"", "__/__/____", "  ", "31/13/1996", "12/__/____"})
        EXPECT_FALSE(wizard::boxDate(QString::fromUtf8(text)).has_value()) << text;
}

} // namespace
