// The return's worked-out and carried figures as one function of a person's stored rows: every
// page's rules, run in the order the carries need, store only what differs, leave typed boxes and
// other persons alone, and a second run finds nothing to do. A row whose stored figures the rules
// cannot work is left as stored and named, and the rest of the return is still worked out.
#include "app/wiring.h"
#include "db/testdb.h"
#include "jet/upgrade.h"
#include "pages/main/rework.h"
#include "shell/rework.h"
#include "vb/text.h"

#include <gtest/gtest.h>

namespace {

using V = testdb::Values;

QString t(const char* text)
{
    return QString::fromLatin1(text);
}

vb::Variant f(const char* figure)
{
    return vb::Variant(t(figure));
}

class ReworkTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { app::registerPages(); }

    const jet::Database& db() { return m_install.db(); }

    // A stored column as a page shows it: trimmed, "" for Null.
    QString stored(const char* table, std::int32_t person, const char* column, int copy = 0)
    {
        const QString where = copy > 0 ? QStringLiteral(" and COPY = ?") : QString();
        jet::Params params{vb::Variant(person)};
        if (copy > 0)
            params.append(vb::Variant(std::int16_t(copy)));
        jet::Recordset rs =
            db().OpenRecordset(QStringLiteral("select * from %1 where PERSONNO = ?%2").arg(t(table), where), params);
        if (rs.Eof())
            return QStringLiteral("<no row>");
        const vb::Variant value = rs.Field(t(column));
        return value.isNull() ? QString() : vb::trim(value.toString());
    }

    // One business: page 1 with a turnover and expenses (3.13 left stale), pages 2 to 4 present,
    // page 3 with 3.78 typed.
    std::int32_t addBusiness(int businesses, const QList<int>& copies, const char* stale = "")
    {
        const std::int32_t person = testdb::addPerson(db(), QStringLiteral("Ann Smith"),
                                                      {{QStringLiteral("SE_NUM"), vb::Variant(std::int16_t(businesses))}});
        for (int copy : copies) {
            testdb::addPageRow(db(), QStringLiteral("_SE1"), person, copy,
                               {{t("3_11"), f("30000")}, {t("3_12"), f("13000")}, {t("3_13"), f(stale)}});
            testdb::addPageRow(db(), QStringLiteral("_SE2"), person, copy);
            testdb::addPageRow(db(), QStringLiteral("_SE3"), person, copy, {{t("3_78"), f("500")}});
            testdb::addPageRow(db(), QStringLiteral("_SE4"), person, copy);
        }
        return person;
    }

    testdb::TempInstallation m_install;
};

TEST_F(ReworkTest, TheCarriesRunAfterThePagesTheyRead)
{
    const QStringList order = pages::ruleOrder();
    const auto before = [&](const char* first, const char* then) {
        EXPECT_LT(order.indexOf(t(first)), order.indexOf(t(then))) << first << " before " << then;
        EXPECT_GE(order.indexOf(t(first)), 0) << first;
    };
    before("_SE1", "_SE3");
    before("_SE2", "_SE3");
    before("_SE3", "_SE4");
    before("_PS1", "_PS2");
    before("_PF1", "_PF3");
    before("_PF2", "_PF3");
    before("_LP1", "_LP2");
    before("_FR4", "_FR2");
    for (const char* table : {"_TR3", "_TR4", "_TR5", "_CG1", "_SS1", "_FR1"})
        EXPECT_TRUE(order.contains(t(table))) << table;
    EXPECT_FALSE(order.contains(t("_EP1")));
}

// Worked by hand: 3.13 = 30,000 - 13,000 = 17,000, which page 3 takes into 3.75; with 3.78 of 500
// the basis profit is 17,500 (3.80, 3.87, 3.89); one business, so 3.92 = 6% of (17,500 - 6,860)
// = 638.40, to 638. The chain of three rows is worked out in one run.
TEST_F(ReworkTest, OneRunWorksTheChainOutAndASecondFindsNothing)
{
    const std::int32_t person = addBusiness(1, {1});
    const std::int32_t other = addBusiness(1, {1}, "5");

    const pages::PersonReworked first = pages::reworkPerson(db(), person);
    EXPECT_EQ(first.rowsWritten, 3); // _SE1, _SE3, _SE4
    EXPECT_TRUE(first.left.isEmpty());
    EXPECT_EQ(stored("_SE1", person, "3_13", 1), t("17000"));
    EXPECT_EQ(stored("_SE3", person, "3_75", 1), t("17000"));
    EXPECT_EQ(stored("_SE3", person, "3_78", 1), t("500"));
    EXPECT_EQ(stored("_SE3", person, "3_89", 1), t("17500"));
    EXPECT_EQ(stored("_SE4", person, "3_92", 1), t("638"));
    // An empty box that works out to 0 stays empty.
    EXPECT_EQ(stored("_SE3", person, "3_81", 1), QString());
    EXPECT_TRUE(pages::workedOutColumns(t("_SE4"), first.rows.at({t("_SE4"), 1})).contains(t("3_92")));

    EXPECT_EQ(pages::reworkPerson(db(), person).rowsWritten, 0);
    EXPECT_EQ(stored("_SE1", other, "3_13", 1), t("5")) << "another person's rows are left alone";
}

// The rows a writer names, and the rows that read them, of the copies written.
TEST_F(ReworkTest, AWriterNamesWhatItWrote)
{
    const struct
    {
        const char* name;
        QList<kelbase::WrittenRows> written;
        const char* page1[2]; // 3.13 of copies 1 and 2
        const char* page3[2]; // 3.75
    } cases[] = {
        {"page 1 of copy 1", {{t("_SE1"), 1}}, {"17000", "5"}, {"17000", ""}},
        {"page 3 of every copy", {{t("_SE3")}}, {"5", "5"}, {"5", "5"}},
        {"the person's own row", {{t("PERSONS")}}, {"5", "5"}, {"", ""}},
        {"nothing named: everything", {}, {"17000", "17000"}, {"17000", "17000"}},
        {"a table without rules", {{t("_EP1")}}, {"5", "5"}, {"", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t person = addBusiness(2, {1, 2}, "5");
        pages::reworkPerson(db(), person, c.written);
        for (int copy : {1, 2}) {
            EXPECT_EQ(stored("_SE1", person, "3_13", copy), t(c.page1[copy - 1])) << "copy " << copy;
            EXPECT_EQ(stored("_SE3", person, "3_75", copy), t(c.page3[copy - 1])) << "copy " << copy;
        }
    }
}

// The count of businesses is read from the person's row as stored: with one business page 4 works
// 3.92 out, with two it is the user's box and keeps what was typed.
TEST_F(ReworkTest, PageFourFollowsTheCountOfBusinesses)
{
    for (const auto& [businesses, expected] : {std::pair{1, "638"}, std::pair{2, "100"}}) {
        const std::int32_t person = testdb::addPerson(db(), QStringLiteral("Ann Smith"),
                                                      {{t("SE_NUM"), vb::Variant(std::int16_t(businesses))}});
        testdb::addPageRow(db(), t("_SE3"), person, 1, {{t("3_89"), f("17500")}});
        testdb::addPageRow(db(), t("_SE4"), person, 1, {{t("3_92"), f("100")}});
        pages::reworkPerson(db(), person, {{t("PERSONS")}});
        EXPECT_EQ(stored("_SE4", person, "3_92", 1), t(expected)) << businesses << " businesses";
    }
}

// Another program stored pension figures whose relief is beyond 32 bits: that row is left as
// stored and named once; the rest of the return is still worked out, and nothing is raised.
TEST_F(ReworkTest, ARowTheRulesCannotWorkIsLeftAndNamed)
{
    const std::int32_t person = addBusiness(1, {1});
    testdb::addPageRow(db(), t("_TR5"), person, 0,
                       {{t("14_1"), f("2000000000")}, {t("14_2"), f("-2000000000")}, {t("14_5"), f("7")}});
    pages::PersonReworked result;
    EXPECT_NO_THROW(result = pages::reworkPerson(db(), person));
    ASSERT_EQ(result.left.size(), 1);
    EXPECT_EQ(result.left[0].table, t("_TR5"));
    EXPECT_FALSE(result.left[0].error.isEmpty());
    EXPECT_EQ(stored("_TR5", person, "14_5"), t("7"));
    EXPECT_EQ(stored("_SE4", person, "3_92", 1), t("638"));
    EXPECT_EQ(pages::reworkEveryPerson(db()).size(), 1);
}

// A database saved by an earlier version: its upgrade works every return out; a row it cannot work
// is left as stored and the upgrade itself goes through.
TEST_F(ReworkTest, TheUpgradeWorksEveryReturnOutAndNamesTheRowsItLeft)
{
    const std::int32_t person = addBusiness(1, {1});
    testdb::addPageRow(db(), t("_TR5"), person, 0, {{t("14_1"), f("2000000000")}, {t("14_2"), f("-2000000000")}});
    jet::setSchemaVersion(db(), 2);
    EXPECT_EQ(jet::upgradeDatabase(db()), 2);
    EXPECT_EQ(jet::schemaVersion(db()), jet::currentSchemaVersion());
    EXPECT_EQ(stored("_SE4", person, "3_92", 1), t("638"));
    EXPECT_EQ(stored("_TR5", person, "14_5"), QString());
}

// Foreign page 4 of copies 1 and 3 carries its profit for the year and foreign tax into rows 13
// and 15 of page 2; row 15 claims tax credit relief, so its E is B alone. A loss counts 0 in 6.4.
// Worked by hand: copy 1 income 6.11 1,000 less expenses 6.12 200 gives 6.26 800, tax 100, E 700;
// copy 3 6.29 typed -300, tax 50, E -300 (relief). 6.4 = 700 + 0 (the loss) + 40 (row 1's E).
TEST_F(ReworkTest, ForeignPropertyCopiesCarryIntoPageTwo)
{
    const std::int32_t person = testdb::addPerson(db());
    testdb::addPageRow(db(), t("_FR4"), person, 1, {{t("6_11"), f("1000")}, {t("6_12"), f("200")}, {t("6_30"), f("100")}});
    testdb::addPageRow(db(), t("_FR4"), person, 3, {{t("6_29"), f("-300")}, {t("6_30"), f("50")}});
    testdb::addPageRow(db(), t("_FR2"), person, 0, {{t("AC1"), f("40")}, {t("AC15_RELIEF"), vb::Variant(true)}});
    pages::reworkPerson(db(), person, {{t("_FR4"), 3}});
    EXPECT_EQ(stored("_FR2", person, "ABT13"), t("800"));
    EXPECT_EQ(stored("_FR2", person, "FT13"), t("100"));
    EXPECT_EQ(stored("_FR2", person, "AC13"), t("700"));
    EXPECT_EQ(stored("_FR2", person, "ABT15"), t("-300"));
    EXPECT_EQ(stored("_FR2", person, "AC15"), t("-300"));
    EXPECT_EQ(stored("_FR2", person, "ABT14"), QString());
    EXPECT_EQ(stored("_FR2", person, "6_4"), t("740"));
}

// Writers below the pages reach the same function once the pages are registered.
TEST_F(ReworkTest, TheShellHookRunsTheRules)
{
    const std::int32_t person = addBusiness(1, {1});
    kelbase::reworkPerson(db(), person, {{t("_SE1"), 1}});
    EXPECT_EQ(stored("_SE4", person, "3_92", 1), t("638"));
}

} // namespace
