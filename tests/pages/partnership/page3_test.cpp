// Full partnership page 3 and page 4: page 3's totals with the figures carried from pages 1 and 2,
// the check of 4.60 against 4.56, missing rows; page 4's one text and its moves.
#include "fixture.h"
#include "waysout.h"

#include "jet/database.h"
#include "shell/kelbase.h"

#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <cctype>
#include <functional>
#include <string>

namespace partnershiptest {
namespace {

class Page3Test : public PartnershipTest
{
};

using Values = testdb::Values;

Values carried(const char* b39, const char* b47, const char* b51)
{
    return {{QStringLiteral("4_39"), vb::Variant(QString::fromLatin1(b39))},
            {QStringLiteral("4_47"), vb::Variant(QString::fromLatin1(b47))},
            {QStringLiteral("4_51"), vb::Variant(QString::fromLatin1(b51))}};
}

Values total19(const char* b19)
{
    return {{QStringLiteral("4_19"), vb::Variant(QString::fromLatin1(b19))}};
}

// An empty page 3 shows its totals from pages 1 and 2 on opening and stores them at the next save;
// a page-2 figure with pence rounds to the even pound, and one that is no number counts 0.
TEST_F(Page3Test, OpeningWorksOutTheTotalsFromPagesOneAndTwo)
{
    const struct
    {
        const char* b51;
        const char* b39;
        const char* untaxed; // 4.62
        const char* share;   // 4.68
    } cases[] = {
        {"40", "20", " 90", " 190"},
        {"10.5", "20", " 60", " 160"},
        {"11.5", "20", " 62", " 162"},
        {"40", "abc", " 70", " 170"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.b51 << " " << c.b39);
        const std::int32_t person = addPartnerships(
            2, {{{QStringLiteral("PF"), 1}, total19(" 100")}, {{QStringLiteral("PF"), 2}, carried(c.b39, "30", c.b51)}});
        testui::MessageScript none;
        open("PF", 3, 2);
        EXPECT_TRUE(none.shown().isEmpty());
        EXPECT_EQ(text(QStringLiteral("mtxAmount(10)")), QString::fromLatin1(c.untaxed));
        EXPECT_EQ(text(QStringLiteral("mtxAmount(13)")), u" 0");
        EXPECT_EQ(text(QStringLiteral("mtxAmount(16)")), QString::fromLatin1(c.share));
        EXPECT_EQ(text(QStringLiteral("mtxAmount(20)")), u" 0");
        // The totals of the opening are no change of the user's: closing asks nothing.
        EXPECT_TRUE(m_main->closePageForm());
        EXPECT_TRUE(none.shown().isEmpty());
        open("PF", 3, 2);
        saveByNext();
        EXPECT_EQ(stored("PF", 3, person, "4_62", 2).toString(), QString::fromLatin1(c.untaxed));
        EXPECT_EQ(stored("PF", 3, person, "4_68", 2).toString(), QString::fromLatin1(c.share));
        EXPECT_EQ(stored("PF", 3, person, "4_65", 2).toString(), u" 0");
        EXPECT_TRUE(stored("PF", 3, person, "4_62", 1).isNull());
    }
}

TEST_F(Page3Test, LeavingAnOperandWorksOutEveryTotal)
{
    const struct
    {
        const char* name;
        std::vector<Step> steps;
        int result;
        const char* shown;
    } cases[] = {
        {"4.65 = 4.63 - 4.64", {{"mtxAmount(12)", "50", "mtxAmount(9)"}}, 13, "-50"},
        {"negative 4.65", {{"mtxAmount(11)", "10", "mtxAmount(12)"}, {"mtxAmount(12)", "25", "mtxAmount(9)"}}, 13, "-15"},
        {"4.72", {{"mtxAmount(18)", "5", "mtxAmount(19)"}, {"mtxAmount(19)", "7", "mtxAmount(14)"}}, 20, " 12"},
        {"4.62",
         {{"mtxAmount(4)", "1,000", "mtxAmount(5)"}, {"mtxAmount(8)", "400", "mtxAmount(5)"},
          {"mtxAmount(9)", "100", "mtxAmount(11)"}},
         10, " 500"},
        {"4.68 from 4.62", {{"mtxAmount(4)", "200", "mtxAmount(5)"}, {"mtxAmount(14)", "30", "mtxAmount(15)"},
                            {"mtxAmount(15)", "5", "mtxAmount(17)"}}, 16, " 225"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        addPartnerships(1, {{{QStringLiteral("PF"), 3}, {{QStringLiteral("4_62"), vb::Variant(QStringLiteral(" 0"))}}}});
        open("PF", 3);
        enterAll(c.steps);
        EXPECT_EQ(text(QStringLiteral("mtxAmount(%1)").arg(c.result)), QString::fromLatin1(c.shown));
        closeQuietly(openedPage());
    }
}

// 4.60 above 4.56 is refused with the message and the focus stays; equal passes and recalculates.
TEST_F(Page3Test, TheLossSetAgainstOtherPropertyIncomeIsAtMostTheProfit)
{
    const struct
    {
        const char* profit; // 4.56, nullptr: never filled
        const char* loss;   // 4.60
        bool refused;
        const char* untaxed;
    } cases[] = {
        {"1,000", "1001", true, " 1000"},
        {"1,000", "1000", false, " 0"},
        {nullptr, "1", true, " 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.profit ? c.profit : "-") << " " << c.loss);
        addPartnerships();
        open("PF", 3);
        if (c.profit)
            enter("mtxAmount(4)", c.profit, "mtxAmount(5)");
        testui::MessageScript messages;
        if (c.refused)
            messages.expect(QStringLiteral("Amount verification"),
                            QStringLiteral("Amount in box 4.60 must be less than or equal to amount in box 4.56)"));
        typeAndLeave(QStringLiteral("mtxAmount(8)"), QString::fromLatin1(c.loss), QStringLiteral("mtxAmount(5)"));
        testui::settle();
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(messages.shown().size(), c.refused ? 1 : 0);
        EXPECT_EQ(testui::focused() == control(QStringLiteral("mtxAmount(8)")), c.refused);
        EXPECT_EQ(text(QStringLiteral("mtxAmount(10)")), QString::fromLatin1(c.untaxed));
        closeQuietly(openedPage());
    }
}

// A 4.60 the check refuses keeps its box and the focus however the user goes on from it, the
// message shows once, and nothing is saved while it stands.
TEST_F(Page3Test, ARefusedLossKeepsItsBoxAndIsNeverStored)
{
    const auto button = [this](const char* name) {
        return [this, name] { testui::click(testui::child<QWidget>(m_main.get(), QString::fromLatin1(name))); };
    };
    const struct
    {
        const char* way;
        std::function<void()> leave;
    } ways[] = {
        {"Enter", [] { testui::press(Qt::Key_Return); }},
        {"Tab", [] { testui::press(Qt::Key_Tab); }},
        {"Esc", [] { testui::press(Qt::Key_Escape); }},
        {"toolbar Save", button("cmdMain_3")},
        {"toolbar Next", button("cmdMain_1")},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        const std::int32_t person = addPartnerships();
        open("PF", 3);
        testui::activate(m_main.get());
        enter("mtxAmount(4)", "50", "mtxAmount(5)");
        QWidget* loss = control(QStringLiteral("mtxAmount(8)"));
        showPartOf(loss);
        testui::typeInto(loss, QStringLiteral("80"));
        testui::MessageScript messages;
        messages.expect(QStringLiteral("Amount verification"),
                        QStringLiteral("Amount in box 4.60 must be less than or equal to amount in box 4.56)"));
        w.leave();
        testui::settle();
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(messages.shown().size(), 1);
        ASSERT_NE(openedPage(), nullptr);
        EXPECT_EQ(testui::focused(), loss);
        EXPECT_EQ(text(QStringLiteral("mtxAmount(8)")), u"80");
        EXPECT_TRUE(stored("PF", 3, person, "4_60").isNull());
        closeQuietly(openedPage());
    }
}

// 4.56 lowered with a 4.60 of 250 stored, the focus left in 4.56, and the page saved: below 4.60 the
// save is refused with the message (no question asked), the focus in 4.60, nothing written and the
// page as typed; 4.60 then brought down to 100 and saved the same way stores both. Equal saves at
// once. Carried: 4.19 100, 4.39 20, 4.47 30, 4.51 40, so 4.62 = 90 + 4.56 - 4.60, 4.68 = 100 + 4.62.
TEST_F(Page3Test, EverySaveRefusesALossAboveTheProfitWhicheverBoxChanged)
{
    const QString refusal = QStringLiteral("Amount in box 4.60 must be less than or equal to amount in box 4.56)");
    const struct
    {
        const char* profit; // typed into 4.56
        bool refused;
        const char* untaxed; // stored 4.62 once saved
        const char* share;   // stored 4.68
    } cases[] = {
        {"100", true, " 90", " 190"},
        {"250", false, " 90", " 190"},
    };
    for (const auto& c : cases) {
        for (waysout::Way way : waysout::Ways) {
            SCOPED_TRACE(std::string(c.profit) + " by " + waysout::nameOf(way));
            const std::int32_t person = addPartnerships(
                1, {{{QStringLiteral("PF"), 1}, total19(" 100")},
                    {{QStringLiteral("PF"), 2}, carried("20", "30", "40")},
                    {{QStringLiteral("PF"), 3},
                     {{QStringLiteral("4_56"), vb::Variant(QStringLiteral("300"))},
                      {QStringLiteral("4_60"), vb::Variant(QStringLiteral("250"))},
                      {QStringLiteral("4_62"), vb::Variant(QStringLiteral(" 140"))}}}});
            pages::PageBase* page = open("PF", 3);
            ASSERT_NE(page, nullptr);
            testui::activate(m_main.get());
            QWidget* profit = control(QStringLiteral("mtxAmount(4)"));
            QWidget* loss = control(QStringLiteral("mtxAmount(8)"));
            showPartOf(profit);
            testui::typeInto(profit, QString::fromLatin1(c.profit));
            if (c.refused) {
                testui::MessageScript messages;
                messages.expect(QStringLiteral("Amount verification"), refusal);
                waysout::take(way, *m_main, page);
                testui::settle();
                EXPECT_EQ(messages.pending(), 0);
                EXPECT_EQ(messages.shown().size(), 1);
                ASSERT_EQ(openedPage(), page);
                EXPECT_EQ(testui::focused(), loss);
                EXPECT_EQ(text(QStringLiteral("mtxAmount(4)")), u"100");
                EXPECT_EQ(text(QStringLiteral("mtxAmount(8)")), u"250");
                EXPECT_EQ(stored("PF", 3, person, "4_56").toString(), u"300");
                EXPECT_EQ(stored("PF", 3, person, "4_60").toString(), u"250");
                EXPECT_EQ(stored("PF", 3, person, "4_62").toString(), u" 140");
                testui::press(Qt::Key_Home);
                testui::press(Qt::Key_End, Qt::ShiftModifier);
                testui::type(QStringLiteral("100"));
            }
            waysout::saveBy(way, *m_main, page);
            EXPECT_EQ(stored("PF", 3, person, "4_56").toString(), QString::fromLatin1(c.profit));
            EXPECT_EQ(pages::poundsOf(stored("PF", 3, person, "4_60").toString()), c.refused ? 100 : 250);
            EXPECT_EQ(stored("PF", 3, person, "4_62").toString(), QString::fromLatin1(c.untaxed));
            EXPECT_EQ(stored("PF", 3, person, "4_68").toString(), QString::fromLatin1(c.share));
            if (openedPage())
                closeQuietly(openedPage());
        }
    }
}

// 4.56 left below a 4.60 already there keeps its figure, says so once and puts the focus in 4.60.
TEST_F(Page3Test, LeavingTheProfitBelowTheLossSendsTheFocusToTheLoss)
{
    const std::int32_t person = addPartnerships(
        1, {{{QStringLiteral("PF"), 3},
             {{QStringLiteral("4_56"), vb::Variant(QStringLiteral("300"))},
              {QStringLiteral("4_60"), vb::Variant(QStringLiteral("250"))}}}});
    open("PF", 3);
    testui::activate(m_main.get());
    testui::MessageScript messages;
    messages.expect(QStringLiteral("Amount verification"),
                    QStringLiteral("Amount in box 4.60 must be less than or equal to amount in box 4.56)"));
    typeAndLeave(QStringLiteral("mtxAmount(4)"), QStringLiteral("100"), QStringLiteral("mtxAmount(5)"));
    testui::settle();
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(testui::focused(), control(QStringLiteral("mtxAmount(8)")));
    EXPECT_EQ(text(QStringLiteral("mtxAmount(4)")), u"100");
    EXPECT_EQ(stored("PF", 3, person, "4_56").toString(), u"300");
    closeQuietly(openedPage());
}

// Leaving the program with a figure still being typed in 4.60 (4.56 holding 60) checks it first,
// as leaving the box does. The questions are real windows, which take the focus from the page while
// they are up. A refused or unconfirmed figure keeps the program, the page and its box; an accepted
// one is stored with the totals it gives. Each case has a program of its own, since the ones that
// end it leave its main window ended.
struct ExitCase
{
    const char* way;
    const char* typed;
    bool ends;
    const char* loss;    // stored 4.60, nullptr: none
    const char* untaxed; // stored 4.62
};

class LeavingTheProgram : public PartnershipTest, public ::testing::WithParamInterface<ExitCase>
{
};

TEST_P(LeavingTheProgram, ChecksTheFigureBeingTypedFirst)
{
    const ExitCase& c = GetParam();
    const auto pressEnter = [](const char* text) {
        return [text](QWidget* shown) { testui::pressEnterIn(shown, QString::fromLatin1(text)); };
    };
    const auto clickNo = [](QWidget* shown) {
        if (auto* box = qobject_cast<QMessageBox*>(shown); box && box->button(QMessageBox::No))
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    };
    const std::int32_t person = addPartnerships();
    open("PF", 3);
    testui::activate(m_main.get());
    enter("mtxAmount(4)", "60", "mtxAmount(5)");
    QWidget* loss = control(QStringLiteral("mtxAmount(8)"));
    showPartOf(loss);
    testui::typeInto(loss, QString::fromLatin1(c.typed));
    m_main->setExitHandler({});
    testui::EndTrap end;
    {
        testui::ModalScript windows;
        windows.expect(QStringLiteral("Exit Lodgeon"), pressEnter("Are you sure ?"));
        const bool negative = c.typed[0] == '-';
        if (negative)
            windows.expect(QStringLiteral("Check Currency"),
                           c.ends ? testui::ModalScript::Action(pressEnter("Value is less than zero. Is this correct ?"))
                                  : testui::ModalScript::Action(clickNo));
        else if (!c.ends)
            windows.expect(QStringLiteral("Amount verification"),
                           pressEnter("Amount in box 4.60 must be less than or equal to amount in box 4.56)"));
        if (c.ends)
            windows.expect(QStringLiteral("Close Section"), pressEnter("Do you want to save changes first ?"));
        try {
            if (QString::fromLatin1(c.way) == u"toolbar Exit")
                testui::click(testui::child<QWidget>(m_main.get(), QStringLiteral("cmdMain_5")));
            else
                m_main->close();
        } catch (const forms::ProcessEnded&) {
        }
        testui::settle();
    }
    EXPECT_EQ(end.ended(), c.ends);
    const vb::Variant storedLoss = stored("PF", 3, person, "4_60");
    if (c.ends) {
        ASSERT_FALSE(storedLoss.isNull());
        EXPECT_EQ(pages::poundsOf(storedLoss.toString()), QString::fromLatin1(c.loss).toLongLong());
        EXPECT_EQ(pages::poundsOf(stored("PF", 3, person, "4_62").toString()),
                  QString::fromLatin1(c.untaxed).toLongLong());
        kelbase::setTaxDatabase(db());
        return;
    }
    m_main->setExitHandler([] { return true; });
    EXPECT_TRUE(storedLoss.isNull()) << storedLoss.toString().toStdString();
    ASSERT_NE(openedPage(), nullptr);
    // Once the main window is active again, the focus is back in the box.
    testui::activate(m_main.get());
    EXPECT_EQ(testui::focused(), loss);
    EXPECT_EQ(text(QStringLiteral("mtxAmount(8)")), QString::fromLatin1(c.typed));
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingTheProgram,
                         ::testing::Values(ExitCase{"toolbar Exit", "99", false, nullptr, nullptr},
                                           ExitCase{"toolbar Exit", "-5", false, nullptr, nullptr},
                                           ExitCase{"toolbar Exit", "50", true, "50", "10"},
                                           ExitCase{"toolbar Exit", "-5", true, "-5", "65"},
                                           ExitCase{"close box", "99", false, nullptr, nullptr},
                                           ExitCase{"close box", "-5", false, nullptr, nullptr},
                                           ExitCase{"close box", "50", true, "50", "10"},
                                           ExitCase{"close box", "-5", true, "-5", "65"}),
                         [](const ::testing::TestParamInfo<ExitCase>& info) {
                             std::string name = std::string(info.param.way) + "_" + info.param.typed +
                                                (info.param.ends ? "_saved" : "_kept");
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// Without page 1's row nothing is worked out on opening; a row that is missing counts its figures
// 0 (page 2's 4.39, 4.47 and 4.51 are 20, 30 and 40). Either way the page says so once, is not
// written, and closing asks nothing.
TEST_F(Page3Test, AMissingRowOfPageOneOrTwoLeavesThePageUnwritten)
{
    const struct
    {
        int missing;
        const char* untaxed; // 4.62 on opening
        const char* after;   // 4.62 once 4.56 is 5
    } cases[] = {{1, "7", " 95"}, {2, " 0", " 5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        const std::int32_t person =
            addPartnerships(1,
                            {{{QStringLiteral("PF"), 1}, total19("100")},
                             {{QStringLiteral("PF"), 2}, carried("20", "30", "40")},
                             {{QStringLiteral("PF"), 3}, {{QStringLiteral("4_62"), vb::Variant(QStringLiteral("7"))}}}},
                            {{QStringLiteral("PF"), c.missing}});
        testui::MessageScript messages;
        messages.expect(QString(), QStringLiteral("An error has occured"));
        open("PF", 3);
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(text(QStringLiteral("mtxAmount(10)")), QString::fromLatin1(c.untaxed));
        enter("mtxAmount(4)", "5", "mtxAmount(5)");
        EXPECT_EQ(text(QStringLiteral("mtxAmount(10)")), QString::fromLatin1(c.after));
        openedPage()->selectPart(openedPage()->partCount());
        openedPage()->Move_Next();
        EXPECT_EQ(stored("PF", 3, person, "4_62").toString(), u"7");
        EXPECT_TRUE(stored("PF", 3, person, "4_56").isNull());
        testui::MessageScript none;
        EXPECT_TRUE(m_main->closePageForm());
        EXPECT_TRUE(none.shown().isEmpty());
    }
}

// Page 4 keeps its text, Enter in it adds a line, its part leaves the toolbar's tooltips as the
// page before set them, and Next and Back save and leave.
TEST_F(Page3Test, PageFourKeepsItsTextAndAlwaysLeaves)
{
    for (bool forward : {true, false}) {
        SCOPED_TRACE(forward);
        const std::int32_t person =
            addPartnerships(1, {{{QStringLiteral("PF"), 4}, {{QStringLiteral("ADD_INF"), vb::Variant(QStringLiteral("Note  "))}}}});
        open("PF", 3);
        openedPage()->selectPart(2);
        const QString back = backTip();
        const QString next = nextTip();
        closeQuietly(openedPage());
        open("PF", 4);
        EXPECT_EQ(backTip(), back);
        EXPECT_EQ(nextTip(), next);
        QWidget* box = control(QStringLiteral("txtAdd_Inf"));
        EXPECT_EQ(text(QStringLiteral("txtAdd_Inf")), u"Note");
        testui::focus(box);
        qobject_cast<QPlainTextEdit*>(box)->moveCursor(QTextCursor::End);
        testui::press(Qt::Key_Return);
        testui::type(QStringLiteral("more"));
        EXPECT_EQ(testui::focused(), box);
        testui::MessageScript messages;
        messages.expect(QStringLiteral("Save Section"), QStringLiteral("Is this section complete ?"), forms::answer::Yes);
        if (forward)
            openedPage()->Move_Next();
        else
            openedPage()->Move_Previous();
        testui::settle();
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(stored("PF", 4, person, "ADD_INF").toString(), u"Note\nmore");
        ASSERT_NE(openedPage(), nullptr);
        EXPECT_EQ(openedPage()->definition().name, std::string_view(forward ? "frmPF1" : "frmPF3"));
        if (!forward) {
            EXPECT_EQ(openedPage()->currentPart(), 4);
        }
        closeQuietly(openedPage());
    }
}

// Page 4's report prints the text of every partnership of the person, in copy order.
TEST_F(Page3Test, PageFoursReportPrintsEveryPartnershipsText)
{
    const std::int32_t person = addPartnerships(
        2, {{{QStringLiteral("PF"), 4}, {{QStringLiteral("ADD_INF"), vb::Variant(QStringLiteral("Second firm note"))}}}});
    db().Execute(QStringLiteral("update _PF4 set ADD_INF = 'First firm note' where PERSONNO = ? and COPY = 1"),
                 {vb::Variant(person)});
    open("PF", 4);
    const QString printed = printedText();
    if (printed.isEmpty())
        GTEST_SKIP() << "pdftotext is missing";
    EXPECT_TRUE(printed.contains(QLatin1String("Partnership (full) - Page 4")));
    EXPECT_LT(printed.indexOf(QLatin1String("First firm note")), printed.indexOf(QLatin1String("Second firm note")));
    EXPECT_GE(printed.indexOf(QLatin1String("First firm note")), 0);
}

} // namespace
} // namespace partnershiptest
