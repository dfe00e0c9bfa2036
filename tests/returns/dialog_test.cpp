// The return details dialog driven through its three tabs as a user would, in both modes.
#include "fixture.h"

#include "forms/msgbox.h"
#include "persons/frmcreatenew.h"
#include "shell/currentperson.h"
#include "shell/kelbase.h"
#include "ui/ui.h"

#include <QTabBar>
#include <QTest>

using namespace returnstest;
using forms::answer::No;
using forms::answer::OK;
using forms::answer::Yes;

namespace {

// Keeps the dialog's surroundings (tax database, user level, hooks, current person) for both
// modes. The tests here mostly create a return; EditDialogTest builds on it for stored ones.
class DialogTest : public ReturnsTest
{
protected:
    void SetUp() override
    {
        ReturnsTest::SetUp();
        kelbase::setTaxDatabase(db());
        // At level 0 Finish asks no question and shows no closing message, so the scripts need not
        // expect them; a test that wants them sets level 1 itself.
        kelbase::giUserLevel = 0;
        frmCreateNew::setHooks({.returnSaved = [this](std::int32_t person, bool created) {
            saved.append({person, created});
        }});
    }
    // The hook captures this fixture and the current person points at m_persons, so both are
    // dropped before the fixture is destroyed. The user level is left alone because SetUp sets it
    // again.
    void TearDown() override
    {
        kelbase::CurrentPerson::instance().attach(nullptr);
        kelbase::closeTaxDatabase();
        frmCreateNew::setHooks({});
        kelbase::giCreateMode = 0;
    }

    // CurrentPerson keeps a pointer to the member, so calling this again for another person reuses
    // the same address with a newly opened recordset. The edit dialog shows the person made
    // current here.
    void makeCurrent(std::int32_t person)
    {
        m_persons = db().OpenRecordset(s("select * from PERSONS where REFNO = ?"), {person});
        kelbase::CurrentPerson::instance().attach(&m_persons);
    }

    // Shows the dialog modal in the mode and runs the user's steps while it is up; the steps end
    // by closing it (Finish or Cancel).
    void run(std::int16_t mode, const std::function<void(frmCreateNew&)>& steps)
    {
        // The mode is set before the dialog is constructed, so it is in place however early the
        // dialog reads it. The tests pass 0 to create a return and vb::True to edit the current
        // one.
        kelbase::giCreateMode = mode;
        frmCreateNew dialog;
        testui::ModalScript modal;
        // The steps run from inside showModal, while it is still waiting. A failed ASSERT in them
        // leaves only the lambda, not the test, so the checks after run are still carried out.
        modal.expect(s("Tax Form Details"), [&](QWidget*) {
            testui::activate(&dialog);
            steps(dialog);
        });
        dialog.showModal();
        EXPECT_EQ(modal.pending(), 0);
    }

    // Tabs are counted from 1, as selectedTab gives them, but the bar counts from 0: tab 3 is
    // clicked in the middle of tabRect(2).
    static void clickTab(frmCreateNew& d, int tab)
    {
        QTabBar* bar = d.tabMain->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab - 1).center());
        testui::settle();
    }

    // Types into a box and leaves it with Enter, as the dialog moves on.
    static void enter(forms::MaskedEdit* box, const QString& text)
    {
        testui::typeInto(box, text);
        testui::press(Qt::Key_Return);
    }

    // Fills in what the dialog requires before it lets the user leave tab 1: without a name and a
    // birth date a click on another tab is refused.
    static void personalDetails(frmCreateNew& d)
    {
        enter(d.mtxName, s("Jane Smith"));
        EXPECT_EQ(testui::focused(), d.mtxDate[0]);
        // Eight digits for the eight blanks of the mask __/__/____, typed without the slashes.
        enter(d.mtxDate[0], s("12051950"));
    }

    // One entry for each call of the returnSaved hook: the person's number, and true for a new
    // return or false for an amended one. Tests also use it to prove that nothing was saved.
    QList<std::pair<std::int32_t, bool>> saved;
    jet::Recordset m_persons;
};

TEST_F(DialogTest, CreateModeThroughTheThreeTabsWritesTheReturnAfterTheBeginnersQuestion)
{
    const QString question =
        s("You are about to create a SA100 form for Jane Smith. Are you sure this is correct ?");
    testui::MessageScript messages;
    // The first Finish is answered No and the second Yes, so the question is expected twice, while
    // the closing message comes once, after the return has been written.
    messages.expect(s("Create Form"), question, No)
        .expect(s("Create Form"), question, Yes)
        .expect(s("Tax Form Details"), s("Your Tax Return details have been updated."), OK, 64);
    run(0, [&](frmCreateNew& d) {
        EXPECT_TRUE(d.fraMain[0]->isVisible());
        personalDetails(d);
        testui::click(d.cmdNext);
        ASSERT_EQ(d.tabMain->selectedTab(), 2);
        EXPECT_EQ(testui::focused(), d.mtxTR1[0]);
        // The boxes of the second tab are found by index: 1 is stored as TAX_REF and 18 as
        // REP_REF, which the end of the test reads back from _TR1.
        testui::typeInto(d.mtxTR1[1], s("123/A456"));
        testui::typeInto(d.mtxTR1[18], s("REF-9"));
        testui::click(d.cmdNext);
        ASSERT_EQ(d.tabMain->selectedTab(), 3);
        EXPECT_FALSE(d.cmdNext->isVisible());
        EXPECT_TRUE(d.cmdSave->isVisible());

        // Ticking a part proposes one copy in its count box, here mtxNumber[0] for employment; the
        // 3 typed next replaces the proposal.
        testui::click(d.chkSupple[1]);
        EXPECT_EQ(d.mtxNumber[0]->text(), s("1"));
        testui::typeInto(d.mtxNumber[0], s("3"));
        testui::click(d.chkSupple[6]);
        testui::click(d.chkSupple[3]);
        testui::click(d.chkSupple[3]); // ticked and unticked again: no self-employment
        EXPECT_EQ(d.mtxNumber[1]->text(), s("0"));

        kelbase::giUserLevel = 1; // the question and the closing message are the beginner's
        testui::click(d.cmdSave); // answered No: nothing written, the dialog stays
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(testdb::countRows(db(), s("PERSONS")), 0);
        testui::click(d.cmdSave);
        // The form has unloaded itself by now, but the object still lives in run, so its controls
        // can be read until the steps return.
        EXPECT_EQ(d.prgStatus->value(), 99);
        EXPECT_FALSE(d.isLoaded());
    });
    EXPECT_EQ(messages.pending(), 0);
    ASSERT_EQ(saved.size(), 1);
    const std::int32_t p = saved[0].first;
    EXPECT_TRUE(saved[0].second);
    // Three employment copies of two pages each, EP1 and EP2, give 3 x 2 = 6 section lines. The
    // part ticked and unticked again must leave none.
    EXPECT_EQ(sections(p).filter(s("EP")).size(), 6);
    EXPECT_EQ(sections(p).filter(s("LP")).size(), 2);
    EXPECT_TRUE(sections(p).filter(s("SE")).isEmpty());
    EXPECT_EQ(personField(p, s("NAME")).toString(), s("Jane Smith"));
    EXPECT_EQ(personField(p, s("EP_NUM")).toLong(), 3);
    jet::Recordset tr1 = db().OpenRecordset(s("select * from _TR1 where PERSONNO = ?"), {p});
    EXPECT_EQ(tr1.Field(s("TAX_REF")).toString(), s("123/A456"));
    EXPECT_EQ(tr1.Field(s("REP_REF")).toString(), s("REF-9"));
    // The issue date box was never filled in, and an empty mask has to be stored as null, not as
    // the text __/__/____.
    EXPECT_TRUE(tr1.Field(s("ISS_DATE")).isNull());
    EXPECT_GT(testdb::countRows(db(), s("PERSON_DIARY"), s("PERSON_NO = ?"), {p}), 0);
}

// Every control of a page is shown whole: inside its frame and the dialog, and not squeezed below
// the height it asks for.
void expectShownWhole(const frmCreateNew& d, const forms::Frame* frame)
{
    for (QWidget* w : frame->findChildren<QWidget*>()) {
        // findChildren also returns grandchildren, whose geometry is relative to another parent
        // and cannot be compared with the frame's rectangle; they are skipped, as are controls
        // hidden within the frame.
        if (!w->isVisibleTo(frame) || w->parentWidget() != frame)
            continue;
        // The position is mapped into the dialog's coordinates first, because a control can lie
        // inside its frame while the frame itself runs past the dialog's edge.
        const QRect inDialog(w->mapTo(&d, QPoint(0, 0)), w->size());
        EXPECT_TRUE(d.rect().contains(inDialog)) << w->objectName().toStdString();
        EXPECT_TRUE(frame->rect().contains(w->geometry())) << w->objectName().toStdString();
        EXPECT_GE(w->height(), w->minimumSizeHint().height()) << w->objectName().toStdString();
    }
}

TEST_F(DialogTest, TheThreeTabsAreShownAndTakeClicksInAnyOrderWithTheirBoxesWhole)
{
    testui::MessageScript messages;
    messages.expect(s("Close Create Wizard"), s("Are you sure ?"), Yes);
    run(0, [&](frmCreateNew& d) {
        QTabBar* bar = d.tabMain->tabBar();
        EXPECT_GT(d.tabMain->height(), 0);
        EXPECT_GE(bar->height(), bar->sizeHint().height());
        ASSERT_TRUE(bar->isVisible());
        for (int tab = 1; tab <= 3; ++tab)
            EXPECT_TRUE(d.rect().contains(
                QRect(bar->mapTo(&d, bar->tabRect(tab - 1).topLeft()), bar->tabRect(tab - 1).size())))
                << tab;
        // Needed before the clicks below, since tab 1 is not left without a name and a birth date.
        personalDetails(d);
        // Starting from tab 1, this order makes each of the six possible changes once: 1 to 3, 3
        // to 1, 1 to 2, 2 to 3, 3 to 2 and 2 to 1.
        for (int tab : {3, 1, 2, 3, 2, 1}) {
            clickTab(d, tab);
            ASSERT_EQ(d.tabMain->selectedTab(), tab);
            EXPECT_TRUE(d.fraMain[tab - 1]->isVisible()) << tab;
            expectShownWhole(d, d.fraMain[tab - 1]);
        }
        clickTab(d, 2);
        // The references and the date with their labels beside them; each address's short box
        // ends the line above it.
        for (int i = 0; i <= 3; ++i) {
            const QRect label = d.lblMain[i]->geometry();
            const QRect box = d.mtxTR1[i]->geometry();
            EXPECT_LT(label.right(), box.left()) << i;
            // Two vertical spans overlap when each starts above the other's end. This accepts a
            // label and a box of different heights on one line but not a label above its box.
            EXPECT_TRUE(label.top() < box.bottom() && box.top() < label.bottom()) << i;
        }
        for (const auto& [line, shortBox] : {std::pair{8, 9}, std::pair{15, 16}}) {
            EXPECT_EQ(d.mtxTR1[shortBox]->y(), d.mtxTR1[line]->y()) << shortBox;
            EXPECT_GT(d.mtxTR1[shortBox]->x(), d.mtxTR1[line]->geometry().right()) << shortBox;
        }
        testui::click(d.cmdClose);
    });
}

TEST_F(DialogTest, ClickingTabThreeWithNothingEnteredGivesThreeMessagesAndStaysOnTabOne)
{
    testui::MessageScript messages;
    messages.expect(s("Create Form"), s("You must enter a name."), OK, 48)
        .expect(s("Personal Details"),
                s("Please enter your date of birth under the Personal Details section."), OK, 16)
        .expect(s("Personal Details"),
                s("Please enter your spouse's date of birth under the Personal Details section."), OK, 16)
        .expect(s("Close Create Wizard"), s("Are you sure ?"), Yes);
    run(0, [&](frmCreateNew& d) {
        // Ticking married enables the spouse's date box and so brings in the third message; the
        // checks do not stop at the first thing that is wrong.
        testui::click(d.chkMarried);
        EXPECT_TRUE(d.mtxDate[1]->isEnabled());
        clickTab(d, 3);
        // The refused click has to leave the whole page state alone: the selected tab, the visible
        // frame, and Next rather than Finish as the button offered.
        EXPECT_EQ(d.tabMain->selectedTab(), 1);
        EXPECT_TRUE(d.fraMain[0]->isVisible());
        EXPECT_FALSE(d.fraMain[2]->isVisible());
        EXPECT_TRUE(d.cmdNext->isVisible());
        EXPECT_FALSE(d.cmdSave->isVisible());
        testui::click(d.chkMarried);
        EXPECT_FALSE(d.mtxDate[1]->isEnabled());
        testui::click(d.cmdClose);
    });
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(testdb::countRows(db(), s("PERSONS")), 0);
}

TEST_F(DialogTest, CountBoxesProposeRefuseAndRestore)
{
    testui::MessageScript messages;
    messages.expect(s("Forms"), s("You cannot remove individual instances of forms"), OK, 48)
        .expect(s("Close Create Wizard"), s("Are you sure ?"), Yes);
    run(0, [&](frmCreateNew& d) {
        personalDetails(d);
        clickTab(d, 3);
        ASSERT_EQ(d.tabMain->selectedTab(), 3);
        // A count is checked when its box loses the focus, not while it is typed, so each entry in
        // this test is followed by a move to another control.
        testui::typeInto(d.mtxPages[2], s("-1"));
        testui::focus(d.mtxPages[1]); // left with -1: refused
        EXPECT_EQ(d.mtxPages[2]->text(), s("0"));
        EXPECT_EQ(d.mtxPages[1]->text(), s("0")); // an empty box shows 0 when entered
        // Accepted on leaving, this 2 becomes the count the box falls back to when abc is typed
        // into it two steps later.
        testui::type(s("2"));
        testui::focus(d.mtxPages[2]);
        testui::typeInto(d.mtxPages[1], s("abc"));
        testui::focus(d.mtxPages[2]); // not a number: back to the count on entry, no message
        EXPECT_EQ(d.mtxPages[1]->text(), s("2"));
        testui::click(d.chkSupple[8]);
        // Box 0 belongs to part 2, the share options, so ticking part 8 must not propose a count
        // in it.
        EXPECT_EQ(d.mtxPages[0]->text(), s(""));
        testui::click(d.cmdClose);
    });
    EXPECT_EQ(messages.pending(), 0);
}

// Adds a stored return to work on. The tests run the dialog with vb::True and compare the database
// before and after, as a cancelled or failed amendment must change nothing.
class EditDialogTest : public DialogTest
{
protected:
    // The wording expected when Finish fails: a fixed sentence, then the error number and its text
    // from the jet layer, so 3022 gives a second line starting with "3022 - ".
    static QString failureText(int error)
    {
        return s("The return details could not be saved, and nothing has been changed:\n") +
               QString::number(error) + s(" - ") + jet::errorText(error);
    }

    // A stored return with employment x2 and capital gains x1, made current.
    std::int32_t storedReturn()
    {
        persons::ReturnDetails d = newReturn(s("John Brown"));
        d.married = 1;
        d.spouseBirthDate = s("01/02/1952");
        choose(d, 1, 2);
        choose(d, 9, 1);
        // Front page entries use the same indexes as the dialog's mtxTR1 boxes: 18 comes back as
        // REP_REF and 3 as ISS_DATE.
        d.frontPage[18] = s("REF-7");
        d.frontPage[3] = s("06/04/1997");
        // Saved without the dialog, so the returnSaved hook is not called and the saved list holds
        // only what the dialog does later.
        const persons::Outcome out = persons::saveReturn(db(), d);
        // An ASSERT cannot be used in a function that returns a value, so a failed save is
        // recorded here and the test goes on.
        EXPECT_TRUE(out.ok);
        makeCurrent(out.personNo);
        return out.personNo;
    }
};

TEST_F(EditDialogTest, EditModeShowsTheReturnRefusesLoweringAndAddsRaisedCopiesAndRemovals)
{
    const std::int32_t p = storedReturn();
    testui::MessageScript messages;
    messages.expect(s("Forms"), s("You cannot remove individual instances of forms"), OK, 48)
        .expect(s("Remove Tax Form"), s("Remove all Capital Gains supplement(s) ?"), No, 292)
        .expect(s("Remove Tax Form"), s("Remove all Capital Gains supplement(s) ?"), Yes, 292);
    run(vb::True, [&](frmCreateNew& d) {
        EXPECT_EQ(d.mtxName->text(), s("John Brown"));
        EXPECT_EQ(d.mtxDate[1]->text(), s("01/02/1952"));
        EXPECT_EQ(d.chkMarried->value(), 1);
        EXPECT_TRUE(d.mtxDate[1]->isEnabled());
        EXPECT_EQ(d.mtxTR1[18]->text(), s("REF-7"));
        EXPECT_EQ(d.mtxTR1[3]->text(), s("06/04/1997"));
        EXPECT_EQ(d.chkSupple[1]->value(), 1);
        EXPECT_EQ(d.mtxNumber[0]->text(), s("2"));
        EXPECT_EQ(d.iSuppleState[1], persons::supple::Held);

        clickTab(d, 2);
        ASSERT_EQ(d.tabMain->selectedTab(), 2);
        testui::typeInto(d.mtxTR1[17], s("Agent & Co"));
        testui::click(d.cmdNext);
        ASSERT_EQ(d.tabMain->selectedTab(), 3);
        // Two copies are stored, so 1 is refused and the box goes back to 2, while the 4 typed
        // next is accepted and marks the part as raised.
        testui::typeInto(d.mtxNumber[0], s("1"));
        testui::focus(d.mtxNumber[1]);
        EXPECT_EQ(d.mtxNumber[0]->text(), s("2"));
        testui::typeInto(d.mtxNumber[0], s("4"));
        testui::focus(d.mtxNumber[1]);
        EXPECT_EQ(d.iSuppleState[1], persons::supple::CountRaised);

        testui::click(d.chkSupple[9]); // No: ticked again
        EXPECT_EQ(d.chkSupple[9]->value(), 1);
        testui::click(d.chkSupple[9]); // Yes: marked for removal
        EXPECT_FALSE(d.chkSupple[9]->isEnabled());
        EXPECT_FALSE(d.mtxPages[2]->isEnabled());
        EXPECT_EQ(d.mtxPages[2]->text(), s("0"));
        // The one capital gains copy has two section lines. Both are still in the database
        // although the removal is confirmed, because the dialog only marks the part until Finish.
        EXPECT_EQ(sections(p).filter(s("CG")).size(), 2); // nothing deleted before Finish
        testui::click(d.cmdSave);
    });
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(saved, (QList<std::pair<std::int32_t, bool>>{{p, false}}));
    // Copies 1 and 2 were there before; raising the count from 2 to 4 adds just 3 and 4.
    EXPECT_EQ(pageCopies(s("_EP2"), p), (QStringList{s("1"), s("2"), s("3"), s("4")}));
    EXPECT_TRUE(sections(p).filter(s("CG")).isEmpty());
    EXPECT_TRUE(pageCopies(s("_CG2"), p).isEmpty());
    EXPECT_FALSE(personField(p, s("CAPITAL_GAINS")).toBool());
    EXPECT_EQ(personField(p, s("ASSETS")).toLong(), 0);
    jet::Recordset tr1 = db().OpenRecordset(s("select * from _TR1 where PERSONNO = ?"), {p});
    EXPECT_EQ(tr1.Field(s("PERS_REP")).toString(), s("Agent & Co"));
    // These two boxes were shown but not edited, so Finish must write back the values they were
    // loaded with beside the changed PERS_REP.
    EXPECT_EQ(tr1.Field(s("REP_REF")).toString(), s("REF-7"));
    EXPECT_EQ(tr1.Field(s("ISS_DATE")).toString(), s("06/04/1997"));
}

// What the user does on tab 3 of one amendment: a count typed into a box, or a part unticked and
// its removal confirmed.
struct CountStep
{
    // The index of the part's tick box in chkSupple, which is also the number persons::part takes:
    // 1 is employment and 9 capital gains.
    int part;
    const char* count; // nullptr: the part is removed
};

struct CopyCountCase
{
    const char* name;
    // The outer list is a series of dialogs on the same return, each starting from what the one
    // before it stored; the inner list is the steps taken within one of them.
    QList<QList<CountStep>> amendments; // each one dialog, ended by Finish
    QStringList employmentCopies;       // of _EP1 and of the EP sections
    int employments;                    // EP_NUM
    QStringList gainsCopies;            // of _CG2
};

TEST_F(EditDialogTest, FinishAddsExactlyTheCopiesBetweenTheStoredAndTheAskedCount)
{
    const QStringList one{s("1")}, two{s("1"), s("2")};
    const QStringList three{s("1"), s("2"), s("3")}, four{s("1"), s("2"), s("3"), s("4")};
    // Each case starts from two employments and one capital gains copy. In the first, gains go 1,
    // 2, 1 and employments 2, 3, 2: coming back down to the stored count is allowed, so no refusal
    // is scripted and nothing is added.
    const CopyCountCase cases[] = {
        {"raised and lowered back", {{{9, "2"}, {9, "1"}, {1, "3"}, {1, "2"}}}, two, 2, one},
        {"removal and raise in one finish", {{{9, nullptr}, {1, "3"}}}, three, 3, {}},
        {"raise after a removal, then again", {{{9, nullptr}, {1, "3"}}, {{{1, "4"}}}}, four, 4, {}},
        {"raised twice in one dialog", {{{1, "3"}, {1, "4"}}}, four, 4, one},
        {"raised in two finishes", {{{1, "3"}}, {{9, "2"}, {1, "4"}}}, four, 4, two},
    };
    for (const CopyCountCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case adds a person of its own to the same database, so the checks below select by p
        // and earlier cases do not disturb them.
        const std::int32_t p = storedReturn();
        for (const QList<CountStep>& steps : c.amendments) {
            testui::MessageScript messages;
            // The questions are scripted before the dialog opens, one for each removal in the
            // order of the steps. Typed counts add none, so a refusal would be a message the
            // script does not expect.
            for (const CountStep& step : steps)
                if (!step.count)
                    messages.expect(s("Remove Tax Form"),
                                    s("Remove all ") + QString(persons::part(step.part).caption) +
                                        s(" supplement(s) ?"),
                                    Yes);
            run(vb::True, [&](frmCreateNew& d) {
                clickTab(d, 3);
                for (const CountStep& step : steps) {
                    const persons::Part& part = persons::part(step.part);
                    if (!step.count) {
                        testui::click(d.chkSupple[step.part]);
                        continue;
                    }
                    // The count boxes are split over two arrays; the part says which one holds its
                    // box and at what index.
                    forms::MaskedEdit* box = part.countBox == persons::CountBox::Number
                                                 ? d.mtxNumber[part.countBoxIndex]
                                                 : d.mtxPages[part.countBoxIndex];
                    testui::typeInto(box, s(step.count));
                    // Moves the focus off the count box so that the typed count is checked and
                    // taken before the next step or Finish.
                    testui::focus(d.chkSupple[1]);
                }
                testui::click(d.cmdSave);
                EXPECT_FALSE(d.isVisible());
            });
            EXPECT_EQ(messages.pending(), 0);
        }
        EXPECT_EQ(pageCopies(s("_EP1"), p), c.employmentCopies);
        QStringList sectionCopies;
        // The space in the filter is part of the match. A line begins like "EP1 2|": the text
        // before the bar is "EP1 2", and what follows its space is the copy number, 2.
        for (const QString& line : sections(p).filter(s("EP1 ")))
            sectionCopies.append(line.section(QLatin1Char('|'), 0, 0).section(QLatin1Char(' '), 1));
        EXPECT_EQ(sectionCopies, c.employmentCopies);
        EXPECT_EQ(personField(p, s("EP_NUM")).toLong(), c.employments);
        EXPECT_EQ(pageCopies(s("_CG2"), p), c.gainsCopies);
        // The count kept in PERSONS must agree with the rows of _CG2, so a removed part with no
        // copies has to read 0.
        EXPECT_EQ(personField(p, s("ASSETS")).toLong(), c.gainsCopies.size());
    }
}

// Confirming the removal of one supplement leaves the other count boxes checked: lowering the
// capital gains sheets is refused each time, and Finish keeps both copies.
TEST_F(EditDialogTest, AfterARemovalLoweringAnotherCountIsStillRefused)
{
    persons::ReturnDetails details = newReturn(s("John Brown"));
    choose(details, 1, 1);
    choose(details, 9, 2);
    const persons::Outcome out = persons::saveReturn(db(), details);
    ASSERT_TRUE(out.ok);
    makeCurrent(out.personNo);
    testui::MessageScript messages;
    messages.expect(s("Remove Tax Form"), s("Remove all Employment supplement(s) ?"), Yes)
        .expect(s("Forms"), s("You cannot remove individual instances of forms"), OK, 48)
        .expect(s("Forms"), s("You cannot remove individual instances of forms"), OK, 48);
    run(vb::True, [&](frmCreateNew& d) {
        clickTab(d, 3);
        testui::click(d.chkSupple[1]);
        ASSERT_FALSE(d.chkSupple[1]->isEnabled());
        // Tried twice, because a refusal that worked only once would let the second attempt
        // through; both times the box returns to the two copies stored.
        for (int attempt = 0; attempt < 2; ++attempt) {
            testui::typeInto(d.mtxPages[2], s("1"));
            testui::focus(d.mtxNumber[1]);
            EXPECT_EQ(d.mtxPages[2]->text(), s("2"));
        }
        testui::click(d.cmdSave);
    });
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(personField(out.personNo, s("ASSETS")).toLong(), 2);
    EXPECT_EQ(pageCopies(s("_CG2"), out.personNo), (QStringList{s("1"), s("2")}));
    EXPECT_TRUE(pageCopies(s("_EP1"), out.personNo).isEmpty());
}

TEST_F(EditDialogTest, CancelAfterConfirmingARemovalWritesNothing)
{
    storedReturn();
    const QStringList before = snapshot(path());
    testui::MessageScript messages;
    messages.expect(s("Remove Tax Form"), s("Remove all Employment supplement(s) ?"), Yes)
        .expect(s("Close Create Wizard"), s("Are you sure ?"), No)
        .expect(s("Close Create Wizard"), s("Are you sure ?"), Yes);
    run(vb::True, [&](frmCreateNew& d) {
        // A typed rename and a confirmed removal are both waiting when Cancel is pressed, so the
        // unchanged snapshot covers edits of both kinds.
        testui::typeInto(d.mtxName, s("Changed"));
        clickTab(d, 3);
        testui::click(d.chkSupple[1]);
        testui::click(d.cmdClose);
        EXPECT_TRUE(d.isVisible());
        testui::click(d.cmdClose);
    });
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_EQ(snapshot(path()), before);
}

// The close box is Cancel: it asks the same question, No keeps the dialog with the rename typed,
// Yes closes it writing nothing.
TEST_F(EditDialogTest, TheCloseBoxAsksAsCancelDoesAndNoKeepsWhatWasTyped)
{
    const std::int32_t p = storedReturn();
    const QStringList before = snapshot(path());
    testui::MessageScript messages;
    messages.expect(s("Close Create Wizard"), s("Are you sure ?"), No, forms::mb::YesNo + forms::mb::Question)
        .expect(s("Close Create Wizard"), s("Are you sure ?"), Yes, forms::mb::YesNo + forms::mb::Question);
    run(vb::True, [&](frmCreateNew& d) {
        testui::typeInto(d.mtxName, s("John Renamed"));
        // close() returns false when the dialog turns the close event down, which is how the No
        // shows here; the second call, answered Yes, returns true.
        EXPECT_FALSE(d.close());
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.mtxName->text(), s("John Renamed"));
        EXPECT_TRUE(d.close());
    });
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_EQ(personField(p, s("NAME")).toString(), s("John Brown"));
    EXPECT_EQ(snapshot(path()), before);
}

TEST_F(EditDialogTest, AFailedFinishSaysSoKeepsTheDialogAndWhatWasTypedAndChangesNothing)
{
    const std::int32_t p = storedReturn();
    // Copies 1 and 2 are stored, so raising the count to 3 inserts copy 3, and the insert into
    // _EP1 fails on exactly that row.
    failWhen(s("insert"), s("_EP1"), s("NEW.COPY = 3"));
    const QStringList before = snapshot(path());
    testui::MessageScript messages;
    messages.expect(s("Tax Form Details"), failureText(3022), OK, 16);
    run(vb::True, [&](frmCreateNew& d) {
        testui::typeInto(d.mtxName, s("John Q Brown"));
        clickTab(d, 3);
        testui::typeInto(d.mtxNumber[0], s("3"));
        testui::click(d.cmdSave);
        // Checked inside the steps: the failure message must have come from this first Finish,
        // before the second one is tried.
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.fraMain[2]->isEnabled());
        EXPECT_EQ(d.mtxName->text(), s("John Q Brown"));
        EXPECT_EQ(d.mtxNumber[0]->text(), s("3"));
        // The new name was part of the same save, so an unchanged file shows that the failed
        // insert took the other changes back with it.
        EXPECT_EQ(snapshot(path()), before);

        // Removes the trigger behind failWhen, so that the second Finish can succeed with what is
        // still in the boxes.
        rawExec(path(), s("drop trigger kel_fail"));
        testui::click(d.cmdSave); // the same details, now written
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(pageCopies(s("_EP1"), p), (QStringList{s("1"), s("2"), s("3")}));
    EXPECT_EQ(personField(p, s("NAME")).toString(), s("John Q Brown"));
}

} // namespace

namespace {

TEST_F(DialogTest, TheGuideAnswersForAnUntickedBoxAtTheBeginnerLevelOnly)
{
    QList<std::int16_t> topics;
    auto hooks = frmCreateNew::Hooks{};
    hooks.showGuide = [&topics](std::int16_t& topic) {
        if (kelbase::giUserLevel != 1)
            return;
        topics.append(topic);
        // Sets the box from inside its own click. The box must end up ticked once, not be turned
        // back by the click that opened the guide.
        frmCreateNew::instance()->chkSupple[topic]->setValue(1); // the guide's Yes
    };
    // This replaces the whole set of hooks, so returnSaved is not set in this test and the saved
    // list stays empty.
    frmCreateNew::setHooks(hooks);
    testui::MessageScript messages;
    messages.expect(s("Close Create Wizard"), s("Are you sure ?"), Yes);
    run(0, [&](frmCreateNew& d) {
        personalDetails(d);
        clickTab(d, 3);
        // Raised only once tab 3 is open and lowered again before part 8 is ticked, so the guide
        // has a topic to record for part 7 alone.
        kelbase::giUserLevel = 1;
        testui::click(d.chkSupple[7]);
        EXPECT_EQ(d.chkSupple[7]->value(), 1); // ticked once, by the answer
        EXPECT_EQ(d.mtxPages[1]->text(), s("1"));
        testui::click(d.chkSupple[7]); // a ticked box offers nothing
        EXPECT_EQ(d.chkSupple[7]->value(), 0);
        kelbase::giUserLevel = 0;
        testui::click(d.chkSupple[8]);
        EXPECT_EQ(d.chkSupple[8]->value(), 1);
        testui::click(d.cmdClose);
    });
    // One entry for three clicks: the second unticked the box, and the third came at level 0,
    // where the tick stands without the guide's answer.
    EXPECT_EQ(topics, (QList<std::int16_t>{7}));
}

TEST_F(DialogTest, EnterInATickBoxMovesOnWithoutChangingIt)
{
    testui::MessageScript messages;
    messages.expect(s("Close Create Wizard"), s("Are you sure ?"), Yes);
    run(0, [&](frmCreateNew& d) {
        testui::focus(d.chkFemale);
        testui::press(Qt::Key_Return);
        // Enter must act as a move to the next control, here from the female box to the married
        // box, and not as a click that would tick it.
        EXPECT_EQ(d.chkFemale->value(), 0);
        EXPECT_EQ(testui::focused(), d.chkMarried);
        testui::click(d.cmdClose);
    });
}

TEST_F(EditDialogTest, AMissingFrontPageIsReportedAndTheRestIsShown)
{
    const std::int32_t p = storedReturn();
    // The front page row goes while the PERSONS row stays, so the name can still be loaded when
    // reading _TR1 finds nothing.
    db().Execute(s("delete from _TR1 where PERSONNO = ?"), {p});
    testui::MessageScript messages;
    messages.expect(QString(), s("An error has occured"), OK, 0)
        .expect(s("Close Create Wizard"), s("Are you sure ?"), Yes);
    run(vb::True, [&](frmCreateNew& d) {
        EXPECT_EQ(d.mtxName->text(), s("John Brown"));
        EXPECT_EQ(d.mtxTR1[18]->text(), s(""));
        // With nothing loaded, a date box shows its bare mask, while a plain box such as 18 shows
        // an empty text.
        EXPECT_EQ(d.mtxTR1[3]->text(), s("__/__/____"));
        testui::click(d.cmdClose);
    });
    EXPECT_EQ(messages.pending(), 0);
}

} // namespace

namespace {

// A date of birth another program stored: one the box cannot hold shows empty, is named once, and
// the rest of the return is shown; Cancel leaves the row as it was.
TEST_F(EditDialogTest, AStoredDateTheBoxCannotHoldShowsEmptyAndIsNamedOnce)
{
    const struct
    {
        const char* stored; // SQL for DOB
        // Decides both the text expected in the box and whether a message is scripted: the two
        // boundary days are shown without one, and the values one day beyond them are named.
        const char* shown;  // nullptr: empty, and named
    } cases[] = {
        {"1e9", nullptr},          // far past 31/12/9999
        {"2958466", nullptr},      // 1 January 10000
        {"-657435", nullptr},      // before 1 January 100
        {"'soon'", nullptr},       // a text that is no date
        {"2958465", "31/12/9999"}, // the last day a date can be
        {"-657434", "01/01/0100"}, // the first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::int32_t p = storedReturn();
        // The value is placed in the statement as SQL text, so the quotes around soon make it a
        // text while the others are stored as numbers.
        rawExec(path(), s("update PERSONS set DOB = %1 where REFNO = %2").arg(s(c.stored)).arg(p));
        // Taken after the odd date is written, so the comparison at the end shows that Cancel left
        // that very value in place.
        const QStringList before = snapshot(path());
        testui::MessageScript messages;
        if (!c.shown)
            messages.expect(QString(), s("The date of birth stored for this person cannot be shown."), OK, 48);
        messages.expect(s("Close Create Wizard"), s("Are you sure ?"), Yes);
        run(vb::True, [&](frmCreateNew& d) {
            EXPECT_EQ(d.mtxDate[0]->text(), c.shown ? s(c.shown) : s("__/__/____"));
            EXPECT_EQ(d.mtxName->text(), s("John Brown"));
            // The spouse's date and the employment count must still be filled in, which shows that
            // the loading went on past the date it could not show.
            EXPECT_EQ(d.mtxDate[1]->text(), s("01/02/1952"));
            EXPECT_EQ(d.mtxNumber[0]->text(), s("2"));
            testui::click(d.cmdClose);
        });
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(snapshot(path()), before);
    }
}

// A count of copies stored above what a return can have, or below none, is named and shown as the
// copies the return holds; Finish with nothing changed then adds no copy and stores the count held.
TEST_F(EditDialogTest, AStoredCountNoReturnCanHaveShowsTheCopiesHeldAndFinishAddsNone)
{
    for (const char* stored : {"40000", "-3"}) {
        SCOPED_TRACE(stored);
        persons::ReturnDetails details = newReturn(s("Ann Share"));
        choose(details, 2, 10);
        const persons::Outcome out = persons::saveReturn(db(), details);
        ASSERT_TRUE(out.ok);
        const std::int32_t p = out.personNo;
        makeCurrent(p);
        // Only the count in PERSONS is changed. The ten copies and their section rows stay, and
        // they are what the dialog has to go by instead.
        rawExec(path(), s("update PERSONS set SHARES = %1 where REFNO = %2").arg(s(stored)).arg(p));
        testui::MessageScript messages;
        messages.expect(s("Forms"),
                        s("A count stored for this person is not a number of copies a return can have, and the "
                          "copies the return holds are shown in its place:\nShare Options: %1 stored, 10 held")
                            .arg(s(stored)),
                        OK, 48);
        run(vb::True, [&](frmCreateNew& d) {
            clickTab(d, 3);
            EXPECT_EQ(d.mtxPages[0]->text(), s("10"));
            // A count typed beyond the most is no count, and the box gets back what it held.
            testui::typeInto(d.mtxPages[0], s("32768"));
            testui::focus(d.chkSupple[1]);
            EXPECT_EQ(d.mtxPages[0]->text(), s("10"));
            // Finish adds the copies between the held and the asked count, here 10 and 10.
            // Counting from the stored -3 would make that 10 - (-3) = 13 copies to add.
            testui::click(d.cmdSave);
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(messages.pending(), 0);
        // The number of rows would reveal an added copy and the highest COPY one numbered past 10;
        // both must still be 10.
        jet::Recordset rs = db().OpenRecordset(
            s("select count(*) as N, max(COPY) as HIGH from _SS2 where PERSONNO = ?"), {p});
        EXPECT_EQ(rs.Field(s("N")).toLong(), 10);
        EXPECT_EQ(rs.Field(s("HIGH")).toLong(), 10);
        // Finish also puts the count right: the 40000 or -3 in PERSONS is replaced by the 10
        // copies held.
        EXPECT_EQ(personField(p, s("SHARES")).toLong(), 10);
        EXPECT_EQ(
            testdb::countRows(db(), s("PERSONS_SECTIONS"), s("PERSONNO = ? and FORM = 'SS' and PAGE = 2"), {p}), 10);
    }
}

} // namespace
