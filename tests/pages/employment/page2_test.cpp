// Employment page 2 and what both pages share: the tick and the additional information read and
// written back, Enter in the boxes, the employment wizard, a failed write, printing and pictures.
#include "fixture.h"

#include "jet/database.h"
#include "shell/menucommands.h"

#include <QPlainTextEdit>

namespace employmenttest {
namespace {

using forms::answer::Cancel;
using forms::answer::Yes;

// Like its counterpart for page 1, it only gives these tests a suite name.
class Page2Test : public EmploymentTest
{
};

TEST_F(Page2Test, TheTickAndTheAdditionalInformationComeBackAsStored)
{
    // The empty second argument means no page 1 values; the third holds those of page 2. They land
    // in copy 2, which is why the last check expects copy 1 to have no additional information.
    const std::int32_t person = addEmployments(2, {}, {{QStringLiteral("1_36"), vb::Variant(true)},
                                                       {QStringLiteral("1_32"), vb::Variant(QStringLiteral("1200.50"))},
                                                       {QStringLiteral("ADD_INF"), vb::Variant(QStringLiteral("First line"))}});
    openEmployment(2, 2);
    EXPECT_EQ(tick(QStringLiteral("chkMain")), 1);
    // An amount with nothing stored opens empty, not as 0.
    EXPECT_EQ(text(QStringLiteral("mtxAmount(0)")), u"");
    openedPage()->selectPart(4);
    QWidget* memo = control(QStringLiteral("txtAdd_Inf"));
    testui::focus(memo);
    // Puts the cursor behind "First line", so that the new text is added to it and not inserted
    // before it.
    qobject_cast<QPlainTextEdit*>(memo)->moveCursor(QTextCursor::End);
    // In this many-line box Enter starts a new line and the focus stays. In an amount box, as the
    // next test shows, Enter moves to the next box.
    testui::press(Qt::Key_Return);
    testui::type(QStringLiteral("Second line"));
    EXPECT_EQ(testui::focused(), memo);
    saveByNext();
    EXPECT_TRUE(stored(2, person, "1_36", 2).toBool());
    // The trailing zero has to survive: an amount turned into a number and back would return as
    // 1200.5.
    EXPECT_EQ(stored(2, person, "1_32", 2).toString(), u"1200.50");
    EXPECT_EQ(stored(2, person, "ADD_INF", 2).toString(), u"First line\nSecond line");
    EXPECT_EQ(stored(2, person, "1_24", 2).toString(), u"");
    EXPECT_TRUE(stored(2, person, "ADD_INF", 1).isNull());
}

TEST_F(Page2Test, EnterInAnAmountMovesOnAndAnAmountIsChecked)
{
    addEmployments();
    openEmployment(2);
    testui::focus(control(QStringLiteral("mtxAmount(0)")));
    testui::type(QStringLiteral("30000"));
    // Enter leaves the box as Tab would, and 30000 passes the check without a message.
    testui::press(Qt::Key_Return);
    testui::settle();
    EXPECT_EQ(testui::focused(), control(QStringLiteral("mtxAmount(1)")));

    testui::MessageScript messages;
    messages.expect(QStringLiteral("Check Currency"), QStringLiteral("Data entered too long."));
    // Ten digits, but above 2,147,483,647, the largest signed 32-bit whole number. The message
    // appears when the box is left, so the focus is first sent on to mtxAmount(2).
    typeAndLeave(QStringLiteral("mtxAmount(1)"), QStringLiteral("3000000000"), QStringLiteral("mtxAmount(2)"));
    EXPECT_EQ(messages.pending(), 0);
    // The focus returns to the refused box and the typed figure stays there to be corrected,
    // whereas a refused date on page 1 is cleared.
    EXPECT_EQ(testui::focused(), control(QStringLiteral("mtxAmount(1)")));
    EXPECT_EQ(text(QStringLiteral("mtxAmount(1)")), u"3000000000");
}

TEST_F(Page2Test, WithoutTheEmploymentWizardBothPagesSaySoAndWriteNothing)
{
    const std::int32_t person = addEmployments();
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        openEmployment(page);
        openedPage()->selectPart(4);
        // The amount is typed but not yet saved. mtxAmount(12) belongs to 1_20 on page 1 and to
        // 1_37 on page 2, so an early write would show up in that column.
        typeAndLeave(QStringLiteral("mtxAmount(12)"), QStringLiteral("40"), QStringLiteral("mtxAmount(13)"));
        testui::MessageScript messages;
        messages.expect(QStringLiteral("Wizards"), QStringLiteral("No Wizard is available for this form"));
        // No window is registered under frmEmployment in this test, so the page has nothing to
        // open and must say so before it writes anything.
        openedPage()->Wizard();
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_TRUE(stored(page, person, page == 1 ? "1_20" : "1_37").isNull());
        closeQuietly(openedPage());
    }
}

TEST_F(Page2Test, TheEmploymentWizardOpensBetweenTheWriteAndTheRead)
{
    const std::int32_t person = addEmployments();
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        const char* box = page == 1 ? "1_16" : "1_32";
        QString seen;
        // Stands in for the wizard's window. It first reads the column of the box just typed into,
        // then changes a different column in the table. The page has to write before the call for
        // seen to hold 40, and read after it to show 99.5. It is registered anew in each pass
        // because it refers to that pass's page, box and seen.
        menucommands::setWindow(QStringLiteral("frmEmployment"), [&] {
            seen = stored(page, person, page == 1 ? "1_20" : "1_37").toString();
            // The column name is quoted because it begins with a digit, which SQL does not accept
            // in a bare name.
            db().Execute(QStringLiteral("update _EP%1 set \"%2\" = '99.5' where PERSONNO = ? and COPY = 1")
                             .arg(page)
                             .arg(QString::fromLatin1(box)),
                         {vb::Variant(person)});
        });
        openEmployment(page);
        openedPage()->selectPart(4);
        typeAndLeave(QStringLiteral("mtxAmount(12)"), QStringLiteral("40"), QStringLiteral("mtxAmount(13)"));
        openedPage()->Wizard();
        EXPECT_EQ(seen, u"40");
        // mtxAmount(8) is the box of 1_16 on page 1 and of 1_32 on page 2, the columns changed
        // behind the page's back.
        EXPECT_EQ(text(QStringLiteral("mtxAmount(8)")), u"99.5");
        closeQuietly(openedPage());
    }
}

TEST_F(Page2Test, AFailedWriteLeavesTheRowTheSectionsAndThePageAsTheyWere)
{
    const std::int32_t person = addEmployments();
    pages::PageBase* page = openEmployment(1);
    typeAndLeave(QStringLiteral("mtxText(1)"), QStringLiteral("Acme Ltd"), QStringLiteral("mtxText(0)"));
    // The lock makes the row's update fail, so everything the save would have changed along with
    // the row can be checked for staying put.
    saveByNextWhileRowLocked(person);
    // The same page object must still be open: a failed save neither moves on nor rebuilds the
    // page, and the typed name below is not lost.
    EXPECT_EQ(openedPage(), page);
    EXPECT_EQ(text(QStringLiteral("mtxText(1)")), u"Acme Ltd");
    EXPECT_TRUE(stored(1, person, "1_2").isNull());
    // The name typed on the page would have labelled the section. As the row was not written, the
    // label must stay empty and the status 1.
    EXPECT_EQ(sectionDescription(person, QStringLiteral("EP"), 1), u"");
    EXPECT_EQ(sectionStatus(person, QStringLiteral("EP"), 1), 1);
}

TEST_F(Page2Test, EachReportPrintsEveryEmploymentOfThePerson)
{
    // These values go to copy 2; the update below fills copy 1, so that the two employments can be
    // told apart in the print.
    const std::int32_t person = addEmployments(2, {{QStringLiteral("1_2"), vb::Variant(QStringLiteral("Second Employer Ltd"))},
                                                   {QStringLiteral("1_8"), vb::Variant(QStringLiteral("21500"))}},
                                               {{QStringLiteral("1_34"), vb::Variant(QStringLiteral("175"))}});
    db().Execute(QStringLiteral("update _EP1 set \"1_2\" = 'First Employer plc', \"1_8\" = '8000' where PERSONNO = ? "
                                "and COPY = 1"),
                 {vb::Variant(person)});
    openEmployment(1);
    const QString first = printedText();
    // No text at all is taken to mean that the tool reading the PDF is not installed, and the test
    // is skipped instead of failed.
    if (first.isEmpty())
        GTEST_SKIP() << "pdftotext is missing";
    EXPECT_TRUE(first.contains(QLatin1String("Employment - Page 1")));
    EXPECT_TRUE(first.contains(QLatin1String("First Employer plc")));
    EXPECT_TRUE(first.contains(QLatin1String("Second Employer Ltd")));
    EXPECT_TRUE(first.contains(QLatin1String("21,500")));
    // The employments must come in the order of their copies, although the values of copy 2 were
    // stored first.
    EXPECT_LT(first.indexOf(QLatin1String("First Employer plc")), first.indexOf(QLatin1String("Second Employer Ltd")));
    closeQuietly(openedPage());
    // Opened on copy 2, the only one given a page 2 amount.
    openEmployment(2, 2);
    const QString second = printedText();
    EXPECT_TRUE(second.contains(QLatin1String("Employment - Page 2")));
    EXPECT_TRUE(second.contains(QLatin1String("175")));
    EXPECT_TRUE(second.contains(QLatin1String("employment 2")));
}

TEST_F(Page2Test, PicturesOfEachPart)
{
    if (!screenshotsWanted())
        GTEST_SKIP() << "KELODGE_SCREENSHOTS names no folder";
    // A normal window of fixed size keeps the pictures alike from one run to the next, whatever
    // state the window was in.
    m_main->showNormal();
    m_main->resize(1100, 800);
    addEmployments(1, {{QStringLiteral("1_2"), vb::Variant(QStringLiteral("Acme Ltd"))},
                       {QStringLiteral("1_8"), vb::Variant(QStringLiteral("21500"))}},
                   {{QStringLiteral("ADD_INF"), vb::Variant(QStringLiteral("A note"))}});
    for (int number : {1, 2}) {
        pages::PageBase* page = openEmployment(number);
        // Parts are numbered from 1, so the bound is included. The files are named like ep1-part1.
        for (int part = 1; part <= page->partCount(); ++part) {
            page->selectPart(part);
            screenshot(QStringLiteral("ep%1-part%2").arg(number).arg(part));
        }
        closeQuietly(page);
    }
}

} // namespace
} // namespace employmenttest
