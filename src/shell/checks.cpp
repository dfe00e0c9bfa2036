/*
 * Decides whether typed amounts, numbers and dates stand, are corrected in their box, or are
 * refused, and converts between box texts and stored values. Amounts are first classed by
 * amountText, which shows nothing, and iCheckMoney then acts on the class. A check sets gsMsgTitle
 * first; ask and refuse add the text and style just before ShowMessage, so the three shared
 * variables must be filled in that order. The amount and date checks run as numbered trap steps
 * that pass their findings on through local variables.
 */
#include "shell/checks.h"

#include "forms/msgbox.h"
#include "forms/services.h"
#include "jet/errors.h"
#include "shell/core/taxyear.h"
#include "shell/errorhandler.h"
#include "shell/kelbase.h"
#include "vb/dates.h"
#include "vb/numeric.h"
#include "vb/text.h"
#include "vb/trap.h"

#include <algorithm>


namespace kelbase {

namespace {

using forms::mb::Critical;
using forms::mb::Question;
using forms::mb::YesNo;

// The length limits count every character, signs, separators and brackets included: "1,000,000.00"
// has 12 and is too long as an amount although its value is well within MoneyMaxValue.
constexpr int MoneyMaxLength = 10;
constexpr double MoneyMaxValue = 2147483647.0;
constexpr int NumberMaxLength = 9;
constexpr int MoneyTextMaxLength = 15;

// The texts of date masks in which nothing has been typed; the date routines compare against them
// to recognise an empty box.
const QString EmptyDate = QStringLiteral("__/__/____");
const QString EmptyShortDate = QStringLiteral("__/__/__");
const QString DateFormat = QStringLiteral("dd/mm/yyyy");

// Shows the message and answers whether it was Yes.
bool ask(const QString& question)
{
    gsMsgText = question;
    giMsgStyle = YesNo + Question;
    return ShowMessage() == forms::answer::Yes;
}

void refuse(const QString& text)
{
    gsMsgText = text;
    giMsgStyle = Critical;
    ShowMessage();
}

void beepAndRefuse(const QString& text)
{
    forms::beep();
    refuse(text);
}

std::int16_t flag(bool value)
{
    return value ? vb::True : vb::False;
}

bool isNumericText(const QString& text)
{
    return vb::isNumeric(vb::Variant(text));
}

// A figure too long to read as a number, such as thousands of digits pasted in: not "not a
// number", which would become 0 without a word, but too long, as a shorter long figure is.
bool isOverlongFigure(const QString& text, int maxLength)
{
    static const QString figure = QStringLiteral("0123456789,.+- ");
    const QString t = vb::trim(text);
    // At least one digit is required, so that a row of dashes or dots is not taken for a figure.
    return t.size() > maxLength && std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); }) &&
           std::all_of(t.cbegin(), t.cend(), [](QChar c) { return figure.contains(c); });
}

// An amount in brackets, "(300)", is negative, as the run time reads it: "-300"; empty for any
// other text.
QString bracketedNegative(const QString& text)
{
    const QString t = vb::trim(text);
    if (t.size() < 3 || t.front() != QLatin1Char('(') || t.back() != QLatin1Char(')'))
        return QString();
    const QString inner = vb::trim(t.mid(1, t.size() - 2));
    double value = 0;
    // An inner part that already has a sign is turned down, so "(-300)" and "(+300)" give an empty
    // result, while "( 300 )" gives "-300".
    if (!vb::parseNumber(inner, &value) || value < 0 || inner.startsWith(QLatin1Char('+')))
        return QString();
    return QLatin1Char('-') + inner;
}

std::int32_t wholeNumber(vb::Currency value)
{
    return vb::toLong(value.toDouble());
}

void setWhole(Box& box, vb::Currency value)
{
    box.setText(QString::number(wholeNumber(value)));
}

} // namespace

AmountText amountText(const QString& text)
{
    const QString negative = bracketedNegative(text);
    if (!isNumericText(text) && negative.isEmpty() && !isOverlongFigure(text, MoneyMaxLength))
        return vb::trim(text).isEmpty() ? AmountText::Empty : AmountText::NoFigure;
    const QString value = negative.isEmpty() ? text : negative;
    // The length is tested first, so a figure too long to be read never reaches the conversion.
    // "2147483648" has ten characters and passes that test, but fails the second one. For "(300)"
    // the length is that of the typed text and the value is that of "-300".
    if (text.size() > MoneyMaxLength || vb::Variant(value).toDouble() > MoneyMaxValue)
        return AmountText::TooLong;
    return cTextToMoney(value) < vb::Currency(0) ? AmountText::Negative : AmountText::Figure;
}

bool isAmountText(const QString& text)
{
    const AmountText kind = amountText(text);
    // These two kinds are the ones iCheckMoney refuses outright; a negative amount counts as
    // standing here because it only leads to a question. Keep both routines in step when a kind is
    // added.
    return kind != AmountText::NoFigure && kind != AmountText::TooLong;
}

std::int16_t iCheckMoney(Box& box, bool askNegative)
{
    // Starts as False, so that a routine given up before its second step does not report a pass.
    std::int16_t result = vb::False;
    gsMsgTitle = QStringLiteral("Check Currency");
    vb::Trap trap(QStringLiteral("Kelodge:iCheckMoney"), errorReporter());
    AmountText kind = AmountText::Figure;
    trap.step(1, [&] {
        kind = amountText(box.text());
        // An empty box is an amount of 0; any other text that is no figure stays as typed, to be
        // put right, so that no figure the user meant is lost as 0.
        if (kind == AmountText::Empty) {
            box.setText(QStringLiteral("0"));
            kind = AmountText::Figure;
        } else if (kind == AmountText::NoFigure) {
            // The leave() below ends the whole routine. Without it the second step would run, find
            // neither TooLong nor Negative, and turn this refusal into True.
            refuse(QStringLiteral("Data entered is not a valid amount."));
            result = vb::False;
            trap.leave();
        }
    });
    trap.step(2, [&] {
        if (kind == AmountText::TooLong) {
            refuse(QStringLiteral("Data entered too long."));
            result = vb::False;
        } else if (kind == AmountText::Negative && askNegative) {
            // On No the text stays in the box as typed and the result is False. With askNegative
            // false a negative amount goes to the last branch instead, and its brackets are not
            // rewritten.
            result = flag(ask(QStringLiteral("Value is less than zero. Is this correct ?")));
            // A negative amount in brackets stands with a sign, as every reader of it takes one.
            if (const QString withSign = bracketedNegative(box.text()); result == vb::True && !withSign.isEmpty())
                box.setText(withSign);
        } else {
            result = vb::True;
        }
    });
    return result;
}

// There is no trap here, unlike in iCheckMoney and iCheckDate, so the tests have to keep
// unreadable or too large figures away from the conversions.
std::int16_t iCheckNumber(Box& box, std::int32_t limit)
{
    gsMsgTitle = QStringLiteral("Check Number");
    const QString s = box.text();
    if (!isNumericText(s) && !isOverlongFigure(s, NumberMaxLength)) {
        box.setText(QStringLiteral("0"));
        return vb::True;
    }
    if (s.size() > NumberMaxLength) {
        beepAndRefuse(QStringLiteral("Data entered is too long."));
        return vb::False;
    }
    // A number beyond the whole-number range, such as "1e10", is refused like any other too large.
    const double magnitude = vb::Variant(s).toDouble();
    // Both range tests use the double and must come before toLong, which cannot hold such a
    // number. The edges follow rounding of halves to even: 2147483647.5 would round up out of the
    // range, while -2147483648.5 rounds to -2147483648, which fits.
    if (magnitude >= 2147483647.5) {
        beepAndRefuse(QStringLiteral("Number too large."));
        return vb::False;
    }
    if (magnitude < -2147483648.5) {
        beepAndRefuse(QStringLiteral("Number cannot be negative."));
        return vb::False;
    }
    const std::int32_t value = vb::Variant(s).toLong();
    // The limit is compared with the rounded number: with a limit of 10, "10.4" passes as 10 and
    // "10.6" is refused as 11. The box keeps the text as typed in both cases.
    if (limit != 0 && value > limit) {
        beepAndRefuse(QStringLiteral("Number too large."));
        return vb::False;
    }
    if (value < 0) {
        beepAndRefuse(QStringLiteral("Number cannot be negative."));
        return vb::False;
    }
    return vb::True;
}

std::int16_t iCheckDate(Box& box, QString& lower, QString& upper)
{
    std::int16_t result = vb::False;
    gsMsgTitle = QStringLiteral("Check Date");
    vb::Trap trap(QStringLiteral("Kelodge:iCheckDate"), errorReporter());
    trap.ignore({vb::err::ObjectVariableNotSet, jet::err::ItemNotFound});
    QString s;
    trap.step(1, [&] { s = box.text(); });
    // Repairs the bounds before they are used, since the last step dereferences their parsed dates
    // without a test.
    trap.step(2, [&] {
        if (!vb::isDate(lower))
            lower = QStringLiteral("1 jan 1900");
        if (!vb::isDate(upper))
            upper = vb::formatDate(yearEnd(ReturnYear), QStringLiteral("d mmm yyyy")).toLower();
    });
    trap.step(3, [&] {
        if (vb::trim(s).isEmpty() || s == EmptyDate) {
            result = vb::True;
            trap.leave();
        }
    });
    trap.step(4, [&] {
        // A two-digit year typed into the four-digit mask ("05/04/97__") is a year of the 1900s.
        if (s.size() == 10 && s.endsWith(QLatin1String("__")))
            s = s.left(6) + QStringLiteral("19") + s.mid(6, 2);
    });
    trap.step(5, [&] {
        // This return ends only the current step, and the date goes on to the range test; the
        // leave() below ends the whole routine.
        if (vb::isDate(s))
            return;
        // A box that reports no format gets the short hint.
        const QString hint = box.format() == DateFormat ? QStringLiteral("Enter date as dd/mm/yyyy.")
                                                        : QStringLiteral("Enter date as dd/mm/yy.");
        refuse(QStringLiteral("Not a valid date. ") + hint);
        result = vb::False;
        box.setText(EmptyDate);
        trap.leave();
    });
    trap.step(6, [&] {
        // The previous step let only a readable date through, so the parse can be dereferenced.
        // The bounds themselves are inside the range: with the default upper bound "05/04/1997"
        // passes unasked and "06/04/1997" asks. Answering No empties the box.
        const vb::Date d = *vb::parseDate(s);
        bool accepted = true;
        if (d > *vb::parseDate(upper))
            accepted = ask(QStringLiteral("Date after valid date range. Is this correct ?"));
        else if (d < *vb::parseDate(lower))
            accepted = ask(QStringLiteral("Date before valid date range. Is this correct ?"));
        result = flag(accepted);
        box.setText(accepted ? vb::formatDate(d, DateFormat) : EmptyDate);
    });
    return result;
}

std::int16_t iCheckDate(Box& box, const QString& lower, const QString& upper)
{
    // Corrected bounds go into these copies, so the caller does not see them.
    QString low = lower;
    QString high = upper;
    return iCheckDate(box, low, high);
}

std::int16_t iCheckShortDate(const QString& text)
{
    gsMsgTitle = QStringLiteral("Check Date");
    if (vb::trim(text) == EmptyShortDate)
        return vb::True;
    const std::optional<vb::Date> parsed = vb::parseDate(text);
    if (!parsed) {
        refuse(QStringLiteral("Not a valid date."));
        return vb::False;
    }
    QDate d = parsed->toQDate();
    // Only the comparisons below use the shifted date. A text read as 1 February 2005 is tested as
    // 1 February 1905 and passes; 29 February 2000 becomes 28 February 1900, which has no leap
    // day.
    if (d.year() > 1999)
        d = d.addYears(-100);
    if (d > yearEnd(ReturnYear).toQDate())
        return flag(ask(QStringLiteral("Date is after end of tax year. Is this correct ?")));
    if (d < QDate(1900, 1, 1))
        return flag(ask(QStringLiteral("Date in previous century. Is this correct ?")));
    return vb::True;
}

vb::Variant vGetDateText(const Box& box)
{
    const QString text = box.text();
    if (text.isEmpty() || text == EmptyDate)
        return vb::Null;
    return vb::trim(text);
}

QString vDateToText(const vb::Variant& value)
{
    // The mask given for Null is the text that vGetDateText turns back into Null, so loading and
    // storing an empty date leaves the column Null.
    if (value.isNull())
        return EmptyDate;
    return vb::format(value, DateFormat);
}

vb::Currency cNullToMoney(const Box& box)
{
    return cNullToMoney(vb::Variant(box.text()));
}

vb::Currency cTextToMoney(QString& text)
{
    // The length goes first, to keep very long texts from being read at all. A short text can
    // still exceed Currency, such as "1e20", and raise an error in the conversion; amountText
    // classes that one as too long before it calls this. Brackets are not handled here: amountText
    // passes "-300" for "(300)".
    if (text.size() > MoneyTextMaxLength)
        text = QStringLiteral("0");
    if (!isNumericText(text))
        text = QStringLiteral("0");
    return vb::Variant(text).toCurrency();
}

vb::Currency cTextToMoney(const QString& text)
{
    QString copy = text;
    return cTextToMoney(copy);
}

std::int16_t iCalcTaxCredit(Box& first, Box& second, Box& third, std::int16_t mode)
{
    switch (mode) {
    case 1:
        // The tax is taken on the net, so the rate is divided by what it leaves: 20 percent gives
        // 20 / 80 = 0.25, and a net of 800 gives tax 200 and gross 1000.
        setWhole(second, cNullToMoney(first) * vb::Currency::fromRaw(vb::Currency::Scale * ReturnYear.sourcePercent /
                                                                     (100 - ReturnYear.sourcePercent)));
        // Reads the second box again after it was written, so the gross adds the rounded tax. A
        // net of 10.6 gives tax 2.65, stored as 3, and gross 13.6, stored as 14; the unrounded sum
        // 13.25 would give 13.
        setWhole(third, cNullToMoney(first) + cNullToMoney(second));
        return vb::True;
    case 2:
        setWhole(third, cNullToMoney(first) + cNullToMoney(second));
        return vb::True;
    case 3: {
        const vb::Currency sum = cNullToMoney(first) + cNullToMoney(second);
        // Compared as whole numbers, so a third box of "100.40" stands against a sum of 100 and is
        // not rewritten.
        if (wholeNumber(cNullToMoney(third)) == wholeNumber(sum))
            return vb::False;
        setWhole(third, sum);
        return vb::True;
    }
    case 4:
        setWhole(third, cNullToMoney(first) - cNullToMoney(second));
        return vb::True;
    case 5:
        // Tests whether the three already balance: 1000, 200 and 800 give False and no write,
        // since 800 + 200 is 1000.
        if (wholeNumber(cNullToMoney(first)) == wholeNumber(cNullToMoney(third) + cNullToMoney(second)))
            return vb::False;
        setWhole(third, cNullToMoney(first) - cNullToMoney(second));
        return vb::True;
    default:
        return vb::False;
    }
}

} // namespace kelbase
