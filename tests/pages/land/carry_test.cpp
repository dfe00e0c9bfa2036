// What land and property page 2 carries from page 1 follows every save of page 1, whatever way the
// user saves and whether page 2 is opened or not: 5.19 is page 1's 5.14, 5.38 its 5.18, and page
// 2's totals follow. Typed boxes keep their figures, a missing page 2 row is not made, and a return
// saved before the carry followed every save is brought up to date at the start.
#include "../partnership/waysout.h"
#include "jet/upgrade.h"
#include "pages/land/registration.h"
#include "pages/pagefixture.h"

#include "jet/database.h"
#include "jet/recordset.h"
#include "taxcase/taxcase.h"
#include "vb/text.h"

namespace {

using testpages::closeQuietly;
using waysout::Way;

QString t(const char* text)
{
    return QString::fromLatin1(text);
}

// A stored column of a page and the figure expected ("" for an empty box; blanks do not count). A
// box page 2 works out to 0 that was empty stays empty.
struct Expected
{
    int page;
    const char* column;
    const char* figure;
};

class LandCarryTest : public testpages::PageFixture
{
protected:
    void registerPages() override { land::registerLandPages(); }

    std::int32_t addLand(const testdb::Values& page1, const testdb::Values& page2, bool withPage2 = true)
    {
        return addReturn({{.form = "LP", .page = 1, .values = page1},
                          {.form = "LP", .page = 2, .values = page2, .withRow = withPage2}});
    }
    void expectStored(std::int32_t person, const std::vector<Expected>& expected)
    {
        for (const Expected& e : expected) {
            const vb::Variant value = column(QStringLiteral("_LP%1").arg(e.page), person, t(e.column));
            EXPECT_EQ(value.isNull() ? QString() : vb::trim(value.toString()), t(e.figure))
                << "_LP" << e.page << " " << e.column;
        }
    }
    // Types the figures into page 1's boxes 5.n in turn, the focus left in the last, and saves.
    void typeAndSave(const std::vector<std::pair<int, const char*>>& figures, Way way)
    {
        pages::PageBase* page = openPage(QStringLiteral("LP"), 1);
        ASSERT_NE(page, nullptr);
        testui::activate(m_main.get());
        for (const auto& [n, figure] : figures) {
            QWidget* box = control(QStringLiteral("mtxAmount(%1)").arg(n - 1));
            showPartOf(box);
            testui::typeInto(box, t(figure));
        }
        waysout::saveBy(way, *m_main, page);
        // Next goes on to page 2, which is closed unsaved: what it stores is the carry's alone.
        if (pages::PageBase* still = openedPage())
            closeQuietly(still);
    }
};

// Page 1: 5.1 3000, then 5.2 700 with the focus left in it: 5.9 and 5.14 2300.
TEST_F(LandCarryTest, PageOneSavedAnyWayCarriesIntoPageTwo)
{
    const struct
    {
        const char* name;
        testdb::Values page1;
        testdb::Values page2;
        std::vector<std::pair<int, const char*>> typed;
        std::vector<Expected> expected;
    } cases[] = {
        {"page 2 never opened: 5.19, 5.23, 5.31, 5.40 and 5.43 all 2300",
         {},
         {},
         {{1, "3000"}, {2, "700"}},
         {{1, "5_14", "2300"}, {1, "5_15", "0"}, {2, "5_19", "2300"}, {2, "5_23", "2300"}, {2, "5_31", "2300"},
          {2, "5_40", "2300"}, {2, "5_41", ""}, {2, "5_43", "2300"}}},
        {"page 2 stale, with typed rents 1000, expenses 400, loss brought forward 500: 5.23 3300, "
         "5.31 2900, 5.43 2400",
         {},
         {{"5_19", t("999")}, {"5_20", t("1000")}, {"5_24", t("400")}, {"5_42", t("500")}, {"5_43", t("1")}},
         {{1, "3000"}, {2, "700"}},
         {{2, "5_19", "2300"}, {2, "5_20", "1000"}, {2, "5_23", "3300"}, {2, "5_24", "400"}, {2, "5_30", "400"},
          {2, "5_31", "2900"}, {2, "5_40", "2900"}, {2, "5_42", "500"}, {2, "5_43", "2400"}}},
        {"a holiday letting loss: 5.14 0 into 5.19, 5.18 150 into 5.38; 5.40 = 1000 - 150 = 850",
         {{"5_18", t("150")}},
         {{"5_20", t("1000")}},
         {{1, "500"}, {2, "700"}},
         {{1, "5_14", "0"}, {1, "5_15", "-200"}, {2, "5_19", ""}, {2, "5_38", "150"}, {2, "5_39", "150"},
          {2, "5_40", "850"}, {2, "5_43", "850"}}},
    };
    for (const auto& c : cases) {
        for (Way way : waysout::Ways) {
            SCOPED_TRACE(std::string(c.name) + " by " + waysout::nameOf(way));
            const std::int32_t person = addLand(c.page1, c.page2);
            typeAndSave(c.typed, way);
            expectStored(person, c.expected);
        }
    }
}

TEST_F(LandCarryTest, AMissingPageTwoRowIsNotMade)
{
    const std::int32_t person = addLand({}, {}, false);
    typeAndSave({{1, "3000"}, {2, "700"}}, Way::ToolbarSave);
    expectStored(person, {{1, "5_14", "2300"}});
    jet::Recordset rows = db().OpenRecordset(QStringLiteral("select count(*) as N from _LP2 where PERSONNO = ?"),
                                             {vb::Variant(person)});
    EXPECT_EQ(rows.Field(QStringLiteral("N")).toLong(), 0);
}

// A return saved before the carry followed every save: page 2 rows are brought up once, by the
// upgrade of the database, typed figures as they were, a page 2 without page 1's row left alone; a
// database already upgraded is not written.
TEST_F(LandCarryTest, AReturnSavedEarlierIsBroughtUpOnceAtTheStart)
{
    const std::int32_t stale = addLand({{"5_11", t("2300")}, {"5_14", t(" 2300")}, {"5_18", t("100")}}, {{"5_20", t("500")}});
    const std::int32_t current = addLand({{"5_11", t("40")}, {"5_14", t(" 40")}}, {{"5_19", t("40")}, {"5_23", t(" 40")},
                                                                {"5_31", t(" 40")}, {"5_40", t(" 40")},
                                                                {"5_41", t("0")}, {"5_43", t(" 40")}});
    const std::int32_t alone = addReturn({{.form = "LP", .page = 1, .withRow = false},
                                          {.form = "LP", .page = 2, .values = {{"5_43", t("7")}}}});
    jet::setSchemaVersion(db(), 2);
    EXPECT_EQ(jet::upgradeDatabase(db()), 2);
    // 5.23 = 2300 + 500; 5.39 = 100; 5.40 = 2800 - 100.
    expectStored(stale, {{2, "5_19", "2300"}, {2, "5_20", "500"}, {2, "5_23", "2800"}, {2, "5_38", "100"},
                         {2, "5_39", "100"}, {2, "5_40", "2700"}, {2, "5_43", "2700"}});
    expectStored(current, {{2, "5_43", "40"}});
    expectStored(alone, {{2, "5_43", "7"}});
    const QByteArray before = taxcase::databaseHash(installation().databasePath());
    EXPECT_EQ(jet::upgradeDatabase(db()), jet::currentSchemaVersion());
    EXPECT_EQ(taxcase::databaseHash(installation().databasePath()), before);
}

} // namespace
