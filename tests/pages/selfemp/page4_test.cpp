// Self-employment page 4: Class 4 contributions worked out for a single business from page 3's
// taxable profits, typed otherwise, the balance sheet totals, printing and pictures.
#include "fixture.h"

#include "jet/database.h"
#include "pages/selfemp/businessrules.h"
#include "shell/kelbase.h"
#include "taxcase/otheryear.h"

namespace selfemptest {
namespace {

using V = testdb::Values;

// The boxes run without a gap, so an index is the number after the point less 91: 3.100 is 9 and
// 3.110 is 19. The balance sheet test counts on this when it reaches 3.107 as B3_106 + 1.
enum Page4Box : int { B3_91 = 0, B3_92 = 1, B3_93 = 2, B3_94 = 3, B3_100 = 9, B3_101 = 10, B3_104 = 13, B3_105 = 14,
                 B3_106 = 15, B3_110 = 19 };

class Page4Test : public SelfEmpTest
{
protected:
    // A person with `businesses` businesses whose first has page 3's 3.89 and page 4's values.
    std::int32_t addBusiness(const char* taxableProfit, const V& page4, int businesses = 1)
    {
        // The profit goes into page 3's row, where page 4 looks for it; it is text, so it may hold
        // a comma or be empty.
        return addBusinesses({{3, {{QStringLiteral("3_89"), t(taxableProfit)}}}, {4, page4}}, 1, businesses);
    }
};

// The percentage and the limits are the year's: 7% above £7,000 up to £25,000 in the other year.
TEST(Class4Contributions, FollowTheYearGiven)
{
    // Without a year the figures fit 6% above £6,860: 3140 at 6% is 188.4, cut to 188. In the
    // other year 3000 at 7% is 210, and 40000 is capped at 25000, so 18000 at 7% gives 1260.
    EXPECT_EQ(selfemp::class4Contributions(10000, 0), 188);
    EXPECT_EQ(selfemp::class4Contributions(10000, 0, taxcase::OtherYear), 210);
    EXPECT_EQ(selfemp::class4Contributions(40000, 0, taxcase::OtherYear), 1260);
}

// The adjustment is taken off the profit before the limits apply: 30000 - 5000 is still above
// £23,660 and gives the full 1008, while 6000 - 7000 gives 0, never a negative amount. Halves
// round to the even pound: 6885 makes 1.5 and shows 2, 6935 makes 4.5 and shows 4. An empty profit
// counts as 0.
TEST_F(Page4Test, ASingleBusinessGetsItsClass4ContributionsWorkedOut)
{
    const struct
    {
        const char* profit;
        const char* adjustment;
        const char* due;
    } cases[] = {
        {"6860", "", " 0"},        {"6885", "", " 2"},       {"6935", "", " 4"},   {"20,000", "", " 788"},
        {"23660", "", " 1008"},    {"30000", "5000", " 1008"}, {"6000", "7000", " 0"}, {"-500", "", " 0"},
        {"", "", " 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profit);
        testui::MessageScript none;
        const std::int32_t person = addBusiness(c.profit, {{QStringLiteral("3_91"), t(c.adjustment)}});
        openBusiness(4);
        EXPECT_TRUE(none.shown().isEmpty());
        EXPECT_EQ(amount(B3_92), QString::fromLatin1(c.due));
        // A contribution the page works out is greyed, so the user can't type over it.
        EXPECT_FALSE(enabled(QStringLiteral("mtxAmount(1)")));
        saveByNext();
        EXPECT_EQ(stored(4, person, "3_92").toString(), QString::fromLatin1(c.due));
        closeQuietly(openedPage());
    }
}

TEST_F(Page4Test, TheAdjustmentLeftWorksTheContributionsOutAgain)
{
    addBusiness("30000", {});
    openBusiness(4);
    EXPECT_EQ(amount(B3_92), u" 1008");
    // 30000 - 10000 leaves 20000, and 13140 at 6% is 788.4, shown as 788.
    typeAmount(B3_91, QStringLiteral("10000"), B3_93);
    EXPECT_EQ(amount(B3_92), u" 788");
}

// With exception or deferment ticked, or several businesses, the user types 3.92 and it stays.
TEST_F(Page4Test, ExceptionOrSeveralBusinessesKeepATypedContribution)
{
    const struct
    {
        const char* name;
        int businesses;
        bool excepted;
    } cases[] = {{"exception", 1, true}, {"two businesses", 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A profit of 20000 would work out at 788, so a 250 still on show proves that the page
        // left the typed figure alone.
        const std::int32_t person = addBusiness(
            "20000", {{QStringLiteral("3_90"), vb::Variant(c.excepted)}, {QStringLiteral("3_92"), t("250")}},
            c.businesses);
        openBusiness(4);
        EXPECT_EQ(amount(B3_92), u"250");
        EXPECT_TRUE(enabled(QStringLiteral("mtxAmount(1)")));
        typeAmount(B3_92, QStringLiteral("300"), B3_91);
        // Leaving 3.91 is what works the contribution out again for a single business; here it
        // must leave the 300 as typed.
        typeAmount(B3_91, QStringLiteral("100"), B3_93);
        EXPECT_EQ(amount(B3_92), u"300");
        saveByNext();
        EXPECT_EQ(stored(4, person, "3_92").toString(), u"300");
        closeQuietly(openedPage());
    }
}

TEST_F(Page4Test, ClearingTheExceptionOrGoingBackToOneBusinessGreysTheBoxAgain)
{
    const std::int32_t person =
        addBusiness("20000", {{QStringLiteral("3_90"), vb::Variant(true)}, {QStringLiteral("3_92"), t("250")}});
    openBusiness(4);
    // The click alone replaces the typed 250 and greys the box; no other box has to be left first.
    testui::click(control(QStringLiteral("chkMain")));
    EXPECT_EQ(amount(B3_92), u" 788");
    EXPECT_FALSE(enabled(QStringLiteral("mtxAmount(1)")));
    closeQuietly(openedPage());

    db().Execute(QStringLiteral("update PERSONS set SE_NUM = 2 where REFNO = ?"), {vb::Variant(person)});
    // The exception is cleared in the row, so only the count of two businesses can keep the 250
    // this time.
    db().Execute(QStringLiteral("update _SE4 set \"3_90\" = 0, \"3_92\" = '250' where PERSONNO = ?"),
                 {vb::Variant(person)});
    choose(person);
    openBusiness(4);
    EXPECT_EQ(amount(B3_92), u"250");
    db().Execute(QStringLiteral("update PERSONS set SE_NUM = 1 where REFNO = ?"), {vb::Variant(person)});
    // The person is chosen again after each change of SE_NUM. This time the page stays open, and
    // leaving 3.91 has to pick up the new count, work out 788 and grey the box.
    choose(person);
    typeAmount(B3_91, QStringLiteral("0"), B3_93);
    EXPECT_EQ(amount(B3_92), u" 788");
    EXPECT_FALSE(enabled(QStringLiteral("mtxAmount(1)")));
}

// Assets less liabilities make 3.105: 500 - (100 + 200) = 200, or 100 - 400 = -300 when overdrawn.
// The capital account adds 3.107 and 3.108 and takes off 3.109: 900 + 100 - 300 = 700. The loop
// checks the totals as the page opens, before anything is typed.
TEST_F(Page4Test, TheBalanceSheetTotalsFollowTheirBoxes)
{
    using S = std::vector<std::pair<int, const char*>>;
    const struct
    {
        const char* name;
        V page4;
        S shown;
    } cases[] = {
        {"assets alone", {{QStringLiteral("3_94"), t("500")}},
         {{B3_100, " 500"}, {B3_104, " 0"}, {B3_105, " 500"}, {B3_110, " 0"}}},
        {"liabilities",
         {{QStringLiteral("3_94"), t("500")}, {QStringLiteral("3_101"), t("100")}, {QStringLiteral("3_102"), t("200")}},
         {{B3_104, " 300"}, {B3_105, " 200"}}},
        {"capital account",
         {{QStringLiteral("3_107"), t("900")}, {QStringLiteral("3_108"), t("100")}, {QStringLiteral("3_109"), t("300")}},
         {{B3_110, " 700"}}},
        {"overdrawn",
         {{QStringLiteral("3_94"), t("100")}, {QStringLiteral("3_103"), t("400")}, {QStringLiteral("3_109"), t("50")}},
         {{B3_105, "-300"}, {B3_110, "-50"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        addBusiness("0", c.page4);
        openBusiness(4);
        for (const auto& [box, text] : c.shown)
            EXPECT_EQ(amount(box), QString::fromLatin1(text)) << box;
        closeQuietly(openedPage());
    }
    // Leaving a box works them out again.
    addBusiness("0", {});
    openBusiness(4);
    // 3.106 has to be on the part showing before it can be typed into.
    openedPage()->selectPart(4);
    typeAmount(B3_106, QStringLiteral("1,000"), B3_106 + 1);
    EXPECT_EQ(amount(B3_110), u" 1000");
}

// Unlike page 3, which reports an error when page 2's row is gone, page 4 takes the missing profit
// as 0. The contribution is then 0 instead of the 788 that 20000 would give, and rowFound() still
// holds because page 4's own row is there.
TEST_F(Page4Test, WithoutPageThreesRowThePageReadsOnQuietly)
{
    const std::int32_t person = addBusiness("20000", {});
    db().Execute(QStringLiteral("delete from _SE3 where PERSONNO = ? and COPY = 1"), {vb::Variant(person)});
    testui::MessageScript none;
    pages::PageBase* page = openBusiness(4);
    EXPECT_TRUE(none.shown().isEmpty());
    EXPECT_TRUE(page->rowFound());
    EXPECT_EQ(amount(B3_92), u" 0");
}

TEST_F(Page4Test, TheReportPrintsEveryBusinessOfThePerson)
{
    // Two businesses are asked for because the default of one would leave no second row for the
    // update below.
    const std::int32_t person = addBusiness("20000", {{QStringLiteral("3_93"), t("1234")}}, 2);
    db().Execute(QStringLiteral("update _SE4 set \"3_93\" = '5678' where PERSONNO = ? and COPY = 2"),
                 {vb::Variant(person)});
    openBusiness(4);
    const QString printed = printedText();
    if (printed.isEmpty())
        GTEST_SKIP() << "pdftotext is missing";
    EXPECT_TRUE(printed.contains(QLatin1String("Self-employment - Page 4")));
    // A missing 5,678 gives -1 and fails this comparison too.
    EXPECT_LT(printed.indexOf(QLatin1String("1,234")), printed.indexOf(QLatin1String("5,678")));
}

TEST_F(Page4Test, PicturesOfEachPart)
{
    if (!screenshotsWanted())
        GTEST_SKIP() << "KELODGE_SCREENSHOTS names no folder";
    // A maximised window is brought back to normal first, so that the size set next takes effect.
    m_main->showNormal();
    m_main->resize(1100, 800);
    addBusiness("20000", {{QStringLiteral("3_94"), t("500")}, {QStringLiteral("ADD_INF"), t("A note")}});
    pages::PageBase* page = openBusiness(4);
    for (int part = 1; part <= page->partCount(); ++part) {
        page->selectPart(part);
        screenshot(QStringLiteral("se4-part%1").arg(part));
    }
}

} // namespace
} // namespace selfemptest
