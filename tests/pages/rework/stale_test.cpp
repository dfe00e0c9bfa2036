// Two users of one database: B has a page open whose boxes carry figures of another page; A changes
// that page and saves, which carries the new figures into B's row. B then types a figure of its own
// and saves, answering Yes to "Record Has Been Updated. Overwrite ?": the carried figures stored are
// those the pages' rules give over the rows as stored then, not those B's page read when it opened,
// and B's page shows them.
#include "app/wiring.h"
#include "pages/main/rework.h"
#include "pages/pagefixture.h"
#include "shell/sections.h"
#include "ui/messagescript.h"
#include "vb/text.h"

namespace staletest {
namespace {

using testpages::Section;
using V = testdb::Values;

QString str(const char* text)
{
    return QString::fromLatin1(text);
}

vb::Variant fig(const char* figure)
{
    return vb::Variant(str(figure));
}

struct Cell
{
    const char* table;
    const char* column;
    const char* figure;
};

struct StaleCase
{
    const char* name;
    QList<Section> sections;
    const char* form; // the page B has open
    int page;
    Cell changedByA;        // what A types on its page (and saves)
    const char* aTable;     // the table A's page writes
    const char* box;        // what B types
    const char* typed;
    const char* next;       // the box B leaves it for
    QList<Cell> expected;   // stored after B's save
    const char* shownBox;   // a carried box of B's page and what it shows after the save
    const char* shown;
};

class StaleCarryTest : public testpages::PageFixture, public ::testing::WithParamInterface<StaleCase>
{
protected:
    void registerPages() override { app::registerPages(); }

    QString stored(const Cell& cell, std::int32_t person)
    {
        const QString table = str(cell.table);
        const bool perCopy = table.startsWith(u"_SE") || table.startsWith(u"_P") || table == u"_FR4";
        const vb::Variant value = column(table, person, str(cell.column), perCopy ? 1 : 0);
        return value.isNull() ? QString() : vb::trim(value.toString());
    }
};

TEST_P(StaleCarryTest, BsSaveStoresWhatTheRulesGiveOverTheStoredRows)
{
    const StaleCase& c = GetParam();
    const std::int32_t person = addReturn(c.sections);
    db().Execute(QStringLiteral("update PERSONS set SE_NUM = 1 where REFNO = ?"), {vb::Variant(person)});
    choose(person);
    pages::reworkPerson(db(), person);

    pages::PageBase* page = openPage(str(c.form), c.page);
    ASSERT_NE(page, nullptr);
    testui::activate(m_main.get());

    // A, on its own connection to the file, saves its page.
    {
        jet::Database other = jet::Database::open(installation().databasePath(), installation().workgroupPath(),
                                                  installation().credentials());
        jet::Transaction save(other);
        const bool perCopy = str(c.aTable) != u"_LP1";
        other.Execute(QStringLiteral("update %1 set \"%2\" = ? where PERSONNO = ?%3")
                          .arg(str(c.aTable), str(c.changedByA.column), perCopy ? QStringLiteral(" and COPY = 1") : QString()),
                      {fig(c.changedByA.figure), vb::Variant(person)});
        pages::reworkPerson(other, person,
                            {{str(c.aTable), perCopy ? std::optional<std::int16_t>(1) : std::nullopt}});
        save.commit();
    }

    typeAndLeave(str(c.box), str(c.typed), str(c.next));
    testui::MessageScript messages;
    messages.expect(QStringLiteral("Save Section"), QStringLiteral("Is this section complete ?"), forms::answer::Yes);
    messages.expect(QStringLiteral("Record Locking Control"), QStringLiteral("Record Has Been Updated. Overwrite ?"),
                    forms::answer::Yes);
    // The toolbar's Save: the page stays open.
    EXPECT_TRUE(kelbase::iSaveSection());
    EXPECT_EQ(messages.pending(), 0);
    for (const Cell& cell : c.expected)
        EXPECT_EQ(stored(cell, person), str(cell.figure)) << cell.table << " " << cell.column;
    EXPECT_EQ(pages::poundsOf(text(str(c.shownBox))), pages::poundsOf(str(c.shown))) << c.shownBox;
    // Nothing is left for the rules to do.
    EXPECT_EQ(pages::reworkPerson(db(), person).rowsWritten, 0);
}

// Worked by hand. Self-employment: 3.13 = 30,000 - 23,000 = 7,000 (was 8,000), 3.89 = 7,000 + 3.79
// 100; one business, 3.92 = 6% of (7,100 - 6,860) = 14.40, to 14. Page 4: 3.89 = 3.78 9,000,
// less the adjustment 100, 3.92 = 6% of (8,900 - 6,860) = 122.40, to 122. Land: 5.14 = 5.11 7,000
// (was 9,000), 5.23 = 5.19 + 5.20 100. Partnership short: 4.68 = 4.19 = 4.18 20,750 (was 19,750),
// 4.72 = 4.69 100. Full: 4.62 = 4.56 500, 4.68 = 4.19 2,000 (was 1,000) + 500. Foreign: row 13
// takes copy 1's 6.26 of 1,500 (was 1,000); 6.4 = 40 + 1,500.
INSTANTIATE_TEST_SUITE_P(
    CarriedPages, StaleCarryTest,
    ::testing::Values(
        StaleCase{"SelfEmploymentPage3",
                  {{.form = "SE", .page = 1, .values = {{str("3_11"), fig("30000")}, {str("3_12"), fig("22000")}}},
                   {.form = "SE", .page = 2},
                   {.form = "SE", .page = 3, .values = {{str("DYB_NO"), vb::Variant(true)}}},
                   {.form = "SE", .page = 4}},
                  "SE", 3, {"_SE1", "3_12", "23000"}, "_SE1", "mtxAmount(19)", "100", "mtxAmount(18)",
                  {{"_SE3", "3_75", "7000"}, {"_SE3", "3_89", "7100"}, {"_SE4", "3_92", "14"}},
                  "mtxAmount(15)", "7000"},
        StaleCase{"SelfEmploymentPage4",
                  {{.form = "SE", .page = 1},
                   {.form = "SE", .page = 2},
                   {.form = "SE", .page = 3, .values = {{str("DYB_NO"), vb::Variant(true)}, {str("3_78"), fig("8000")}}},
                   {.form = "SE", .page = 4}},
                  "SE", 4, {"_SE3", "3_78", "9000"}, "_SE3", "mtxAmount(0)", "100", "mtxAmount(2)",
                  {{"_SE3", "3_89", "9000"}, {"_SE4", "3_92", "122"}},
                  "mtxAmount(1)", "122"},
        StaleCase{"LandPage2",
                  {{.form = "LP", .page = 1, .values = {{str("5_11"), fig("9000")}}}, {.form = "LP", .page = 2}},
                  "LP", 2, {"_LP1", "5_11", "7000"}, "_LP1", "mtxAmount(1)", "100", "mtxAmount(2)",
                  {{"_LP2", "5_19", "7000"}, {"_LP2", "5_23", "7100"}},
                  "mtxAmount(0)", "7000"},
        StaleCase{"PartnershipShortPage2",
                  {{.form = "PS", .page = 1, .values = {{str("4_18"), fig("19750")}}}, {.form = "PS", .page = 2}},
                  "PS", 2, {"_PS1", "4_18", "20750"}, "_PS1", "mtxAmount(2)", "100", "mtxAmount(3)",
                  {{"_PS2", "4_68", "20750"}, {"_PS2", "4_72", "100"}},
                  "mtxAmount(1)", "20750"},
        StaleCase{"PartnershipFullPage3",
                  {{.form = "PF", .page = 1, .values = {{str("4_18"), fig("1000")}}},
                   {.form = "PF", .page = 2},
                   {.form = "PF", .page = 3}},
                  "PF", 3, {"_PF1", "4_18", "2000"}, "_PF1", "mtxAmount(4)", "500", "mtxAmount(5)",
                  {{"_PF3", "4_62", "500"}, {"_PF3", "4_68", "2500"}},
                  "mtxAmount(16)", "2500"},
        StaleCase{"ForeignPage2",
                  {{.form = "FR", .page = 2, .values = {{str("AC1"), fig("40")}}},
                   {.form = "FR", .page = 4, .values = {{str("6_11"), fig("1000")}}}},
                  "FR", 2, {"_FR4", "6_11", "1500"}, "_FR4", "mtxAmtCharg(1)", "0", "mtxAmtCharg(0)",
                  {{"_FR2", "ABT13", "1500"}, {"_FR2", "AC13", "1500"}, {"_FR2", "6_4", "1540"}},
                  "mtxBefTax(12)", "1500"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace staletest
