// Two users of one database: B has a page of an employment open while A, on a connection of its
// own, deletes one of the person's employments. B's save asks once at most whether to write over
// the row the other user changed, and stores what B typed only in B's own employment, under the
// number it has now; a page whose employment was deleted says so, stores nothing and keeps what was
// typed.
#include "app/wiring.h"
#include "pages/pagefixture.h"
#include "persons/returns.h"
#include "shell/core/checks.h"
#include "shell/sections.h"
#include "ui/messagescript.h"
#include "vb/text.h"

namespace {

QString str(const char* text)
{
    return QString::fromLatin1(text);
}

const char* const Deleted = "This page cannot be saved: another user deleted it from the return since it was "
                            "opened. What you typed is still on the page and nothing of it was stored.";

class DeletedCopyTest : public testpages::PageFixture
{
protected:
    void registerPages() override { app::registerPages(); }

    // Two employments, Alpha and Beta, each with its two pages.
    std::int32_t addTwoEmployments()
    {
        QList<testpages::Section> sections{{.form = "TR", .page = 1}};
        for (int copy = 1; copy <= 2; ++copy) {
            const char* employer = copy == 1 ? "Alpha" : "Beta";
            sections.append({.form = "EP", .page = 1, .copy = copy, .values = {{str("1_2"), vb::Variant(str(employer))}}});
            sections.append({.form = "EP", .page = 2, .copy = copy});
        }
        const std::int32_t person = addReturn(sections);
        db().Execute(QStringLiteral("update PERSONS set EP_NUM = 2 where REFNO = ?"), {vb::Variant(person)});
        choose(person);
        return person;
    }

    // A deletes the employment from its own connection to the file.
    void deleteOnOtherConnection(std::int32_t person, int copy)
    {
        jet::Database other = jet::Database::open(installation().databasePath(), installation().workgroupPath(),
                                                  installation().credentials());
        ASSERT_TRUE(persons::DeleteSupplement(other, person, str("EP"), std::int16_t(copy)).ok);
    }

    // The person's employments as stored: employer and pay of page 1, by copy.
    QStringList employments(std::int32_t person)
    {
        QStringList found;
        jet::Recordset rs = db().OpenRecordset(
            QStringLiteral("select * from _EP1 where PERSONNO = ? order by COPY"), {vb::Variant(person)});
        for (; !rs.Eof(); rs.MoveNext())
            found.append(QStringLiteral("%1 %2 %3")
                             .arg(rs.Field(str("COPY")).toString(), vb::trim(rs.Field(str("1_2")).toString()),
                                  vb::trim(kelbase::vNullToText(rs.Field(str("1_8"))))));
        return found;
    }
};

struct RenumberedCase
{
    const char* name;
    int answer;           // to "Record Has Been Updated. Overwrite ?"
    QStringList stored;   // the person's employments afterwards
    int status;           // of Beta's page 1 section, now copy 1
    const char* label;    // of that section
};

class RenumberedCopyTest : public DeletedCopyTest, public ::testing::WithParamInterface<RenumberedCase>
{
};

// B is on Beta's page 1, copy 2; A deletes Alpha, so Beta becomes copy 1.
TEST_P(RenumberedCopyTest, TheSaveAsksOnceAndWritesOnlyIntoTheRenumberedCopy)
{
    const RenumberedCase& c = GetParam();
    const std::int32_t person = addTwoEmployments();
    ASSERT_NE(openPage(str("EP"), 1, 2), nullptr);
    deleteOnOtherConnection(person, 1);

    typeAndLeave(str("mtxAmount(0)"), str("1234"), str("mtxAmount(1)"));
    testui::MessageScript messages;
    messages.expect(str("Save Section"), str("Is this section complete ?"), forms::answer::Yes);
    messages.expect(str("Record Locking Control"), str("Record Has Been Updated. Overwrite ?"), c.answer);
    EXPECT_EQ(kelbase::iSaveSection(), c.answer == forms::answer::Yes);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(messages.shown().size(), 2);

    EXPECT_EQ(employments(person), c.stored);
    EXPECT_EQ(sectionStatus(person, str("EP"), 1, 1), c.status);
    EXPECT_EQ(sectionDescription(person, str("EP"), 1, 1), str(c.label));
    EXPECT_EQ(testdb::countRows(db(), str("PERSONS_SECTIONS"), QStringLiteral("FORM = 'EP' and COPY = 2")), 0);
    // The page keeps what was typed either way.
    ASSERT_NE(openedPage(), nullptr);
    EXPECT_EQ(text(str("mtxAmount(0)")), str("1234"));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RenumberedCopyTest,
    ::testing::Values(RenumberedCase{"Yes", forms::answer::Yes, {str("1 Beta 1234")}, 3, "Beta"},
                      RenumberedCase{"No", forms::answer::No, {str("1 Beta ")}, 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// B's employment itself is deleted, whether another one takes its number or none does.
TEST_F(DeletedCopyTest, ASaveOfADeletedCopySaysSoAndStoresNothing)
{
    for (const int copy : {1, 2}) {
        SCOPED_TRACE(copy);
        const std::int32_t person = addTwoEmployments();
        ASSERT_NE(openPage(str("EP"), 1, copy), nullptr);
        deleteOnOtherConnection(person, copy);
        const QStringList before = employments(person);

        typeAndLeave(str("mtxAmount(0)"), str("1234"), str("mtxAmount(1)"));
        testui::MessageScript messages;
        messages.expect(str("Save Section"), str("Is this section complete ?"), forms::answer::Yes);
        messages.expect(QString(), str(Deleted), forms::answer::OK);
        EXPECT_FALSE(kelbase::iSaveSection());
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(messages.shown().size(), 2);
        EXPECT_EQ(employments(person), before);
        EXPECT_EQ(sectionStatus(person, str("EP"), 1, 1), 1);
        ASSERT_NE(openedPage(), nullptr);
        EXPECT_EQ(text(str("mtxAmount(0)")), str("1234"));
        testpages::closeQuietly(openedPage());
    }
}

} // namespace
