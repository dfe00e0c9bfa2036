// The attachments window and the diary driven as a user would: rows added, edited, refused and
// deleted in the grid, details and notes in the text box, and every row staying with its person.
#include "fixture.h"

#include "forms/services.h"
#include "persons/frmattach.h"
#include "persons/frmdiary.h"
#include "shell/reports.h"
#include "ui/gridinput.h"
#include "ui/ui.h"
#include "vb/text.h"

#include <QDir>
#include <QTemporaryDir>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <sqlite3.h>

using namespace uwtest;

namespace {

// Sets up Jane, the current person, with two attachments, and Ben with one that must stay out of
// her window. The tests drive a window through run() and then read the tables back, so they check
// what was stored as well as what was shown. DiaryTest builds on the same two persons.
class AttachTest : public UserWindowsTest
{
protected:
    void SetUp() override
    {
        UserWindowsTest::SetUp();
        jane = testdb::addPerson(db(), s("Jane"));
        ben = testdb::addPerson(db(), s("Ben"));
        // Ben's row goes in first, so a window that ignored the person would show it ahead of
        // Jane's and shift the row numbers the tests use.
        addAttachment(ben, s("Ben's gift"), s("Not Jane's"));
        addAttachment(jane, s("Pension"), s("Paid monthly"));
        addAttachment(jane, s("Loan"), s("From the bank"));
        // The windows work for the current person, so this has to be done before one is shown.
        // Without a current person they refuse to open.
        makeCurrent(jane);
        // The handler counts instead of sounding. It captures this, so the previous one is kept
        // and TearDown puts it back before the fixture is destroyed.
        m_previousBeep = forms::setBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        forms::setBeepHandler(m_previousBeep);
        UserWindowsTest::TearDown();
    }

    // TAG is not set here. attachments() sorts by it, and the tests rely on that giving the order
    // in which rows were added.
    void addAttachment(std::int32_t person, const QString& item, const QString& details)
    {
        jet::Recordset rs = db().OpenRecordset(s("ATTACHMENT"));
        rs.AddNew();
        rs.SetField(s("PERSONNO"), person);
        rs.SetField(s("ITEM"), item);
        rs.SetField(s("ATTACHMENT"), details);
        rs.Update();
    }

    // A person's rows of a table as "first|second" texts, in the window's order.
    QStringList rows(const QString& sql, std::int32_t person)
    {
        // The statement needs exactly one placeholder, which takes the person number. The cells
        // follow the order of the select list.
        QStringList out;
        for (jet::Recordset rs = db().OpenRecordset(sql, {person}); !rs.Eof(); rs.MoveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.FieldNames().size(); ++i) {
                // A null becomes "<null>" so that a field never filled in can be told from one
                // holding an empty text.
                const vb::Variant v = rs.Field(rs.FieldNames()[i]);
                cells.append(v.isNull() ? s("<null>") : v.toString());
            }
            out.append(cells.join(QLatin1Char('|')));
        }
        return out;
    }
    QStringList attachments(std::int32_t person)
    {
        return rows(s("select ITEM, ATTACHMENT from ATTACHMENT where PERSONNO = ? order by TAG"), person);
    }

    // Shows a window modally and runs the steps while it is open. The steps must end by closing
    // it, because showModal blocks until then. Afterwards no pending step proves that they ran,
    // and isLoaded proves that the window was unloaded rather than just hidden.
    template <class Window> void run(const QString& title, const std::function<void(Window&)>& steps)
    {
        Window window;
        testui::ModalScript modal;
        modal.expect(title, [&](QWidget*) {
            // The steps type with real key presses, which go to the active window, so it is
            // activated first.
            testui::activate(&window);
            steps(window);
        });
        window.showModal();
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_FALSE(window.isLoaded());
    }

    // Person numbers given by the database in SetUp; 0 until then.
    std::int32_t jane = 0;
    std::int32_t ben = 0;
    // Beeps heard since SetUp; a refused heading adds one.
    int beeps = 0;
    forms::BeepHandler m_previousBeep;
};

TEST_F(AttachTest, ANewRowBelongsToThePersonAndGetsDefaultDetails)
{
    run<frmAttach>(s("Attachments"), [](frmAttach& w) {
        EXPECT_EQ(w.dbgAttach->rowCount(), 2); // Ben's row is not shown
        EXPECT_EQ(w.txtAttach->toPlainText(), s("Paid monthly"));
        testui::focus(w.dbgAttach->view());
        EXPECT_EQ(w.lblHelp->caption(), s("Enter a heading for the attachment."));
        // Jane's attachments are rows 0 and 1, so row 2 is the new-row line.
        ASSERT_TRUE(w.dbgAttach->setCellText(2, 0, s("Gift Aid")));
        EXPECT_EQ(w.txtAttach->toPlainText(), QString()); // the new row has no details yet
        testui::press(Qt::Key_Return);                    // Enter moves on as Tab does
        EXPECT_EQ(testui::focused(), w.txtAttach);
        EXPECT_EQ(w.lblHelp->caption(), s("Enter the details of the attachment."));
        EXPECT_EQ(w.txtAttach->toPlainText(), s("Additional Information"));
        // Finish stores what is outstanding and closes the window, which ends run().
        testui::click(w.cmdSave);
    });
    EXPECT_EQ(attachments(jane), (QStringList{s("Pension|Paid monthly"), s("Loan|From the bank"),
                                              s("Gift Aid|Additional Information")}));
    // The new row must have gone to Jane, so Ben still has just the one he started with.
    EXPECT_EQ(attachments(ben), QStringList{s("Ben's gift|Not Jane's")});
}

// A heading typed on the new-row line and stored by Enter stays the current row: the details typed
// next are its own, and the attachment above keeps its text.
TEST_F(AttachTest, DetailsTypedAfterANewHeadingBelongToIt)
{
    run<frmAttach>(s("Attachments"), [](frmAttach& w) {
        // A click and typed keys are used here instead of setCellText, because the test is about
        // where the current row stands after Enter.
        testui::clickCell(w.dbgAttach, 2, 0);
        testui::type(s("Fifth"));
        testui::press(Qt::Key_Return);
        // If storing moved the current row back to another line, the details typed below would
        // overwrite that attachment's text.
        EXPECT_EQ(w.dbgAttach->row(), 2);
        EXPECT_EQ(w.dbgAttach->columnText(0), s("Fifth"));
        testui::click(w.txtAttach);
        // The box already holds the default details. Selecting them all makes the typed text take
        // their place instead of landing where the click put the cursor.
        QTest::keyClick(w.txtAttach, Qt::Key_A, Qt::ControlModifier);
        testui::type(s("text five"));
        testui::click(w.cmdSave);
    });
    EXPECT_EQ(attachments(jane),
              (QStringList{s("Pension|Paid monthly"), s("Loan|From the bank"), s("Fifth|text five")}));
}

// Details typed while the new-row line is current wait for their heading: Finish and a click on
// another row say so and keep them; the heading typed then stores them.
TEST_F(AttachTest, DetailsTypedOnTheNewRowLineAreNotDroppedWithoutAWord)
{
    run<frmAttach>(s("Attachments"), [](frmAttach& w) {
        // The new-row line is made current but its heading is left empty, so the notes typed next
        // have no row to be stored in.
        testui::clickCell(w.dbgAttach, 2, 0);
        testui::click(w.txtAttach);
        testui::type(s("Kept notes"));
        {
            testui::MessageScript messages;
            messages.expect(s("Attachments"), s("Enter a heading for the attachment."));
            testui::click(w.cmdSave);
            EXPECT_EQ(messages.pending(), 0);
        }
        // Finish was refused, so the window must still be open.
        EXPECT_TRUE(w.isVisible());
        {
            testui::MessageScript messages;
            messages.expect(s("Attachments"), s("Enter a heading for the attachment."));
            testui::clickCell(w.dbgAttach, 0, 0);
            // Events run for a moment before the count, so a message raised after the click itself
            // has returned is still seen.
            QTest::qWait(20);
            EXPECT_EQ(messages.pending(), 0);
        }
        // The click on row 0 must not have moved the current row away, since the notes belong to
        // the line being left.
        EXPECT_EQ(w.dbgAttach->row(), 2);
        EXPECT_EQ(w.txtAttach->toPlainText(), s("Kept notes"));
        // There is no click before this typing: the refusal has to leave the focus in the grid, on
        // the heading of the new-row line.
        testui::type(s("Sixth"));
        testui::press(Qt::Key_Return);
        // This script expects nothing. With a heading in place, Finish must close without asking
        // again.
        testui::MessageScript none;
        testui::click(w.cmdSave);
        EXPECT_TRUE(none.shown().isEmpty());
    });
    EXPECT_EQ(attachments(jane),
              (QStringList{s("Pension|Paid monthly"), s("Loan|From the bank"), s("Sixth|Kept notes")}));
}

TEST_F(AttachTest, EditsAreStoredByFinishAndABlankHeadingIsRefused)
{
    run<frmAttach>(s("Attachments"), [this](frmAttach& w) {
        // A heading of spaces counts as blank: the call returns false, there is one beep and the
        // old heading comes back.
        EXPECT_FALSE(w.dbgAttach->setCellText(0, 0, s("   ")));
        EXPECT_EQ(beeps, 1);
        EXPECT_EQ(w.dbgAttach->columnText(0), s("Pension"));
        // A new heading keeps the details it had.
        ASSERT_TRUE(w.dbgAttach->setCellText(0, 0, s("State pension")));
        // The heading is set to what it already was, which makes row 1 current. The details box
        // must follow to that row's own text.
        ASSERT_TRUE(w.dbgAttach->setCellText(1, 0, s("Loan")));
        EXPECT_EQ(w.txtAttach->toPlainText(), s("From the bank"));
        // Nothing moves off the row after this edit, so Finish alone has to store it.
        w.txtAttach->setPlainText(s("From the building society"));
        testui::click(w.cmdSave);
    });
    EXPECT_EQ(attachments(jane),
              (QStringList{s("State pension|Paid monthly"), s("Loan|From the building society")}));
}

TEST_F(AttachTest, CancelStoresTheEditOfTheCurrentRow)
{
    run<frmAttach>(s("Attachments"), [](frmAttach& w) {
        w.txtAttach->setPlainText(s("Paid yearly"));
        ASSERT_TRUE(w.dbgAttach->setCellText(1, 0, s("Car loan"))); // moving on stores row 0
        // No row change follows, so this text reaches the table only if closing stores it. Cancel
        // here does not mean undo.
        w.txtAttach->setPlainText(s("Stored as it closes"));
        testui::click(w.cmdClose);
    });
    EXPECT_EQ(attachments(jane), (QStringList{s("Pension|Paid yearly"), s("Car loan|Stored as it closes")}));
}

// A click on the current heading, typing begun before the click's own edit starts and ended after
// it: the heading holds every key, stored however the window closes.
TEST_F(AttachTest, AHeadingTypedAfterAClickIsStoredWholeOnEveryWayOut)
{
    const struct
    {
        const char* name;
        int way; // 0 Finish, 1 Cancel, 2 the close box (Alt+F4)
    } cases[] = {{"finish", 0}, {"cancel", 1}, {"close box", 2}};
    // All cases run on the same database, one window after another, so each has to leave the
    // heading as it found it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run<frmAttach>(s("Attachments"), [&](frmAttach& w) {
            // The cell is made current and focused beforehand, so the click below lands on a cell
            // already current, which is what starts an edit after a delay.
            w.dbgAttach->setCurrentCell(0, 0);
            testui::focus(w.dbgAttach->view());
            testui::clickCell(w.dbgAttach, 0, 0);
            testui::type(s("Word0."));
            // The pause outlasts the double-click interval, so the click's delayed edit starts in
            // the middle of the word. "Word0." is typed before it and "1" after it; an edit that
            // began afresh would lose the first part.
            QTest::qWait(QApplication::doubleClickInterval() + 200);
            testui::type(s("1"));
            // An editor must still be open over the current cell, or the ways of closing below
            // would not be tested with an unfinished edit.
            ASSERT_NE(w.dbgAttach->view()->indexWidget(w.dbgAttach->view()->currentIndex()), nullptr);
            if (c.way == 0)
                testui::click(w.cmdSave);
            else if (c.way == 1)
                testui::click(w.cmdClose);
            else
                w.close();
        });
        EXPECT_EQ(attachments(jane).value(0), s("Word0.1|Paid monthly"));
        // Puts the heading back so that the next case starts from the same row.
        db().Execute(s("update ATTACHMENT set ITEM = 'Pension' where ITEM = 'Word0.1'"));
    }
}

// The details the program wrote for a new heading are replaced by what is typed, whether the box
// is entered by Enter or by a click.
TEST_F(AttachTest, TheDefaultDetailsAreReplacedByWhatIsTyped)
{
    for (const bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "click" : "enter");
        // Deletes nothing on the first pass. On the second it removes the row of the first, so
        // that row 2 is the new-row line again.
        db().Execute(s("delete from ATTACHMENT where ITEM = 'Fifth'"));
        run<frmAttach>(s("Attachments"), [&](frmAttach& w) {
            testui::clickCell(w.dbgAttach, 2, 0);
            testui::type(s("Fifth"));
            testui::press(Qt::Key_Return);
            ASSERT_EQ(w.txtAttach->toPlainText(), s("Additional Information"));
            if (byClick) {
                // The click goes to the viewport, where a text edit takes its mouse events, close
                // to the top left and so by the default text. An ordinary click there would leave
                // the cursor inside that text and the typing would be mixed into it.
                QTest::mouseClick(w.txtAttach->viewport(), Qt::LeftButton, {}, QPoint(40, 6));
                testui::settle();
            }
            testui::type(s("text five"));
            testui::click(w.cmdSave);
        });
        // value(2) is the third attachment. It gives an empty text when the row is missing, so the
        // check fails instead of reading past the list.
        EXPECT_EQ(attachments(jane).value(2), s("Fifth|text five"));
    }
}

TEST_F(AttachTest, DeletingARowRemovesOnlyThatRow)
{
    // Taken before the deletion so that the count afterwards shows the diary was not touched along
    // with the attachment.
    const int diaryRows = testdb::countRows(db(), s("PERSON_DIARY"));
    run<frmAttach>(s("Attachments"), [](frmAttach& w) {
        w.dbgAttach->setCurrentCell(0, 0);
        // Delete on the row's selector asks first; No keeps the row.
        const QString question = s("Delete this attachment?");
        testui::deleteRowAnswering(w.dbgAttach, 0, s("Attachments"), question, testui::DeleteAnswer::No);
        ASSERT_EQ(w.dbgAttach->rowCount(), 2);
        // The same row is tried again with Yes. Row 0 is the pension, so the loan moves up and
        // becomes the current row.
        testui::deleteRowAnswering(w.dbgAttach, 0, s("Attachments"), question, testui::DeleteAnswer::Yes);
        ASSERT_EQ(w.dbgAttach->rowCount(), 1);
        // The details box now belongs to the row left.
        EXPECT_EQ(w.txtAttach->toPlainText(), s("From the bank"));
        // An edit after the deletion shows that the details box writes to the loan's row and not
        // to the one just removed.
        w.txtAttach->setPlainText(s("From the building society"));
        testui::click(w.cmdSave);
    });
    EXPECT_EQ(attachments(jane), QStringList{s("Loan|From the building society")});
    EXPECT_EQ(attachments(ben).size(), 1);
    EXPECT_EQ(testdb::countRows(db(), s("PERSON_DIARY")), diaryRows);
}

TEST_F(AttachTest, AFailedWriteKeepsTheWindowOpenWithWhatWasTyped)
{
    // The fault is planted through a second connection, closed before the window opens. The
    // trigger aborts inserts on ATTACHMENT and leaves updates alone, so existing rows can be
    // stored while a new one is refused.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(inst.databasePath().toUtf8().constData(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw,
                           "create trigger kel_fail before insert on ATTACHMENT begin "
                           "select raise(abort, 'injected failure'); end",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    // Read after the trigger is in place and before the window opens; the refused writes must
    // leave exactly this.
    const QStringList before = attachments(jane);
    // The grid shows the engine's own message for the refused write.
    int shown = 0;
    // Any message is counted and answered OK, whatever its words, because the text comes from the
    // engine.
    const forms::MessageHandler previous = forms::setMessageHandler([&](const forms::MessageRequest&) {
        ++shown;
        return forms::answer::OK;
    });
    run<frmAttach>(s("Attachments"), [&](frmAttach& w) {
        // This succeeds in spite of the trigger because the row is not written until it is left or
        // the window closes.
        ASSERT_TRUE(w.dbgAttach->setCellText(2, 0, s("Gift Aid")));
        testui::click(w.cmdSave);
        EXPECT_TRUE(w.isVisible());
        // The refused heading must still be in the grid, so the user can try again without typing
        // it anew.
        EXPECT_EQ(w.dbgAttach->columnText(0), s("Gift Aid"));
        // Cancel stores the row as well: refused again, the window stays with it.
        testui::click(w.cmdClose);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(attachments(jane), before);
        // With the trigger gone, the same Cancel that was refused a moment ago stores the row and
        // closes the window.
        db().Execute(s("drop trigger kel_fail"));
        testui::click(w.cmdClose);
    });
    // The handler refers to the local counter, so it has to be replaced before this test returns.
    forms::setMessageHandler(previous);
    // One message for Finish and one for the first Cancel; the last Cancel goes through without
    // any.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(attachments(jane), before + QStringList{s("Gift Aid|Additional Information")});
}

// Adds diary events to the two persons of AttachTest, whose run() and rows() also serve the diary
// window.
class DiaryTest : public AttachTest
{
protected:
    void SetUp() override
    {
        AttachTest::SetUp();
        // Jane's later event is added first. Row 0 is the one of 30/09/1996 only if the window
        // sorts by date.
        addEvent(jane, s("31/01/1997"), s("Second payment on account"));
        addEvent(jane, s("30/09/1996"), s("Return to the tax office"));
        addEvent(ben, s("05/04/1997"), s("Ben's event"));
    }
    // NOTES is left unset, so an event nobody has written notes for reads back as "<null>". The
    // person column is PERSON_NO here, unlike the PERSONNO of ATTACHMENT.
    void addEvent(std::int32_t person, const QString& date, const QString& what)
    {
        jet::Recordset rs = db().OpenRecordset(s("PERSON_DIARY"));
        rs.AddNew();
        rs.SetField(s("PERSON_NO"), person);
        rs.SetField(s("DATE"), date);
        rs.SetField(s("DESCRIPTION"), what);
        rs.SetField(s("COMPLETE"), false);
        rs.Update();
    }
    QStringList diary(std::int32_t person)
    {
        // The order is by date and not by text: 05/03/1997 comes after 31/01/1997, though as text
        // it would come first.
        return rows(s("select DATE, DESCRIPTION, COMPLETE, NOTES from PERSON_DIARY where PERSON_NO = ? "
                      "order by DATE"),
                    person);
    }
};

TEST_F(DiaryTest, RowsAreListedByDateEditedAndAddedForThePerson)
{
    run<frmDiary>(s("Self Assessment Diary"), [](frmDiary& w) {
        ASSERT_EQ(w.dbgDiary->rowCount(), 2);
        w.dbgDiary->setCurrentCell(0, 1);
        EXPECT_EQ(w.dbgDiary->columnText(1), s("Return to the tax office"));
        EXPECT_EQ(w.dbgDiary->columnText(0), s("30/09/1996"));
        // Column 2 is the Complete column. It takes the word "Yes" and the table then holds True.
        ASSERT_TRUE(w.dbgDiary->setCellText(0, 2, s("Yes")));
        // The notes go with row 0, the current one, and are stored when the next line moves on to
        // row 2.
        w.txtNotes->setPlainText(s("Sent in September"));
        ASSERT_TRUE(w.dbgDiary->setCellText(2, 0, s("05/03/1997")));
        // The second cell belongs to the same new row as the date above, so one event is added and
        // not two.
        ASSERT_TRUE(w.dbgDiary->setCellText(2, 1, s("Ask about the P11D")));
        testui::click(w.cmdClose);
    });
    EXPECT_EQ(diary(jane), (QStringList{s("30/09/1996|Return to the tax office|True|Sent in September"),
                                        s("31/01/1997|Second payment on account|False|<null>"),
                                        s("05/03/1997|Ask about the P11D|False|<null>")}));
    EXPECT_EQ(diary(ben).size(), 1);
}

TEST_F(DiaryTest, DeletingAnEventAsksFirst)
{
    run<frmDiary>(s("Self Assessment Diary"), [](frmDiary& w) {
        const QString question = s("Delete this event?");
        const QString title = s("Self Assessment Diary");
        // Enter must answer as No does, so a key pressed too quickly does not delete the event.
        for (const auto answer : {testui::DeleteAnswer::No, testui::DeleteAnswer::Enter}) {
            testui::deleteRowAnswering(w.dbgDiary, 0, title, question, answer);
            EXPECT_EQ(w.dbgDiary->rowCount(), 2);
        }
        testui::deleteRowAnswering(w.dbgDiary, 0, title, question, testui::DeleteAnswer::Yes);
        EXPECT_EQ(w.dbgDiary->rowCount(), 1);
        testui::click(w.cmdClose);
    });
    EXPECT_EQ(diary(jane), QStringList{s("31/01/1997|Second payment on account|False|<null>")});
}

// A date refused as its cell is left by a key stays in the cell, selected, with the focus: the
// date typed next takes its place there and the event beside it keeps its text. Esc instead brings
// the previous date back.
TEST_F(DiaryTest, ARefusedDateStaysInItsCellToBeMended)
{
    const struct
    {
        const char* name;
        const char* mended; // nullptr: Esc
        const char* stored;
    } cases[] = {
        {"Esc", nullptr, "31/01/1997|Second payment on account|False|<null>"},
        {"typed again", "28/02/1997", "28/02/1997|Second payment on account|False|<null>"},
    };
    // The order of the cases matters: Esc leaves the table as it was, and it expects 31/01/1997 as
    // the previous date, which the second case replaces for good.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run<frmDiary>(s("Self Assessment Diary"), [&](frmDiary& w) {
            // Row 1 is Jane's later event, 31/01/1997, and column 0 is its date.
            testui::clickCell(w.dbgDiary, 1, 0);
            testui::type(s("31/02/1997"));
            {
                testui::MessageScript messages;
                messages.expect(s("Check Date"), s("Not a valid date."), forms::answer::OK);
                testui::press(Qt::Key_Tab);
                EXPECT_EQ(messages.pending(), 0);
            }
            // The focus has to be in a line edit, the cell's open editor. The grid's view would
            // mean that the edit had been given up.
            auto* editor = qobject_cast<QLineEdit*>(testui::focused());
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(w.dbgDiary->col(), 0);
            EXPECT_EQ(editor->text(), s("31/02/1997"));
            // The whole text is selected, so the date typed next replaces it without any clearing.
            EXPECT_EQ(editor->selectedText(), s("31/02/1997"));
            if (c.mended) {
                testui::type(s(c.mended));
                testui::press(Qt::Key_Tab);
                // A valid date is accepted, so Tab now does move on to the event.
                EXPECT_EQ(w.dbgDiary->col(), 1);
            } else {
                testui::press(Qt::Key_Escape);
                EXPECT_EQ(w.dbgDiary->columnText(0), s("31/01/1997"));
            }
            testui::click(w.cmdClose);
        });
        // The mended row is still the second one, since 28/02/1997 also sorts after 30/09/1996.
        EXPECT_EQ(diary(jane)[1], s(c.stored));
    }
}

// Notes typed while the new-row line is current wait for their row: Close says so and keeps them,
// and the date and event typed then store them with the row.
TEST_F(DiaryTest, NotesTypedOnTheNewRowLineAreNotDroppedWithoutAWord)
{
    run<frmDiary>(s("Self Assessment Diary"), [](frmDiary& w) {
        testui::clickCell(w.dbgDiary, 2, 0);
        // The date and the event are still empty when the notes are begun, so there is no row yet
        // to hold them.
        testui::click(w.txtNotes);
        testui::type(s("Bring the P60"));
        {
            testui::MessageScript messages;
            messages.expect(s("Self Assessment Diary"), s("Enter a date and an event for these notes."));
            testui::click(w.cmdClose);
            EXPECT_EQ(messages.pending(), 0);
        }
        EXPECT_TRUE(w.isVisible());
        // The refusal must leave the new-row line current, or the date and event typed below would
        // change another event.
        EXPECT_EQ(w.dbgDiary->row(), 2);
        EXPECT_EQ(w.txtNotes->toPlainText(), s("Bring the P60"));
        // The grid has the focus again, on the new-row line's date.
        testui::type(s("05/03/1997"));
        // Enter takes the edit from the date to the event, so the two texts are typed without a
        // click between them.
        testui::press(Qt::Key_Return);
        testui::type(s("See the accountant"));
        testui::press(Qt::Key_Return);
        testui::MessageScript none;
        testui::click(w.cmdClose);
        // Each unexpected message is reported with its text, which says more than a failed count
        // would.
        for (const forms::MessageRequest& shown : none.shown())
            ADD_FAILURE() << shown.text.toStdString();
    });
    const QStringList rows = diary(jane);
    ASSERT_EQ(rows.size(), 3);
    // The start and the end are checked separately, which leaves the COMPLETE value between them
    // open.
    EXPECT_TRUE(rows[2].startsWith(s("05/03/1997|See the accountant|"))) << rows[2].toStdString();
    EXPECT_TRUE(rows[2].endsWith(s("|Bring the P60"))) << rows[2].toStdString();
}

TEST_F(DiaryTest, AnEventTypedAfterAClickIsStoredWholeByCloseAndTheCloseBox)
{
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "close");
        run<frmDiary>(s("Self Assessment Diary"), [&](frmDiary& w) {
            w.dbgDiary->setCurrentCell(0, 1);
            testui::focus(w.dbgDiary->view());
            testui::clickCell(w.dbgDiary, 0, 1);
            testui::type(s("Changed e"));
            // As with the attachment headings, the pause lets the click's own edit start halfway.
            // "Changed e" and "vent text" must come out as one text.
            QTest::qWait(QApplication::doubleClickInterval() + 200);
            testui::type(s("vent text"));
            if (closeBox)
                w.close();
            else
                testui::click(w.cmdClose);
        });
        EXPECT_EQ(diary(jane).value(0), s("30/09/1996|Changed event text|False|<null>"));
        // Puts the event's text back for the second pass, which closes the window the other way.
        db().Execute(s("update PERSON_DIARY set DESCRIPTION = 'Return to the tax office' where DESCRIPTION = "
                       "'Changed event text'"));
    }
}

// Enter past Complete stores the event and offers the next one's date, not the notes box.
TEST_F(DiaryTest, EnterOnTheLastCellOfANewEventOffersTheNextEventsDate)
{
    run<frmDiary>(s("Self Assessment Diary"), [](frmDiary& w) {
        testui::clickCell(w.dbgDiary, 2, 0);
        const char* const events[][2] = {{"05/03/1997", "See the accountant"}, {"06/03/1997", "Post the return"}};
        for (const auto& event : events) {
            testui::type(s(event[0]));
            testui::press(Qt::Key_Return);
            testui::type(s(event[1]));
            testui::press(Qt::Key_Return);
            // The first Enter leaves the date, the second the event and this one the Complete
            // cell, which is left unfilled and is stored as False.
            testui::press(Qt::Key_Return);
            EXPECT_EQ(testui::focused(), w.dbgDiary->view()) << "the grid keeps the focus";
            // Rows count from 0, so a current row equal to the row count is the new-row line.
            // After the first event there are three rows and the current one is 3. The second
            // event is typed there without a click.
            EXPECT_EQ(w.dbgDiary->row(), w.dbgDiary->rowCount());
            EXPECT_EQ(w.dbgDiary->col(), 0);
        }
        testui::click(w.cmdClose);
    });
    EXPECT_EQ(diary(jane), (QStringList{s("30/09/1996|Return to the tax office|False|<null>"),
                                        s("31/01/1997|Second payment on account|False|<null>"),
                                        s("05/03/1997|See the accountant|False|<null>"),
                                        s("06/03/1997|Post the return|False|<null>")}));
}

TEST_F(AttachTest, WithoutACurrentPersonTheWindowsSaySoAndDoNotOpen)
{
    // Takes away the current person that SetUp made, leaving the tables as they were.
    kelbase::CurrentPerson::instance().attach(nullptr);
    const QString text = s("There is no current tax return. Please choose a person first.");
    testui::MessageScript messages;
    messages.expect(s("Attachments"), text).expect(s("Self Assessment Diary"), text);
    // It expects no window, so whatever opened would be listed in shown().
    testui::ModalScript modal;
    showAttachments();
    showDiary();
    EXPECT_TRUE(modal.shown().isEmpty());
    EXPECT_EQ(messages.pending(), 0);
}

} // namespace

namespace {

// The Reports menu prints a person's attachments from attach.rpt.
TEST_F(AttachTest, TheAttachmentsReportPrintsThePersonsRows)
{
    // The report is printed to a PDF in a directory of its own, which is removed at the end of the
    // test, so the count below finds this report alone.
    QTemporaryDir pdfs;
    qputenv("KELODGE_PRINT_TO_PDF", pdfs.path().toUtf8());
    testui::MessageScript messages; // no message expected
    // The selection formula narrows the report to Jane's attachments by her person number.
    kelbase::Reports(s("attach.rpt"), s("Attachments"), s("{ATTACHMENT.PERSONNO} =") + vb::str(double(jane)),
                     vb::Variant(false));
    // The setting belongs to the whole process, so it is cleared before the directory it names is
    // gone.
    qunsetenv("KELODGE_PRINT_TO_PDF");
    // This proves that one document was printed; what stands in it is not read.
    EXPECT_EQ(QDir(pdfs.path()).entryList({s("*.pdf")}, QDir::Files).size(), 1);
}

} // namespace
