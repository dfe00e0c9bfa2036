/*
 * Tests the checks that run on what a user typed (money, numbers, dates), the converters between
 * texts, nulls and values, and the age, income limit and tax credit calculations. Most are tables:
 * a row gives the input, the answer to a message box, the expected result and the text left in the
 * box. Expected messages are scripted before the check runs, since the check shows its box and
 * takes the answer within the call. Several functions also rewrite the caller's variables, so the
 * tests compare these after the call.
 */
#include "forms/msgbox.h"
#include "forms/services.h"
#include "shell/checks.h"
#include "shell/kelbase.h"
#include "ui/ui.h"
#include "vb/dates.h"

#include <gtest/gtest.h>
#include <string>

using namespace kelbase;
using forms::answer::No;
using forms::answer::OK;
using forms::answer::Yes;

namespace {

vb::Date date(int y, int m, int d)
{
    return vb::Date::fromYmd(y, m, d);
}

// One typed text and its outcome. The answer counts only when there is a message, so rows without
// one carry 0.
struct MoneyCase
{
    // The pointers own nothing: the text behind them must outlive the table, as literals and the
    // namespace-level kPastedDigits do.
    const char* typed;
    int answer;
    std::int16_t result;
    const char* boxAfter;
    const char* message; // "" for none
};

class MoneyCheck : public ::testing::TestWithParam<MoneyCase>
{
};

// Digits pasted by the thousand: too long to read as a number at all.
const std::string kPastedDigits(10000, '7');

} // namespace

TEST_P(MoneyCheck, AnswersAndCorrectsTheBox)
{
    const MoneyCase& c = GetParam();
    testui::MessageScript script;
    // An empty message leaves the script empty, which is how a row says that the text passes
    // without a question.
    if (*c.message)
        script.expect(QStringLiteral("Check Currency"), QString::fromUtf8(c.message), c.answer);
    TextBox box(QString::fromUtf8(c.typed));
    EXPECT_EQ(iCheckMoney(box), c.result);
    EXPECT_EQ(box.text(), QString::fromUtf8(c.boxAfter));
}

// The windows' stores ask isAmountText whether a box may be stored: it agrees with the check, which,
// asking nothing about the sign, lets a text stand without a message exactly when it is one.
TEST_P(MoneyCheck, IsAmountTextAgreesWithTheCheck)
{
    const QString typed = QString::fromUtf8(GetParam().typed);
    int shown = 0;
    // Counts boxes instead of scripting them, because the messages in the table belong to the call
    // that does ask about the sign. For "-5" the count stays 0 here, for "abc" it becomes 1.
    const forms::MessageHandler previous = forms::setMessageHandler([&](const forms::MessageRequest&) {
        ++shown;
        return OK;
    });
    TextBox box(typed);
    const bool stands = iCheckMoney(box, false) == vb::True;
    // The handler refers to the local counter, so the previous one goes back before this function
    // ends.
    forms::setMessageHandler(previous);
    EXPECT_EQ(isAmountText(typed), stands);
    EXPECT_EQ(shown, stands ? 0 : 1);
}

// Two limits work side by side: at most ten characters, and at most 2147483647 in value.
// 2147483648 has ten characters and fails on value, 1,234,567.5 has eleven and fails on length.
// Blank text becomes "0", and "(300)" is read as minus 300, so it raises the sign question and is
// rewritten as "-300". Other accepted texts keep their form, commas included.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoneyCheck,
    ::testing::Values(MoneyCase{"", 0, vb::True, "0", ""}, MoneyCase{"   ", 0, vb::True, "0", ""},
                      // A text that is no figure is refused and kept as typed, to be put right.
                      MoneyCase{"abc", OK, vb::False, "abc", "Data entered is not a valid amount."},
                      MoneyCase{"1O00", OK, vb::False, "1O00", "Data entered is not a valid amount."},
                      MoneyCase{"(-300)", OK, vb::False, "(-300)", "Data entered is not a valid amount."},
                      MoneyCase{"(300)", Yes, vb::True, "-300", "Value is less than zero. Is this correct ?"},
                      MoneyCase{"1,250.50", 0, vb::True, "1,250.50", ""},
                      MoneyCase{"1234", 0, vb::True, "1234", ""},
                      MoneyCase{"2147483647", 0, vb::True, "2147483647", ""},
                      MoneyCase{"2147483648", OK, vb::False, "2147483648", "Data entered too long."},
                      // Eleven characters are too long even when the value is small.
                      MoneyCase{"00000000001", OK, vb::False, "00000000001", "Data entered too long."},
                      MoneyCase{"1,234,567.5", OK, vb::False, "1,234,567.5", "Data entered too long."},
                      // A figure too long to read is refused as too long; a long text that is no
                      // figure is refused as no amount.
                      MoneyCase{kPastedDigits.c_str(), OK, vb::False, kPastedDigits.c_str(),
                                "Data entered too long."},
                      MoneyCase{"not a figure at all", OK, vb::False, "not a figure at all",
                                "Data entered is not a valid amount."},
                      MoneyCase{"-5", No, vb::False, "-5", "Value is less than zero. Is this correct ?"},
                      MoneyCase{"-5", Yes, vb::True, "-5", "Value is less than zero. Is this correct ?"}));

TEST(MoneyCheck, MessagesCarryTheirIconsAndButtons)
{
    testui::MessageScript script;
    // The last argument is the style of the box: 36 for the question about the sign, 16 for the
    // two refusals. The order of the expectations follows the order of the three checks below.
    script
        .expect(QStringLiteral("Check Currency"),
                QStringLiteral("Value is less than zero. Is this correct ?"), No, 36)
        .expect(QStringLiteral("Check Currency"), QStringLiteral("Data entered too long."), OK, 16)
        .expect(QStringLiteral("Check Currency"), QStringLiteral("Data entered is not a valid amount."), OK, 16);
    TextBox negative(QStringLiteral("-1"));
    iCheckMoney(negative);
    // Read before the next check, while the question about the sign is still the last box shown.
    EXPECT_EQ(giMsgAnswer, No);
    TextBox tooLong(QStringLiteral("99999999999"));
    iCheckMoney(tooLong);
    TextBox letters(QStringLiteral("xyz"));
    iCheckMoney(letters);
    // Nothing pending means that all three boxes did appear; a check that stayed silent would
    // leave its entry behind.
    EXPECT_EQ(script.pending(), 0);
}

namespace {

// A limit of 0 stands for no upper limit, as the row with 999999999 shows. There is no answer
// field because these messages only take OK.
struct NumberCase
{
    const char* typed;
    std::int32_t limit;
    std::int16_t result;
    const char* boxAfter;
    const char* message;
};

class NumberCheck : public ::testing::TestWithParam<NumberCase>
{
};

} // namespace

TEST_P(NumberCheck, AnswersAndCorrectsTheBox)
{
    const NumberCase& c = GetParam();
    testui::MessageScript script;
    if (*c.message)
        script.expect(QStringLiteral("Check Number"), QString::fromUtf8(c.message), OK, 16);
    // Each refusal must beep exactly once and an accepted number not at all.
    int beeps = 0;
    const forms::BeepHandler previous = forms::setBeepHandler([&] { ++beeps; });
    TextBox box(QString::fromUtf8(c.typed));
    EXPECT_EQ(iCheckNumber(box, c.limit), c.result);
    EXPECT_EQ(box.text(), QString::fromUtf8(c.boxAfter));
    EXPECT_EQ(beeps, *c.message ? 1 : 0);
    // The beep handler holds a reference to the local counter and must not stay installed after
    // the test.
    forms::setBeepHandler(previous);
}

// Nine digits pass and ten are too long, whatever the limit. Rounding serves only the comparison:
// 98.5 counts as 98, passes a limit of 98 and stays "98.5" in the box. Text that is no number is
// quietly replaced by "0" here, where the money check refuses it.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberCheck,
    ::testing::Values(NumberCase{"1234567890", 0, vb::False, "1234567890", "Data entered is too long."},
                      NumberCase{kPastedDigits.c_str(), 0, vb::False, kPastedDigits.c_str(),
                                 "Data entered is too long."},
                      NumberCase{"100", 99, vb::False, "100", "Number too large."},
                      NumberCase{"99", 99, vb::True, "99", ""},
                      NumberCase{"999999999", 0, vb::True, "999999999", ""},
                      NumberCase{"-3", 0, vb::False, "-3", "Number cannot be negative."},
                      NumberCase{"abc", 5, vb::True, "0", ""}, NumberCase{"", 5, vb::True, "0", ""},
                      // A half rounds to the even neighbour: 99.5 is 100.
                      NumberCase{"99.5", 99, vb::False, "99.5", "Number too large."},
                      NumberCase{"98.5", 98, vb::True, "98.5", ""}));

namespace {

// The format goes to the text box as its second argument, and the message for an invalid date
// quotes it back to the user.
struct DateCase
{
    const char* typed;
    const char* format;
    int answer;
    std::int16_t result;
    const char* boxAfter;
    const char* message;
};

class DateCheck : public ::testing::TestWithParam<DateCase>
{
};

} // namespace

TEST_P(DateCheck, AnswersAndRewritesTheBox)
{
    const DateCase& c = GetParam();
    testui::MessageScript script;
    if (*c.message)
        script.expect(QStringLiteral("Check Date"), QString::fromUtf8(c.message), c.answer);
    TextBox box(QString::fromUtf8(c.typed), QString::fromUtf8(c.format));
    // Both bounds belong to the allowed range: 06/04/1996 and 05/04/1997 pass without a question,
    // a day further on either side asks. They are variables because iCheckDate can write to them.
    QString lower = QStringLiteral("6 apr 1996");
    QString upper = QStringLiteral("5 apr 1997");
    EXPECT_EQ(iCheckDate(box, lower, upper), c.result);
    EXPECT_EQ(box.text(), QString::fromUtf8(c.boxAfter));
}

// An accepted date is rewritten in full, so "05/04/97__" loses its mask characters and becomes
// 05/04/1997. A refused date, or a No to the range question, puts the blank mask back, with four
// year places even under dd/mm/yy. Blank input is accepted and left as it was. 29/02/1996 is a
// real date, so it only meets the range question, while 29/02/1997 does not exist.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateCheck,
    ::testing::Values(DateCase{"__/__/____", "dd/mm/yyyy", 0, vb::True, "__/__/____", ""},
                      DateCase{"  ", "dd/mm/yyyy", 0, vb::True, "  ", ""},
                      DateCase{"05/04/97__", "dd/mm/yyyy", 0, vb::True, "05/04/1997", ""},
                      DateCase{"06/04/1996", "dd/mm/yyyy", 0, vb::True, "06/04/1996", ""},
                      DateCase{"6/4/96", "dd/mm/yyyy", 0, vb::True, "06/04/1996", ""},
                      DateCase{"06/04/1997", "dd/mm/yyyy", No, vb::False, "__/__/____",
                               "Date after valid date range. Is this correct ?"},
                      DateCase{"06/04/1997", "dd/mm/yyyy", Yes, vb::True, "06/04/1997",
                               "Date after valid date range. Is this correct ?"},
                      DateCase{"05/04/1996", "dd/mm/yyyy", No, vb::False, "__/__/____",
                               "Date before valid date range. Is this correct ?"},
                      DateCase{"31/02/1996", "dd/mm/yyyy", OK, vb::False, "__/__/____",
                               "Not a valid date. Enter date as dd/mm/yyyy."},
                      DateCase{"29/02/1997", "dd/mm/yy", OK, vb::False, "__/__/____",
                               "Not a valid date. Enter date as dd/mm/yy."},
                      DateCase{"29/02/1996", "dd/mm/yyyy", Yes, vb::True, "29/02/1996",
                               "Date before valid date range. Is this correct ?"},
                      DateCase{"5 apr 1997", "dd/mm/yyyy", 0, vb::True, "05/04/1997", ""}));

TEST(DateCheck, BoundsThatAreNotDatesTakeTheDefaultsInTheCallersVariables)
{
    testui::MessageScript script; // the bound itself is inside the range: no question
    TextBox box(QStringLiteral("01/01/1900"));
    // Neither a word nor a null string can be read as a date, so both bounds are replaced, and the
    // caller finds the replacement texts in its own variables.
    QString lower = QStringLiteral("never");
    QString upper = QString();
    EXPECT_EQ(iCheckDate(box, lower, upper), vb::True);
    EXPECT_EQ(lower, QStringLiteral("1 jan 1900"));
    EXPECT_EQ(upper, QStringLiteral("5 apr 1997"));
}

namespace {

// The check takes plain text rather than a box, so there is no text afterwards to compare.
struct ShortDateCase
{
    const char* text;
    int answer;
    std::int16_t result;
    const char* message;
};

class ShortDateCheck : public ::testing::TestWithParam<ShortDateCase>
{
};

} // namespace

TEST_P(ShortDateCheck, Answers)
{
    const ShortDateCase& c = GetParam();
    testui::MessageScript script;
    if (*c.message)
        script.expect(QStringLiteral("Check Date"), QString::fromUtf8(c.message), c.answer);
    EXPECT_EQ(iCheckShortDate(QString::fromUtf8(c.text)), c.result);
}

// 05/04/97 is the last day that passes without a question, and 06/04/97 asks. The answer then
// decides the result: No gives False, Yes gives True. A blank mask passes even with spaces around
// it, and an impossible day such as 30/02/96 is refused outright.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortDateCheck,
    ::testing::Values(
        ShortDateCase{" __/__/__ ", 0, vb::True, ""},
        ShortDateCase{"06/04/97", No, vb::False, "Date is after end of tax year. Is this correct ?"},
        ShortDateCase{"06/04/97", Yes, vb::True, "Date is after end of tax year. Is this correct ?"},
        ShortDateCase{"05/04/97", 0, vb::True, ""}, ShortDateCase{"05/04/05", 0, vb::True, ""},
        ShortDateCase{"29/02/00", 0, vb::True, ""},
        ShortDateCase{"31/12/1899", No, vb::False, "Date in previous century. Is this correct ?"},
        ShortDateCase{"30/02/96", OK, vb::False, "Not a valid date."}));

TEST(Converters, DateTextAndNullText)
{
    // The blank mask and an empty box both become Null, and vDateToText turns Null back into the
    // mask, so an unfilled date survives the round trip.
    EXPECT_EQ(vGetDateText(TextBox(QStringLiteral("__/__/____"))), vb::Variant(vb::Null));
    EXPECT_EQ(vGetDateText(TextBox(QString())), vb::Variant(vb::Null));
    EXPECT_EQ(vGetDateText(TextBox(QStringLiteral(" 06/04/1996 "))),
              vb::Variant(QStringLiteral("06/04/1996")));
    EXPECT_EQ(vDateToText(vb::Null), QStringLiteral("__/__/____"));
    EXPECT_EQ(vDateToText(date(1996, 4, 6)), QStringLiteral("06/04/1996"));
    // A date held as text is accepted as well and gains its leading zeros.
    EXPECT_EQ(vDateToText(QStringLiteral("6/4/1996")), QStringLiteral("06/04/1996"));
    EXPECT_EQ(vNullToText(vb::Null), QString());
    EXPECT_EQ(vNullToText(QStringLiteral("  Smith ")), QStringLiteral("Smith"));
    EXPECT_EQ(vNullToText(std::int32_t(12)), QStringLiteral("12"));
}

TEST(Converters, MoneyFromNullsAndTexts)
{
    EXPECT_EQ(cNullToMoney(vb::Null), vb::Currency(0));
    EXPECT_EQ(cNullToMoney(QStringLiteral("abc")), vb::Currency(0));
    // Currency keeps four decimals in a scaled integer, so 12.5 has the raw value 125000.
    EXPECT_EQ(cNullToMoney(QStringLiteral("12.5")), vb::Currency::fromRaw(125000));
    EXPECT_EQ(cNullToMoney(TextBox(QStringLiteral("1,000"))), vb::Currency(1000));

    // Sixteen characters are one too many, and the fifteen below still convert. On failure
    // cTextToMoney returns zero and also writes "0" into the caller's text, so the two stay in
    // agreement.
    QString tooLong = QStringLiteral("1234567890123456");
    EXPECT_EQ(cTextToMoney(tooLong), vb::Currency(0));
    EXPECT_EQ(tooLong, QStringLiteral("0"));
    QString letters = QStringLiteral("x1");
    EXPECT_EQ(cTextToMoney(letters), vb::Currency(0));
    EXPECT_EQ(letters, QStringLiteral("0"));
    QString fifteen = QStringLiteral("123456789012345");
    EXPECT_EQ(cTextToMoney(fifteen), vb::Currency::fromRaw(123456789012345LL * vb::Currency::Scale));
    EXPECT_EQ(fifteen, QStringLiteral("123456789012345"));
}

TEST(Converters, MaxAndMinGiveTheSecondOnATie)
{
    EXPECT_EQ(lMax(3, 2), 3);
    EXPECT_EQ(lMax(2, 3), 3);
    EXPECT_EQ(lMin(3, 2), 2);
    EXPECT_EQ(lMin(-1, 4), -1);
    EXPECT_EQ(cMax(vb::Currency(-1), vb::Currency(-2)), vb::Currency(-1));
}

// A year counts only once the birthday is reached: born 6 April 1932, a person is 64 on 5 April
// 1997 and 65 the day after. Someone born on 29 February completes the year on 1 March when the
// year has no such day.
TEST(Age, CompletedYears)
{
    EXPECT_EQ(vGetAge(date(1932, 4, 6), date(1997, 4, 5)), 64);
    EXPECT_EQ(vGetAge(date(1932, 4, 6), date(1997, 4, 6)), 65);
    EXPECT_EQ(vGetAge(date(1932, 2, 29), date(1997, 2, 28)), 64);
    EXPECT_EQ(vGetAge(date(1932, 2, 29), date(1997, 3, 1)), 65);
}

namespace {

// The flags are Visual Basic booleans, where True is -1, and the two dates are dates of birth.
struct LimitCase
{
    std::int16_t married;
    std::int16_t female;
    vb::Date birth;
    vb::Date spouse;
    std::int32_t limit;
};

class IncomeLimit : public ::testing::TestWithParam<LimitCase>
{
};

// One date of birth in each age band, at the band's edge.
const vb::Date Under65 = vb::Date::fromYmd(1932, 4, 6);
// At 5 April 1997 these three births give ages of 65, 74 and 75, and 6 April 1932 gives 64, so a
// shift of one day in the age calculation would move a row into another band.
const vb::Date From65 = vb::Date::fromYmd(1932, 4, 5);
const vb::Date Also65 = vb::Date::fromYmd(1922, 4, 6);
const vb::Date From75 = vb::Date::fromYmd(1922, 4, 5);

} // namespace

TEST_P(IncomeLimit, ByAgeBandAndMarriage)
{
    const LimitCase& c = GetParam();
    // A copy, because lGetIncLimit takes the flag by reference and may clear it, while the table
    // row is constant.
    std::int16_t married = c.married;
    EXPECT_EQ(lGetIncLimit(married, c.female, c.birth, c.spouse), c.limit);
}

// The wife's age matters only while the man is under 75. With him between 65 and 74 the limit is
// 20140, and 20220 once she reaches 75; from his own 75 on it is 20580 for every wife in the
// table. In the example he is 67 and she is 77 at 5 April 1997, hence 20220.
INSTANTIATE_TEST_SUITE_P(
    Cells, IncomeLimit,
    ::testing::Values(
        // Single rule, and every case that is not a married man.
        LimitCase{0, 0, Under65, Under65, 15200}, LimitCase{0, 0, From65, Under65, 17490},
        LimitCase{0, 0, Also65, Under65, 17490}, LimitCase{0, 0, From75, Under65, 17850},
        // A married man by his band and his wife's.
        LimitCase{-1, 0, Under65, Under65, 15200}, LimitCase{-1, 0, Under65, From65, 17850},
        LimitCase{-1, 0, Under65, From75, 17930}, LimitCase{-1, 0, From65, Under65, 20140},
        LimitCase{-1, 0, From65, From65, 20140}, LimitCase{-1, 0, From65, From75, 20220},
        LimitCase{-1, 0, From75, Under65, 20580}, LimitCase{-1, 0, From75, From65, 20580},
        LimitCase{-1, 0, From75, From75, 20580},
        // The examples: a married man born 1 January 1930 with a wife born 1 January 1920.
        LimitCase{-1, 0, vb::Date::fromYmd(1930, 1, 1), vb::Date::fromYmd(1920, 1, 1), 20220},
        LimitCase{0, 0, vb::Date::fromYmd(1930, 1, 1), vb::Date::fromYmd(1920, 1, 1), 17490},
        // A married woman gets the single limit whatever her husband's age.
        LimitCase{-1, -1, vb::Date::fromYmd(1920, 1, 1), Under65, 17850},
        LimitCase{-1, -1, vb::Date::fromYmd(1920, 1, 1), From75, 17850},
        // Only True (-1) counts as married.
        LimitCase{1, 0, From65, From75, 17490}));

TEST(IncomeLimit, NoSpouseDateTurnsMarriedOffInTheCallersVariable)
{
    std::int16_t married = vb::True;
    // With no spouse date the single limit for the 65 band applies, not the 20140 or more of a
    // married man, and the cleared flag tells the caller so.
    EXPECT_EQ(lGetIncLimit(married, 0, From65, vb::Date()), 17490);
    EXPECT_EQ(married, 0);
}

namespace {

// The first box has no expected text of its own, since no mode may change it; the test compares it
// with its input.
struct CreditCase
{
    std::int16_t mode;
    const char* first;
    const char* second;
    const char* third;
    std::int16_t result;
    const char* secondAfter;
    const char* thirdAfter;
};

class TaxCredit : public ::testing::TestWithParam<CreditCase>
{
};

} // namespace

TEST_P(TaxCredit, KeepsTheTripleInStep)
{
    const CreditCase& c = GetParam();
    // The boxes are separate objects that the call edits in place, so each is compared after it.
    TextBox a(QString::fromUtf8(c.first)), b(QString::fromUtf8(c.second)), t(QString::fromUtf8(c.third));
    EXPECT_EQ(iCalcTaxCredit(a, b, t, c.mode), c.result);
    EXPECT_EQ(a.text(), QString::fromUtf8(c.first));
    EXPECT_EQ(b.text(), QString::fromUtf8(c.secondAfter));
    EXPECT_EQ(t.text(), QString::fromUtf8(c.thirdAfter));
}

// Mode 1 sets the second box to a quarter of the first, halves going to the even neighbour, and
// the third to their sum. Modes 2 and 3 make the third the sum of the others, 4 and 5 the
// difference, 100 - 20 = 80. Mode 6 leaves a third box that disagrees alone. In these rows True
// goes with a changed box and False with none. Text that is no number counts as 0, and "2.5" adds
// 2 but stays as typed.
INSTANTIATE_TEST_SUITE_P(Modes, TaxCredit,
                         ::testing::Values(CreditCase{1, "10", "", "", vb::True, "2", "12"}, // 2.5 -> 2
                                           CreditCase{1, "14", "", "", vb::True, "4", "18"}, // 3.5 -> 4
                                           CreditCase{1, "", "7", "7", vb::True, "0", "0"},
                                           CreditCase{2, "80", "20", "", vb::True, "20", "100"},
                                           CreditCase{3, "80", "20", "100", vb::False, "20", "100"},
                                           CreditCase{3, "80", "20", "99", vb::True, "20", "100"},
                                           CreditCase{4, "100", "20", "", vb::True, "20", "80"},
                                           CreditCase{5, "100", "20", "80", vb::False, "20", "80"},
                                           CreditCase{5, "100", "20", "70", vb::True, "20", "80"},
                                           CreditCase{6, "100", "20", "70", vb::False, "20", "70"},
                                           CreditCase{2, "abc", "2.5", "", vb::True, "2.5", "2"}));
