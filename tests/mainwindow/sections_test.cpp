// Opening, saving and closing sections: the section routines with the main window and a test page
// on a fixture return.
#include "fixture.h"
#include "forms/services.h"
#include "shell/busy.h"
#include "shell/currentperson.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/pageregistry.h"
#include "shell/sections.h"
#include "ui/ui.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QTableView>

namespace mainwin {
namespace {

using forms::answer::Cancel;
using forms::answer::No;
using forms::answer::Yes;

// The titles and texts go in pairs: SaveTitle with Complete when a page is saved, CloseTitle with
// SaveFirst when a changed page is closed.
const QString SaveTitle = QStringLiteral("Save Section");
const QString Complete = QStringLiteral("Is this section complete ?");
const QString CloseTitle = QStringLiteral("Close Section");
const QString SaveFirst = QStringLiteral("Do you want to save changes first ?");

// Works on one return of five sections. The row numbers in the tests follow its list order: 0 is
// TR 1, 1 is TR 2, 2 is EP 1, 3 is EP 2 and 4 is TR 8. Adding a section in SetUp shifts these rows
// and the counts the tests expect.
class SectionsTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        // The base SetUp comes first because adding and choosing a return need the database and
        // the window.
        MainWindowTest::SetUp();
        person =
            addReturn(QStringLiteral("Ann Smith"), {{"TR", 1}, {"TR", 2}, {"EP", 1}, {"EP", 2}, {"TR", 8}});
        choose(person);
    }
    std::int32_t person = 0;
};

TEST_F(SectionsTest, OpeningASectionShowsItsPageAndHidesTheList)
{
    openRow(2);
    ASSERT_NE(openPage(), nullptr);
    EXPECT_EQ(openPage()->form(), u"EP");
    EXPECT_EQ(openPage()->page(), 1);
    // The page looked up its own row in formLoad, so this shows that the list row and the page's
    // table agree on person and copy.
    EXPECT_TRUE(openPage()->rowFound());
    EXPECT_EQ(openPage()->part(), 1);
    EXPECT_TRUE(kelbase::IsFormOpen(kelbase::kind::PageForm));
    EXPECT_FALSE(m_main->isSectionListVisible());
}

TEST_F(SectionsTest, AResizeBringsTheListBackBesideAnOpenPage)
{
    // The desktop decides the size of a maximised window, so the window goes back to normal for
    // the later resize to have an effect.
    m_main->setWindowStateValue(forms::windowstate::Normal);
    QCoreApplication::processEvents();
    openRow(0);
    EXPECT_FALSE(m_main->isSectionListVisible());
    m_main->resize(m_main->width() + 40, m_main->height() + 40);
    // The resize reaches the window as an event, so the queue is run before the list is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_main->isSectionListVisible());
    EXPECT_NE(openPage(), nullptr);
}

TEST_F(SectionsTest, NextPastTheLastPartAsksSavesAndOpensTheNextSection)
{
    struct Case
    {
        int answer;
        int status;
    };
    // No has to come before Yes. Both turns use the same section, and once it is complete (3) a
    // save no longer asks, so the second script would be left pending.
    for (const Case c : {Case{No, 2}, Case{Yes, 3}}) {
        SCOPED_TRACE(c.answer);
        openRow(0);
        testui::MessageScript messages;
        messages.expect(SaveTitle, Complete, c.answer);
        openPage()->Move_Next(); // part 2
        openPage()->Move_Next(); // past the last part
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(sectionStatus(person, QStringLiteral("TR"), 1), c.status);
        // Completing one of five sections leaves the whole return at 2, so both answers give the
        // same person status.
        EXPECT_EQ(personStatus(person), 2);
        ASSERT_NE(openPage(), nullptr);
        EXPECT_EQ(openPage()->form(), u"TR");
        EXPECT_EQ(openPage()->page(), 2);
        // Moving forward clears gbMoveBack before the next page opens, which makes that page start
        // on its first part.
        EXPECT_EQ(openPage()->part(), 1);
        closeWithoutSaving();
    }
}

TEST_F(SectionsTest, ACompleteSectionIsSavedWithoutTheQuestion)
{
    db().Execute(
        QStringLiteral(
            "update PERSONS_SECTIONS set STATUS = 3 where PERSONNO = ? and FORM = 'TR' and PAGE = 1"),
        {vb::Variant(person)});
    // The list was filled in SetUp, before the status changed, so the person is chosen again to
    // read it afresh.
    choose(person);
    openRow(0);
    // Nothing is expected of this script; it is there to show that no message came up.
    testui::MessageScript messages;
    EXPECT_TRUE(kelbase::SaveAndClose());
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(sectionStatus(person, QStringLiteral("TR"), 1), 3);
    EXPECT_EQ(personStatus(person), 2);
    EXPECT_EQ(openPage(), nullptr);
    EXPECT_TRUE(m_main->isSectionListVisible());
}

TEST_F(SectionsTest, BackOnTheFirstPartOfTheFirstSectionLeavesTheListInView)
{
    openRow(0);
    testui::MessageScript messages;
    messages.expect(SaveTitle, Complete, No);
    // On part 1 this saves and closes the page, then asks the host for a previous section. There
    // is none before row 0, so the FormEdit that follows must open nothing.
    openPage()->Move_Previous();
    EXPECT_EQ(openPage(), nullptr);
    EXPECT_TRUE(m_main->isSectionListVisible());
    // A page resets the busy state when it is activated. No page follows here, so the pointer has
    // to be back to normal without that help.
    EXPECT_EQ(forms::mousePointer(), forms::pointer::Default);
    EXPECT_EQ(sectionStatus(person, QStringLiteral("TR"), 1), 2);
}

TEST_F(SectionsTest, BackFromAPageOpensThePreviousSectionOnItsLastPart)
{
    openRow(1);
    testui::MessageScript messages;
    messages.expect(SaveTitle, Complete, No);
    openPage()->Move_Previous();
    ASSERT_NE(openPage(), nullptr);
    EXPECT_EQ(openPage()->page(), 1);
    // The move back sets gbMoveBack, and formActivate then starts the page on its last part, 2 of
    // 2.
    EXPECT_EQ(openPage()->part(), 2);
}

TEST_F(SectionsTest, PageKeysMoveAsTheToolbarDoes)
{
    openRow(0);
    testui::MessageScript messages;
    messages.expect(SaveTitle, Complete, Yes);
    EXPECT_TRUE(kelbase::FormKeys(34)); // PgDn: part 2
    EXPECT_EQ(openPage()->part(), 2);
    EXPECT_TRUE(kelbase::FormKeys(33)); // PgUp: part 1
    EXPECT_EQ(openPage()->part(), 1);
    kelbase::FormKeys(34);
    kelbase::FormKeys(34); // past the last part: saved, page 2 opens
    EXPECT_EQ(openPage()->page(), 2);
    EXPECT_EQ(sectionStatus(person, QStringLiteral("TR"), 1), 3);
    // Key 13 is Enter, which FormKeys leaves to others by returning false.
    EXPECT_FALSE(kelbase::FormKeys(13));
}

TEST_F(SectionsTest, EscOnAnUnchangedPageWritesItWithoutAQuestion)
{
    openRow(0);
    TestPage* page = openPage();
    testui::MessageScript messages;
    int writes = 0;
    // The count is copied while the page is unloading, because the page deletes itself afterwards
    // and the pointer can no longer be read.
    QObject::connect(page, &forms::Form::unloaded, [&] { writes = page->writes; });
    page->boxes.texts[1] = QStringLiteral("Another name"); // words do not change the checksum
    kelbase::FormKeys(27);
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(openPage(), nullptr);
    EXPECT_EQ(sectionStatus(person, QStringLiteral("TR"), 1), 1); // closing never changes STATUS
}

TEST_F(SectionsTest, EscOnAChangedPageAsksAndCancelKeepsItOpen)
{
    openRow(0);
    TestPage* page = openPage();
    // The box held 100, so the checksum is now 150 higher than the one taken when the page was
    // activated. That difference is what brings up the question.
    page->boxes.texts[0] = QStringLiteral("250");
    {
        testui::MessageScript messages;
        messages.expect(CloseTitle, SaveFirst, Cancel);
        EXPECT_FALSE(kelbase::CloseSection());
    }
    EXPECT_EQ(openPage(), page);
    // Reading through the pointer is allowed here only because the refused close left the page
    // alive.
    EXPECT_EQ(page->writes, 0);
    // The page stays exactly as it was, with no list pushed in beside it.
    EXPECT_FALSE(m_main->isSectionListVisible());
    {
        testui::MessageScript messages;
        messages.expect(CloseTitle, SaveFirst, No);
        // No lets the page close, so CloseSection reports true; only Cancel makes it false.
        EXPECT_TRUE(kelbase::CloseSection());
    }
    EXPECT_EQ(openPage(), nullptr);
}

TEST_F(SectionsTest, CancelWhenAnotherSectionOpensKeepsThePageAndItsSection)
{
    openRow(2);
    TestPage* page = openPage();
    // The tick goes from 0 to 1, and ticks are added into the checksum just as numbers are.
    page->boxes.ticks[0] = 1;
    {
        testui::MessageScript messages;
        messages.expect(CloseTitle, SaveFirst, Cancel);
        openRow(4); // a double-click on another section
    }
    EXPECT_EQ(openPage(), page);
    // A save now records the page's own section, not the row the user clicked.
    testui::MessageScript messages;
    messages.expect(SaveTitle, Complete, Yes);
    EXPECT_TRUE(kelbase::SaveAndClose());
    EXPECT_EQ(sectionStatus(person, QStringLiteral("EP"), 1), 3);
    EXPECT_EQ(sectionStatus(person, QStringLiteral("TR"), 8), 1);
}

TEST_F(SectionsTest, CancelOnTheCloseBoxKeepsThePageOpen)
{
    openRow(0);
    TestPage* page = openPage();
    // The empty date box counts 0 and this date counts 12, the number before the first slash, so
    // the page is seen as changed.
    page->boxes.texts[2] = QStringLiteral("12/05/1996");
    testui::MessageScript messages;
    messages.expect(CloseTitle, SaveFirst, Cancel);
    EXPECT_FALSE(page->unload(forms::UnloadMode::ControlMenu));
    EXPECT_EQ(openPage(), page);
}

TEST_F(SectionsTest, AWizardIsOfferedOnlyToABeginner)
{
    for (const int level : {0, 1}) {
        SCOPED_TRACE(level);
        kelbase::giUserLevel = std::int16_t(level);
        // The page is registered anew because formActivate reads offersWizard while the page
        // opens. A test gets hold of the page only after that, too late to set it.
        kelbase::registerPageForm(QStringLiteral("TR"), 1, [] {
            auto* page = new TestPage(QStringLiteral("TR"), 1, 2);
            page->offersWizard = true;
            return page;
        });
        testui::MessageScript messages;
        if (level == 1)
            messages.expect(QStringLiteral("Wizards"),
                            QStringLiteral("Do you want to load the Wizard for this form"), Yes);
        openRow(0);
        // The level doubles as the expected count: no run at level 0, and one run at level 1,
        // where the question is answered Yes.
        EXPECT_EQ(openPage()->wizardRuns, level);
        closeWithoutSaving();
    }
}

TEST_F(SectionsTest, APageWithoutAWindowOpensNothingAndLeavesTheList)
{
    kelbase::clearPageForms();
    // EP 1 is still in the return and in the list, but no longer has a form to open.
    TestPage::registerAll({{QStringLiteral("EP"), 1}});
    openRow(2);
    EXPECT_EQ(openPage(), nullptr);
    EXPECT_TRUE(m_main->isSectionListVisible());
    EXPECT_EQ(forms::mousePointer(), forms::pointer::Default);
}

TEST_F(SectionsTest, APageWithoutItsRowIsNeitherWrittenNorMarked)
{
    // Only the page's own data row goes. The entry in PERSONS_SECTIONS stays, so the section is
    // still listed and can still be opened.
    db().Execute(QStringLiteral("delete from _TR1 where PERSONNO = ?"), {vb::Variant(person)});
    openRow(0);
    ASSERT_NE(openPage(), nullptr);
    EXPECT_FALSE(openPage()->rowFound());
    testui::MessageScript messages;
    // Saving succeeds in the sense that the page closes, though there was nothing to write. Both
    // statuses stay at 1 and no question is asked.
    EXPECT_TRUE(kelbase::SaveAndClose());
    EXPECT_EQ(openPage(), nullptr);
    EXPECT_EQ(sectionStatus(person, QStringLiteral("TR"), 1), 1);
    EXPECT_EQ(personStatus(person), 1);
}

TEST_F(SectionsTest, ACopyLabelIsCutTo60CharactersOnEveryPageOfTheCopy)
{
    const QString text = QString(80, QLatin1Char('x'));
    EXPECT_TRUE(kelbase::SetSectionDescription(QStringLiteral("EP"), person, 1, text, 0));
    // Copy 1 of EP has two pages, so two rows carry the label cut from 80 to 60 characters. The
    // three TR rows keep their single blank.
    EXPECT_EQ(testdb::countRows(db(), QStringLiteral("PERSONS_SECTIONS"),
                                QStringLiteral("FORM = 'EP' and DESCRIPTION = ?"),
                                {vb::Variant(text.left(60))}),
              2);
    EXPECT_EQ(testdb::countRows(db(), QStringLiteral("PERSONS_SECTIONS"),
                                QStringLiteral("FORM = 'TR' and DESCRIPTION = ' '")),
              3);
}

TEST_F(SectionsTest, AFailedWriteKeepsThePageOpenAndTheStatusUnchanged)
{
    // A short wait keeps the test quick while the row is held. The setting reaches beyond this
    // test's own recordsets, so it is put back below.
    jet::setLockTimeout(200);
    openRow(0);
    TestPage* page = openPage();
    // Steps to the last part, so that the next move is the one that saves.
    page->Move_Next();
    {
        // Holds the person's row as a second user would, until the end of this block.
        testpages::LockHolder other(installation().paths().taxData, person);
        ASSERT_TRUE(other.locked());
        testui::MessageScript messages;
        messages.expect(SaveTitle, Complete, Yes);
        messages.expect(QStringLiteral("Record Locking Control"),
                        QStringLiteral("Record Locked By Another User."), Cancel);
        page->Move_Next();
        EXPECT_EQ(messages.pending(), 0);
    }
    jet::setLockTimeout(2000);
    EXPECT_EQ(openPage(), page);
    // The failed save makes moveSection return at once, so neither the part nor the current
    // section has moved and the same step can be tried again.
    EXPECT_EQ(page->part(), 2);
    EXPECT_EQ(page->writes, 0);
    EXPECT_EQ(sectionStatus(person, QStringLiteral("TR"), 1), 1);
    EXPECT_EQ(personStatus(person), 1);
    // Once the other user lets go, the same page saves. The other user renamed the person meanwhile:
    // the statuses are all the save writes there, so it asks nothing about that row and the new
    // name stays.
    testui::MessageScript messages;
    messages.expect(SaveTitle, Complete, Yes);
    page->Move_Next();
    EXPECT_EQ(sectionStatus(person, QStringLiteral("TR"), 1), 3);
    EXPECT_EQ(personStatus(person), 2);
    EXPECT_EQ(db().OpenRecordset(QStringLiteral("select NAME from PERSONS where REFNO = ?"), {person})
                  .Field(QStringLiteral("NAME"))
                  .toString(),
              QStringLiteral("held"));
    EXPECT_EQ(openPage()->page(), 2);
}

TEST_F(SectionsTest, APageThatLabelsItsCopyIsSavedOnItsOwnSection)
{
    openRow(2); // employment page 1, copy 1
    // With a label set, WriteFormData also updates PERSONS_SECTIONS in the middle of the save. The
    // current section must survive that: a list that fell back to its first row would mark TR 1
    // instead.
    openPage()->copyLabel = QStringLiteral("Harlow Engineering Ltd");
    testui::MessageScript messages;
    messages.expect(SaveTitle, Complete, Yes);
    openPage()->Move_Next();
    openPage()->Move_Next();
    EXPECT_EQ(sectionStatus(person, QStringLiteral("EP"), 1), 3);
    EXPECT_EQ(sectionStatus(person, QStringLiteral("TR"), 1), 1);
    EXPECT_EQ(openPage()->form(), u"EP");
    EXPECT_EQ(openPage()->page(), 2);
    // Row 3 is EP 2, the page that did not write the label: it belongs to the whole copy. Column 3
    // is the one captioned Copy.
    EXPECT_EQ(m_main->dbgSections->view()->model()->index(3, 3).data().toString(), u"Harlow Engineering Ltd");
    EXPECT_EQ(m_main->dbgSections->row(), 3);
}

TEST_F(SectionsTest, TheListShowsEachSectionsPictures)
{
    // No person is named in these updates, as SetUp adds just one return. They bypass the list, so
    // the person is chosen again afterwards.
    db().Execute(QStringLiteral("update PERSONS_SECTIONS set STATUS = 2 where FORM = 'EP' and PAGE = 1"));
    db().Execute(QStringLiteral("update PERSONS_SECTIONS set STATUS = 3 where FORM = 'TR' and PAGE = 8"));
    choose(person);
    // In this return only the EP rows have a form picture. A status of 1 has none, 2 shows started
    // and 3 shows complete.
    const QStringList forms{QString(), QString(), QStringLiteral("EP"), QStringLiteral("EP"), QString()};
    const QStringList statuses{QString(), QString(), QStringLiteral("started"), QString(),
                               QStringLiteral("complete")};
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(m_main->sectionIconAt(row, 0), forms[row]) << row;
        EXPECT_EQ(m_main->sectionIconAt(row, 1), statuses[row]) << row;
    }
    EXPECT_EQ(m_main->dbgSections->column(2).caption, u"Form & Page");
    EXPECT_EQ(m_main->dbgSections->column(3).caption, u"Copy");
    EXPECT_EQ(m_main->dbgSections->column(4).caption, u"Contents");
}

TEST_F(SectionsTest, ADoubleClickOrEnterInTheListOpensTheSection)
{
    m_main->dbgSections->setCurrentCell(2, 2);
    m_main->dbgSections->dblClick();
    ASSERT_NE(openPage(), nullptr);
    EXPECT_EQ(openPage()->form(), u"EP");
    closeWithoutSaving();
    kelbase::gbMoveBack = vb::True;
    m_main->dbgSections->setCurrentCell(4, 2);
    // The key press goes to whatever has the focus, so the list must have it first.
    m_main->dbgSections->view()->setFocus();
    testui::press(Qt::Key_Return);
    ASSERT_NE(openPage(), nullptr);
    EXPECT_EQ(openPage()->page(), 8);
    EXPECT_EQ(openPage()->part(), 2); // Enter keeps the direction of the last move
}

TEST(Checksum, ReadsTheNumberAtTheStartOfEachText)
{
    struct Case
    {
        const char* text;
        double value;
    };
    // Reading skips blanks, even between digits (" 1 2" is 12), and stops at the first character
    // that cannot belong to the number. Of a date only the part before the slash counts, and text
    // without a leading number is 0.
    for (const Case c : {Case{"12/05/1996", 12}, Case{" 1 2", 12}, Case{"-3.5x", -3.5}, Case{"John", 0},
                         Case{"", 0}, Case{"__/__/____", 0}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kelbase::checksumValue(QString::fromUtf8(c.text)), c.value);
    }
    // 100 + 5 from the texts and 1 + 2 from the ticks make 108.
    EXPECT_EQ(kelbase::dFormChecksum({{QStringLiteral("100"), QStringLiteral("5 apr")}, {1, 2}}), 108);
}

} // namespace
} // namespace mainwin
