// File > Delete Form on the whole program: with a page open, the page's own question first, then
// the deletion, the welcome screen and a main window that names nobody.
#include "fixture.h"

#include "forms/msgbox.h"
#include "persons/returns.h"
#include "shell/currentperson.h"
#include "shell/frmstartup.h"
#include "shell/kelbase.h"

#include <QAction>

using namespace startuptest;

namespace {

// Starts from one saved return that is current and whose open page holds an unsaved change, so
// that Delete Form must get past the page's question before it can reach its own.
class DeleteFormTest : public StartupTest
{
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        openMainWindow();
        persons::ReturnDetails d;
        d.name = s("Ann Smith");
        d.birthDate = s("12/05/1950");
        d.ticks[0] = 1;
        // The number given back by the save is what choose needs. If the save fails, the fatal
        // check ends SetUp here and the test body is not run.
        const persons::Outcome out = persons::saveReturn(db(), d);
        ASSERT_TRUE(out.ok) << out.description.toStdString();
        m_person = out.personNo;
        choose(m_person);
        // Page 2 opened, and a tick changed on it.
        m_main->datSections->moveNext();
        // FormEdit works from the row where datSections stands, so moveNext has to come before it.
        m_main->FormEdit();
        ASSERT_NE(kelbase::openPageForm(), nullptr);
        QWidget* tick = kelbase::openPageForm()->pageWindow()->findChild<QWidget*>(s("chkMain(0)"));
        ASSERT_NE(tick, nullptr);
        // Without this change the page would have nothing to lose and no reason to ask about
        // saving.
        testui::click(tick);
    }
    void deleteForm()
    {
        m_main->findChild<QAction*>(s("mnuFileDelete"))->trigger();
        testui::settle();
    }
    std::int32_t m_person = 0;
};

const QString SaveFirst = s("Do you want to save changes first ?");

// The page's question answered No (its changes dropped), then the deletion's question.
void expectPageThenDeleteQuestion(testui::MessageScript& messages, int answer)
{
    // The script is in the order the questions must come. No drops the page's changes and lets the
    // command go on, whereas Cancel would stop it there.
    messages.expect(s("Close Section"), SaveFirst, forms::answer::No)
        .expect(s("Delete Form"),
                s("You are about to delete the tax form for Ann Smith.\nAre you sure you want to do this ?"),
                answer);
}

TEST_F(DeleteFormTest, CancelToThePagesQuestionStopsTheCommand)
{
    testui::MessageScript messages;
    // The deletion's question is left out of the script, since the command must stop before asking
    // it.
    messages.expect(s("Close Section"), SaveFirst, forms::answer::Cancel);
    testui::ModalScript modal; // no welcome screen
    deleteForm();
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_TRUE(modal.shown().isEmpty());
    ASSERT_NE(kelbase::openPageForm(), nullptr);
    EXPECT_EQ(testdb::countRows(db(), s("PERSONS")), 1);
}

TEST_F(DeleteFormTest, ThePageClosesTheReturnGoesAndTheWelcomeScreenShowsOverNobody)
{
    testui::MessageScript messages;
    expectPageThenDeleteQuestion(messages, forms::answer::Yes);
    testui::ModalScript modal;
    QString named;
    // Neither -1 can be a correct result, so the checks fail if the welcome screen never shows and
    // the callback never runs.
    int bar = -1;
    int rows = -1;
    // The values are copied while the welcome screen is up, because the main window must already
    // be empty behind it and not just after the command returns.
    modal.expect(s("Kestrane Lodgeon"), [&](QWidget* w) {
        named = m_main->lblName->text();
        bar = m_main->prgStatus->value();
        rows = m_main->sectionRecordset()->RecordCount();
        testui::ModalScript::dismiss(w);
    });
    deleteForm();
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(kelbase::openPageForm(), nullptr);
    EXPECT_EQ(named, s("Nobody"));
    EXPECT_EQ(bar, 0);
    EXPECT_EQ(rows, 0);
    // The person's row, its section rows and its page rows must go together, or rows would be left
    // that belong to nobody.
    for (const char* table : {"PERSONS", "PERSONS_SECTIONS", "_TR1", "_TR2", "_TR8"})
        EXPECT_EQ(testdb::countRows(db(), s(table)), 0) << table;
    EXPECT_FALSE(kelbase::CurrentPerson::instance().hasPerson());
}

TEST_F(DeleteFormTest, NoToTheDeletionKeepsTheReturnAndStillShowsTheWelcomeScreen)
{
    testui::MessageScript messages;
    expectPageThenDeleteQuestion(messages, forms::answer::No);
    testui::ModalScript modal;
    modal.expect(s("Kestrane Lodgeon"), testui::ModalScript::dismiss);
    deleteForm();
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(modal.pending(), 0);
    // The page has closed without saving by now, but the person stays both stored and current.
    EXPECT_EQ(testdb::countRows(db(), s("PERSONS")), 1);
    EXPECT_EQ(m_main->lblName->text(), s("Ann Smith"));
}

} // namespace
