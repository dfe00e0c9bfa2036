// The base's behaviour for the kinds of box and the wizard shape that pages 1, 2 and 8 do not
// have, on a page of this test over page 1's table: an amount box that recalculates, a number box
// with a limit, a date box with its own bounds, and a wizard that writes into the row.
#include "fixture.h"

#include "jet/database.h"
#include "shell/kelbase.h"
#include "shell/pageregistry.h"

namespace pagestest {
namespace {

using forms::answer::No;
using forms::answer::Yes;

// All four boxes name this one part through index 0, so the page has a single tab and no test here
// has to change parts.
constexpr pages::PartDef Parts[] = {{.caption = "Boxes", .tooltip = "Test boxes"}};
// The index counts per kind of control, so 0 serves four times: the tests reach the boxes as
// mtxAmount(0), mtxNumber(0), mtxDate(0) and mtxText(0). The question index runs through all of
// them, 0 to 3.
constexpr pages::BoxDef Boxes[] = {
    {.index = 0,
     .column = "TELEPHONE",
     .kind = pages::BoxKind::Amount,
     .question = {.index = 0, .text = "Amount"},
     .number = "1.1",
     .recalc = pages::Recalc::OnLeave},
    {.index = 0,
     .column = "ISS_AD5",
     .kind = pages::BoxKind::Number,
     .question = {.index = 1, .text = "Days"},
     .number = "1.2",
     .limit = 366},
    {.index = 0,
     .column = "ISS_DATE",
     .kind = pages::BoxKind::Date,
     .question = {.index = 2, .text = "Date"},
     .number = "1.3",
     .lower = "6 apr 1996",
     .upper = "5 apr 1997"},
    {.index = 0,
     .column = "TAX_REF",
     .kind = pages::BoxKind::Text,
     .question = {.index = 3, .text = "Text"},
     .maxLength = 15},
};
// It borrows _TR1, so the row that addReturn makes for page 1 is the row this page reads and
// writes.
constexpr pages::PageDef Page = {
    .name = "frmTest",
    .caption = "Test page",
    .table = "_TR1",
    .report = "tr1.rpt",
    .parts = Parts,
    .boxes = Boxes,
    .wizard = pages::WizardShape::Modal,
    .offer = pages::Offer::OnActivate,
};

class frmTest : public pages::PageBase
{
public:
    frmTest() : PageBase(Page) {}
    int recalculations = 0;
    // Must be set before Wizard() gets as far as showWizard, which calls it unchecked; an empty
    // std::function throws.
    std::function<void()> wizard;

protected:
    bool recalculate(const pages::BoxDef&) override
    {
        ++recalculations;
        return true;
    }
    void showWizard() override { wizard(); }
};

class BoxesTest : public PagesTest
{
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        // Takes the place of page 1's form, so it has to run before openRow(0) builds the page.
        kelbase::registerPageForm(QStringLiteral("TR"), 1, [] { return new frmTest; });
        person = addReturn();
        choose(person);
        // The cast gives null if another form was opened, and the assertion then stops the test
        // before page is used.
        page = dynamic_cast<frmTest*>(openRow(0));
        ASSERT_NE(page, nullptr);
    }

    // Types into a box and leaves it for the text box, answering the messages given.
    void typeAndLeave(const QString& box, const QString& text)
    {
        // The check runs on leaving, not on typing, so a test must have its MessageScript ready
        // before this call.
        testui::typeInto(control(box), text);
        testui::focus(control(QStringLiteral("mtxText(0)")));
    }

    std::int32_t person = 0;
    frmTest* page = nullptr;
};

struct CheckCase
{
    const char* box;
    const char* typed;
    const char* title; // null: no message
    const char* message;
    int answer;
    const char* shown;
    bool stays; // the focus goes back to the box
};

TEST_F(BoxesTest, LeavingABoxChecksItByItsKind)
{
    // The cases run in order on one open page. Both limits are inclusive: 367 is refused against
    // 366 while 366 passes, and 5 April 1997 equals the upper bound and passes. 5 April 1996 is
    // one day below the lower bound, so it asks. A refused amount or number keeps its text, but a
    // refused date goes back to the empty mask.
    const CheckCase cases[] = {
        {"mtxAmount(0)", "abc", "Check Currency", "Data entered is not a valid amount.", forms::answer::OK, "abc",
         true},
        {"mtxAmount(0)", "-5", "Check Currency", "Value is less than zero. Is this correct ?", No, "-5",
         true},
        {"mtxAmount(0)", "-5", "Check Currency", "Value is less than zero. Is this correct ?", Yes, "-5",
         false},
        {"mtxNumber(0)", "367", "Check Number", "Number too large.", forms::answer::OK, "367", true},
        {"mtxNumber(0)", "366", nullptr, nullptr, 0, "366", false},
        {"mtxDate(0)", "05041996", "Check Date", "Date before valid date range. Is this correct ?", No,
         "__/__/____", true},
        {"mtxDate(0)", "05041997", nullptr, nullptr, 0, "05/04/1997", false},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        const QString box = QString::fromLatin1(c.box);
        testui::MessageScript messages;
        if (c.title)
            messages.expect(QString::fromLatin1(c.title), QString::fromLatin1(c.message), c.answer);
        typeAndLeave(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(pages::textOf(control(box)), QString::fromLatin1(c.shown));
        // A refused value pulls the focus back from the text box; an accepted one, or a doubtful
        // one answered Yes, lets it go on.
        EXPECT_EQ(testui::focused(), c.stays ? control(box) : control(QStringLiteral("mtxText(0)")));
    }
}

TEST_F(BoxesTest, AnAmountThatStandsRunsThePagesRecalculation)
{
    testui::MessageScript messages;
    // Answering No means the amount does not stand, so the count must still be 0 after leaving the
    // box.
    messages.expect(QStringLiteral("Check Currency"),
                    QStringLiteral("Value is less than zero. Is this correct ?"), No);
    typeAndLeave(QStringLiteral("mtxAmount(0)"), QStringLiteral("-1"));
    EXPECT_EQ(page->recalculations, 0);
    testui::focus(control(QStringLiteral("mtxAmount(0)")));
    testui::type(QStringLiteral("250"));
    testui::focus(control(QStringLiteral("mtxText(0)")));
    // The counter is never reset, so 1 proves both that 250 recalculated once and that -1 did not.
    EXPECT_EQ(page->recalculations, 1);
}

TEST_F(BoxesTest, TheWizardRunsBetweenWritingAndReadingTheRow)
{
    // The focus stays in the box, so the page itself has to take up the unfinished entry when
    // Wizard() writes the row.
    testui::typeInto(control(QStringLiteral("mtxText(0)")), QStringLiteral("typed"));
    page->wizard = [this] {
        // The page has written its row before the wizard opens.
        EXPECT_EQ(column(QStringLiteral("_TR1"), person, QStringLiteral("TAX_REF")).toString(), u"typed");
        // Changes the row behind the page's back; 1200 can reach the amount box only if the page
        // reads the row again afterwards.
        db().Execute(QStringLiteral("update _TR1 set TELEPHONE = '1200' where PERSONNO = ?"),
                     {vb::Variant(person)});
    };
    page->Wizard();
    EXPECT_EQ(pages::textOf(control(QStringLiteral("mtxAmount(0)"))), u"1200");
    EXPECT_EQ(pages::textOf(control(QStringLiteral("mtxText(0)"))), u"typed");
    EXPECT_TRUE(page->rowFound());
}

TEST_F(BoxesTest, ABeginnerIsOfferedTheWizardWhenThePageOpens)
{
    // SetUp opened the page before the level was changed, and the offer is made on activation, so
    // the page has to be opened afresh.
    closeQuietly(page);
    kelbase::giUserLevel = 1;
    testui::MessageScript messages;
    // The answer No also keeps showWizard from running, as this test leaves the wizard function
    // empty.
    messages.expect(QStringLiteral("Wizards"), QStringLiteral("Do you want to load the Wizard for this form"),
                    No);
    ASSERT_NE(openRow(0), nullptr);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(openPage()->currentPart(), 1);
}

} // namespace
} // namespace pagestest
