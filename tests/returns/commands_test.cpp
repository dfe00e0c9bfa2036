// File > Delete Form and Edit > Delete Supplement: their questions, refusals and failures.
#include "fixture.h"

#include "shell/currentperson.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/pageform.h"
#include "ui/ui.h"

using namespace returnstest;
using forms::answer::No;
using forms::answer::OK;
using forms::answer::Yes;

namespace {

// The section list's current row, as the main window would give it.
class FakeSections : public kelbase::SectionHost
{
public:
    // The test writes this row directly and currentSection returns it as it stands at the call, so
    // a change made between two clicks is what the next click sees.
    kelbase::SectionRow row;
    void FormEdit() override {}
    void sectionMoveNext() override {}
    void sectionMovePrevious() override {}
    kelbase::SectionRow currentSection() const override { return row; }
    void setToolbarTooltip(int, const QString&) override {}
};

class CommandsTest : public ReturnsTest
{
protected:
    void SetUp() override
    {
        ReturnsTest::SetUp();
        persons::ReturnDetails d = newReturn(s("Ann Lee"));
        // Part 1 is stored with three copies, so a test can delete copy 2 and still have one that
        // came after it.
        choose(d, 1, 3);
        person = persons::saveReturn(db(), d).personNo;
        m_persons = db().OpenRecordset(s("select * from PERSONS where REFNO = ?"), {person});
        // attach gets the address of the member recordset, so m_persons must be opened first and
        // stay alive until TearDown attaches nullptr.
        kelbase::CurrentPerson::instance().attach(&m_persons);
        kelbase::setSectionHost(&sections_);
    }
    // Both registrations point into this fixture but are held outside it, so they are cleared
    // before its members are destroyed; otherwise they would dangle.
    void TearDown() override
    {
        kelbase::CurrentPerson::instance().attach(nullptr);
        kelbase::setSectionHost(nullptr);
    }

    void onSection(const char* form, std::int16_t page, std::int16_t copy)
    {
        sections_.row = {.valid = true, .form = s(form), .page = page, .copy = copy, .status = 1};
    }

    std::int32_t person = 0;
    FakeSections sections_;
    int refreshed = 0;
    jet::Recordset m_persons;
};

TEST_F(CommandsTest, DeleteFormAsksWithTheNameAndDeletesOnlyOnYes)
{
    const QString question =
        s("You are about to delete the tax form for Ann Lee.\nAre you sure you want to do this ?");
    testui::MessageScript messages;
    // No is the default answer: Enter deletes nothing.
    messages.expect(s("Delete Form"), question, No, 292).expect(s("Delete Form"), question, Yes, 292);
    // The first call takes the scripted No and must report false with the row still there; the
    // second takes the Yes and deletes.
    EXPECT_FALSE(persons::FormDeleteCurrentPerson(db()));
    EXPECT_EQ(testdb::countRows(db(), s("PERSONS")), 1);
    EXPECT_TRUE(persons::FormDeleteCurrentPerson(db()));
    EXPECT_EQ(testdb::countRows(db(), s("PERSONS")), 0);
    // The person's section rows have to go together with the PERSONS row, not stay behind without
    // an owner.
    EXPECT_EQ(testdb::countRows(db(), s("PERSONS_SECTIONS")), 0);
    EXPECT_EQ(messages.pending(), 0);
}

TEST_F(CommandsTest, AFailedDeleteFormSaysSo)
{
    // The condition 1 is true for any row, so the deletion fails once it reaches this person's
    // _EP2 rows.
    failWhen(s("delete"), s("_EP2"), s("1"));
    // Taken after the failure is set up, so whatever that adds to the file is in both snapshots
    // and cannot show as a difference.
    const QStringList before = snapshot(path());
    testui::MessageScript messages;
    messages
        .expect(s("Delete Form"),
                s("You are about to delete the tax form for Ann Lee.\nAre you sure you want to do this ?"),
                Yes)
        .expect(s("Delete Form"),
                s("The tax form could not be deleted, and nothing has been changed:\n3022 - ") +
                    jet::errorText(3022),
                OK, 16);
    EXPECT_FALSE(persons::FormDeleteCurrentPerson(db()));
    EXPECT_EQ(snapshot(path()), before);
    EXPECT_EQ(messages.pending(), 0);
}

// Four clicks meet three scripted messages: an open page, the main return, a question answered No,
// and last a host with no valid row, which must pass silently.
TEST_F(CommandsTest, DeleteSupplementRefusesAnOpenPageAndTheMainReturn)
{
    const QStringList before = snapshot(path());
    testui::MessageScript messages;
    messages.expect(s("Delete Form Supplement"), s("You must close the current page first."), OK, 64)
        .expect(s("Delete Form Supplement"), s("You cannot remove the Tax Return pges."), OK, 64)
        .expect(s("Delete Form Supplement"),
                s("This will permantly remove copy 2 of this supplement. Are you sure you want to do this ?"),
                No, 292);
    auto refresh = [this] { ++refreshed; };
    onSection("EP", 1, 2);
    kelbase::FormOpened(kelbase::kind::PageForm);
    persons::mnuEditDelete_Click(db(), refresh);
    // The open page has to be closed again here, or the next clicks would still be stopped by the
    // open page check and never reach their own messages.
    kelbase::FormClosed(kelbase::kind::PageForm);
    onSection("TR", 3, 1);
    persons::mnuEditDelete_Click(db(), refresh);
    onSection("EP", 1, 2);
    persons::mnuEditDelete_Click(db(), refresh);
    sections_.row.valid = false;
    persons::mnuEditDelete_Click(db(), refresh);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(refreshed, 0);
    EXPECT_EQ(snapshot(path()), before);
}

TEST_F(CommandsTest, DeleteSupplementOnYesDeletesTheCopyAndRefreshesTheList)
{
    testui::MessageScript messages;
    messages.expect(
        s("Delete Form Supplement"),
        s("This will permantly remove copy 2 of this supplement. Are you sure you want to do this ?"), Yes);
    onSection("EP", 2, 2);
    persons::mnuEditDelete_Click(db(), [this] { ++refreshed; });
    EXPECT_EQ(refreshed, 1);
    // Copies 1, 2 and 3 were stored and copy 2 was deleted, yet the two left read 1 and 2: the
    // numbering closes up, and EP_NUM follows it.
    EXPECT_EQ(pageCopies(s("_EP2"), person), (QStringList{s("1"), s("2")}));
    EXPECT_EQ(personField(person, s("EP_NUM")).toLong(), 2);
    EXPECT_EQ(messages.pending(), 0);
}

} // namespace
