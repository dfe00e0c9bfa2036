// The share options wizard on a person with four share events: the boxes it shows and works out
// for each event, Finish and the copy scroller writing the event into page 2 and onto its line of
// page 1, a line holding one event at a time, a failed save, and the deletion of an event copy.
#include "fixture.h"

#include "forms/bars.h"
#include "forms/buttons.h"
#include "forms/maskededit.h"
#include "forms/panels.h"
#include "jet/database.h"
#include "pages/shares/frmshares.h"
#include "pages/shares/registration.h"
#include "persons/returns.h"
#include "shell/kelbase.h"

#include <QApplication>
#include <QDir>
#include <QTabBar>
#include <QTest>

namespace sharestest {
namespace {

using forms::answer::Cancel;

// Shares an int list with forms::answer::No and Yes in the replacing test, where way is compared
// with each of them, so its value must equal neither answer.
constexpr int PressEnter = 0;

// The caption of the wizard's message boxes. The window itself is titled with the copy number
// added, as "Share Options Wizard - Copy 2", which withWizard waits for, so the two titles are
// matched separately.
const QString WizardTitle = QStringLiteral("Share Options Wizard");
const QString UnsavedQuestion = QStringLiteral("The share option event shown has not been saved. Close without saving it ?");

// The helpers that reach into the window (in, box, clickTab, type, finish and those built on them)
// go through m_wizard, which withWizard sets just for the time its body runs. Calling one of them
// outside such a body would search a null window. What was saved is read afterwards with stored or
// line.
class WizardTest : public SharesTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes up first and goes down last. The hook is what lets a deletion
        // made through persons::DeleteSupplement, with no wizard open, reach the event's line on
        // page 1; the deletion test depends on it.
        SharesTest::SetUp();
        persons::addCopyDeletionHook(pages::shareCopyDeletionHook);
    }
    void TearDown() override
    {
        // SetUp adds the hook again for the next test in the same process, so the list is emptied
        // here and no test starts with one left over.
        persons::clearCopyDeletionHooks();
        SharesTest::TearDown();
    }

    // Four share events; copy 4 has no page 2 row when `fourthRow` is false.
    std::int32_t addEvents(const testdb::Values& page1 = {}, QList<testdb::Values> copies = {}, bool fourthRow = true)
    {
        // Callers name just the copies they care about. The resize fills the rest with empty
        // values, so copies[c - 1] below is in range for copies 1 to 4: a single entry passed in
        // is copy 1, and copies 2 to 4 get rows without figures.
        copies.resize(4);
        QList<testpages::Section> sections{{.form = "SS", .page = 1, .values = page1}};
        for (int c = 1; c <= 4; ++c)
            sections.append({.form = "SS", .page = 2, .copy = c, .values = copies[c - 1], .withRow = c < 4 || fourthRow});
        const std::int32_t person = addReturn(sections);
        // The person's own record carries the number of share copies apart from the rows added
        // above, so it is set to 4 to agree with them. It stays 4 even when copy 4 is left without
        // its row, which is the state the missing row test needs.
        db().Execute(QStringLiteral("update PERSONS set SHARES = 4 where REFNO = ?"), {vb::Variant(person)});
        choose(person);
        return person;
    }

    // Shows the wizard on `copy` and runs `body` while it is up; the body closes it.
    void withWizard(int copy, const std::function<void(QWidget*)>& body)
    {
        // The wizard takes no argument; it opens on the copy in this global, so it has to be set
        // before showWizard. The title expected below carries the same number and so proves that
        // the right copy was opened.
        kelbase::giCurrentCopy = std::int16_t(copy);
        testui::ModalScript modal;
        // The body is registered first and runs from inside showWizard, which comes back once the
        // window is closed. A body that left the window open would keep the test there. The
        // pending count of 0 afterwards shows that the window did come up, and m_wizard is cleared
        // so that no helper uses a window that has gone.
        modal.expect(QStringLiteral("Share Options Wizard - Copy %1").arg(copy), [&](QWidget* window) {
            m_wizard = window;
            testui::activate(window);
            body(window);
        });
        pages::frmShares::showWizard();
        EXPECT_EQ(modal.pending(), 0);
        m_wizard = nullptr;
    }

    template <class T = QWidget> T* in(const QString& name) const
    {
        return testui::child<T>(m_wizard, name);
    }
    // Gives the text just as the box shows it, without turning it into a number: a box typed as
    // 1,000 and not yet saved reads "1,000", not "1000". Expected values must be spelt
    // accordingly.
    QString box(int index) const { return in<forms::MaskedEdit>(QStringLiteral("mtxAmount(%1)").arg(index))->text(); }
    void clickTab(int tab) const
    {
        // Tabs are numbered from 1 in these tests and in selectedTab, but from 0 in QTabBar, so
        // tab 4 is clicked at tabRect(3). The click is a real mouse event, and settle lets what it
        // sets off finish before the caller reads a box.
        QTabBar* bar = in<forms::TabStrip>(QStringLiteral("tabShares"))->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab - 1).center());
        testui::settle();
    }
    // This overload would hide the base fixture's choose(person), which addEvents calls; the using
    // declaration below keeps both visible.
    void choose(const char* list, int value) const
    {
        testui::click(in<forms::OptionList>(QString::fromLatin1(list))->option(value));
    }
    using SharesTest::choose;
    // Types into a box and leaves it for the company box, as the user does with the mouse.
    void type(const QString& name, const QString& typed) const
    {
        // Leaving the box is what runs its check and brings the worked out boxes up to date. A
        // test that expects a message from the box must therefore have its MessageScript in place
        // before it calls type.
        testui::typeInto(in(name), typed);
        testui::focus(in(QStringLiteral("mtxText(1)")));
    }
    void typeAmount(int index, const QString& typed) const { type(QStringLiteral("mtxAmount(%1)").arg(index), typed); }
    void finish() const { testui::click(in(QStringLiteral("cmdSave"))); }
    // Close, over an event typed and not saved: Yes to closing without it.
    void closeUnsaved() const
    {
        testui::MessageScript messages;
        messages.expect(WizardTitle, UnsavedQuestion, forms::answer::Yes);
        testui::click(in(QStringLiteral("cmdClose")));
        EXPECT_EQ(messages.pending(), 0);
    }
    void scrollRight() const
    {
        // One step is one copy, as a click on the right arrow would be. The step also saves the
        // event being left, so it can bring up the same messages as Finish, and a failed save
        // keeps the wizard where it is.
        in<forms::ScrollBar>(QStringLiteral("hsbCopy"))->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        testui::settle();
    }
    vb::Variant line(std::int32_t person, const char* column) { return stored(1, person, column); }

    // An unapproved exercise of 1,000 shares at a market value of 2.50 and an option price of 1.20.
    void typeUnapprovedExercise() const
    {
        choose("optType", 3);
        clickTab(2);
        type(QStringLiteral("mtxText(0)"), QStringLiteral("Acme Holdings plc"));
        testui::click(in(QStringLiteral("chkQuoted")));
        typeAmount(0, QStringLiteral("2.50"));
        typeAmount(1, QStringLiteral("1,000"));
        typeAmount(3, QStringLiteral("1.20"));
    }

    // A release of the option for 500 received.
    void typeRelease() const
    {
        // On this tab box 5 is money received and adds to the amount; on the exercise tab the same
        // box is taken off it. So 500 here gives 500 in box 7, while 50 there lowers 500 to 450.
        clickTab(3);
        typeAmount(5, QStringLiteral("500"));
    }

    QWidget* m_wizard = nullptr;
};

// An amount box refuses a text that is no figure, or too long, with the pages' message when it is
// left, and keeps it with the focus; Finish then saves nothing of the event, the box still refused.
TEST_F(WizardTest, AnAmountBoxRefusesWhatIsNoFigureAndFinishSavesNothing)
{
    const QString notValid = QStringLiteral("Data entered is not a valid amount.");
    const struct
    {
        // The first two texts have a capital letter O among the digits, and the comma in the first
        // is no fault, since 1,000 is accepted elsewhere. The last is all digits and is refused
        // for its length alone, hence its different message.
        int box;
        const char* typed;
        QString message;
    } cases[] = {
        {1, "1,O00", notValid},
        {1, "1O00", notValid},
        {0, "abc", notValid},
        {3, "12345678901234", QStringLiteral("Data entered too long.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::int32_t person = addEvents();
        withWizard(2, [&](QWidget*) {
            choose("optType", 3);
            clickTab(2);
            // The other two boxes get good figures, so the refused box is the one thing that can
            // keep the event from being saved. It is then filled with typeInto rather than type,
            // which leaves room to set up the message before the focus moves.
            for (const auto& [index, figure] : {std::pair{0, "2.50"}, {1, "1,000"}, {3, "1.20"}})
                if (index != c.box)
                    typeAmount(index, QString::fromLatin1(figure));
            QWidget* refused = in(QStringLiteral("mtxAmount(%1)").arg(c.box));
            testui::typeInto(refused, QString::fromLatin1(c.typed));
            {
                testui::MessageScript messages;
                messages.expect(QStringLiteral("Check Currency"), c.message);
                testui::focus(in(QStringLiteral("mtxText(1)")));
                EXPECT_EQ(messages.pending(), 0);
            }
            EXPECT_EQ(testui::focused(), refused);
            EXPECT_EQ(box(c.box), QString::fromLatin1(c.typed));
            {
                // Finish leaves the box again, and stops there.
                testui::MessageScript messages;
                messages.expect(QStringLiteral("Check Currency"), c.message);
                finish();
                EXPECT_EQ(messages.pending(), 0);
            }
            EXPECT_TRUE(m_wizard->isVisible());
            EXPECT_EQ(testui::focused(), refused);
            // Close saves nothing: it goes, the box's message shown once more, on a yes.
            testui::MessageScript messages;
            messages.expect(QStringLiteral("Check Currency"), c.message);
            messages.expect(WizardTitle, UnsavedQuestion, forms::answer::Yes);
            testui::click(in(QStringLiteral("cmdClose")));
        });
        for (const char* column : {"2_36b", "2_37b", "2_40"})
            EXPECT_TRUE(stored(2, person, column, 2).isNull()) << column;
    }
}

TEST_F(WizardTest, AnUnapprovedExerciseIsWorkedOutAndWrittenOntoPageOneAndPageTwo)
{
    const std::int32_t person = addEvents({{QStringLiteral("2_3"), sv("200")}});
    withWizard(2, [&](QWidget*) {
        typeUnapprovedExercise();
        EXPECT_EQ(box(2), u"2500");
        EXPECT_EQ(box(4), u"1200");
        EXPECT_EQ(box(7), u"1300");
        finish();
    });
    // Figures are stored without the user's formatting: 2.50 becomes 2.5, 1,000 becomes 1000 and
    // 1.20 becomes 1.2.
    EXPECT_EQ(stored(2, person, "2_40", 2).toString(), u"2.5");
    // An exercise's shares and option price stand in the exercise column of 2.36 and 2.37.
    EXPECT_EQ(stored(2, person, "2_36b", 2).toString(), u"1000");
    EXPECT_EQ(stored(2, person, "2_37b", 2).toString(), u"1.2");
    EXPECT_TRUE(stored(2, person, "2_36a", 2).isNull());
    EXPECT_TRUE(stored(2, person, "2_37a", 2).isNull());
    EXPECT_EQ(stored(2, person, "2_32", 2).toString(), u"Acme Holdings plc");
    EXPECT_EQ(stored(2, person, "EVENT", 2).toLong(), 2);
    EXPECT_EQ(stored(2, person, "TYPE", 2).toLong(), 3);
    // Copy 1 has a row of its own, so an empty EVENT there shows that Finish wrote to the copy on
    // show and not to its neighbour.
    EXPECT_TRUE(stored(2, person, "EVENT", 1).isNull());
    EXPECT_EQ(line(person, "2_16").toString(), u"Acme Holdings plc");
    EXPECT_TRUE(line(person, "2_17").toBool());
    EXPECT_EQ(line(person, "2_18").toString(), u"1300");
    EXPECT_EQ(line(person, "2_31A").toString(), u" 1500");
    EXPECT_EQ(line(person, "2_31").toString(), u" 1500");

    // Page 1 shows and prints the line the wizard wrote.
    openShares(1);
    openedPage()->selectPart(2);
    EXPECT_EQ(text(QStringLiteral("mtxAmount(5)")), u"1300");
    const QString printed = printedText();
    // The print check is made only when printedText gives some text; otherwise the checks on the
    // stored and shown line stand alone. The printed amount has its thousands comma, unlike the
    // stored 1300.
    if (!printed.isEmpty()) {
        EXPECT_TRUE(printed.contains(QLatin1String("Acme Holdings plc"))) << printed.toStdString();
        EXPECT_TRUE(printed.contains(QLatin1String("1,300")));
    }
}

TEST_F(WizardTest, ALineHoldsOneEventAndSaysWhoseEventItReplaced)
{
    const std::int32_t person = addEvents();
    withWizard(2, [&](QWidget*) {
        for (const char* company : {"First plc", "Second plc"}) {
            choose("optType", 1);
            clickTab(2);
            type(QStringLiteral("mtxText(0)"), QString::fromLatin1(company));
            typeAmount(0, QStringLiteral("3"));
            typeAmount(1, QStringLiteral("100"));
            if (QLatin1String(company) == QLatin1String("First plc")) {
                scrollRight();
                continue;
            }
            testui::MessageScript messages;
            messages.expect(WizardTitle,
                            QStringLiteral("Share schemes page 1 has one line for each kind of event: line 2.1 to "
                                           "2.3 held the event of copy 2 and now holds the event of copy 3 only."));
            finish();
            EXPECT_EQ(messages.pending(), 0);
        }
    });
    EXPECT_EQ(line(person, "2_1").toString(), u"Second plc");
    // 100 x 3 = 300 is the second event alone. Had the line added its events up, this and the
    // total would read 600.
    EXPECT_EQ(line(person, "2_3").toString(), u"300");
    EXPECT_EQ(line(person, "2_31").toString(), u" 300");
}

// A copy stored as an SAYE exercise of Alpha plc, loaded and saved as an unapproved exercise.
struct MoveCase
{
    const char* name;
    const char* heldBy; // the company line 2.1 to 2.3 shows
    bool blanked;
};

class WizardMoveTest : public WizardTest, public ::testing::WithParamInterface<MoveCase>
{
};

TEST_P(WizardMoveTest, MovingAnEventBlanksTheLineItHeld)
{
    const MoveCase& c = GetParam();
    const std::int32_t person = addEvents(
        {{QStringLiteral("2_1"), sv(c.heldBy)}, {QStringLiteral("2_2"), vb::Variant(true)},
         {QStringLiteral("2_3"), sv("500")}},
        {{{QStringLiteral("EVENT"), vb::Variant(2)}, {QStringLiteral("TYPE"), vb::Variant(1)},
          {QStringLiteral("2_32"), sv("Alpha plc")}}});
    withWizard(1, [&](QWidget*) {
        EXPECT_EQ(in<forms::MaskedEdit>(QStringLiteral("mtxText(0)"))->text(), u"Alpha plc");
        choose("optType", 3);
        // The company and amount the line held are no entries the wizard wrote: blanking them asks first.
        testui::MessageScript messages;
        // When the line belongs to another company nothing is expected, and nothing should be
        // asked. The question names 2.1 and 2.3 but not the tick in 2.2, although that is cleared
        // as well.
        if (c.blanked)
            messages.expect(WizardTitle,
                            QStringLiteral("These boxes hold entries that the wizard will replace: 2.1, 2.3. Replace them?"),
                            forms::answer::Yes);
        finish();
        EXPECT_EQ(messages.pending(), 0);
    });
    EXPECT_EQ(line(person, "2_16").toString(), u"Alpha plc");
    EXPECT_EQ(line(person, "2_1").toString(), c.blanked ? QString() : QString::fromLatin1(c.heldBy));
    EXPECT_EQ(line(person, "2_2").toBool(), !c.blanked);
    EXPECT_EQ(line(person, "2_3").toString(), c.blanked ? QString() : QStringLiteral("500"));
    // The moved exercise has no figures, so it adds nothing to the total: blanking the 500 leaves
    // 0, and keeping it leaves 500.
    EXPECT_EQ(line(person, "2_31").toString(), c.blanked ? QStringLiteral(" 0") : QStringLiteral(" 500"));
}

INSTANTIATE_TEST_SUITE_P(Cases, WizardMoveTest,
                         ::testing::Values(MoveCase{"StillItsOwn", "Alpha plc", true},
                                           MoveCase{"TakenByAnother", "Beta plc", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WizardTest, AnAcquisitionKeepsItsKind)
{
    const std::int32_t person = addEvents({{QStringLiteral("2_22"), sv("Other plc")}});
    withWizard(3, [&](QWidget*) {
        clickTab(4);
        choose("optAcquired", 2);
        type(QStringLiteral("mtxText(0)"), QStringLiteral("Gamma plc"));
        typeAmount(0, QStringLiteral("4"));
        typeAmount(1, QStringLiteral("50"));
        typeAmount(3, QStringLiteral("1"));
        finish();
    });
    EXPECT_EQ(stored(2, person, "TYPE", 3).toLong(), 2);
    EXPECT_EQ(line(person, "2_25").toString(), u"Gamma plc");
    // 50 x 4 = 200 less 50 x 1 = 50 gives 150. The second showing must work out the same figure
    // from page 2 and open on tab 4 with kind 2 chosen, so that saving it unchanged writes the
    // same line again.
    EXPECT_EQ(line(person, "2_27").toString(), u"150");
    withWizard(3, [&](QWidget*) {
        EXPECT_EQ(in<forms::OptionList>(QStringLiteral("optAcquired"))->value(), 2);
        EXPECT_EQ(in<forms::TabStrip>(QStringLiteral("tabShares"))->selectedTab(), 4);
        EXPECT_EQ(box(7), u"150");
        finish();
    });
    EXPECT_EQ(line(person, "2_25").toString(), u"Gamma plc");
    EXPECT_EQ(line(person, "2_22").toString(), u"Other plc");
}

TEST_F(WizardTest, AReleaseIsTaxedOnWhatWasReceivedLessWhatWasPaid)
{
    const std::int32_t person = addEvents();
    withWizard(1, [&](QWidget*) {
        clickTab(3);
        choose("optType", 2);
        // The boxes that have no part in a release read 0 as soon as the tab is up. Box 7 is then
        // box 5 less box 6: 500, and 500 - 100 = 400 once the payment is typed.
        for (int zeroed : {0, 1, 2, 3, 4, 8})
            EXPECT_EQ(box(zeroed), u"0") << zeroed;
        typeAmount(5, QStringLiteral("500"));
        EXPECT_EQ(box(7), u"500");
        typeAmount(6, QStringLiteral("100"));
        EXPECT_EQ(box(7), u"400");
        finish();
    });
    EXPECT_EQ(line(person, "2_12").toString(), u"400");
    EXPECT_EQ(stored(2, person, "2_41").toString(), u"500");
    EXPECT_EQ(stored(2, person, "2_38a").toString(), u"100");
}

TEST_F(WizardTest, TheGrantTabWorksTheTotalValueFromTheGrantsMarketValue)
{
    const std::int32_t person = addEvents({{QStringLiteral("2_15"), sv("77")}});
    withWizard(1, [&](QWidget*) {
        choose("optType", 3);
        // Going to another tab and back makes the click on tab 1 a real change of tab, which is
        // what lays the boxes out for the type just chosen.
        clickTab(2);
        clickTab(1);
        type(QStringLiteral("mtxText(0)"), QStringLiteral("Delta plc"));
        // On the grant tab the market value is in box 8, and box 0 is hidden. 100 x 3 = 300 goes
        // to box 2, and the save puts the 3 in 2_39, not in 2_40 where an exercise has its market
        // value.
        typeAmount(8, QStringLiteral("3"));
        typeAmount(1, QStringLiteral("100"));
        EXPECT_EQ(box(2), u"300");
        // One script covers all three dates. 5 April 1996 in the first box asks; 1 June 1990 in
        // the second and 6 April 1996 in the first do not, so the count of messages shown stays at
        // 1. The dates are typed as bare digits and stored with slashes.
        testui::MessageScript messages;
        messages.expect(QStringLiteral("Check Date"), QStringLiteral("Date before valid date range. Is this correct ?"),
                        forms::answer::Yes);
        // A grant in the year dates from 6 April 1996; an option's grant date may be years before.
        type(QStringLiteral("mtxDate(0)"), QStringLiteral("05041996"));
        EXPECT_EQ(messages.pending(), 0);
        type(QStringLiteral("mtxDate(1)"), QStringLiteral("01061990"));
        type(QStringLiteral("mtxDate(0)"), QStringLiteral("06041996"));
        EXPECT_EQ(messages.shown().size(), 1);
        finish();
    });
    EXPECT_EQ(stored(2, person, "2_34a").toString(), u"06/04/1996");
    EXPECT_EQ(stored(2, person, "2_34b").toString(), u"01/06/1990");
    EXPECT_TRUE(stored(2, person, "2_35").isNull());
    EXPECT_EQ(line(person, "2_13").toString(), u"Delta plc");
    EXPECT_EQ(line(person, "2_15").toString(), u"77");
    EXPECT_EQ(stored(2, person, "2_39").toString(), u"3");
}

TEST_F(WizardTest, AScrollSavesTheCopyLeftAndShowsTheNextWithItsOwnFigures)
{
    // Copy 2 is given its entries but none of the worked out figures. What boxes 2, 4 and 7 show
    // after the scroll must be computed on loading: 10 x 2 = 20, 10 x 1.5 = 15 and 20 - 15 = 5. A
    // figure left over from copy 1 would show up here.
    const std::int32_t person =
        addEvents({}, {{},
                       {{QStringLiteral("EVENT"), vb::Variant(2)}, {QStringLiteral("TYPE"), vb::Variant(3)},
                        {QStringLiteral("2_32"), sv("Next plc")}, {QStringLiteral("2_40"), sv("2")},
                        {QStringLiteral("2_36b"), sv("10")}, {QStringLiteral("2_37b"), sv("1.5")},
                        {QStringLiteral("2_41"), sv("0")}}});
    withWizard(1, [&](QWidget* window) {
        choose("optType", 2);
        clickTab(2);
        typeAmount(0, QStringLiteral("5"));
        typeAmount(1, QStringLiteral("100"));
        typeAmount(5, QStringLiteral("50"));
        EXPECT_EQ(box(7), u"450");
        scrollRight();
        EXPECT_EQ(window->windowTitle(), u"Share Options Wizard - Copy 2");
        EXPECT_EQ(in<forms::MaskedEdit>(QStringLiteral("txtCopy"))->text(), u" 2");
        EXPECT_EQ(in<forms::MaskedEdit>(QStringLiteral("mtxText(0)"))->text(), u"Next plc");
        EXPECT_EQ(box(2), u"20");
        EXPECT_EQ(box(4), u"15");
        EXPECT_EQ(box(7), u"5");
        testui::click(in(QStringLiteral("cmdClose")));
    });
    EXPECT_EQ(stored(2, person, "EVENT", 1).toLong(), 2);
    EXPECT_EQ(stored(2, person, "2_41", 1).toString(), u"50");
    EXPECT_EQ(line(person, "2_9").toString(), u"450");
    // The global follows the scroll, so the caller finds the copy the user ended on and not the
    // one the wizard was opened with.
    EXPECT_EQ(kelbase::giCurrentCopy, 2);
    // Close kept copy 2 as stored.
    EXPECT_EQ(stored(2, person, "2_36b", 2).toString(), u"10");
}

// What each tab shows of rows 1 to 8, for a SAYE scheme and for another.
struct LayoutCase
{
    int tab;
    bool saye;
    std::array<bool, 9> shown; // mtxAmount(0) to (8)
};

class WizardLayoutTest : public WizardTest, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(WizardLayoutTest, EachTabShowsTheBoxesOfItsEvent)
{
    const LayoutCase& c = GetParam();
    addEvents();
    withWizard(1, [&](QWidget*) {
        choose("optType", c.saye ? 1 : 3);
        clickTab(c.tab == 1 ? 2 : 1);
        clickTab(c.tab);
        for (int i = 0; i < 9; ++i) {
            forms::MaskedEdit* amount = in<forms::MaskedEdit>(QStringLiteral("mtxAmount(%1)").arg(i));
            // Visibility and content are checked together: a box hidden on a tab must also read 0,
            // or a figure the user cannot see could enter the amount.
            EXPECT_EQ(amount->isVisible(), c.shown[std::size_t(i)]) << i;
            if (!amount->isVisible()) {
                EXPECT_EQ(amount->text(), u"0") << i;
            }
        }
        EXPECT_EQ(in(QStringLiteral("optType"))->isVisible(), c.tab != 4);
        EXPECT_EQ(in(QStringLiteral("optAcquired"))->isVisible(), c.tab == 4);
        EXPECT_EQ(in(QStringLiteral("lblAmount(8)"))->isVisible(), c.tab == 1);
        testui::click(in(QStringLiteral("cmdClose")));
    });
}

// Box 7, the result, shows on all four tabs. Box 8 belongs to tab 1 alone and box 6 to tab 3
// alone, and the scheme makes a difference just to box 5, which a SAYE scheme hides on tabs 1 and
// 2.
INSTANTIATE_TEST_SUITE_P(
    Tabs, WizardLayoutTest,
    ::testing::Values(LayoutCase{1, true, {false, true, true, true, true, false, false, true, true}},
                      LayoutCase{1, false, {false, true, true, true, true, true, false, true, true}},
                      LayoutCase{2, true, {true, true, true, true, true, false, false, true, false}},
                      LayoutCase{2, false, {true, true, true, true, true, true, false, true, false}},
                      LayoutCase{3, false, {false, false, false, false, false, true, true, true, false}},
                      LayoutCase{4, false, {true, true, true, true, true, true, false, true, false}}));

// Tab from the company box runs through the boxes the event's tab shows, in the order they stand,
// and from the last of them on to the buttons.
TEST_F(WizardTest, TabRunsThroughTheBoxesShownInTheirOrder)
{
    // The lists leave out boxes 2, 4 and 7 even where the tab shows them: these are worked out and
    // not typed, so Tab passes them by.
    const struct
    {
        int tab;
        int type;
        QStringList amounts;
    } cases[] = {
        {1, 1, {"mtxAmount(8)", "mtxAmount(1)", "mtxAmount(3)"}},
        {1, 3, {"mtxAmount(8)", "mtxAmount(1)", "mtxAmount(3)", "mtxAmount(5)"}},
        {2, 3, {"mtxAmount(0)", "mtxAmount(1)", "mtxAmount(3)", "mtxAmount(5)"}},
        {3, 1, {"mtxAmount(5)", "mtxAmount(6)"}},
        {4, 1, {"mtxAmount(0)", "mtxAmount(1)", "mtxAmount(3)", "mtxAmount(5)"}},
    };
    addEvents();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << " type " << c.type);
        withWizard(1, [&](QWidget* window) {
            choose("optType", c.type);
            // The layout follows the type when a tab is clicked.
            clickTab(c.tab == 1 ? 2 : 1);
            clickTab(c.tab);
            testui::focus(in(QStringLiteral("mtxText(0)")));
            QStringList boxes;
            // The walk ends when the focus reaches Close; the limit of 40 keeps a broken tab order
            // from going round for ever. The current box is noted before the key is pressed, so
            // the first name is the box that was given the focus. Buttons and lists on the way are
            // passed without being noted.
            for (int presses = 0; presses < 40 && QApplication::focusWidget() != in(QStringLiteral("cmdClose"));
                 ++presses) {
                const QString name = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
                if (name.startsWith(QLatin1String("mtx")))
                    boxes.append(name);
                testui::press(Qt::Key_Tab);
            }
            EXPECT_EQ(QApplication::focusWidget(), in(QStringLiteral("cmdClose")));
            const QStringList expected = QStringList{"mtxText(0)", "mtxText(1)", "mtxDate(0)", "mtxDate(3)",
                                                     "mtxDate(1)", "mtxDate(2)"} +
                                         c.amounts;
            EXPECT_EQ(boxes, expected);
            testui::click(in(QStringLiteral("cmdClose")));
            EXPECT_FALSE(window->isVisible());
        });
    }
}

// Saving an event replaces a figure typed on either page only on the user's yes: No writes nothing
// and keeps the wizard open; what the wizard itself wrote is replaced without a word.
TEST_F(WizardTest, SavingAsksBeforeReplacingAFigureTypedOnThePages)
{
    // In the first case the line already shows the event's own company, so the question names 2.18
    // alone: 999 is about to become 1300. In the second the release sets the market value stored
    // in 2.40 to 0.
    const struct
    {
        const char* name;
        testdb::Values page1;
        testdb::Values page2;
        bool release; // else an unapproved exercise
        const char* boxes;
        const char* column; // page.column whose figure is at stake
        const char* typed;
        const char* written;
    } cases[] = {
        {"the event's line on page 1",
         {{QStringLiteral("2_16"), sv("Acme Holdings plc")}, {QStringLiteral("2_18"), sv("999")}},
         {},
         false,
         "2.18",
         "1.2_18",
         "999",
         "1300"},
        {"a box of page 2 the release zeroes",
         {},
         {{QStringLiteral("EVENT"), vb::Variant(2)}, {QStringLiteral("TYPE"), vb::Variant(3)},
          {QStringLiteral("2_32"), sv("Acme Holdings plc")}, {QStringLiteral("2_40"), sv("2.50")}},
         true,
         "2.40",
         "2.2_40",
         "2.50",
         "0"},
    };
    for (const auto& c : cases) {
        // Enter in the question answers its default, No.
        for (const int way : {forms::answer::No, forms::answer::Yes, PressEnter}) {
            const int answer = way == PressEnter ? forms::answer::No : way;
            SCOPED_TRACE(testing::Message() << c.name << (way == PressEnter ? " enter" : answer == forms::answer::Yes ? " yes" : " no"));
            const std::int32_t person = addEvents(c.page1, {c.page2});
            // The column text is a page digit, a point and the column's name: "1.2_18" gives page
            // 1 and, from the third character on, "2_18".
            const int page = c.column[0] - '0';
            const char* column = c.column + 2;
            withWizard(1, [&](QWidget* window) {
                c.release ? typeRelease() : typeUnapprovedExercise();
                const QString question =
                    QStringLiteral("These boxes hold entries that the wizard will replace: %1. Replace them?")
                        .arg(QLatin1String(c.boxes));
                if (way == PressEnter) {
                    testui::ModalScript box;
                    box.expect(WizardTitle, [&](QWidget* shown) { testui::pressEnterIn(shown, question); });
                    finish();
                    EXPECT_EQ(box.pending(), 0);
                } else {
                    testui::MessageScript messages;
                    messages.expect(WizardTitle, question, answer);
                    finish();
                    EXPECT_EQ(messages.pending(), 0);
                }
                // Yes saves and closes; No and Enter leave the window up. It must then be closed
                // here, over the unsaved event, or showWizard would not return.
                EXPECT_EQ(window->isVisible(), answer == forms::answer::No);
                if (window->isVisible())
                    closeUnsaved();
            });
            EXPECT_EQ(stored(page, person, column).toString(),
                      QString::fromLatin1(answer == forms::answer::Yes ? c.written : c.typed));
            if (answer == forms::answer::No)
                continue;
            // The figures the wizard wrote are its own the next time.
            withWizard(1, [&](QWidget*) {
                c.release ? typeRelease() : typeUnapprovedExercise();
                // The changed box 5 gives the second save something to replace. The exercise's
                // amount goes from 1300 to 2500 - 1200 - 700 = 600 and the release's from 500 to
                // 700, each over a figure that the first save wrote.
                typeAmount(5, QStringLiteral("700"));
                testui::MessageScript none;
                finish();
                EXPECT_TRUE(none.shown().isEmpty());
            });
            EXPECT_EQ(stored(2, person, "2_41").toString(), u"700");
        }
    }
}

TEST_F(WizardTest, ACopyWithoutItsRowWritesNothing)
{
    // PERSONS still counts four copies, so the wizard opens on copy 4 although page 2 has no row
    // for it. Without that row page 1 must stay as it was too, with no amount and no total, so
    // that no line shows an event that is stored nowhere.
    const std::int32_t person = addEvents({{QStringLiteral("2_16"), sv("Kept plc")}}, {}, false);
    withWizard(4, [&](QWidget*) {
        typeUnapprovedExercise();
        finish();
    });
    EXPECT_EQ(line(person, "2_16").toString(), u"Kept plc");
    EXPECT_TRUE(line(person, "2_18").isNull());
    EXPECT_TRUE(line(person, "2_31").isNull());
}

TEST_F(WizardTest, AFailedSaveLeavesBothPagesAndTheWizardOnItsCopy)
{
    const std::int32_t person = addEvents();
    jet::setLockTimeout(200);
    withWizard(1, [&](QWidget* window) {
        typeUnapprovedExercise();
        {
            // A second holder keeps the person's data locked until the end of this block. The
            // short timeout set above makes each save give up quickly. Finish and the scroll both
            // try to save, so the same message is expected twice.
            testpages::LockHolder other(installation().paths().taxData, person);
            ASSERT_TRUE(other.locked());
            testui::MessageScript messages;
            messages.expect(QStringLiteral("Error in : frmShares:SaveEvent :  0"),
                            QStringLiteral("3260 - Couldn't update; currently locked by another user."), Cancel);
            finish();
            EXPECT_EQ(messages.pending(), 0);
            messages.expect(QStringLiteral("Error in : frmShares:SaveEvent :  0"),
                            QStringLiteral("3260 - Couldn't update; currently locked by another user."), Cancel);
            scrollRight();
            EXPECT_EQ(messages.pending(), 0);
        }
        jet::setLockTimeout(2000);
        EXPECT_TRUE(window->isVisible());
        // The failed scroll must not have moved on: the title is still that of copy 1 and the 1300
        // typed is still there. The nulls checked after closing show that the save was not left
        // half done on either page.
        EXPECT_EQ(window->windowTitle(), u"Share Options Wizard - Copy 1");
        EXPECT_EQ(box(7), u"1300");
        closeUnsaved();
    });
    EXPECT_TRUE(stored(2, person, "EVENT", 1).isNull());
    EXPECT_TRUE(line(person, "2_16").isNull());
}

TEST_F(WizardTest, DeletingAnEventCopyBlanksTheLineItStillHolds)
{
    const testdb::Values page1{{QStringLiteral("2_16"), sv("Acme Holdings plc")}, {QStringLiteral("2_17"), vb::Variant(true)},
                               {QStringLiteral("2_18"), sv("1300")},          {QStringLiteral("2_3"), sv("200")},
                               {QStringLiteral("2_1"), sv("Taken plc")},      {QStringLiteral("2_31A"), sv(" 1500")},
                               {QStringLiteral("2_31"), sv(" 1500")}};
    const std::int32_t person = addEvents(
        page1, {{{QStringLiteral("EVENT"), vb::Variant(2)}, {QStringLiteral("TYPE"), vb::Variant(1)},
                 {QStringLiteral("2_32"), sv("Old plc")}},
                {{QStringLiteral("EVENT"), vb::Variant(2)}, {QStringLiteral("TYPE"), vb::Variant(3)},
                 {QStringLiteral("2_32"), sv("Acme Holdings plc")}}});
    ASSERT_TRUE(persons::DeleteSupplement(db(), person, QStringLiteral("SS"), 1).ok);
    EXPECT_EQ(line(person, "2_1").toString(), u"Taken plc");
    EXPECT_EQ(line(person, "2_31").toString(), u" 1500");
    ASSERT_TRUE(persons::DeleteSupplement(db(), person, QStringLiteral("SS"), 1).ok);
    EXPECT_EQ(line(person, "2_16").toString(), u"");
    EXPECT_FALSE(line(person, "2_17").toBool());
    EXPECT_EQ(line(person, "2_18").toString(), u"");
    EXPECT_EQ(line(person, "2_31A").toString(), u" 200");
    EXPECT_EQ(line(person, "2_31").toString(), u" 200");
}

TEST_F(WizardTest, PicturesOfEachTab)
{
    if (!screenshotsWanted())
        GTEST_SKIP() << "KELODGE_SCREENSHOTS names no folder";
    addEvents();
    const QString folder = qEnvironmentVariable("KELODGE_SCREENSHOTS");
    withWizard(1, [&](QWidget* window) {
        type(QStringLiteral("mtxText(0)"), QStringLiteral("Acme Holdings plc"));
        for (int tab = 1; tab <= 4; ++tab) {
            clickTab(tab);
            // Tab 3 does not show box 1, so box 5 is filled there instead.
            typeAmount(tab == 3 ? 5 : 1, QStringLiteral("100"));
            testui::settle();
            EXPECT_TRUE(window->grab().save(QDir(folder).filePath(QStringLiteral("shares-tab%1.png").arg(tab))));
        }
        testui::click(in(QStringLiteral("cmdClose")));
    });
}

// Close and the close box leave an event typed and not saved only after a yes, default No; No
// keeps the window with what was typed. An event left as it was loaded closes without a word.
TEST_F(WizardTest, ClosingAsksBeforeAnEventTypedIsLost)
{
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Close");
        const std::int32_t person = addEvents();
        withWizard(2, [&](QWidget* window) {
            typeUnapprovedExercise();
            // Both ways out must go through the same question. The message flags are compared on
            // the first attempt, so that No is the default button there.
            const auto close = [&] {
                if (closeBox)
                    window->close();
                else
                    testui::click(in(QStringLiteral("cmdClose")));
            };
            {
                testui::MessageScript messages;
                messages.expect(WizardTitle, UnsavedQuestion, forms::answer::No,
                                forms::mb::YesNo + forms::mb::Question + forms::mb::DefaultButton2);
                close();
                EXPECT_EQ(messages.pending(), 0);
            }
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(in<forms::MaskedEdit>(QStringLiteral("mtxText(0)"))->text(), u"Acme Holdings plc");
            // The text is still as typed, with its comma: the refused close has neither saved nor
            // reloaded the event.
            EXPECT_EQ(box(1), u"1,000");
            testui::MessageScript messages;
            messages.expect(WizardTitle, UnsavedQuestion, forms::answer::Yes);
            close();
            EXPECT_EQ(messages.pending(), 0);
        });
        EXPECT_TRUE(stored(2, person, "2_36b", 2).isNull());
        // Nothing typed: Close asks nothing.
        withWizard(2, [&](QWidget*) {
            testui::MessageScript none;
            testui::click(in(QStringLiteral("cmdClose")));
        });
    }
}

} // namespace
} // namespace sharestest
