// Employment page 1: the employer's name naming the copy's sections, the date and amount checks,
// the wizard offer, stored values shown and written back, and the box help.
#include "fixture.h"

#include "forms/help.h"
#include "jet/database.h"
#include "shell/kelbase.h"

namespace employmenttest {
namespace {

using forms::answer::No;
using forms::answer::Yes;

const QString DateTitle = QStringLiteral("Check Date");
const QString BeforeRange = QStringLiteral("Date before valid date range. Is this correct ?");
const QString AfterRange = QStringLiteral("Date after valid date range. Is this correct ?");

// Adds nothing to the shared fixture; the class is there so that googletest groups these tests
// under a name of their own.
class Page1Test : public EmploymentTest
{
};

// The stored name of 65 characters names the sections with its first 60; a name emptied on the
// page empties them. Copy 1's sections keep their own.
TEST_F(Page1Test, TheEmployersNameLabelsBothSectionsOfItsCopyOnly)
{
    // The limit of 60 falls inside the last word: left(60) ends in "Company L", so the expected
    // section name shows a plain cut, not one moved back to a word boundary.
    const QString longName = QStringLiteral("Northern Consolidated Engineering and Shipbuilding Company Leeds1");
    ASSERT_EQ(longName.size(), 65);
    const struct
    {
        // An empty string is not a null one in Qt, so the second case does go through the branch
        // that presses Delete.
        QString typed; // null: the stored name is left as it is
        // What both sections of copy 2 must read after the save; once the name is emptied they
        // read "Copy 2", not the "Acme" set beforehand.
        QString description;
    } cases[] = {
        {QString(), longName.left(60)},
        {QStringLiteral(""), QStringLiteral("Copy 2")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description.toStdString());
        // The values given here land in copy 2, the last of the two employments; the checks on
        // copy 2 below depend on that.
        const std::int32_t person = addEmployments(2, {{QStringLiteral("1_2"), vb::Variant(longName)}});
        // No copy is named in the condition, so the sections of both copies start as "Acme". Copy
        // 2 must then lose that text and copy 1 must keep it, which tells a rename of one copy
        // from a rename of all.
        db().Execute(QStringLiteral("update PERSONS_SECTIONS set DESCRIPTION = 'Acme' where PERSONNO = ?"),
                     {vb::Variant(person)});
        openEmployment(1, 2);
        EXPECT_EQ(text(QStringLiteral("mtxText(1)")), longName);
        if (!c.typed.isNull()) {
            // Entering the box selects its text; Delete empties it.
            testui::focus(control(QStringLiteral("mtxText(1)")));
            testui::press(Qt::Key_Delete);
            // Moving the focus on means the emptied box has been left, as a user would leave it,
            // before the page is saved.
            testui::focus(control(QStringLiteral("mtxText(0)")));
        }
        saveByNext();
        EXPECT_EQ(stored(1, person, "1_2", 2).toString(), c.typed.isNull() ? longName : c.typed);
        // Only page 1 was edited, yet the employer's name labels the page 2 section of the same
        // copy too, so both are read.
        for (int page : {1, 2}) {
            SCOPED_TRACE(page);
            EXPECT_EQ(sectionDescription(person, QStringLiteral("EP"), page, 2), c.description);
            EXPECT_EQ(sectionDescription(person, QStringLiteral("EP"), page, 1), u"Acme");
        }
        closeQuietly(openedPage());
    }
}

TEST_F(Page1Test, DatesOutsideTheTaxYearAreQuestioned)
{
    // The accepted range runs from 06/04/1996 to 05/04/1997 with both ends included. 05/04/1996
    // and 06/04/1997, one day outside either end, each bring a question: No empties the box back
    // to its mask and keeps the focus there, Yes keeps the date and lets the focus go. The first
    // two rows show that a two-digit year, 96, is read as 1996.
    const struct
    {
        const char* typed;
        const QString* question; // nullptr: none asked
        // Passed to the script only when a question is expected; in the rows without one it
        // appears in the trace alone.
        int answer;
        const char* shown;
        bool keepsFocus;
    } cases[] = {
        {"060496", nullptr, 0, "06/04/1996", false},
        {"06041996", nullptr, 0, "06/04/1996", false},
        {"05041997", nullptr, 0, "05/04/1997", false},
        {"05041996", &BeforeRange, No, "__/__/____", true},
        {"05041996", &BeforeRange, Yes, "05/04/1996", false},
        {"06041997", &AfterRange, No, "__/__/____", true},
        {"06041997", &AfterRange, Yes, "06/04/1997", false},
    };
    addEmployments();
    for (const auto& c : cases) {
        // Both date boxes follow the same rule, so each row runs once for each of them, on a page
        // opened afresh so that no earlier date or focus carries over.
        for (const char* box : {"mtxDate(0)", "mtxDate(1)"}) {
            SCOPED_TRACE(testing::Message() << box << " " << c.typed << " " << c.answer);
            openEmployment(1);
            testui::MessageScript messages;
            if (c.question)
                messages.expect(DateTitle, *c.question, c.answer);
            // The check is set off by leaving the box, so the text is typed and the focus then
            // sent to a text box, which has no check of its own to interfere.
            typeAndLeave(QString::fromLatin1(box), QString::fromLatin1(c.typed), QStringLiteral("mtxText(0)"));
            EXPECT_EQ(messages.pending(), 0);
            // Nothing pending proves that the expected question came; the count on the next line
            // also rules out a second or an unexpected one.
            EXPECT_TRUE(messages.shown().size() == (c.question ? 1 : 0));
            EXPECT_EQ(text(QString::fromLatin1(box)), QString::fromLatin1(c.shown));
            // Compares two truths: the box must have kept the focus after No, and must have lost
            // it in the other rows.
            EXPECT_EQ(testui::focused() == control(QString::fromLatin1(box)), c.keepsFocus);
            closeQuietly(openedPage());
        }
    }
}

TEST_F(Page1Test, DatesAndAnEmptyAmountAreStoredAsTheUserLeftThem)
{
    const std::int32_t person = addEmployments();
    openEmployment(1);
    // Six digits are typed, and the stored text checked at the end is the full form, 01/07/1996.
    typeAndLeave(QStringLiteral("mtxDate(0)"), QStringLiteral("010796"), QStringLiteral("mtxText(0)"));
    openedPage()->selectPart(2);
    // The part's first box has the focus; passed over it stays empty, entered by the user and left
    // empty it holds 0.
    EXPECT_EQ(testui::focused(), control(QStringLiteral("mtxAmount(0)")));
    // Selecting the part placed the focus here, which does not count as the user entering the box,
    // so this Tab must leave it empty and not 0.
    testui::press(Qt::Key_Tab);
    EXPECT_EQ(text(QStringLiteral("mtxAmount(0)")), u"");
    // Going back with Shift+Tab is an entry by the user. The same Tab as before now turns the
    // empty box into 0, so how the box was entered decides the result.
    testui::press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(testui::focused(), control(QStringLiteral("mtxAmount(0)")));
    testui::press(Qt::Key_Tab);
    // Lets pending events run, so that the text and the focus are read after the box has finished
    // being left.
    testui::settle();
    EXPECT_EQ(text(QStringLiteral("mtxAmount(0)")), u"0");
    EXPECT_EQ(testui::focused(), control(QStringLiteral("mtxAmount(1)")));
    saveByNext();
    EXPECT_EQ(stored(1, person, "1_3").toString(), u"01/07/1996");
    // Nothing was typed for 1_4, and it must be stored as null, not as an empty mask or a made-up
    // date.
    EXPECT_TRUE(stored(1, person, "1_4").isNull());
    // The 0 has to reach the table as well as the screen.
    EXPECT_EQ(stored(1, person, "1_8").toString(), u"0");
}

TEST_F(Page1Test, TextBoxesAreNeverChecked)
{
    const std::int32_t person = addEmployments();
    openEmployment(1);
    testui::MessageScript messages;
    // A sign, digits, a slash and letters together would be neither a date nor an amount; in a
    // text box they pass without a message and are stored unchanged.
    typeAndLeave(QStringLiteral("mtxText(0)"), QStringLiteral("-12/ab"), QStringLiteral("mtxText(7)"));
    // The box behind 1_5f takes ten characters, so "LS1 4AB and more" ends as "LS1 4AB an". The
    // rest is dropped without a message.
    typeAndLeave(QStringLiteral("mtxText(7)"), QStringLiteral("LS1 4AB and more"), QStringLiteral("mtxText(0)"));
    EXPECT_TRUE(messages.shown().isEmpty());
    saveByNext();
    EXPECT_EQ(stored(1, person, "1_1").toString(), u"-12/ab");
    EXPECT_EQ(stored(1, person, "1_5f").toString(), u"LS1 4AB an");
}

TEST_F(Page1Test, AmountsWithPenceShowWholeAndAreWrittenBackAsStored)
{
    // The two amounts round in different directions, 233.3333 down to 233 and 123456.7891 up to
    // 123,457, so a display that merely cut off the pence would fail on the second.
    const std::int32_t person = addEmployments(1, {{QStringLiteral("1_16"), vb::Variant(QStringLiteral("233.3333"))},
                                                   {QStringLiteral("1_17"), vb::Variant(QStringLiteral("123456.7891"))},
                                                   {QStringLiteral("1_6"), vb::Variant(true)}});
    openEmployment(1);
    EXPECT_EQ(tick(QStringLiteral("chkMain(0)")), 1);
    EXPECT_EQ(tick(QStringLiteral("chkMain(1)")), 0);
    openedPage()->selectPart(3);
    // shownText gives what the box displays, in whole pounds with a thousands comma. The value
    // behind it keeps its decimals, and the save has to use that one.
    EXPECT_EQ(testui::shownText(control(QStringLiteral("mtxAmount(8)"))), u"233");
    EXPECT_EQ(testui::shownText(control(QStringLiteral("mtxAmount(9)"))), u"123,457");
    saveByNext();
    // Saving an amount nobody touched must not replace it with its rounded display: 233.3333 must
    // not come back as 233.
    EXPECT_EQ(stored(1, person, "1_16").toString(), u"233.3333");
    EXPECT_EQ(stored(1, person, "1_17").toString(), u"123456.7891");
    EXPECT_TRUE(stored(1, person, "1_6").toBool());
    EXPECT_FALSE(stored(1, person, "1_7").toBool());
}

TEST_F(Page1Test, TheWizardIsOfferedToABeginnerOnAForwardOpeningOnly)
{
    addEmployments();
    // The level is a global, so it holds for all three openings below. Only what is opened, and in
    // which direction, differs between them.
    kelbase::giUserLevel = 1;
    {
        // Answering No leaves the wizard unloaded, so the page itself opens at part 1. The braces
        // end this script before the next opening, so that each opening's messages are counted
        // separately.
        testui::MessageScript messages;
        messages.expect(QStringLiteral("Wizards"), QStringLiteral("Do you want to load the Wizard for this form"), No);
        ASSERT_NE(openEmployment(1), nullptr);
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(openedPage()->currentPart(), 1);
        closeQuietly(openedPage());
    }
    // Page 2 opened forward offers nothing.
    {
        testui::MessageScript none;
        ASSERT_NE(openEmployment(2), nullptr);
        EXPECT_EQ(openedPage()->currentPart(), 1);
        EXPECT_TRUE(none.shown().isEmpty());
        closeQuietly(openedPage());
    }
    // Page 1 reached by Back from page 2 shows its last part and offers nothing.
    testui::MessageScript none;
    // This opening bypasses openEmployment: the recordset is put on its first section, which is
    // page 1, the move is marked as backward, and FormEdit opens the page from those two settings.
    jet::Recordset* rs = m_main->sectionRecordset();
    rs->MoveFirst();
    kelbase::gbMoveBack = vb::True;
    m_main->FormEdit();
    testui::settle();
    ASSERT_NE(openedPage(), nullptr);
    // Confirms that the recordset really led to page 1; otherwise the silence checked below could
    // belong to page 2, which offers no wizard anyway.
    EXPECT_EQ(openedPage()->definition().name, std::string_view("frmEP1"));
    EXPECT_EQ(openedPage()->currentPart(), 4);
    EXPECT_TRUE(none.shown().isEmpty());
}

TEST_F(Page1Test, BoxNumbersAndQuestionsOpenTheirHelp)
{
    addEmployments();
    // Box numbers look up their own text in Kelboxes.hlp and questions look theirs up in
    // Kelhints.hlp. The key can differ from the label, as " Details of employer" asks for
    // "Employer". The leading space is part of the label and must stay for the search to find it.
    const struct
    {
        int part;
        const char* label;
        const char* file; // nullptr: no help
        const char* key;
    } cases[] = {
        {3, "1.16", "Kelboxes.hlp", "1.16"},
        {1, "1.5", "Kelboxes.hlp", "1.5"},
        {3, "company cars", "Kelhints.hlp", "company cars"},
        {1, " Details of employer", "Kelhints.hlp", "Employer"},
        {3, "vouchers/credit cards", nullptr, nullptr},
        {2, "- tips", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QList<forms::HelpRequest> asked;
        // Requests are collected in a list instead of opening any help. The call returns the
        // handler it replaces, which is put back at the end of the case.
        const forms::HelpHandler previous =
            forms::setHelpHandler([&](const forms::HelpRequest& r) { asked.append(r); });
        pages::PageBase* page = openEmployment(1);
        page->selectPart(c.part);
        QWidget* label = nullptr;
        // Looks for the label by what it shows. Testing visibility keeps out a widget of another
        // part with the same text, and testing the name prefix keeps out boxes that happen to hold
        // it.
        for (QWidget* w : page->findChildren<QWidget*>())
            if (w->isVisible() && testui::shownText(w) == QString::fromLatin1(c.label) &&
                (w->objectName().startsWith(QLatin1String("lblNumbers")) ||
                 w->objectName().startsWith(QLatin1String("lblMain"))))
                label = w;
        ASSERT_NE(label, nullptr);
        testui::click(label);
        if (!c.file) {
            EXPECT_TRUE(asked.isEmpty());
        } else {
            ASSERT_EQ(asked.size(), 1);
            // Only the end of the path is compared, since the folder depends on where the help
            // files lie.
            EXPECT_TRUE(asked[0].file.endsWith(QLatin1String(c.file)));
            EXPECT_EQ(asked[0].key, QString::fromLatin1(c.key));
        }
        forms::setHelpHandler(previous);
        closeQuietly(page);
    }
}

TEST_F(Page1Test, EachPartSetsTheToolbarTips)
{
    addEmployments();
    pages::PageBase* page = openEmployment(1);
    const struct
    {
        int part;
        const char* back;
        const char* next;
    } cases[] = {
        {1, "Go to previous form", "was"},
        {2, "Go back to previous part of form", "Move to next part of form"},
        {3, "Go back to previous part of form", "Move to next part of form"},
        {4, "was", "Move to next form"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        // A marker no part would set. Part 1 leaves the Next tip alone and part 4 the Back tip,
        // and "was" surviving proves it. It is set again in each pass, or the tip of the previous
        // part would be read instead.
        m_main->cmdMain[0]->setToolTip(QStringLiteral("was"));
        m_main->cmdMain[1]->setToolTip(QStringLiteral("was"));
        // Part 1 is already showing when its turn comes, and selecting it again must still set its
        // tip.
        page->selectPart(c.part);
        EXPECT_EQ(backTip(), QString::fromLatin1(c.back));
        EXPECT_EQ(nextTip(), QString::fromLatin1(c.next));
    }
}

} // namespace
} // namespace employmenttest
