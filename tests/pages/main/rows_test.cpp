// Reading a page's row into its boxes and writing the boxes back, for every kind of box.
#include "fixture.h"

#include "shell/sections.h"

namespace pagestest {
namespace {

using forms::answer::Yes;

const QString RowsSaveTitle = QStringLiteral("Save Section");
const QString RowsComplete = QStringLiteral("Is this section complete ?");

class RowsTest : public PagesTest
{
protected:
    // Saves the open page with Next past its last part, answering that the section is complete.
    void saveByNext(pages::PageBase* page)
    {
        testui::MessageScript messages;
        messages.expect(RowsSaveTitle, RowsComplete, Yes);
        page->selectPart(page->partCount());
        page->Move_Next();
        EXPECT_EQ(messages.pending(), 0);
    }
};

TEST_F(RowsTest, EachKindOfBoxShowsItsColumnAndWritesItBack)
{
    const std::int32_t person = addReturn(
        {{QStringLiteral("NAME"), vb::Variant(QStringLiteral("  Ann Smith  "))},
         {QStringLiteral("TAX_REF"), vb::Variant(QStringLiteral("123/A456"))}},
        {{QStringLiteral("Q1"), vb::Variant(true)}, {QStringLiteral("EMPLOY_FORM"), vb::Variant(true)}},
        {{QStringLiteral("ADDITIONAL_INF"), vb::Variant(QStringLiteral("  provisional figures  "))}});
    choose(person);

    pages::PageBase* page1 = openRow(0);
    ASSERT_NE(page1, nullptr);
    EXPECT_TRUE(page1->rowFound());
    // A text column shows trimmed, a Null one as an empty box, a Null date as the empty mask.
    EXPECT_EQ(testui::shownText(control(QStringLiteral("mtxText(10)"))), u"Ann Smith");
    EXPECT_EQ(pages::textOf(control(QStringLiteral("mtxText(0)"))), u"");
    EXPECT_EQ(pages::textOf(control(QStringLiteral("mtxDate(0)"))), u"__/__/____");
    saveByNext(page1);

    // The untouched empty date is stored as Null, the empty text box as an empty text.
    EXPECT_TRUE(column(QStringLiteral("_TR1"), person, QStringLiteral("ISS_DATE")).isNull());
    EXPECT_EQ(column(QStringLiteral("_TR1"), person, QStringLiteral("OFF_USE")), vb::Variant(QString()));
    EXPECT_EQ(column(QStringLiteral("_TR1"), person, QStringLiteral("NAME")).toString(), u"Ann Smith");

    // Next on page 1 opened page 2: a tick stored as True shows ticked.
    pages::PageBase* page2 = openPage();
    ASSERT_NE(page2, nullptr);
    EXPECT_EQ(page2->definition().table.toString(), u"_TR2");
    EXPECT_EQ(pages::tickOf(control(QStringLiteral("chkMain(0)"))), 1);
    EXPECT_EQ(pages::tickOf(control(QStringLiteral("chkMain(1)"))), 1);
    EXPECT_EQ(pages::tickOf(control(QStringLiteral("chkMain(2)"))), 0);
    testui::click(control(QStringLiteral("chkMain(2)")));
    testui::click(control(QStringLiteral("chkMain(1)")));
    saveByNext(page2);

    EXPECT_TRUE(column(QStringLiteral("_TR2"), person, QStringLiteral("Q1")).toBool());
    EXPECT_TRUE(column(QStringLiteral("_TR2"), person, QStringLiteral("Q2")).toBool());
    EXPECT_FALSE(column(QStringLiteral("_TR2"), person, QStringLiteral("EMPLOY_FORM")).toBool());

    // Page 8: the memo shows trimmed; emptied, it is stored as an empty text.
    pages::PageBase* page8 = openPage();
    ASSERT_NE(page8, nullptr);
    EXPECT_EQ(pages::textOf(control(QStringLiteral("txtAddInf"))), u"provisional figures");
    page8->selectPart(3);
    testui::focus(control(QStringLiteral("txtAddInf")));
    testui::press(Qt::Key_Delete);
    page8->selectPart(4);
    testui::typeInto(control(QStringLiteral("mtxText")), QStringLiteral("Executor"));
    testui::MessageScript messages;
    messages.expect(RowsSaveTitle, RowsComplete, Yes);
    messages.expect(QStringLiteral("Tax Form Page 8"), Completed);
    page8->selectPart(4);
    page8->Move_Next();
    EXPECT_EQ(column(QStringLiteral("_TR8"), person, QStringLiteral("ADDITIONAL_INF")),
              vb::Variant(QString()));
    EXPECT_EQ(column(QStringLiteral("_TR8"), person, QStringLiteral("23_2")).toString(), u"Executor");
}

TEST_F(RowsTest, ATypedDateIsStoredAsTypedAndShownAgain)
{
    const std::int32_t person = addReturn();
    choose(person);
    openRow(0);
    testui::typeInto(control(QStringLiteral("mtxDate(0)")), QStringLiteral("06041996"));
    testui::focus(control(QStringLiteral("mtxText(3)")));
    {
        // The day of the date moved the checksum, so Esc asks.
        testui::MessageScript messages;
        messages.expect(QStringLiteral("Close Section"),
                        QStringLiteral("Do you want to save changes first ?"), Yes);
        testui::press(Qt::Key_Escape);
        EXPECT_EQ(messages.pending(), 0);
    }
    EXPECT_EQ(openPage(), nullptr);
    EXPECT_EQ(column(QStringLiteral("_TR1"), person, QStringLiteral("ISS_DATE")).toString(), u"06/04/1996");
    openRow(0);
    EXPECT_EQ(pages::textOf(control(QStringLiteral("mtxDate(0)"))), u"06/04/1996");
}

TEST_F(RowsTest, AMissingRowSaysSoAndTheCloseBoxAsksNothing)
{
    const std::int32_t person = addReturn({}, {}, {}, QStringLiteral("_TR2"));
    choose(person);
    testui::MessageScript messages;
    messages.expect(QString(), QStringLiteral("An error has occured"));
    pages::PageBase* page = openRow(1);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->rowFound());
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_TRUE(page->unload(forms::UnloadMode::ControlMenu));
    EXPECT_EQ(testdb::countRows(db(), QStringLiteral("_TR2")), 0);
}

} // namespace
} // namespace pagestest
