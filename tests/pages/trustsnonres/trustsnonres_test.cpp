// The trusts and non-residence pages driven as the user drives them: the answer groups of the
// non-residence pages, the day counts and dates they check, and moving between the four pages.
#include "pages/pagefixture.h"
#include "pages/trustsnonres/registration.h"
#include "ui/messagescript.h"
#include "ui/ui.h"

namespace trustsnonrestest {
namespace {

using forms::answer::No;
using forms::answer::Yes;
using testpages::closeQuietly;

const QString TnrNumberTitle = QStringLiteral("Check Number");
const QString TnrDateTitle = QStringLiteral("Check Date");

class TrustsNonResTest : public testpages::PageFixture
{
protected:
    void registerPages() override { pages::registerTrustsNonResPages(); }
    void SetUp() override
    {
        PageFixture::SetUp();
        // Room for the answers of a line side by side, as on the user's screen.
        m_main->showNormal();
        m_main->resize(1100, 800);
    }

    // A person with both trusts pages and both non-residence pages, `table`'s row holding `values`.
    std::int32_t addTnrReturn(const QString& table = {}, const testdb::Values& values = {},
                              bool withRow = true)
    {
        QList<testpages::Section> sections;
        for (const char* form : {"TS", "NR"})
            for (int page = 1; page <= 2; ++page) {
                const bool mine = QStringLiteral("_%1%2").arg(QLatin1String(form)).arg(page) == table;
                sections.append({.form = form,
                                 .page = page,
                                 .values = mine ? values : testdb::Values{},
                                 .withRow = !mine || withRow});
            }
        return addReturn(sections);
    }
    QString tickName(int index) const { return QStringLiteral("chkMain(%1)").arg(index); }
    // The ticks of chkMain(0..19) as a string of 0 and 1.
    QString tnrTicks() const
    {
        QString shown;
        for (int i = 0; i < 20; ++i)
            shown += QString::number(tick(tickName(i)));
        return shown;
    }
    static QString onlyTicked(int index)
    {
        QString expected(20, QLatin1Char('0'));
        if (index >= 0)
            expected[index] = QLatin1Char('1');
        return expected;
    }
};

// One answer group: its boxes, and for each the box that unticking it ticks.
struct TnrGroup
{
    int page;
    int part;
    int boxes[3];
    int partners[3];
};

// The groups as the paper pages pair their answers; -1 ends a pair.
const TnrGroup TnrGroups[] = {
    {1, 1, {0, 1, -1}, {1, 0}},          {1, 1, {2, 3, -1}, {3, 2}},
    {1, 1, {4, 5, -1}, {5, 4}},          {1, 1, {6, 7, -1}, {7, 6}},
    {1, 2, {8, 9, -1}, {9, 8}},          {1, 3, {10, 11, -1}, {11, 10}},
    {1, 4, {12, 13, -1}, {13, 12}},      {1, 4, {14, 15, 16}, {15, 14, 15}},
    {1, 4, {17, 18, 19}, {18, 17, 18}},  {2, 1, {0, 1, -1}, {1, 0}},
    {2, 1, {2, 3, 4}, {3, 2, 3}},        {2, 2, {5, 6, -1}, {6, 5}},
    {2, 2, {7, 8, -1}, {8, 7}},          {2, 2, {9, 10, -1}, {10, 9}},
    {2, 3, {11, 12, 13}, {12, 11, 12}},  {2, 3, {14, 15, -1}, {15, 14}},
    {2, 3, {16, 17, -1}, {17, 16}},      {2, 3, {18, 19, -1}, {19, 18}},
};

// From a fresh row, ticking a box leaves it alone ticked in its group; unticking it moves the tick
// to its partner,
// clearing the third; boxes of other groups are never touched.
TEST_F(TrustsNonResTest, EveryAnswerGroupKeepsExactlyOneTick)
{
    for (const TnrGroup& g : TnrGroups)
        for (int i = 0; i < 3 && g.boxes[i] >= 0; ++i) {
            SCOPED_TRACE(testing::Message() << "NR" << g.page << " chkMain(" << g.boxes[i] << ")");
            addTnrReturn();
            ASSERT_NE(openPage(QStringLiteral("NR"), g.page), nullptr);
            openedPage()->selectPart(g.part);
            testui::click(control(tickName(g.boxes[i])));
            EXPECT_EQ(tnrTicks(), onlyTicked(g.boxes[i]));
            testui::click(control(tickName(g.boxes[i])));
            EXPECT_EQ(tnrTicks(), onlyTicked(g.partners[i]));
            closeQuietly(openedPage());
        }
}

TEST_F(TrustsNonResTest, AStoredRowWithTwoTicksInAGroupOpensWithTheLaterOne)
{
    const struct
    {
        const char* table;
        const char* first;
        const char* later;
        int page;
        int laterIndex;
    } cases[] = {
        {"_NR1", "9_1", "9_2", 1, 1},
        {"_NR1", "9_19", "9_21", 1, 16},
        {"_NR2", "9_29", "9_31", 2, 4},
        {"_NR2", "9_39", "9_41", 2, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.later);
        addTnrReturn(QString::fromLatin1(c.table), {{QString::fromLatin1(c.first), vb::Variant(true)},
                                                     {QString::fromLatin1(c.later), vb::Variant(true)}});
        ASSERT_NE(openPage(QStringLiteral("NR"), c.page), nullptr);
        EXPECT_EQ(tnrTicks(), onlyTicked(c.laterIndex));
        closeQuietly(openedPage());
    }
}

TEST_F(TrustsNonResTest, TheDayCountsAreCheckedOnLeaving)
{
    const struct
    {
        int box;
        const char* typed;
        const char* message; // nullptr: accepted
    } cases[] = {
        {0, "365", nullptr},
        {0, "366", "Number too large."},
        {0, "-1", "Number cannot be negative."},
        {0, "1234567890", "Data entered is too long."},
        {0, "1e10", "Number too large."},
        {1, "100000", nullptr},
        {1, "-1", "Number cannot be negative."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mtxNumber(" << c.box << ") " << c.typed);
        addTnrReturn();
        ASSERT_NE(openPage(QStringLiteral("NR"), 1), nullptr);
        const QString box = QStringLiteral("mtxNumber(%1)").arg(c.box);
        testui::MessageScript messages;
        if (c.message)
            messages.expect(TnrNumberTitle, QString::fromLatin1(c.message));
        typeAndLeave(box, QString::fromLatin1(c.typed), QStringLiteral("mtxText(0)"));
        EXPECT_EQ(messages.pending(), 0);
        // A refused count keeps the focus and what was typed.
        EXPECT_EQ(testui::focused() == control(box), c.message != nullptr);
        EXPECT_EQ(pages::textOf(control(box)).remove(QLatin1Char(',')), QString::fromLatin1(c.typed));
        closeQuietly(openedPage());
    }
}

TEST_F(TrustsNonResTest, TheDatesOfPageTwoTakeTheDefaultBounds)
{
    const QString after = QStringLiteral("Date after valid date range. Is this correct ?");
    const QString invalid = QStringLiteral("Not a valid date. Enter date as dd/mm/yyyy.");
    const struct
    {
        const char* typed;
        const QString* message;
        int answer;
        const char* shown;
    } cases[] = {
        {"120596", nullptr, 0, "12/05/1996"},
        {"05041997", nullptr, 0, "05/04/1997"},
        {"06041997", &after, Yes, "06/04/1997"},
        {"06041997", &after, No, "__/__/____"},
        {"31021997", &invalid, forms::answer::OK, "__/__/____"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::int32_t person = addTnrReturn();
        ASSERT_NE(openPage(QStringLiteral("NR"), 2), nullptr);
        testui::MessageScript messages;
        if (c.message)
            messages.expect(TnrDateTitle, *c.message, c.answer);
        typeAndLeave(QStringLiteral("mtxDate(0)"), QString::fromLatin1(c.typed), QStringLiteral("mtxDate(1)"));
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(text(QStringLiteral("mtxDate(0)")), QString::fromLatin1(c.shown));
        if (c.message && c.answer != Yes) {
            EXPECT_EQ(testui::focused(), control(QStringLiteral("mtxDate(0)")));
        }
        saveByNext();
        const vb::Variant stored = column(QStringLiteral("_NR2"), person, QStringLiteral("9_25"));
        if (QString::fromLatin1(c.shown).startsWith(QLatin1Char('_')))
            EXPECT_TRUE(stored.isNull());
        else
            EXPECT_EQ(stored.toString(), QString::fromLatin1(c.shown));
        if (openedPage())
            closeQuietly(openedPage());
    }
}

// Next past the last part saves and opens the following page at its first part; Back before the
// first opens the previous page at its last part. Trusts page 2 leaves the toolbar's tips as
// trusts page 1 set them.
TEST_F(TrustsNonResTest, NextAndBackWalkThePagesInOrder)
{
    addTnrReturn();
    pages::PageBase* ts1 = openPage(QStringLiteral("TS"), 1);
    ASSERT_NE(ts1, nullptr);
    ts1->selectPart(1);
    EXPECT_EQ(backTip(), u"Go to previous form");
    saveByNext();
    ASSERT_NE(openedPage(), nullptr);
    EXPECT_EQ(openedPage()->objectName(), u"frmTS2");
    EXPECT_EQ(nextTip(), u"Move to next form");
    EXPECT_EQ(backTip(), u"Go to previous form");
    saveByNext();
    ASSERT_NE(openedPage(), nullptr);
    EXPECT_EQ(openedPage()->objectName(), u"frmNR1");
    EXPECT_EQ(openedPage()->currentPart(), 1);
    {
        testui::MessageScript messages;
        messages.expect(QStringLiteral("Save Section"), QStringLiteral("Is this section complete ?"), Yes);
        openedPage()->Move_Previous();
        EXPECT_EQ(messages.pending(), 0);
    }
    ASSERT_NE(openedPage(), nullptr);
    EXPECT_EQ(openedPage()->objectName(), u"frmTS2");
    {
        // Trusts page 2 is complete already: no question.
        testui::MessageScript messages;
        openedPage()->Move_Previous();
        EXPECT_TRUE(messages.shown().isEmpty());
    }
    ASSERT_NE(openedPage(), nullptr);
    EXPECT_EQ(openedPage()->objectName(), u"frmTS1");
    EXPECT_EQ(openedPage()->currentPart(), 2);
}

// Box 7.19 is a tax figure: it stands under the "Tax paid" head of its part, not under "Income
// receivable" where the boxes of a line begin.
TEST_F(TrustsNonResTest, TheForeignTaxBoxStandsUnderTaxPaid)
{
    addTnrReturn();
    ASSERT_NE(openPage(QStringLiteral("TS"), 1), nullptr);
    QWidget* box = control(QStringLiteral("mtxAmount(18)"));
    showPartOf(box);
    QWidget* sheet = box->parentWidget();
    auto across = [sheet](QWidget* w) {
        const QRect r(w->mapTo(sheet, QPoint(0, 0)), w->size());
        return std::pair{r.left(), r.right()};
    };
    const auto [boxLeft, boxRight] = across(box);
    const int boxMiddle = (boxLeft + boxRight) / 2;
    for (const auto& [head, under] : {std::pair{"lblHead(3)", false}, std::pair{"lblHead(4)", true},
                                      std::pair{"lblHead(5)", false}}) {
        QWidget* label = control(QString::fromLatin1(head));
        const auto [left, right] = across(label);
        EXPECT_EQ(boxMiddle >= left && boxMiddle <= right, under) << head;
    }
    screenshot(QStringLiteral("frmTS1-part2"));
    closeQuietly(openedPage());
}

// The residence statements stand in pairs as on the paper page: 9.1 beside 9.2, 9.3 beside 9.4 and
// so on, each tick right of its own statement, the pairs one under another.
TEST_F(TrustsNonResTest, TheResidenceStatementsStandInPairsOnOneLine)
{
    addTnrReturn();
    ASSERT_NE(openPage(QStringLiteral("NR"), 1), nullptr);
    QWidget* sheet = control(tickName(0))->parentWidget();
    const auto place = [sheet](QWidget* widget) { return QRect(widget->mapTo(sheet, QPoint(0, 0)), widget->size()); };
    int above = -1;
    for (int pair = 0; pair < 4; ++pair) {
        const QRect left = place(control(tickName(2 * pair)));
        const QRect right = place(control(tickName(2 * pair + 1)));
        const QRect rightText = place(control(QStringLiteral("lblMain(%1)").arg(2 * pair + 3)));
        EXPECT_LE(std::abs(left.center().y() - right.center().y()), 2) << "pair " << pair;
        EXPECT_LT(left.right(), rightText.left()) << "pair " << pair;
        EXPECT_LT(rightText.right(), right.left()) << "pair " << pair;
        EXPECT_GT(left.top(), above) << "pair " << pair;
        above = left.bottom();
    }
    closeQuietly(openedPage());
}

TEST_F(TrustsNonResTest, APageWithoutItsRowSaysSoOnceAndSavesNothing)
{
    for (const char* table : {"_TS1", "_TS2", "_NR1", "_NR2"}) {
        SCOPED_TRACE(table);
        const QString name = QString::fromLatin1(table);
        const std::int32_t person = addTnrReturn(name, {}, false);
        const int rows = testdb::countRows(db(), name);
        testui::MessageScript messages;
        messages.expect(QString(), QStringLiteral("An error has occured"));
        pages::PageBase* page = openPage(name.mid(1, 2), name.right(1).toInt());
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->rowFound());
        page->selectPart(page->partCount());
        page->Move_Next();
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(testdb::countRows(db(), name), rows);
        EXPECT_NE(sectionStatus(person, name.mid(1, 2), name.right(1).toInt()), 2);
        if (openedPage())
            closeQuietly(openedPage());
    }
}

// Enter in the additional information starts a new line, and the lines are stored.
TEST_F(TrustsNonResTest, TheAdditionalInformationKeepsItsLines)
{
    const std::int32_t person = addTnrReturn();
    ASSERT_NE(openPage(QStringLiteral("TS"), 2), nullptr);
    QWidget* memo = control(QStringLiteral("txtAddInf"));
    testui::typeInto(memo, QStringLiteral("first"));
    testui::press(Qt::Key_Return);
    testui::type(QStringLiteral("second"));
    EXPECT_EQ(openedPage()->objectName(), u"frmTS2");
    saveByNext();
    EXPECT_EQ(column(QStringLiteral("_TS2"), person, QStringLiteral("ADD_INF")).toString(), u"first\nsecond");
}

} // namespace
} // namespace trustsnonrestest
