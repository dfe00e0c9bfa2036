// The box arithmetic: operands read from box texts, formulas evaluated in order on a page's boxes,
// on plain values and on a page row, and the amount check's part in it.
#include "fixture.h"

#include "jet/recordset.h"
#include "shell/kelbase.h"

#include <QHash>

namespace basetest {
namespace {

using forms::answer::No;
using forms::answer::Yes;

const QString SumsCurrency = QStringLiteral("Check Currency");
const QString SumsNegative = QStringLiteral("Value is less than zero. Is this correct ?");

// Halves go to the even neighbour: 98.5 gives 98 and 99.5 gives 100, while 1,234.5 gives 1234 and
// 1,235.5 gives 1236. Brackets mean a minus sign. A text counts only as a whole, so "12abc" gives
// no value, just as an empty one does, and values past 32 bits are kept.
TEST(WholePounds, ReadsABoxTextAsTheRunTimeConvertsIt)
{
    const struct
    {
        const char* text;
        std::optional<std::int64_t> pounds;
    } cases[] = {
        {"1,200", 1200},   {" 1250 ", 1250},         {"1,234.5", 1234},      {"1,235.5", 1236},
        {"99.5", 100},     {"98.5", 98},             {"-1250", -1250},       {"(300)", -300},
        {"", std::nullopt}, {"abc", std::nullopt},   {"12abc", std::nullopt}, {"1e10", 10000000000},
        {"4294967294", 4294967294},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pages::wholePounds(QString::fromLatin1(c.text)), c.pounds) << c.text;
}

// The leading blank stands where a minus sign would, so a negative result has none; the plain form
// drops it for the others. profitAndLoss puts the amount into the first or the second text by its
// sign, always without a sign, and "0" into the other.
TEST(WholePounds, WritesResultsWithOrWithoutTheLeadingBlank)
{
    EXPECT_EQ(pages::resultText(1250), u" 1250");
    EXPECT_EQ(pages::resultText(0), u" 0");
    EXPECT_EQ(pages::resultText(-1250), u"-1250");
    EXPECT_EQ(pages::resultText(3000, pages::ResultForm::Plain), u"3000");
    EXPECT_EQ(pages::resultText(0, pages::ResultForm::Plain), u"0");
    EXPECT_EQ(pages::profitAndLoss(1200), std::make_pair(QStringLiteral("1200"), QStringLiteral("0")));
    EXPECT_EQ(pages::profitAndLoss(-1200), std::make_pair(QStringLiteral("0"), QStringLiteral("1200")));
    EXPECT_EQ(pages::profitAndLoss(0), std::make_pair(QStringLiteral("0"), QStringLiteral("0")));
}

// Each formula starts from 0 and reads what the earlier ones just wrote; 32-bit limits do not
// apply to the working value.
TEST(WholePounds, FormulasRunInOrderOnPlainValues)
{
    // Box 1 is no number and counts as 0, so box 2 becomes 2147483647 and its old 999 has no
    // effect. Box 4 is twice that, 4294967294, and box 5 adds the two new results: 6442450941.
    QHash<int, QString> boxes{{0, QStringLiteral("2147483647")}, {1, QStringLiteral("not a number")},
                              {2, QStringLiteral("999")}, {3, QStringLiteral("2147483647")}};
    // The formulas know boxes only by index; reading and writing are handed in, so the same code
    // serves a hash, a page's controls and a table row.
    pages::runFormulas(
        frmBaseTest::formulas(), [&](int box) { return boxes.value(box); },
        [&](int box, const QString& text) { boxes[box] = text; });
    EXPECT_EQ(boxes[2], u" 2147483647");
    EXPECT_EQ(boxes[4], u" 4294967294");
    EXPECT_EQ(boxes[5], u"6442450941");
}

class SumsTest : public BaseTest
{
};

// The page's own examples: 3.13 = 3.11 - 3.12 as the boxes are left.
TEST_F(SumsTest, LeavingAnOperandRecalculatesTheDerivedBox)
{
    // Operands are rounded before the subtraction: 99.5 counts as 100 and leaves 900, 98.5 counts
    // as 98 and leaves 902. An operand never entered counts as 0, so 500 alone gives -500.
    const struct
    {
        const char* typed0; // nullptr: 3.11 is not entered
        const char* typed1;
        const char* derived;
    } cases[] = {
        {"1,200", nullptr, " 1200"},
        {nullptr, "500", "-500"},
        {"1000", "99.5", " 900"},
        {"1000", "98.5", " 902"},
        {"1000", "", " 1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.derived);
        // Each case gets a return of its own and its page is closed at the end, so no box text
        // carries over to the next case.
        addTestReturn();
        ASSERT_NE(openTestPage(), nullptr);
        if (c.typed0)
            typeAndLeave(QStringLiteral("mtxAmount(0)"), QString::fromLatin1(c.typed0), QStringLiteral("mtxAmount(1)"));
        // A null pointer means the box is never visited; an empty text means it is entered and
        // left empty, which the last case needs.
        if (c.typed1)
            typeAndLeave(QStringLiteral("mtxAmount(1)"), QString::fromLatin1(c.typed1), QStringLiteral("mtxAmount(3)"));
        EXPECT_EQ(text(QStringLiteral("mtxAmount(2)")), QString::fromLatin1(c.derived));
        closeQuietly(openedPage());
    }
}

// The box left empty is filled with "0" itself, without the leading blank a formula's result has.
// The formula then works 0 - 0 and writes " 0" into the derived box.
TEST_F(SumsTest, AnEmptyOperandLeftBecomesZeroFirst)
{
    addTestReturn();
    openTestPage();
    typeAndLeave(QStringLiteral("mtxAmount(1)"), QString(), QStringLiteral("mtxAmount(3)"));
    EXPECT_EQ(text(QStringLiteral("mtxAmount(1)")), u"0");
    EXPECT_EQ(text(QStringLiteral("mtxAmount(2)")), u" 0");
}

// A sum beyond the 32-bit range is written whole, stored whole and shown whole when read again.
TEST_F(SumsTest, ASumBeyond32BitsIsKeptWhole)
{
    const std::int32_t person = addTestReturn();
    openTestPage();
    // Leaving the first box gives 2147483647 in box 2; leaving the fourth gives 4294967294 in box
    // 4. The chain in box 5 adds these two and reaches 6442450941.
    typeAndLeave(QStringLiteral("mtxAmount(0)"), QStringLiteral("2147483647"), QStringLiteral("mtxAmount(3)"));
    typeAndLeave(QStringLiteral("mtxAmount(3)"), QStringLiteral("2147483647"), QStringLiteral("mtxNumber(0)"));
    EXPECT_EQ(text(QStringLiteral("mtxAmount(4)")), u" 4294967294");
    EXPECT_EQ(text(QStringLiteral("mtxAmount(5)")), u"6442450941");
    saveByNext();
    // The column keeps the leading blank that the formula wrote; it is lost only on the way back
    // into the box.
    EXPECT_EQ(stored(person, "A4").toString(), u" 4294967294");
    EXPECT_EQ(stored(person, "A5").toString(), u"6442450941");
    // Read back trimmed, as every stored text is, and whole.
    openTestPage();
    EXPECT_EQ(text(QStringLiteral("mtxAmount(4)")), u"4294967294");
    EXPECT_EQ(text(QStringLiteral("mtxAmount(5)")), u"6442450941");
}

// The confirmed "(300)" is rewritten as "-300" before the formulas run, so the derived box gets
// 1000 - (-300) = 1300 and the column receives the signed text.
TEST_F(SumsTest, AnAmountInBracketsConfirmedIsStoredWithASign)
{
    const std::int32_t person = addTestReturn({{QStringLiteral("A0"), vb::Variant(QStringLiteral("1000"))}});
    openTestPage();
    {
        // The script is limited to the leaving of the box; the save further down runs after it has
        // ended.
        testui::MessageScript messages;
        messages.expect(SumsCurrency, SumsNegative, Yes);
        typeAndLeave(QStringLiteral("mtxAmount(1)"), QStringLiteral("(300)"), QStringLiteral("mtxAmount(3)"));
        EXPECT_EQ(messages.pending(), 0);
    }
    EXPECT_EQ(text(QStringLiteral("mtxAmount(1)")), u"-300");
    EXPECT_EQ(text(QStringLiteral("mtxAmount(2)")), u" 1300");
    saveByNext();
    EXPECT_EQ(stored(person, "A1").toString(), u"-300");
}

TEST_F(SumsTest, AnAmountInBracketsRefusedKeepsItsTextAndTheFocus)
{
    addTestReturn({{QStringLiteral("A0"), vb::Variant(QStringLiteral("1000"))}});
    openTestPage();
    testui::MessageScript messages;
    messages.expect(SumsCurrency, SumsNegative, No);
    typeAndLeave(QStringLiteral("mtxAmount(1)"), QStringLiteral("(300)"), QStringLiteral("mtxAmount(3)"));
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(text(QStringLiteral("mtxAmount(1)")), u"(300)");
    EXPECT_EQ(testui::focused(), control(QStringLiteral("mtxAmount(1)")));
    // Still empty: had the refused amount been used, 1300 would stand here.
    EXPECT_EQ(text(QStringLiteral("mtxAmount(2)")), u"");
}

TEST_F(SumsTest, AnAmountTooLongIsRefusedAndNothingIsRecalculated)
{
    // The stored 5 fits no calculation from these operands, so finding it unchanged at the end
    // proves that the formulas did not run.
    addTestReturn({{QStringLiteral("A2"), vb::Variant(QStringLiteral("5"))}});
    openTestPage();
    testui::MessageScript messages;
    messages.expect(SumsCurrency, QStringLiteral("Data entered too long."));
    // Eleven digits fit the box, whose typing limit is 64; it is the check on leaving that turns
    // them down, and it keeps both the text and the focus.
    typeAndLeave(QStringLiteral("mtxAmount(0)"), QStringLiteral("12345678901"), QStringLiteral("mtxAmount(3)"));
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(testui::focused(), control(QStringLiteral("mtxAmount(0)")));
    EXPECT_EQ(text(QStringLiteral("mtxAmount(0)")), u"12345678901");
    EXPECT_EQ(text(QStringLiteral("mtxAmount(2)")), u"5");
}

// A stored text longer than the box's typing limit is shown whole; the save works the boxes the
// formulas give out again from the boxes they come from.
TEST_F(SumsTest, ALongStoredAmountIsShownWholeAndWorkedOutAgainBySaving)
{
    // Neither stored result agrees with its operands, which are all empty. The read must show the
    // results as they are, and only the save replaces them, with 0 - 0 and 0 + 0.
    const std::int32_t person = addTestReturn({{QStringLiteral("A2"), vb::Variant(QStringLiteral("-4294967294"))},
                                               {QStringLiteral("A4"), vb::Variant(QStringLiteral("123456.7891"))}});
    openTestPage();
    EXPECT_EQ(text(QStringLiteral("mtxAmount(2)")), u"-4294967294");
    // The separators belong to the display alone; the box's text, which is what gets written, has
    // none.
    EXPECT_EQ(testui::shownText(control(QStringLiteral("mtxAmount(2)"))), u"-4,294,967,294");
    EXPECT_EQ(text(QStringLiteral("mtxAmount(4)")), u"123456.7891");
    saveByNext();
    EXPECT_EQ(stored(person, "A2").toString(), u" 0");
    EXPECT_EQ(stored(person, "A4").toString(), u" 0");
}

// A derived box takes no focus and Tab passes it by, but the read fills it.
TEST_F(SumsTest, ADerivedBoxIsSkippedByTabAndFilledByTheRead)
{
    addTestReturn({{QStringLiteral("A2"), vb::Variant(QStringLiteral("77"))}});
    openTestPage();
    EXPECT_EQ(text(QStringLiteral("mtxAmount(2)")), u"77");
    EXPECT_FALSE(control(QStringLiteral("mtxAmount(2)"))->isEnabled());
    // No formula fills this box: afterRead takes 1,250 from the partner row and writes it in the
    // form of a result, with the leading blank.
    EXPECT_EQ(text(QStringLiteral("mtxAmount(6)")), u" 1250");
    testui::focus(control(QStringLiteral("mtxAmount(1)")));
    testui::press(Qt::Key_Tab);
    EXPECT_EQ(testui::focused(), control(QStringLiteral("mtxAmount(3)")));
    // Enter moves on as Tab does.
    testui::press(Qt::Key_Return);
    // Between the fourth amount box and the count lie boxes 4, 5 and 6, all disabled, so Enter has
    // to pass over three in a row.
    EXPECT_EQ(testui::focused(), control(QStringLiteral("mtxNumber(0)")));
}

// The same formulas on a row of the page table, without a window (as a wizard's transfer runs them).
TEST_F(SumsTest, FormulasRunOnAPageRow)
{
    const std::int32_t person = addTestReturn({{QStringLiteral("A0"), vb::Variant(QStringLiteral("1,000"))},
                                               {QStringLiteral("A1"), vb::Variant(QStringLiteral("98.5"))}});
    jet::Recordset rs = db().OpenRecordset(QStringLiteral("_ZZ1"), jet::RecordsetType::Table);
    // The index COPY is made of person and copy number, so the seek needs both values in that
    // order to reach a single row.
    rs.SetIndex(QStringLiteral("COPY"));
    rs.Seek(QStringLiteral("="), {vb::Variant(person), vb::Variant(std::int16_t(1))});
    ASSERT_FALSE(rs.NoMatch());
    // The formulas write into the record's fields, so they have to run between Edit and Update;
    // Update then stores the results.
    rs.Edit();
    pages::runFormulas(rs, frmBaseTest::table(), frmBaseTest::formulas());
    rs.Update();
    rs.Close();
    // 98.5 counts as 98, so A2 is 1000 - 98 = 902. A3 is Null and counts as 0, so A4 is 1000, and
    // A5 is 902 + 1000 = 1902 without the blank.
    EXPECT_EQ(stored(person, "A2").toString(), u" 902");
    EXPECT_EQ(stored(person, "A4").toString(), u" 1000");
    EXPECT_EQ(stored(person, "A5").toString(), u"1902");
}

TEST_F(SumsTest, ANumberInExponentFormIsRefusedAndTheProgramGoesOn)
{
    // The trap has to stand before the number is typed, so that an end of the program caused by it
    // is recorded and can be checked below.
    testui::EndTrap ending;
    addTestReturn();
    openTestPage();
    testui::MessageScript messages;
    messages.expect(QStringLiteral("Check Number"), QStringLiteral("Number too large."));
    typeAndLeave(QStringLiteral("mtxNumber(0)"), QStringLiteral("1e10"), QStringLiteral("mtxText(0)"));
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_FALSE(ending.ended());
    EXPECT_EQ(testui::focused(), control(QStringLiteral("mtxNumber(0)")));
}

} // namespace
} // namespace basetest
