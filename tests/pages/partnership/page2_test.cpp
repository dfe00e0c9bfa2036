// Partnership page 2, short and full: page 1's total on the short page, the tax paid and untaxed
// income totals, the stored forms of the short page, its one-line additional information and a
// missing page-1 row.
#include "fixture.h"

#include "jet/database.h"

#include <QPlainTextEdit>
#include <QRegularExpression>

namespace partnershiptest {
namespace {

class Page2Test : public PartnershipTest
{
};

// Copy 2's page 2 shows copy 2's 4.19 without its blank and stores it; the tax paid is added up.
TEST_F(Page2Test, TheShortPageShowsItsCopysTotalAndAddsUpTheTaxPaid)
{
    const std::int32_t person =
        addPartnerships(2, {{{QStringLiteral("PS"), 1}, {{QStringLiteral("4_19"), vb::Variant(QStringLiteral(" 3700"))}}},
                            {{QStringLiteral("PS"), 2}, {{QStringLiteral("4_72"), vb::Variant(QStringLiteral("55"))}}}});
    db().Execute(QStringLiteral("update _PS1 set \"4_19\" = '111' where PERSONNO = ? and COPY = 1"),
                 {vb::Variant(person)});
    open("PS", 2, 2);
    EXPECT_EQ(text(QStringLiteral("mtxAmount(1)")), u"3700");
    EXPECT_EQ(text(QStringLiteral("mtxAmount(4)")), u"55");
    EXPECT_FALSE(control(QStringLiteral("mtxAmount(1)"))->isEnabled());
    EXPECT_FALSE(control(QStringLiteral("mtxAmount(4)"))->isEnabled());
    enter("mtxAmount(0)", "80", "mtxAmount(2)");
    EXPECT_EQ(text(QStringLiteral("mtxAmount(4)")), u"55");
    enter("mtxAmount(2)", "1,200", "mtxAmount(3)");
    EXPECT_EQ(text(QStringLiteral("mtxAmount(4)")), u" 1200");
    enter("mtxAmount(3)", "300", "mtxAmount(0)");
    EXPECT_EQ(text(QStringLiteral("mtxAmount(4)")), u" 1500");
    saveByNext();
    EXPECT_EQ(stored("PS", 2, person, "4_68", 2).toString(), u"3700");
    EXPECT_EQ(stored("PS", 2, person, "4_72", 2).toString(), u"1500");
    EXPECT_EQ(stored("PS", 2, person, "4_69", 2).toString(), u"1,200");
    EXPECT_TRUE(stored("PS", 2, person, "4_74", 2).isNull());
    const vb::Variant nic = stored("PS", 2, person, "4_75", 2);
    EXPECT_FALSE(nic.isNull());
    EXPECT_EQ(nic.toString(), u"");
    EXPECT_TRUE(stored("PS", 2, person, "4_68", 1).isNull());
}

// Page 1's 4.19 never filled leaves 4.68 empty, and a save keeps it Null.
TEST_F(Page2Test, AnEmptyPageOneTotalIsStoredAsNull)
{
    const std::int32_t person = addPartnerships();
    open("PS", 2);
    EXPECT_EQ(text(QStringLiteral("mtxAmount(1)")), u"");
    saveByNext();
    for (const char* name : {"4_65", "4_68", "4_69", "4_70", "4_72", "4_74"})
        EXPECT_TRUE(stored("PS", 2, person, name).isNull()) << name;
    EXPECT_EQ(stored("PS", 2, person, "4_75").toString(), u"");
}

// Without page 1's row the page says so, shows no 4.68 and is not written: closing asks nothing,
// and Next leaves the row and the section as they were.
TEST_F(Page2Test, WithoutPageOnesRowTheShortPageIsNotWritten)
{
    const std::int32_t person = addPartnerships(1, {{{QStringLiteral("PS"), 2}, {{QStringLiteral("4_68"), vb::Variant(QStringLiteral("42"))}}}},
                                                {{QStringLiteral("PS"), 1}});
    testui::MessageScript messages;
    messages.expect(QString(), QStringLiteral("An error has occured"));
    ASSERT_NE(open("PS", 2), nullptr);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_FALSE(openedPage()->rowFound());
    EXPECT_EQ(text(QStringLiteral("mtxAmount(1)")), u"");
    enter("mtxAmount(2)", "10", "mtxAmount(3)");
    openedPage()->selectPart(openedPage()->partCount());
    openedPage()->Move_Next();
    EXPECT_EQ(stored("PS", 2, person, "4_68").toString(), u"42");
    EXPECT_TRUE(stored("PS", 2, person, "4_69").isNull());
    EXPECT_EQ(sectionStatus(person, QStringLiteral("PS"), 2), 1);
    testui::MessageScript none;
    EXPECT_TRUE(m_main->closePageForm());
    EXPECT_TRUE(none.shown().isEmpty());
}

// Enter in the additional information starts a new line, as in every page's additional
// information, and the words typed after it stay in the box.
TEST_F(Page2Test, EnterInTheShortPagesAdditionalInformationStartsANewLine)
{
    const std::int32_t person = addPartnerships(
        1, {{{QStringLiteral("PS"), 2}, {{QStringLiteral("ADD_INF"), vb::Variant(QStringLiteral("Joined in May"))}}}});
    open("PS", 2);
    openedPage()->selectPart(3);
    QWidget* box = control(QStringLiteral("txtAdd_Inf"));
    testui::focus(box);
    qobject_cast<QPlainTextEdit*>(box)->moveCursor(QTextCursor::End);
    testui::type(QStringLiteral(", left in March"));
    testui::press(Qt::Key_Return);
    testui::type(QStringLiteral("Share sold"));
    EXPECT_EQ(testui::focused(), box);
    saveByNext();
    EXPECT_EQ(stored("PS", 2, person, "ADD_INF").toString(), u"Joined in May, left in March\nShare sold");
}

TEST_F(Page2Test, TheFullPageAddsUpTheUntaxedIncomeLiableAt20)
{
    const struct
    {
        const char* uk;      // 4.27
        const char* foreign; // 4.31
        const char* liable;  // 4.32
    } cases[] = {
        {"1,000", "250", " 1250"},
        {"-300", "100", "-200"},
        {nullptr, "250", " 250"},
        {"100", nullptr, " 100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.uk ? c.uk : "-") << " " << (c.foreign ? c.foreign : "-"));
        const std::int32_t person = addPartnerships();
        open("PF", 2);
        if (c.uk)
            enter("mtxAmount(2)", c.uk, "mtxAmount(0)");
        if (c.foreign)
            enter("mtxAmount(6)", c.foreign, "mtxAmount(3)");
        enter("mtxAmount(5)", "77", "mtxAmount(3)");
        EXPECT_EQ(text(QStringLiteral("mtxAmount(7)")), QString::fromLatin1(c.liable));
        EXPECT_FALSE(control(QStringLiteral("mtxAmount(7)"))->isEnabled());
        saveByNext();
        EXPECT_EQ(stored("PF", 2, person, "4_32").toString(), QString::fromLatin1(c.liable));
        closeQuietly(openedPage());
    }
}

// 4.51 prints the whole pounds page 3 counts it as: a half goes to the even pound.
TEST_F(Page2Test, TheFullPagePrints451AsPageThreeCountsIt)
{
    const struct
    {
        const char* typed;
        const char* printed;
    } cases[] = {{"10.5", "10"}, {"11.5", "12"}, {"10.51", "11"}, {"-2.5", "-2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        addPartnerships();
        // The main window is the active one again after the print before.
        testui::activate(m_main.get());
        open("PF", 2);
        enter("mtxAmount(26)", c.typed, "mtxAmount(25)");
        saveByNext();
        open("PF", 2);
        const QString printed = printedText();
        if (printed.isEmpty())
            GTEST_SKIP() << "pdftotext is missing";
        const QRegularExpression line(QStringLiteral("Taxable profit after adjustment\\s+4\\.51\\s+\u00a3\\s*(\\S+)\\s*\n"));
        const QRegularExpressionMatch match = line.match(printed);
        ASSERT_TRUE(match.hasMatch()) << printed.toStdString();
        EXPECT_EQ(match.captured(1), QString::fromLatin1(c.printed));
        closeQuietly(openedPage());
    }
}

// Both dates of the full page are tested against 4.23 as it stands.
TEST_F(Page2Test, TheFullPagesDatesAreTestedFromTheStartOfTheBasisPeriod)
{
    addPartnerships(1, {{{QStringLiteral("PF"), 2}, {{QStringLiteral("4_23"), vb::Variant(QStringLiteral("01/06/1996"))}}}});
    const struct
    {
        const char* box;
        const char* typed;
        const char* asked; // nullptr: nothing
    } cases[] = {
        {"mtxDate(1)", "01051996", "Date before valid date range. Is this correct ?"},
        {"mtxDate(1)", "01061996", nullptr},
        {"mtxDate(0)", "01051997", "Date after valid date range. Is this correct ?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box << " " << c.typed);
        open("PF", 2);
        testui::MessageScript messages;
        if (c.asked)
            messages.expect(QStringLiteral("Check Date"), QString::fromLatin1(c.asked), forms::answer::No);
        typeAndLeave(QString::fromLatin1(c.box), QString::fromLatin1(c.typed), QStringLiteral("mtxAmount(0)"));
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(messages.shown().size(), c.asked ? 1 : 0);
        closeQuietly(openedPage());
    }
}

} // namespace
} // namespace partnershiptest
