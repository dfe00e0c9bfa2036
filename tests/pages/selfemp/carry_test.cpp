// What pages 3 and 4 of a business carry from the earlier pages follows every save of those pages,
// whatever way the user saves and whether pages 3 and 4 are opened or not: page 3's profit and
// totals from page 1's 3.13 or page 2's 3.57, page 4's Class 4 contributions from page 3's 3.89.
// Typed boxes keep their figures, a business without a page 3 row gets none, and a return saved
// before the carry followed every save is brought up to date when the program starts.
#include "fixture.h"
#include "saveways.h"

#include "calc/income/calculate.h"
#include "jet/database.h"
#include "jet/errors.h"
#include "jet/recordset.h"
#include "jet/upgrade.h"
#include "taxcase/taxcase.h"
#include "vb/trap.h"


namespace selfemptest {
namespace {

using V = testdb::Values;
using saveways::Way;

// A stored column as the pages read it: Null shows as an empty box.
struct Expected
{
    int page;
    const char* column;
    const char* text;
};

class CarryTest : public SelfEmpTest
{
protected:
    QString shown(int page, std::int32_t person, const char* column, int copy = 1)
    {
        const vb::Variant value = stored(page, person, column, copy);
        return value.isNull() ? QString() : value.toString();
    }
    void expectStored(std::int32_t person, const std::vector<Expected>& expected)
    {
        for (const Expected& e : expected)
            EXPECT_EQ(shown(e.page, person, e.column), QString::fromLatin1(e.text)) << "_SE" << e.page << " " << e.column;
    }
    // Types into a box of the open page, showing its part first; the focus stays in the box.
    void typeIn(int index, const char* figure)
    {
        QWidget* box = control(QStringLiteral("mtxAmount(%1)").arg(index));
        showPartOf(box);
        testui::typeInto(box, QString::fromLatin1(figure));
    }
    void closeWhatIsOpen()
    {
        if (pages::PageBase* page = openedPage())
            closeQuietly(page);
    }
    // Opens page 1, types 3.11 and leaves it, types 3.12 and saves by `way` with the focus in it.
    void savePage1(const char* turnover, const char* expenses, Way way)
    {
        pages::PageBase* page = openBusiness(1);
        ASSERT_NE(page, nullptr);
        testui::activate(m_main.get());
        typeAmount(0, QString::fromLatin1(turnover), 1);
        testui::type(QString::fromLatin1(expenses));
        ASSERT_EQ(testui::focused(), control(QStringLiteral("mtxAmount(1)")));
        saveways::saveBy(way, *m_main, page);
        closeWhatIsOpen();
    }
};

// Page 1 typed and saved with the focus still in 3.12, pages 3 and 4 never opened. Worked by hand:
// 6% of the profit above £6,860, a half to the even pound.
TEST_F(CarryTest, PageOneSavedAnyWayWorksOutPagesThreeAndFour)
{
    const struct
    {
        const char* name;
        int businesses;
        V page1;
        V page2;
        V page3;
        V page4;
        const char* turnover; // 3.11
        const char* expenses; // 3.12, typed last
        std::vector<Expected> expected;
    } cases[] = {
        {"a new business: 14000 - 2000 = 12000; class 4 6% of 5140 = 308.4",
         1, {}, {}, {}, {}, "14000", "2000",
         {{3, "3_75", " 12000"}, {3, "3_80", "12000"}, {3, "3_81", ""}, {3, "3_87", " 12000"}, {3, "3_89", " 12000"},
          {4, "3_92", " 308"}}},
        {"started before 1994: 11000 + 0 - 2500 allowances = 8500, less 1000 losses, plus 300 = 7800; "
         "class 4 6% of 940 = 56.4",
         1, {}, {},
         {{QStringLiteral("DYB_YES"), vb::Variant(true)}, {QStringLiteral("3_58"), t("2500")},
          {QStringLiteral("3_71"), t("11000")}, {QStringLiteral("3_86"), t("1000")}, {QStringLiteral("3_88"), t("300")}},
         {}, "14000", "2000",
         {{3, "3_66", " 2500"}, {3, "3_74", " 2500"}, {3, "3_70", " 12000"}, {3, "3_80", "8500"},
          {3, "3_87", " 7500"}, {3, "3_89", " 7800"}, {3, "3_58", "2500"}, {3, "3_71", "11000"},
          {3, "3_86", "1000"}, {3, "3_88", "300"}, {4, "3_92", " 56"}}},
        {"a loss over stale totals: 5000 - 7000 = -2000, plus the adjustment 500 = a loss of 1500",
         1, {}, {},
         {{QStringLiteral("DYB_NO"), vb::Variant(true)}, {QStringLiteral("3_78"), t("500")},
          {QStringLiteral("3_80"), t("9999")}, {QStringLiteral("3_89"), t("9999")}},
         {{QStringLiteral("3_92"), t("500")}}, "5000", "7000",
         {{3, "3_75", "-2000"}, {3, "3_80", "0"}, {3, "3_81", "1500"}, {3, "3_87", ""}, {3, "3_89", " 0"},
          {3, "3_78", "500"}, {4, "3_92", " 0"}}},
        {"both sections hold typed figures: the No section's stay as stored and count for nothing",
         1, {}, {},
         {{QStringLiteral("DYB_YES"), vb::Variant(true)}, {QStringLiteral("3_71"), t("11000")},
          {QStringLiteral("3_78"), t("500")}, {QStringLiteral("3_79"), t("-20")}},
         {}, "14000", "2000",
         {{3, "3_70", " 12000"}, {3, "3_80", "11000"}, {3, "3_71", "11000"}, {3, "3_78", "500"}, {3, "3_79", "-20"}}},
        {"page 1's profit brought to 0 gives way to page 2's 16000; class 4 6% of (16000 - 1000 - 6860) = 488.4",
         1, {{QStringLiteral("3_11"), t("500")}, {QStringLiteral("3_13"), t(" 500")}},
         {{QStringLiteral("3_57"), t(" 16000")}}, {}, {{QStringLiteral("3_91"), t("1000")}}, "0", "0",
         {{3, "3_75", " 16000"}, {3, "3_89", " 16000"}, {4, "3_91", "1000"}, {4, "3_92", " 488"}}},
        {"two businesses: the class 4 figure typed stays", 2, {}, {}, {}, {{QStringLiteral("3_92"), t("250")}}, "14000",
         "2000", {{3, "3_89", " 12000"}, {4, "3_92", "250"}}},
        {"exception or deferment ticked: the class 4 figure typed stays", 1, {}, {}, {},
         {{QStringLiteral("3_90"), vb::Variant(true)}, {QStringLiteral("3_92"), t("250")}}, "14000", "2000",
         {{3, "3_89", " 12000"}, {4, "3_92", "250"}}},
    };
    for (const auto& c : cases) {
        for (Way way : saveways::Ways) {
            SCOPED_TRACE(std::string(c.name) + " by " + saveways::nameOf(way));
            const std::int32_t person = addBusinesses({{1, c.page1}, {2, c.page2}, {3, c.page3}, {4, c.page4}}, 1, c.businesses);
            savePage1(c.turnover, c.expenses, way);
            expectStored(person, c.expected);
        }
    }
}

// The calculators read pages 3 and 4 as stored: page 1 saved, pages 3 and 4 unopened, and the
// standard calculator taxes the new profit.
TEST_F(CarryTest, TheCalculatorTaxesTheProfitPageOneSaved)
{
    const std::int32_t person = addBusinesses({{3, {{QStringLiteral("DYB_NO"), vb::Variant(true)},
                                                    {QStringLiteral("3_88"), t("300")}}}},
                                              1, 1);
    savePage1("14000", "2000", Way::ToolbarSave);
    const calc::Result result = calc::calculate(db(), person, calc::Calculator::Standard);
    ASSERT_TRUE(result.found);
    // 14000 - 2000 + 300; class 4 6% of (12300 - 6860) = 326.4.
    EXPECT_EQ(result.sheet["W3"], 12300);
    EXPECT_EQ(result.sheet["W49"], 326);
}

// Pages 2 and 3 carry on their own saves too: page 2's 3.57 into page 3, page 3's 3.89 into page 4.
TEST_F(CarryTest, PagesTwoAndThreeCarryOnTheirOwnSave)
{
    const struct
    {
        const char* name;
        int page;
        int box;
        const char* typed;
        std::vector<Expected> expected;
    } cases[] = {
        {"page 2's turnover 20000: 3.57 20000; class 4 6% of 13140 = 788.4", 2, 0, "20000",
         {{2, "3_57", " 20000"}, {3, "3_75", " 20000"}, {3, "3_89", " 20000"}, {4, "3_92", " 788"}}},
        {"page 3's other income 300 over page 1's 12000: 12300; class 4 6% of 5440 = 326.4", 3, 28, "300",
         {{3, "3_88", "300"}, {3, "3_89", " 12300"}, {4, "3_92", " 326"}}},
    };
    for (const auto& c : cases) {
        for (Way way : saveways::Ways) {
            SCOPED_TRACE(std::string(c.name) + " by " + saveways::nameOf(way));
            const std::int32_t person =
                addBusinesses({{1, {{QStringLiteral("3_13"), t(c.page == 3 ? " 12000" : " 0")}}}}, 1, 1);
            pages::PageBase* page = openBusiness(c.page);
            ASSERT_NE(page, nullptr);
            testui::activate(m_main.get());
            typeIn(c.box, c.typed);
            saveways::saveBy(way, *m_main, page);
            closeWhatIsOpen();
            expectStored(person, c.expected);
        }
    }
}

// A business whose page 3 has no row gets none; page 4 counts page 3's profit as 0.
TEST_F(CarryTest, AMissingPageThreeRowIsNotMade)
{
    QList<testpages::Section> sections;
    for (int page = 1; page <= 4; ++page)
        sections.append({.form = "SE", .page = page, .copy = 1, .withRow = page != 3});
    const std::int32_t person = addReturn(sections);
    db().Execute(QStringLiteral("update PERSONS set SE_NUM = 1 where REFNO = ?"), {vb::Variant(person)});
    choose(person);
    savePage1("14000", "2000", Way::ToolbarSave);
    EXPECT_EQ(shown(1, person, "3_13"), u" 12000");
    jet::Recordset rows =
        db().OpenRecordset(QStringLiteral("select count(*) as N from _SE3 where PERSONNO = ?"), {vb::Variant(person)});
    EXPECT_EQ(rows.Field(QStringLiteral("N")).toLong(), 0);
    EXPECT_EQ(shown(4, person, "3_92"), u"");
}

// A carry that fails undoes the save that caused it: page 1 keeps what was typed, and no row
// changes.
TEST_F(CarryTest, AFailedCarryLeavesTheRowsAsTheyWere)
{
    const std::int32_t person = addBusinesses({}, 1, 1);
    db().Execute(QStringLiteral("CREATE TRIGGER refuses BEFORE UPDATE ON _SE3 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    pages::PageBase* page = openBusiness(1);
    testui::activate(m_main.get());
    typeAmount(0, QStringLiteral("14000"), 1);
    testui::type(QStringLiteral("2000"));
    const QString refused = QStringLiteral("3022 - ") + jet::errorText(3022);
    // Retry meets the undone write and leaves the page as Abort does.
    for (const int answer : {vb::Trap::Abort, vb::Trap::Retry}) {
        SCOPED_TRACE(answer);
        testui::MessageScript messages;
        messages.expect(QStringLiteral("Save Section"), QStringLiteral("Is this section complete ?"), forms::answer::Yes);
        messages.expect(QStringLiteral("Error in : Marlodge:Read Data :  40"), refused, answer);
        testui::click(testui::child<QWidget>(m_main.get(), QStringLiteral("cmdMain_3")));
        testui::settle();
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(messages.shown().size(), 2);
        EXPECT_EQ(openedPage(), page);
    }
    EXPECT_EQ(amount(1), u"2000");
    EXPECT_TRUE(stored(1, person, "3_11").isNull());
    EXPECT_TRUE(stored(1, person, "3_13").isNull());
    EXPECT_TRUE(stored(3, person, "3_89").isNull());
    // Once the row takes changes again, the next save stores both pages.
    db().Execute(QStringLiteral("DROP TRIGGER refuses"));
    saveways::saveBy(Way::ToolbarSave, *m_main, page);
    closeWhatIsOpen();
    EXPECT_EQ(stored(1, person, "3_13").toString(), u" 12000");
    EXPECT_EQ(stored(3, person, "3_89").toString(), u" 12000");
}

// A return saved before the carry followed every save: its stale pages 3 and 4 are brought up once,
// by the upgrade of the database, typed figures and other businesses as they were; a database
// already upgraded is not written.
TEST_F(CarryTest, AReturnSavedEarlierIsBroughtUpOnceAtTheStart)
{
    const std::int32_t person = addBusinesses(
        {{1, {{QStringLiteral("3_11"), t("12000")}, {QStringLiteral("3_13"), t(" 12000")}}},
         {3, {{QStringLiteral("DYB_NO"), vb::Variant(true)}, {QStringLiteral("3_88"), t("300")},
              {QStringLiteral("3_89"), t(" 5000")}}},
         {4, {{QStringLiteral("3_92"), t(" 0")}}}},
        1, 1);
    // The second business is already right: 0 everywhere it is worked out.
    const std::int32_t other = addBusinesses({{1, {{QStringLiteral("3_11"), t("9000")}, {QStringLiteral("3_13"), t(" 9000")}}},
                                              {3, {{QStringLiteral("3_75"), t(" 9000")}, {QStringLiteral("3_80"), t("9000")},
                                                   {QStringLiteral("3_87"), t(" 9000")}, {QStringLiteral("3_89"), t(" 9000")}}},
                                              {4, {{QStringLiteral("3_92"), t(" 128")}}}},
                                             1, 1);
    jet::setSchemaVersion(db(), 2);
    EXPECT_EQ(jet::upgradeDatabase(db()), 2);
    expectStored(person, {{3, "3_75", " 12000"}, {3, "3_89", " 12300"}, {3, "3_88", "300"}, {4, "3_92", " 326"}});
    expectStored(other, {{3, "3_89", " 9000"}, {4, "3_92", " 128"}});
    const QByteArray before = taxcase::databaseHash(installation().databasePath());
    EXPECT_EQ(jet::upgradeDatabase(db()), jet::currentSchemaVersion());
    EXPECT_EQ(taxcase::databaseHash(installation().databasePath()), before);
}

} // namespace
} // namespace selfemptest
