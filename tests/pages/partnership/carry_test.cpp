// What short page 2 and full page 3 carry from the partnership's earlier pages follows every save
// of those pages, whatever way the user saves and whether the carrying page is opened or not:
// short page 2's 4.68 is page 1's 4.19; full page 3's 4.62 and 4.68 take page 1's 4.19 and page 2's
// 4.39, 4.47 and 4.51. Typed boxes keep their figures, a missing carrying row is not made, and a
// return saved before the carry followed every save is brought up to date at the start.
#include "fixture.h"
#include "../selfemp/saveways.h"

#include "jet/database.h"
#include "jet/recordset.h"
#include "jet/upgrade.h"
#include "taxcase/taxcase.h"

namespace partnershiptest {
namespace {

using saveways::Way;
using Values = testdb::Values;

vb::Variant t(const char* text)
{
    return vb::Variant(QString::fromLatin1(text));
}

// A stored column of a page ("PS", 2) and the text expected; Null reads "".
struct Expected
{
    const char* form;
    int page;
    const char* column;
    const char* text;
};

class CarryTest : public PartnershipTest
{
protected:
    void expectStored(std::int32_t person, const std::vector<Expected>& expected)
    {
        for (const Expected& e : expected) {
            const vb::Variant value = stored(e.form, e.page, person, e.column);
            EXPECT_EQ(value.isNull() ? QString() : value.toString(), QString::fromLatin1(e.text))
                << "_" << e.form << e.page << " " << e.column;
        }
    }
    // Types the figures into the open page's boxes in turn, the focus left in the last, and saves.
    void typeAndSave(const std::vector<std::pair<int, const char*>>& figures, Way way)
    {
        pages::PageBase* page = openedPage();
        ASSERT_NE(page, nullptr);
        testui::activate(m_main.get());
        for (const auto& [index, figure] : figures) {
            QWidget* box = control(QStringLiteral("mtxAmount(%1)").arg(index));
            showPartOf(box);
            testui::typeInto(box, QString::fromLatin1(figure));
        }
        saveways::saveBy(way, *m_main, page);
        if (pages::PageBase* still = openedPage())
            closeQuietly(still);
    }
};

Values page2Figures()
{
    return {{QStringLiteral("4_39"), t("20")}, {QStringLiteral("4_47"), t("30")}, {QStringLiteral("4_51"), t("40")}};
}

// Page 1 typed: 4.7 10000, then 4.16 1500 with the focus left in it; 4.19 = 10000 - 1500 = 8500.
TEST_F(CarryTest, PageOneSavedAnyWayCarriesIntoTheCarryingPage)
{
    const struct
    {
        const char* name;
        const char* form;
        Rows rows;
        std::vector<Expected> expected;
    } cases[] = {
        {"short page 2 empty: 4.68 8500", "PS", {}, {{"PS", 1, "4_19", " 8500"}, {"PS", 2, "4_68", "8500"}}},
        {"short page 2 stale, with typed tax paid: 4.68 8500, 4.72 200 + 50", "PS",
         {{{QStringLiteral("PS"), 2},
           {{QStringLiteral("4_68"), t("3000")}, {QStringLiteral("4_69"), t("200")}, {QStringLiteral("4_70"), t("50")},
            {QStringLiteral("4_72"), t(" 0")}}}},
         {{"PS", 2, "4_68", "8500"}, {"PS", 2, "4_69", "200"}, {"PS", 2, "4_70", "50"}, {"PS", 2, "4_72", "250"}}},
        {"full page 3: 4.62 = 20 + 30 + 40 + 100 = 190, 4.68 = 8500 + 190 = 8690", "PF",
         {{{QStringLiteral("PF"), 2}, page2Figures()}, {{QStringLiteral("PF"), 3}, {{QStringLiteral("4_56"), t("100")}}}},
         {{"PF", 1, "4_19", " 8500"}, {"PF", 3, "4_56", "100"}, {"PF", 3, "4_62", " 190"}, {"PF", 3, "4_68", " 8690"}}},
    };
    for (const auto& c : cases) {
        for (Way way : saveways::Ways) {
            SCOPED_TRACE(std::string(c.name) + " by " + saveways::nameOf(way));
            const std::int32_t person = addPartnerships(1, c.rows);
            ASSERT_NE(open(c.form, 1), nullptr);
            typeAndSave({{0, "10000"}, {9, "1500"}}, way);
            expectStored(person, c.expected);
        }
    }
}

// Full page 2 saved with the focus in 4.51: page 3 follows. 4.62 = 20 + 30 + 40, 4.68 = 100 + 90.
TEST_F(CarryTest, FullPageTwoSavedAnyWayCarriesIntoPageThree)
{
    for (Way way : saveways::Ways) {
        SCOPED_TRACE(saveways::nameOf(way));
        const std::int32_t person = addPartnerships(
            1, {{{QStringLiteral("PF"), 1}, {{QStringLiteral("4_19"), t(" 100")}}},
                {{QStringLiteral("PF"), 2}, {{QStringLiteral("4_39"), t("20")}, {QStringLiteral("4_47"), t("30")}}}});
        ASSERT_NE(open("PF", 2), nullptr);
        typeAndSave({{26, "40"}}, way);
        expectStored(person, {{"PF", 2, "4_51", "40"}, {"PF", 3, "4_62", " 90"}, {"PF", 3, "4_68", " 190"}});
    }
}

// A partnership without the carrying page's row gets none.
TEST_F(CarryTest, AMissingCarryingRowIsNotMade)
{
    for (const char* form : {"PS", "PF"}) {
        SCOPED_TRACE(form);
        const int carrying = form[1] == 'S' ? 2 : 3;
        const std::int32_t person = addPartnerships(1, {}, {{QString::fromLatin1(form), carrying}});
        ASSERT_NE(open(form, 1), nullptr);
        typeAndSave({{0, "10000"}, {9, "1500"}}, Way::ToolbarSave);
        EXPECT_EQ(stored(form, 1, person, "4_19").toString(), u" 8500");
        jet::Recordset rows = db().OpenRecordset(
            QStringLiteral("select count(*) as N from _%1%2 where PERSONNO = ? and COPY = 1").arg(QString::fromLatin1(form)).arg(carrying),
            {vb::Variant(person)});
        EXPECT_EQ(rows.Field(QStringLiteral("N")).toLong(), 0);
    }
}

// A return saved before the carry followed every save: the stale carrying rows are brought up once,
// by the upgrade of the database, typed figures as they were; a database already upgraded is not
// written.
TEST_F(CarryTest, AReturnSavedEarlierIsBroughtUpOnceAtTheStart)
{
    const std::int32_t person = addPartnerships(
        1, {{{QStringLiteral("PS"), 1}, {{QStringLiteral("4_18"), t("8500")}, {QStringLiteral("4_19"), t(" 8500")}}},
            {{QStringLiteral("PS"), 2}, {{QStringLiteral("4_68"), t(" 3000")}, {QStringLiteral("4_69"), t("200")}}},
            {{QStringLiteral("PF"), 1}, {{QStringLiteral("4_18"), t("100")}, {QStringLiteral("4_19"), t(" 100")}}},
            {{QStringLiteral("PF"), 2}, page2Figures()},
            {{QStringLiteral("PF"), 3}, {{QStringLiteral("4_66"), t("5")}, {QStringLiteral("4_68"), t(" 100")}}}});
    jet::setSchemaVersion(db(), 2);
    EXPECT_EQ(jet::upgradeDatabase(db()), 2);
    expectStored(person, {{"PS", 2, "4_68", "8500"}, {"PS", 2, "4_69", "200"}, {"PS", 2, "4_72", "200"},
                          {"PF", 3, "4_62", " 90"}, {"PF", 3, "4_66", "5"}, {"PF", 3, "4_68", " 195"}});
    const QByteArray before = taxcase::databaseHash(installation().databasePath());
    EXPECT_EQ(jet::upgradeDatabase(db()), jet::currentSchemaVersion());
    EXPECT_EQ(taxcase::databaseHash(installation().databasePath()), before);
}

} // namespace
} // namespace partnershiptest
