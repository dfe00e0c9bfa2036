// Foreign page 4, one copy per property: the worked-out boxes as amounts are left, the address that
// names the copy's section, the save that writes only the copy's own row, the foreign wizard, a
// failed write, printing every copy, and pictures.
#include "fixture.h"

#include "jet/database.h"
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

TEST_F(Page4Test, SavingThePageLeavesPageTwoAsItWas)
{
    const std::int32_t person = addForeign({.page2 = {{QStringLiteral("ABT13"), vb::Variant(QStringLiteral("10"))}},
                                            .properties = {{}}});
    const QMap<QString, vb::Variant> before = wholeRow(2, person);
    openForeign(4);
    typeBox(29, QStringLiteral("900"));
    typeBox(30, QStringLiteral("90"));
    saveByNext();
    EXPECT_EQ(stored(4, person, QStringLiteral("6_29"), 1).toString(), u"900");
    EXPECT_EQ(wholeRow(2, person), before);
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
