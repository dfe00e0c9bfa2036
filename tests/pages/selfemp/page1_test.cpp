// Self-employment page 1: the short account and its turnover warning, the £15,000 tick with the
// boxes it greys and the guide that answers for it, the date bounds, the business's name naming
// its sections, a failed save, printing and pictures.
#include "fixture.h"

#include "jet/database.h"
#include "shell/frmguide.h"
#include "shell/kelbase.h"

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>

namespace selfemptest {
namespace {

using forms::answer::No;
using forms::answer::Yes;

// Shown on leaving 3.11; the cases below place the limit between 14999, which passes quietly, and
// 15000, which warns.
const QString TurnoverWarning = QStringLiteral("WARNING:You have entered an annual turnover that is £15,000 or more");
const QString Fifteen = QStringLiteral("chkMain(3)");

class Page1Test : public SelfEmpTest
{
};

// Each case types 3.11 and 3.12 and checks that 3.13 is their difference, first on the page and
// then in the saved row. An empty box counts as 0, so no turnover and 500 of expenses give a loss
// of 500.
TEST_F(Page1Test, TheNetProfitFollowsTheTurnoverAndExpensesAndLargeTurnoversWarn)
{
    // The profit is text with a leading space when it is not negative and a minus sign in that
    // place when it is: 12000 - 4500 gives " 7500", 0 - 500 gives "-500". Halves end on the even
    // pound: 14999.5 gives 15000, which also warns, and 1000 - 99.5 = 900.5 gives 900.
    const struct
    {
        const char* turnover;
        const char* expenses;
        bool warns;
        const char* profit;
    } cases[] = {
        {"12,000", "4,500", false, " 7500"},
        {"14999", "0", false, " 14999"},
        {"15000", "1,000", true, " 14000"},
        {"14999.5", "", true, " 15000"},
        {"1000", "99.5", false, " 900"},
        {"", "500", false, "-500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turnover);
        const std::int32_t person = addBusinesses();
        openBusiness(1);
        openedPage()->selectPart(3);
        // The expenses go in first, so that leaving 3.11 is the last step and the script below,
        // made after this line, sees only the messages that the turnover causes.
        typeAmount(1, QString::fromUtf8(c.expenses), 0);
        testui::MessageScript messages;
        if (c.warns)
            messages.expect(QStringLiteral("Self Employment"), TurnoverWarning, forms::answer::OK);
        // Part 1 is in view when the warning shows; the warning brings part 3 back.
        typeAndLeave(QStringLiteral("mtxAmount(0)"), QString::fromUtf8(c.turnover), QStringLiteral("mtxAmount(1)"));
        EXPECT_EQ(messages.pending(), 0);
        // The count is checked as well as the pending messages, because a quiet case expects none
        // and pending would be 0 there whatever was shown.
        EXPECT_EQ(messages.shown().size(), c.warns ? 1 : 0);
        EXPECT_EQ(openedPage()->currentPart(), 3);
        EXPECT_EQ(amount(2), QString::fromLatin1(c.profit));
        saveByNext();
        EXPECT_EQ(stored(1, person, "3_13").toString(), QString::fromLatin1(c.profit));
        closeQuietly(openedPage());
    }
}

// Ticking clears 3.11 to 3.13 once the user agrees to lose the figures typed there (default No);
// No takes the tick off again and keeps them. A row read ticked greys the boxes as they stand.
TEST_F(Page1Test, TheFifteenThousandTickGreysTheShortAccount)
{
    const QString question = QStringLiteral("Boxes 3.11 and 3.12 hold figures. Clear them ?");
    // The four cases pair the tick as stored with at most one click on it. Only ticking over
    // figures asks the question. A row stored ticked keeps its 9000, 200 and 8800 in grey boxes,
    // and unticking it opens 3.11 and 3.12 with those figures untouched.
    const struct
    {
        const char* name;
        bool storedTick;
        bool clickTick; // the user clicks the tick once after opening
        int answer;     // to the question, 0: none asked
        bool greyed;
        const char* shown[3];
    } cases[] = {
        {"ticking, Yes", false, true, forms::answer::Yes, true, {"0", "0", "0"}},
        {"ticking, No", false, true, forms::answer::No, false, {"9000", "200", "8800"}},
        {"stored ticked", true, false, 0, true, {"9000", "200", "8800"}},
        {"unticking", true, true, 0, false, {"9000", "200", "8800"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t person = addBusinesses({{1,
                                                    {{QStringLiteral("3_11"), vb::Variant(QStringLiteral("9000"))},
                                                     {QStringLiteral("3_12"), vb::Variant(QStringLiteral("200"))},
                                                     {QStringLiteral("3_13"), vb::Variant(QStringLiteral(" 8800"))},
                                                     {QStringLiteral("FIFTEEN"), vb::Variant(c.storedTick)}}}});
        openBusiness(1);
        openedPage()->selectPart(3);
        if (c.clickTick) {
            testui::MessageScript messages;
            // The buttons are part of what is expected: the second one, No, is the default, so a
            // hasty Enter keeps the figures.
            if (c.answer)
                messages.expect(QString(), question, c.answer,
                                forms::mb::YesNo + forms::mb::Question + forms::mb::DefaultButton2);
            testui::click(control(Fifteen));
            EXPECT_EQ(messages.pending(), 0);
        }
        EXPECT_EQ(tick(Fifteen), c.greyed ? 1 : 0);
        for (int box = 0; box < 3; ++box)
            EXPECT_EQ(amount(box), QString::fromLatin1(c.shown[box])) << box;
        EXPECT_EQ(enabled(QStringLiteral("mtxAmount(0)")), !c.greyed);
        EXPECT_EQ(enabled(QStringLiteral("mtxAmount(1)")), !c.greyed);
        // 3.13 is worked out from the other two boxes, so it stays closed to typing whether the
        // tick is on or off.
        EXPECT_FALSE(enabled(QStringLiteral("mtxAmount(2)")));
        saveByNext();
        EXPECT_EQ(stored(1, person, "FIFTEEN").toBool(), c.greyed);
        // The stored 3.11 has to match the box: "0" after an agreed clearing, still "9000" in the
        // other three cases. Greying alone must not change what is saved.
        EXPECT_EQ(stored(1, person, "3_11").toString(), QString::fromLatin1(c.shown[0]));
        closeQuietly(openedPage());
    }
}

// Unticking does not bring back the 9000 that ticking cleared. The boxes open with their zeros,
// and the profit follows typing again: 5000 less the 0 in 3.12 gives 5000.
TEST_F(Page1Test, UntickingOpensTheBoxesAgainWithTheirZeros)
{
    addBusinesses({{1, {{QStringLiteral("3_11"), vb::Variant(QStringLiteral("9000"))}}}});
    openBusiness(1);
    openedPage()->selectPart(3);
    {
        testui::MessageScript messages;
        // Only 3.11 holds a figure here, so the question names that one box and is worded in the
        // singular; with both filled it names 3.11 and 3.12.
        messages.expect(QString(), QStringLiteral("Box 3.11 holds a figure. Clear it ?"), forms::answer::Yes);
        testui::click(control(Fifteen));
        EXPECT_EQ(messages.pending(), 0);
    }
    testui::click(control(Fifteen));
    EXPECT_EQ(tick(Fifteen), 0);
    EXPECT_TRUE(enabled(QStringLiteral("mtxAmount(0)")));
    EXPECT_EQ(amount(0), u"0");
    typeAmount(0, QStringLiteral("5000"), 1);
    EXPECT_EQ(amount(2), u" 5000");
}

// A beginner's press on the tick, or a key on it, asks the guide first; its answer sets the tick,
// and the press does not change it again. An expert's click just ticks.
TEST_F(Page1Test, ABeginnersPressOnTheTickOpensTheGuideWhoseAnswerSetsIt)
{
    frmGuide::install();
    kelbase::gsRTFPath = installation().paths().rtf;
    addBusinesses({{1, {{QStringLiteral("3_11"), vb::Variant(QStringLiteral("9000"))}}}});
    openBusiness(1);
    openedPage()->selectPart(3);
    // The level is raised only after the page is open, because a beginner's forward opening first
    // offers the wizard, and that message is not scripted here.
    kelbase::giUserLevel = 1;
    // Makes a handler that answers the guide through its own button routine: button 0 is Yes and
    // sets the tick, button 1 is No and takes it off. The handler also checks that the guide
    // opened on the topic of this tick.
    const auto answerGuide = [](int button) {
        return [button](QWidget* window) {
            EXPECT_EQ(kelbase::giGuideTopic, 11);
            static_cast<frmGuide*>(window)->cmdOK_Click(button);
        };
    };
    {
        // Two windows come one after the other from a single click: the guide, then the question
        // about clearing 3.11. The second is a real message box, so its handler finds the Yes
        // button and clicks it.
        testui::ModalScript modal;
        modal.expect(QStringLiteral("Lodgeon Guide"), answerGuide(0));
        // The guide's Yes clears 3.11 only on the user's yes too.
        modal.expect(QCoreApplication::applicationName(), [](QWidget* shown) {
            auto* box = qobject_cast<QMessageBox*>(shown);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), u"Box 3.11 holds a figure. Clear it ?");
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        });
        testui::click(control(Fifteen));
        EXPECT_EQ(modal.pending(), 0);
    }
    // A tick of 1 shows that the press did not also toggle the box after the guide had set it,
    // which would have left it at 0.
    EXPECT_EQ(tick(Fifteen), 1);
    EXPECT_EQ(amount(0), u"0");
    EXPECT_FALSE(enabled(QStringLiteral("mtxAmount(0)")));
    {
        testui::ModalScript modal;
        modal.expect(QStringLiteral("Lodgeon Guide"), answerGuide(1));
        // The key has to reach the tick itself, so the focus is put there first. Space would
        // normally toggle a check box; here the guide opens instead and its No decides the state.
        testui::focus(control(Fifteen));
        testui::press(Qt::Key_Space);
        EXPECT_EQ(modal.pending(), 0);
    }
    EXPECT_EQ(tick(Fifteen), 0);
    EXPECT_TRUE(enabled(QStringLiteral("mtxAmount(0)")));
    // Back at level 0 the guide stays away. 3.11 holds 0 since the first clearing, so there is no
    // figure to ask about either, and the click shows no window at all.
    kelbase::giUserLevel = 0;
    testui::ModalScript none;
    testui::click(control(Fifteen));
    EXPECT_TRUE(none.shown().isEmpty());
    EXPECT_EQ(tick(Fifteen), 1);
}

// Types one date per case and checks the question, the text left in the box and where the focus
// ends. A date in range raises no question; one out of range is kept on Yes, while No empties the
// box and holds the focus in it.
TEST_F(Page1Test, EachDateBoxHasItsOwnBounds)
{
    const QString before = QStringLiteral("Date before valid date range. Is this correct ?");
    const QString after = QStringLiteral("Date after valid date range. Is this correct ?");
    // Boxes 0 and 1 lie on part 1, boxes 2 and 3 on part 2. 6 April 1997 is already too late for
    // boxes 0 and 3, and 6 April 1996 is early enough for box 2. Boxes 1 and 3 are also measured
    // against the date in the box before them: with 01/05/1996 in box 0, 30/04/1996 is questioned
    // in box 1 and 30/09/1996 is not.
    const struct
    {
        int part;
        const char* box;
        const char* startBox; // the box whose date is typed first, or nullptr
        const char* start;
        const char* typed;
        const QString* question;
        int answer;
        const char* shown;
    } cases[] = {
        {1, "mtxDate(0)", nullptr, nullptr, "01011950", nullptr, 0, "01/01/1950"},
        {1, "mtxDate(0)", nullptr, nullptr, "06041997", &after, No, "__/__/____"},
        {1, "mtxDate(1)", nullptr, nullptr, "01011960", nullptr, 0, "01/01/1960"},
        {1, "mtxDate(1)", "mtxDate(0)", "01051996", "30041996", &before, No, "__/__/____"},
        {1, "mtxDate(1)", "mtxDate(0)", "01051996", "30091996", nullptr, 0, "30/09/1996"},
        {2, "mtxDate(2)", nullptr, nullptr, "01061995", &before, Yes, "01/06/1995"},
        {2, "mtxDate(2)", nullptr, nullptr, "06041996", nullptr, 0, "06/04/1996"},
        {2, "mtxDate(3)", nullptr, nullptr, "06041997", &after, No, "__/__/____"},
        {2, "mtxDate(3)", "mtxDate(2)", "01071996", "30061996", &before, No, "__/__/____"},
        {2, "mtxDate(3)", nullptr, nullptr, "01011990", nullptr, 0, "01/01/1990"},
    };
    addBusinesses();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box << " " << c.typed);
        openBusiness(1);
        openedPage()->selectPart(c.part);
        // Leaving the date box is what checks it, so each part needs another box to move the focus
        // to.
        const QString other = c.part == 1 ? QStringLiteral("mtxText(0)") : QStringLiteral("txtAdd_Inf");
        if (c.startBox)
            typeAndLeave(QString::fromLatin1(c.startBox), QString::fromLatin1(c.start), other);
        // Made after the start date has been typed and left, so the count below covers only the
        // date under test.
        testui::MessageScript messages;
        if (c.question)
            messages.expect(QStringLiteral("Check Date"), *c.question, c.answer);
        typeAndLeave(QString::fromLatin1(c.box), QString::fromLatin1(c.typed), other);
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(messages.shown().size(), c.question ? 1 : 0);
        EXPECT_EQ(text(QString::fromLatin1(c.box)), QString::fromLatin1(c.shown));
        // The focus may stay only after a No; after a Yes, or with no question, it must have moved
        // to the other box.
        EXPECT_EQ(testui::focused() == control(QString::fromLatin1(c.box)), c.question && c.answer == No);
        closeQuietly(openedPage());
    }
}

// Saving names the four sections of the business with the first 60 characters of its name, and
// only those; an emptied name gives them back the label of their copy.
TEST_F(Page1Test, TheBusinessNameNamesItsFourSectionsOnly)
{
    // The name has 64 characters, so the cut at 60 falls right after "Rooms" and drops " Ltd".
    const QString longName = QStringLiteral("The Northern Consolidated Bakery, Confectioner and Tea Rooms Ltd");
    ASSERT_GT(longName.size(), 60);
    for (bool emptied : {false, true}) {
        SCOPED_TRACE(emptied);
        const std::int32_t person = addBusinesses({{1, {{QStringLiteral("3_1"), vb::Variant(longName)}}}}, 2);
        // Every section of both businesses starts as 'Old'. Copy 1 must still say so after the
        // save, which shows that only the sections of copy 2 were renamed.
        db().Execute(QStringLiteral("update PERSONS_SECTIONS set DESCRIPTION = 'Old' where PERSONNO = ?"),
                     {vb::Variant(person)});
        openBusiness(1, 2);
        EXPECT_EQ(text(QStringLiteral("mtxText(0)")), longName);
        if (emptied) {
            // One Delete has to empty the whole name, so this relies on the box selecting its text
            // when it gets the focus. Moving on to the next box then leaves the name before the
            // save.
            testui::focus(control(QStringLiteral("mtxText(0)")));
            testui::press(Qt::Key_Delete);
            testui::focus(control(QStringLiteral("mtxText(1)")));
        }
        saveByNext();
        for (int page = 1; page <= 4; ++page) {
            SCOPED_TRACE(page);
            EXPECT_EQ(sectionDescription(person, QStringLiteral("SE"), page, 2),
                      emptied ? QStringLiteral("Copy 2") : longName.left(60));
            EXPECT_EQ(sectionDescription(person, QStringLiteral("SE"), page, 1), u"Old");
        }
        closeQuietly(openedPage());
    }
}

// The save fails on a locked row. The page must stay open with the typed name and the profit
// worked out from 8000, while the row keeps its empty columns and the section its earlier
// description and status. Naming the sections belongs to the same save, so a description left
// behind would mean that half of it was kept.
TEST_F(Page1Test, AFailedSaveLeavesTheRowAndThePageAsTheyWere)
{
    const std::int32_t person = addBusinesses();
    pages::PageBase* page = openBusiness(1);
    typeAndLeave(QStringLiteral("mtxText(0)"), QStringLiteral("Acme Bakery"), QStringLiteral("mtxText(1)"));
    openedPage()->selectPart(3);
    typeAmount(0, QStringLiteral("8000"), 1);
    saveByNextWhileRowLocked(person);
    // Next moves on only after a successful save, so the very same page object must still be open.
    EXPECT_EQ(openedPage(), page);
    EXPECT_EQ(text(QStringLiteral("mtxText(0)")), u"Acme Bakery");
    EXPECT_EQ(amount(2), u" 8000");
    EXPECT_TRUE(stored(1, person, "3_1").isNull());
    EXPECT_TRUE(stored(1, person, "3_13").isNull());
    EXPECT_EQ(sectionDescription(person, QStringLiteral("SE"), 1), u"");
    EXPECT_EQ(sectionStatus(person, QStringLiteral("SE"), 1), 1);
}

TEST_F(Page1Test, TheWizardIsOfferedToABeginnerOnAForwardOpening)
{
    addBusinesses();
    // Set before the opening, since the offer is made while the page opens. Declining it leaves
    // the ordinary page at its first part.
    kelbase::giUserLevel = 1;
    testui::MessageScript messages;
    messages.expect(QStringLiteral("Wizards"), QStringLiteral("Do you want to load the Wizard for this form"), No);
    ASSERT_NE(openBusiness(1), nullptr);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(openedPage()->currentPart(), 1);
}

// Opens only the first business but expects the figures of both in the printed text, in the order
// of their copies. Amounts are printed with a thousands comma, so the stored 12000 is looked for
// as 12,000.
TEST_F(Page1Test, TheReportPrintsEveryBusinessOfThePerson)
{
    const std::int32_t person = addBusinesses({{1,
                                                {{QStringLiteral("3_1"), vb::Variant(QStringLiteral("Acme Bakery"))},
                                                 {QStringLiteral("3_11"), vb::Variant(QStringLiteral("12000"))}}}});
    // addBusinesses fills one copy only, so the second business gets its name and profit straight
    // in the table, before the page is opened and printed.
    db().Execute(QStringLiteral("update _SE1 set \"3_1\" = 'Second Shop', \"3_13\" = ' 4321' where PERSONNO = ? "
                                "and COPY = 2"),
                 {vb::Variant(person)});
    openBusiness(1);
    const QString printed = printedText();
    // Reading the printed text back needs an outside tool; without it the test is skipped rather
    // than failed.
    if (printed.isEmpty())
        GTEST_SKIP() << "pdftotext is missing";
    EXPECT_TRUE(printed.contains(QLatin1String("Self-employment - Page 1")));
    EXPECT_TRUE(printed.contains(QLatin1String("12,000")));
    EXPECT_TRUE(printed.contains(QLatin1String("4,321")));
    EXPECT_LT(printed.indexOf(QLatin1String("Acme Bakery")), printed.indexOf(QLatin1String("Second Shop")));
}

// The figure being typed is checked as leaving its box checks it, whichever way the page is saved
// with the focus still in it: a figure the check refuses stays in its box and nothing is written; a
// negative one is asked about once, and stored with the profit worked out from it.
TEST_F(Page1Test, EverySaveChecksTheFigureBeingTyped)
{
    const QString save = QStringLiteral("Is this section complete ?");
    const QString close = QStringLiteral("Do you want to save changes first ?");
    // The switch below picks the action by position in this table, so a new way needs its row and
    // its case at the same index. The last row, toolbar Next, is handled by the default branch.
    const struct
    {
        const char* way;
        QString title;
        QString question; // the save's own question, answered Yes
    } ways[] = {
        {"toolbar Save", QStringLiteral("Save Section"), save},
        {"File > Save Section", QStringLiteral("Save Section"), save},
        {"Esc", QStringLiteral("Close Section"), close},
        {"close box", QStringLiteral("Close Section"), close},
        {"toolbar Next", QStringLiteral("Save Section"), save},
    };
    // The first figure is refused for its length. The second is accepted after a question and
    // raises the profit: 900 - (-50) = 950.
    const struct
    {
        const char* typed;
        bool refused;
    } figures[] = {{"-12345678901", true}, {"-50", false}};
    for (const auto& figure : figures) {
        for (std::size_t w = 0; w < std::size(ways); ++w) {
            SCOPED_TRACE(std::string(ways[w].way) + " " + figure.typed);
            // Each of the ten runs gets its own person, so an empty or filled 3.12 can only come
            // from that run's save.
            const std::int32_t person = addBusinesses();
            pages::PageBase* page = openBusiness(1);
            testui::activate(m_main.get());
            typeAmount(0, QStringLiteral("900"), 1);
            // Typed without leaving the box, since leaving would run the check before the save
            // does.
            testui::type(QString::fromLatin1(figure.typed));
            testui::MessageScript messages;
            if (figure.refused) {
                // This is the only message expected: a refused figure stops the save before it
                // asks its own question.
                messages.expect(QStringLiteral("Check Currency"), QStringLiteral("Data entered too long."));
            } else {
                messages.expect(QStringLiteral("Check Currency"), QStringLiteral("Value is less than zero. Is this correct ?"),
                                forms::answer::Yes);
                messages.expect(ways[w].title, ways[w].question, forms::answer::Yes);
            }
            switch (w) {
            case 0:
                testui::click(testui::child<QWidget>(m_main.get(), QStringLiteral("cmdMain_3")));
                break;
            case 1:
                testui::clickMenu(m_main.get(), {"mnuFile", "mnuFileSave"});
                break;
            case 2:
                testui::press(Qt::Key_Escape);
                break;
            case 3:
                // The page sits inside a subwindow of the main window, and closing that subwindow
                // is what its close box does.
                qobject_cast<QMdiSubWindow*>(page->parentWidget())->close();
                break;
            default:
                testui::click(testui::child<QWidget>(m_main.get(), QStringLiteral("cmdMain_1")));
                break;
            }
            testui::settle();
            EXPECT_EQ(messages.pending(), 0);
            if (figure.refused) {
                ASSERT_EQ(openedPage(), page);
                EXPECT_EQ(testui::focused(), control(QStringLiteral("mtxAmount(1)")));
                EXPECT_EQ(amount(1), QString::fromLatin1(figure.typed));
                EXPECT_TRUE(stored(1, person, "3_12").isNull());
                closeQuietly(page);
            } else {
                EXPECT_EQ(stored(1, person, "3_12").toString(), u"-50");
                EXPECT_EQ(stored(1, person, "3_13").toString(), u" 950");
                // Some ways close the page as they save and others leave one open, so there may be
                // nothing to close here.
                if (openedPage())
                    closeQuietly(openedPage());
            }
        }
    }
}

// Checks nothing by itself: it writes one picture per part for a person to look at, and is skipped
// unless a folder for them is named.
TEST_F(Page1Test, PicturesOfEachPart)
{
    if (!screenshotsWanted())
        GTEST_SKIP() << "KELODGE_SCREENSHOTS names no folder";
    // The window is taken out of any maximized state first, so that the fixed size takes hold.
    m_main->showNormal();
    m_main->resize(1100, 800);
    addBusinesses({{1,
                    {{QStringLiteral("3_1"), vb::Variant(QStringLiteral("Acme Bakery"))},
                     {QStringLiteral("3_11"), vb::Variant(QStringLiteral("12000"))},
                     {QStringLiteral("ADD_INF"), vb::Variant(QStringLiteral("A note"))}}}});
    pages::PageBase* page = openBusiness(1);
    // Parts are numbered from 1, so the loop includes partCount itself.
    for (int part = 1; part <= page->partCount(); ++part) {
        page->selectPart(part);
        screenshot(QStringLiteral("se1-part%1").arg(part));
    }
}

} // namespace
} // namespace selfemptest
