// Self-employment page 3: the profit taken from page 1 or page 2, the capital allowances, the two
// adjustment sections chosen by the Yes and No ticks, the losses and the taxable profits, the rows
// of pages 1 and 2 it needs, printing and pictures.
#include "fixture.h"
#include "saveways.h"

#include "forms/msgbox.h"
#include "jet/database.h"
#include "shell/kelbase.h"
#include "ui/display.h"
#include "ui/modalscript.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

namespace selfemptest {
namespace {

using V = testdb::Values;

// mtxAmount indexes of page 3's boxes.
enum Page3Box : int {
    B3_58 = 0, B3_59, B3_60, B3_61, B3_62, B3_63, B3_64, B3_65, B3_66, B3_67,
    B3_70, B3_71, B3_72, B3_73, B3_74, B3_75, B3_76, B3_77, B3_78, B3_79,
    B3_80, B3_81, B3_82, B3_83, B3_84, B3_85, B3_86, B3_87, B3_88, B3_89,
};

class Page3Test : public SelfEmpTest
{
protected:
    std::int32_t addBusiness(const V& page1, const V& page2, const V& page3)
    {
        return addBusinesses({{1, page1}, {2, page2}, {3, page3}});
    }
    void expectShown(const std::vector<std::pair<int, const char*>>& shown) const
    {
        for (const auto& [box, text] : shown)
            EXPECT_EQ(amount(box), QString::fromLatin1(text)) << "mtxAmount(" << box << ")";
    }
};

// The page works itself out when it opens, from its own row and pages 1 and 2 as saved.
TEST_F(Page3Test, ThePageWorksOutTheProfitOfTheBasisPeriodByTheAnswer)
{
    const struct
    {
        const char* name;
        V page1, page2, page3;
        std::vector<std::pair<int, const char*>> shown;
    } cases[] = {
        {"started before 1994",
         {{QStringLiteral("3_13"), t("12,000")}},
         {{QStringLiteral("3_57"), t("900")}},
         {{QStringLiteral("DYB_YES"), vb::Variant(true)}, {QStringLiteral("3_71"), t("11000")},
          {QStringLiteral("3_58"), t("2500")}, {QStringLiteral("3_86"), t("1000")}, {QStringLiteral("3_88"), t("300")}},
         {{B3_66, " 2500"}, {B3_67, " 0"}, {B3_70, " 12000"}, {B3_73, " 0"}, {B3_74, " 2500"}, {B3_80, "8500"},
          {B3_81, "0"}, {B3_87, " 7500"}, {B3_89, " 7800"}, {B3_75, "0"}, {B3_78, "0"}}},
        // 3.71 belongs to the section that does not apply: greyed, kept, not counted.
        {"started later, profit from page 2",
         {{QStringLiteral("3_13"), t("0")}},
         {{QStringLiteral("3_57"), t(" 4000")}},
         {{QStringLiteral("DYB_NO"), vb::Variant(true)}, {QStringLiteral("3_58"), t("1500")},
          {QStringLiteral("3_60"), t("1000")}, {QStringLiteral("3_59"), t("300")}, {QStringLiteral("3_78"), t("-200")},
          {QStringLiteral("3_71"), t("777")}},
         {{B3_66, " 2500"}, {B3_67, " 300"}, {B3_75, " 4000"}, {B3_76, " 300"}, {B3_77, " 2500"}, {B3_80, "1600"},
          {B3_81, "0"}, {B3_70, "0"}, {B3_71, "777"}, {B3_89, " 1600"}}},
        {"a loss of the basis period",
         {{QStringLiteral("3_13"), t("-300")}},
         {},
         {{QStringLiteral("DYB_YES"), vb::Variant(true)}, {QStringLiteral("3_71"), t("500")},
          {QStringLiteral("3_64"), t("1700")}, {QStringLiteral("3_86"), t("50")}},
         {{B3_70, "-300"}, {B3_80, "0"}, {B3_81, "1200"}, {B3_87, "-50"}, {B3_89, "-50"}}},
        {"neither profit, no answer",
         {},
         {},
         {{QStringLiteral("3_75"), t(" 999")}},
         {{B3_75, "0"}, {B3_80, "0"}, {B3_81, "0"}, {B3_89, " 0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testui::MessageScript none;
        addBusiness(c.page1, c.page2, c.page3);
        ASSERT_NE(openBusiness(3), nullptr);
        EXPECT_TRUE(none.shown().isEmpty());
        expectShown(c.shown);
        closeQuietly(openedPage());
    }
}

TEST_F(Page3Test, LeavingABoxWorksThePageOutAndSavesTheTotals)
{
    const std::int32_t person = addBusiness({{QStringLiteral("3_13"), t("12000")}}, {},
                                            {{QStringLiteral("DYB_YES"), vb::Variant(true)}});
    openBusiness(3);
    typeAmount(B3_58, QStringLiteral("2,500"), B3_60);
    openedPage()->selectPart(2);
    typeAmount(B3_71, QStringLiteral("11000"), B3_72);
    openedPage()->selectPart(4);
    typeAmount(B3_86, QStringLiteral("1000"), B3_82);
    openedPage()->selectPart(5);
    // 3.88 is part 5's only typed box: Enter leaves it.
    testui::typeInto(control(QStringLiteral("mtxAmount(28)")), QStringLiteral("300"));
    testui::press(Qt::Key_Return);
    expectShown({{B3_74, " 2500"}, {B3_80, "8500"}, {B3_87, " 7500"}});
    saveByNext();
    EXPECT_EQ(stored(3, person, "3_89").toString(), u" 7800");
    EXPECT_EQ(stored(3, person, "3_80").toString(), u"8500");
}

// Clicking an answer moves it: the section that no longer applies is cleared and greyed (once the
// user agrees to lose its figures), the one that does is opened and filled.
TEST_F(Page3Test, SwitchingTheAnswerClearsTheOtherSection)
{
    addBusiness({{QStringLiteral("3_13"), t("12000")}}, {},
                {{QStringLiteral("DYB_YES"), vb::Variant(true)}, {QStringLiteral("3_71"), t("11000")},
                 {QStringLiteral("3_72"), t("40")}, {QStringLiteral("3_66"), t("9")}, {QStringLiteral("3_65"), t("250")}});
    openBusiness(3);
    openedPage()->selectPart(2);
    EXPECT_TRUE(enabled(QStringLiteral("mtxAmount(11)")));
    EXPECT_EQ(amount(B3_71), u"11000");
    {
        testui::MessageScript messages;
        messages.expect(QString(), QStringLiteral("Boxes 3.71 and 3.72 hold figures. Clear them ?"),
                        forms::answer::Yes);
        testui::click(control(QStringLiteral("chkMain(0)")));
        EXPECT_EQ(messages.pending(), 0);
    }
    EXPECT_EQ(tick(QStringLiteral("chkMain(0)")), 0);
    EXPECT_EQ(tick(QStringLiteral("chkMain(1)")), 1);
    for (int box = B3_70; box <= B3_74; ++box) {
        EXPECT_EQ(amount(box), u"0") << box;
        EXPECT_FALSE(enabled(QStringLiteral("mtxAmount(%1)").arg(box))) << box;
    }
    expectShown({{B3_75, " 12000"}, {B3_76, " 250"}, {B3_77, " 0"}, {B3_80, "12250"}});
    EXPECT_TRUE(enabled(QStringLiteral("mtxAmount(18)")));
    // 3.78 and 3.79 hold nothing: no question.
    testui::MessageScript none;
    testui::click(control(QStringLiteral("chkMain(0)")));
    EXPECT_TRUE(none.shown().isEmpty());
    EXPECT_EQ(tick(QStringLiteral("chkMain(1)")), 0);
    expectShown({{B3_70, " 12000"}, {B3_73, " 250"}, {B3_75, "0"}, {B3_71, "0"}});
    EXPECT_TRUE(enabled(QStringLiteral("mtxAmount(11)")));
    EXPECT_FALSE(enabled(QStringLiteral("mtxAmount(18)")));
}

// With neither tick, reaching part 2 greys and clears the Yes section as for No; a figure the row
// holds there stays, greyed, and counts for nothing.
TEST_F(Page3Test, ReachingTheQuestionUnansweredGreysTheYesSection)
{
    const std::int32_t person =
        addBusiness({}, {{QStringLiteral("3_57"), t("5000")}}, {{QStringLiteral("3_71"), t("4000")}});
    openBusiness(3);
    EXPECT_EQ(openedPage()->currentPart(), 1);
    EXPECT_EQ(amount(B3_71), u"4000");
    openedPage()->Move_Next();
    EXPECT_EQ(openedPage()->currentPart(), 2);
    for (int box = B3_70; box <= B3_74; ++box) {
        EXPECT_EQ(amount(box), box == B3_71 ? u"4000" : u"0") << box;
        EXPECT_FALSE(enabled(QStringLiteral("mtxAmount(%1)").arg(box))) << box;
    }
    EXPECT_EQ(tick(QStringLiteral("chkMain(0)")), 0);
    EXPECT_EQ(tick(QStringLiteral("chkMain(1)")), 0);
    expectShown({{B3_75, " 5000"}, {B3_80, "5000"}});
    saveways::saveBy(saveways::Way::ToolbarSave, *m_main, openedPage());
    EXPECT_EQ(stored(3, person, "3_71").toString(), u"4000");
    EXPECT_EQ(stored(3, person, "3_80").toString(), u"5000");
}

// A click that would clear figures typed into the section that no longer applies asks first, naming
// the boxes; Enter answers No. No puts the ticks back as they were and keeps every figure, Yes
// clears them; what the page then stores follows, by toolbar Save and by Esc then Yes.
TEST_F(Page3Test, ClearingTypedFiguresIsAskedFirst)
{
    enum Answer { PressEnter, No, Yes };
    const struct
    {
        const char* name;
        V page3;
        const char* clicked;
        const char* question;
        Answer answer;
        std::vector<std::pair<int, const char*>> shown;
        int yes, no;       // the ticks after the click
        const char* kept;  // column of the typed box asked about, and what it stores
        const char* stored;
    } cases[] = {
        {"Yes to No, Enter", {{QStringLiteral("DYB_YES"), vb::Variant(true)}, {QStringLiteral("3_71"), t("11,000")}},
         "chkMain(1)", "Box 3.71 holds a figure. Clear it ?", PressEnter, {{B3_71, "11,000"}, {B3_80, "11000"}}, 1, 0,
         "3_71", "11,000"},
        {"Yes to No, No",
         {{QStringLiteral("DYB_YES"), vb::Variant(true)}, {QStringLiteral("3_71"), t("11000")},
          {QStringLiteral("3_72"), t("-50")}},
         "chkMain(1)", "Boxes 3.71 and 3.72 hold figures. Clear them ?", No, {{B3_71, "11000"}, {B3_72, "-50"}}, 1, 0,
         "3_72", "-50"},
        {"Yes to No, Yes", {{QStringLiteral("DYB_YES"), vb::Variant(true)}, {QStringLiteral("3_71"), t("11000")}},
         "chkMain(1)", "Box 3.71 holds a figure. Clear it ?", Yes, {{B3_71, "0"}, {B3_75, " 12000"}}, 0, 1, "3_71", "0"},
        {"No to Yes by a click on the ticked No, No",
         {{QStringLiteral("DYB_NO"), vb::Variant(true)}, {QStringLiteral("3_79"), t("300")}}, "chkMain(1)",
         "Box 3.79 holds a figure. Clear it ?", No, {{B3_79, "300"}, {B3_80, "12300"}}, 0, 1, "3_79", "300"},
        {"unanswered to Yes, No", {{QStringLiteral("3_78"), t("-200")}}, "chkMain(0)",
         "Box 3.78 holds a figure. Clear it ?", No, {{B3_78, "-200"}, {B3_80, "11800"}}, 0, 0, "3_78", "-200"},
        {"unanswered to Yes, Yes", {{QStringLiteral("3_78"), t("-200")}}, "chkMain(0)",
         "Box 3.78 holds a figure. Clear it ?", Yes, {{B3_78, "0"}, {B3_70, " 12000"}}, 1, 0, "3_78", "0"},
    };
    for (const auto& c : cases) {
        for (saveways::Way way : {saveways::Way::ToolbarSave, saveways::Way::EscapeYes}) {
            SCOPED_TRACE(std::string(c.name) + " by " + saveways::nameOf(way));
            const std::int32_t person = addBusiness({{QStringLiteral("3_13"), t("12000")}}, {}, c.page3);
            pages::PageBase* page = openBusiness(3);
            ASSERT_NE(page, nullptr);
            testui::activate(m_main.get());
            page->selectPart(2);
            const QString question = QString::fromLatin1(c.question);
            if (c.answer == PressEnter) {
                testui::ModalScript box;
                box.expect(QCoreApplication::applicationName(),
                           [&](QWidget* shown) { testui::pressEnterIn(shown, question); });
                testui::click(control(QString::fromLatin1(c.clicked)));
                EXPECT_EQ(box.pending(), 0);
            } else {
                testui::MessageScript messages;
                messages.expect(QString(), question, c.answer == Yes ? forms::answer::Yes : forms::answer::No,
                                forms::mb::YesNo + forms::mb::Question + forms::mb::DefaultButton2);
                testui::click(control(QString::fromLatin1(c.clicked)));
                EXPECT_EQ(messages.pending(), 0);
            }
            EXPECT_EQ(tick(QStringLiteral("chkMain(0)")), c.yes);
            EXPECT_EQ(tick(QStringLiteral("chkMain(1)")), c.no);
            expectShown(c.shown);
            // Another figure typed, so that Esc asks to save.
            page->selectPart(5);
            testui::typeInto(control(QStringLiteral("mtxAmount(28)")), QStringLiteral("1"));
            saveways::saveBy(way, *m_main, page);
            if (openedPage())
                closeQuietly(openedPage());
            EXPECT_EQ(stored(3, person, c.kept).toString(), QString::fromLatin1(c.stored));
            EXPECT_EQ(stored(3, person, "DYB_YES").toBool(), c.yes == 1);
            EXPECT_EQ(stored(3, person, "DYB_NO").toBool(), c.no == 1);
        }
    }
}

// A new business whose pages 1 and 2 hold nothing opens quietly; one whose page 2 row is missing
// says so once and is never written.
TEST_F(Page3Test, EmptyProfitsCountAsNothingAndAMissingRowStopsTheSave)
{
    {
        testui::MessageScript none;
        addBusinesses();
        ASSERT_NE(openBusiness(3), nullptr);
        EXPECT_TRUE(none.shown().isEmpty());
        EXPECT_EQ(amount(B3_75), u"0");
        closeQuietly(openedPage());
    }
    const std::int32_t person = addBusinesses({{3, {{QStringLiteral("3_88"), t("42")}}}});
    db().Execute(QStringLiteral("delete from _SE2 where PERSONNO = ? and COPY = 1"), {vb::Variant(person)});
    testui::MessageScript messages;
    messages.expect(QString(), QStringLiteral("An error has occured"), forms::answer::OK);
    pages::PageBase* page = openBusiness(3);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_FALSE(page->rowFound());
    page->unload();
    EXPECT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(stored(3, person, "3_88").toString(), u"42");
}

TEST_F(Page3Test, TheReportPrintsEveryBusinessOfThePerson)
{
    const std::int32_t person = addBusinesses({{3, {{QStringLiteral("3_89"), t(" 7800")}}}});
    db().Execute(QStringLiteral("update _SE3 set \"3_89\" = ' 6543' where PERSONNO = ? and COPY = 2"),
                 {vb::Variant(person)});
    openBusiness(3);
    const QString printed = printedText();
    if (printed.isEmpty())
        GTEST_SKIP() << "pdftotext is missing";
    EXPECT_TRUE(printed.contains(QLatin1String("Self-employment - Page 3")));
    EXPECT_LT(printed.indexOf(QLatin1String("7,800")), printed.indexOf(QLatin1String("6,543")));
}

TEST_F(Page3Test, PicturesOfEachPart)
{
    if (!screenshotsWanted())
        GTEST_SKIP() << "KELODGE_SCREENSHOTS names no folder";
    m_main->showNormal();
    m_main->resize(1100, 800);
    addBusiness({{QStringLiteral("3_13"), t("12000")}}, {},
                {{QStringLiteral("DYB_YES"), vb::Variant(true)}, {QStringLiteral("3_58"), t("2500")}});
    pages::PageBase* page = openBusiness(3);
    for (int part = 1; part <= page->partCount(); ++part) {
        page->selectPart(part);
        screenshot(QStringLiteral("se3-part%1").arg(part));
    }
}

// A click on a tick while the focus is in a box the user has typed into: leaving the box runs its
// check and the page's working out, which let pending window messages run; the click's release,
// already waiting, must not reach the tick before its press does, or the first click only moves the
// focus. Only a real window system queues the two as a quick click does: the test runs under X
// (QT_QPA_PLATFORM=xcb with xdotool) and is skipped otherwise.
class Page3UnderX : public Page3Test
{
};

TEST_F(Page3UnderX, AQuickClickOnATickFromABoxTicksIt)
{
    if (!testui::underX())
        GTEST_SKIP() << "needs a real X display and xdotool";
    addBusiness({{QStringLiteral("3_13"), t("12000")}}, {}, {});
    openBusiness(3);
    testui::activate(m_main.get());
    openedPage()->selectPart(2);
    testui::click(control(QStringLiteral("chkMain(0)")));
    ASSERT_EQ(tick(QStringLiteral("chkMain(0)")), 1);
    QWidget* box = control(QStringLiteral("mtxAmount(11)"));
    testui::typeInto(box, QStringLiteral("0"));
    ASSERT_EQ(testui::focused(), box);
    QWidget* no = control(QStringLiteral("chkMain(1)"));
    QTest::qWait(300);
    const QPoint at = no->mapToGlobal(no->rect().center());
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                              QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(xdotool.waitForFinished(5000));
    QTest::qWait(800);
    EXPECT_EQ(testui::focused(), no);
    EXPECT_EQ(tick(QStringLiteral("chkMain(1)")), 1);
    EXPECT_EQ(tick(QStringLiteral("chkMain(0)")), 0);
}

} // namespace
} // namespace selfemptest
