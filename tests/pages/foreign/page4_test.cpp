// Foreign page 4, one copy per property: the worked-out boxes as amounts are left, the address that
// names the copy's section, the save that writes only the copy's own row, the foreign wizard, a
// failed write, printing every copy, and pictures.
#include "fixture.h"

#include "calc/income/calculate.h"
#include "jet/database.h"
#include "shell/core/checks.h"
#include "shell/menucommands.h"

namespace foreigntest {
namespace {

class Page4Test : public ForeignTest
{
protected:
    static QString amount(int box) { return QStringLiteral("mtxAmount(%1)").arg(box - 11); }
    void typeBox(int box, const QString& typed) { typeAndLeave(amount(box), typed, QStringLiteral("mtxAddress(0)")); }
    QString boxText(int box) const { return text(amount(box)); }
};

struct Fr4Case
{
    const char* name;
    QList<std::pair<int, const char*>> typed;
    QList<std::pair<int, const char*>> expected;
};

class Fr4RuleTest : public Page4Test, public ::testing::WithParamInterface<Fr4Case>
{
};

TEST_P(Fr4RuleTest, TheWorkedOutBoxesFollowTheTypedOnes)
{
    const Fr4Case& c = GetParam();
    addForeign({.properties = {{}}});
    openForeign(4);
    for (const auto& [box, typed] : c.typed)
        typeBox(box, QString::fromLatin1(typed));
    for (const auto& [box, expected] : c.expected) {
        SCOPED_TRACE(box);
        EXPECT_EQ(boxText(box), QString::fromLatin1(expected));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, Fr4RuleTest,
    ::testing::Values(
        Fr4Case{"IncomeOnly", {{11, "5,000"}}, {{18, " 0"}, {19, " 5000"}, {22, " 0"}, {25, " 0"}, {26, " 5000"}, {27, "0"}}},
        Fr4Case{"NothingLeft", {{11, "300"}, {12, "200"}, {21, "100"}, {23, "200"}}, {{18, " 200"}, {19, " 100"}, {22, " 100"}, {25, " 200"}, {26, " 0"}, {27, "0"}}},
        Fr4Case{"ALossKeepsItsSign", {{11, "250"}, {17, "1000"}}, {{19, "-750"}, {26, "0"}, {27, "-750"}}},
        Fr4Case{"HalvesToEven", {{12, "12.5"}, {13, "13.5"}}, {{12, "12.5"}, {18, " 26"}, {19, "-26"}}},
        Fr4Case{"NoWrapAround", {{12, "2147483647"}, {13, "2147483647"}}, {{18, " 4294967294"}, {27, "-4294967294"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Page4Test, TheFirstAddressLineNamesOnlyThisCopysSection)
{
    const QString line = QStringLiteral("12345678901234567890123456789012345678901234567890123456789012345");
    const std::int32_t person = addForeign({.properties = {{}, {}, {}}});
    openForeign(4, 2);
    typeAndLeave(QStringLiteral("mtxAddress(0)"), line, QStringLiteral("mtxAddress(1)"));
    typeBox(11, QStringLiteral("12.5"));
    saveByNext();
    EXPECT_EQ(stored(4, person, QStringLiteral("AD1"), 2).toString(), line);
    EXPECT_EQ(stored(4, person, QStringLiteral("6_11"), 2).toString(), u"12.5");
    EXPECT_EQ(stored(4, person, QStringLiteral("6_26"), 2).toString(), u" 12");
    EXPECT_EQ(sectionDescription(person, QStringLiteral("FR"), 4, 2), line.left(60));
    EXPECT_EQ(sectionDescription(person, QStringLiteral("FR"), 4, 1), u"");
    EXPECT_EQ(sectionDescription(person, QStringLiteral("FR"), 2, 1), u"");
}

// Page 4 typed by keys and saved, no wizard: the property's row of page 2 (copy 2: row 14) takes the
// profit for the year and its foreign tax, column E follows, and 6.4 is worked out again over every
// row: the pension of row 1 (1,000) and the property.
struct CarryCase
{
    const char* name;
    QList<std::pair<int, const char*>> typed;
    const char* beforeTax; // ABT14
    const char* foreignTax; // FT14
    const char* chargeable; // AC14
    const char* total;      // 6.4
};

class Fr4CarryTest : public Page4Test, public ::testing::WithParamInterface<CarryCase>
{};

TEST_P(Fr4CarryTest, TheSaveCarriesTheProfitForTheYearToPageTwo)
{
    const CarryCase& c = GetParam();
    const std::int32_t person = addForeign({.page2 = {{QStringLiteral("ABT1"), vb::Variant(QStringLiteral("1000"))},
                                                      {QStringLiteral("AC1"), vb::Variant(QStringLiteral("1000"))},
                                                      {QStringLiteral("ABT14"), vb::Variant(QStringLiteral("10"))},
                                                      {QStringLiteral("AC14"), vb::Variant(QStringLiteral("10"))},
                                                      {QStringLiteral("6_4"), vb::Variant(QStringLiteral(" 1010"))}},
                                            .properties = {{}, {}}});
    openForeign(4, 2);
    for (const auto& [box, typed] : c.typed)
        typeBox(box, QString::fromLatin1(typed));
    saveByNext();
    const auto page2 = [&](const char* column) {
        return kelbase::vNullToText(stored(2, person, QString::fromLatin1(column)));
    };
    EXPECT_EQ(page2("ABT14"), QString::fromLatin1(c.beforeTax));
    // An empty 6.30 carries 0, and an empty box of page 2 is the figure 0.
    const auto figure = [](const QString& text) { return text.isEmpty() ? QStringLiteral("0") : text; };
    EXPECT_EQ(figure(page2("FT14")), figure(QString::fromLatin1(c.foreignTax)));
    EXPECT_EQ(page2("AC14"), QString::fromLatin1(c.chargeable));
    EXPECT_EQ(page2("6_4"), QString::fromLatin1(c.total).trimmed());
    EXPECT_EQ(page2("ABT13"), u"");
}

INSTANTIATE_TEST_SUITE_P(
    Carry, Fr4CarryTest,
    ::testing::Values(
        // 6.29 typed: 4,500 less foreign tax 100 is 4,400 chargeable; 1,000 + 4,400.
        CarryCase{"ProfitTyped", {{11, "6000"}, {12, "1000"}, {29, "4500"}, {30, "100"}}, "4500", "100", "4400", " 5400"},
        // 6.29 empty: 6.26 5,000 (6,000 - 1,000) less the loss brought forward 800 is 4,200.
        CarryCase{"ProfitWorkedOut", {{11, "6000"}, {12, "1000"}, {28, "800"}}, "4200", "0", "4200", " 5200"},
        // 6.29 passed through empty, which leaves 0 in it: the same 4,200 (less 6.30 100 is 4,100).
        CarryCase{"ProfitPassedThrough", {{11, "6000"}, {12, "1000"}, {28, "800"}, {29, ""}, {30, "100"}}, "4200", "100",
                  "4100", " 5100"},
        // A loss brought forward beyond the profit: 1,000 - 1,500 carries 0, never a loss.
        CarryCase{"LossBroughtForwardBeyondTheProfit", {{11, "1000"}, {28, "1500"}, {30, "50"}}, "0", "50", "-50", " 1000"},
        // A loss for the year (6.26 0, 6.27 -750) carries 0.
        CarryCase{"ALossForTheYear", {{11, "250"}, {17, "1000"}}, "0", "0", "0", " 1000"},
        // Nothing typed on page 4: page 2 keeps what it holds.
        CarryCase{"NothingTyped", {}, "10", "", "10", " 1010"}),
    [](const auto& info) { return std::string(info.param.name); });

// What page 4 carries is taxed. Income 10,000 less expenses 2,000 is the adjusted profit 8,000;
// less the loss brought forward 1,000, 6.29 left empty, the profit for the year is 7,000: the
// foreign line W6 and the total income W12. Less the personal allowance 3,765: 3,235 taxable, all in
// the lower band of 3,900 at 20%: 647 due, none paid.
TEST_F(Page4Test, TheCalculatorTaxesTheProfitCarriedToPageTwo)
{
    const std::int32_t person = addForeign({.properties = {{}}});
    openForeign(4);
    for (const auto& [box, typed] : {std::pair{11, "10000"}, {12, "2000"}, {28, "1000"}})
        typeBox(box, QString::fromLatin1(typed));
    saveByNext();
    const calc::Result run = calc::calculate(db(), person, calc::Calculator::Standard);
    ASSERT_TRUE(run.found);
    EXPECT_EQ(run.sheet["W6"], 7000);
    EXPECT_EQ(run.sheet["W12"], 7000);
    EXPECT_EQ(run.sheet["W56"], 647);
}

TEST_F(Page4Test, TheWizardOpensBetweenTheWriteAndTheRead)
{
    const std::int32_t person = addForeign({.properties = {{}, {}}});
    openForeign(4, 2);
    typeAndLeave(QStringLiteral("mtxAddress(0)"), QStringLiteral("Casa Blanca"), QStringLiteral("mtxAddress(1)"));
    QString seen;
    menucommands::setWindow(QStringLiteral("frmForeign"), [&] {
        seen = stored(4, person, QStringLiteral("AD1"), 2).toString();
        db().Execute(QStringLiteral("update _FR4 set \"6_11\" = '700' where PERSONNO = ? and COPY = 2"),
                     {vb::Variant(person)});
    });
    openedPage()->Wizard();
    EXPECT_EQ(seen, u"Casa Blanca");
    EXPECT_EQ(boxText(11), u"700");
    EXPECT_EQ(boxText(26), u"");
    closeQuietly(openedPage());
}

TEST_F(Page4Test, AFailedWriteLeavesTheRowAndThePageAsTheyWere)
{
    const std::int32_t person = addForeign({.properties = {{}}});
    pages::PageBase* page = openForeign(4);
    typeBox(11, QStringLiteral("800"));
    saveByNextWhileRowLocked(person);
    EXPECT_EQ(openedPage(), page);
    EXPECT_EQ(boxText(11), u"800");
    EXPECT_EQ(boxText(19), u" 800");
    EXPECT_TRUE(stored(4, person, QStringLiteral("6_11"), 1).isNull());
}

TEST_F(Page4Test, TheReportPrintsEveryPropertyOfThePerson)
{
    addForeign({.properties = {{{QStringLiteral("AD1"), vb::Variant(QStringLiteral("Villa Uno"))},
                                {QStringLiteral("6_11"), vb::Variant(QStringLiteral("4321"))}},
                               {{QStringLiteral("AD1"), vb::Variant(QStringLiteral("Chalet Due"))},
                                {QStringLiteral("6_30"), vb::Variant(QStringLiteral("8765"))}}}});
    openForeign(4);
    const QString printed = printedText();
    if (printed.isEmpty())
        GTEST_SKIP() << "pdftotext is missing";
    for (const char* expected : {"Foreign - Page 4", "Villa Uno", "4,321", "Chalet Due", "8,765"})
        EXPECT_TRUE(printed.contains(QLatin1String(expected))) << expected;
    EXPECT_LT(printed.indexOf(QLatin1String("Villa Uno")), printed.indexOf(QLatin1String("Chalet Due")));
}

TEST_F(Page4Test, PicturesOfEachPart)
{
    if (!screenshotsWanted())
        GTEST_SKIP() << "KELODGE_SCREENSHOTS names no folder";
    m_main->showNormal();
    m_main->resize(1100, 800);
    addForeign({.properties = {{{QStringLiteral("AD1"), vb::Variant(QStringLiteral("Villa Uno"))},
                                {QStringLiteral("6_11"), vb::Variant(QStringLiteral("4321"))}}}});
    pages::PageBase* page = openForeign(4);
    for (int part = 1; part <= page->partCount(); ++part) {
        page->selectPart(part);
        screenshot(QStringLiteral("fr4-part%1").arg(part));
    }
    closeQuietly(page);
}

} // namespace
} // namespace foreigntest
