/*
 * Reads stored values as money, counts ages and works out the income limit, without showing a
 * window. Both cNullToMoney and isMoneyBeyondRange read texts through moneyOfText and so agree on
 * what a number is; an error from it becomes 0 in the first and true in the second. The trap in
 * lGetIncLimit uses the one handler that setCoreErrorReporter stores, so that has to be installed
 * beforehand for errors to be reported.
 */
#include "shell/core/checks.h"

#include "vb/error.h"
#include "vb/text.h"

#include <QDate>
#include <algorithm>
#include <optional>

namespace kelbase {

QString vNullToText(const vb::Variant& value)
{
    if (value.isNull())
        return QString();
    return vb::trim(value.toString());
}

namespace {

// The run time's own reading of a number in a text, or nothing.
std::optional<vb::Currency> plainMoney(const QString& text)
{
    // A text that is no number gives nothing, but a number too large for Currency raises an error,
    // which is left to the callers to catch.
    if (!vb::isNumeric(vb::Variant(text)))
        return std::nullopt;
    return vb::Variant(text).toCurrency();
}

// A text's amount, a bracketed one ("(200)") being negative.
std::optional<vb::Currency> moneyOfText(const QString& text)
{
    const QString s = text.trimmed();
    if (!(s.size() > 2 && s.startsWith(QLatin1Char('(')) && s.endsWith(QLatin1Char(')'))))
        return plainMoney(s);
    const QString inner = s.mid(1, s.size() - 2).trimmed();
    // The inner part must begin with a digit, so "(-200)" gives nothing instead of being negated
    // twice.
    if (inner.isEmpty() || !inner.front().isDigit())
        return std::nullopt;
    if (const auto amount = plainMoney(inner))
        return -*amount;
    return std::nullopt;
}

} // namespace

bool isMoneyBeyondRange(const vb::Variant& value)
{
    if (value.isNull() || value.isEmpty())
        return false;
    // The conversions are run only to see whether they raise an error; their results are dropped.
    // A text that is no number raises none and gives false.
    try {
        if (value.isString())
            (void)moneyOfText(value.toString());
        else if (vb::isNumeric(value))
            (void)value.toCurrency();
        return false;
    } catch (const vb::Error&) {
        return true;
    }
}

vb::Currency cNullToMoney(const vb::Variant& value)
{
    try {
        if (value.isNull() || value.isEmpty())
            return vb::Currency(0);
        if (value.isString())
            return moneyOfText(value.toString()).value_or(vb::Currency(0));
        if (!vb::isNumeric(value))
            return vb::Currency(0);
        return value.toCurrency();
    } catch (const vb::Error&) {
        // Beyond the range of money: not a number.
        return vb::Currency(0);
    }
}

std::int32_t lMax(std::int32_t a, std::int32_t b)
{
    return a > b ? a : b;
}
std::int32_t lMin(std::int32_t a, std::int32_t b)
{
    return a < b ? a : b;
}
vb::Currency cMax(vb::Currency a, vb::Currency b)
{
    return a > b ? a : b;
}

std::int32_t vGetAge(const vb::Date& earlier, const vb::Date& later)
{
    const QDate from = earlier.toQDate();
    const QDate to = later.toQDate();
    std::int32_t years = to.year() - from.year();
    // Takes a year off while the birthday is still to come: from 6 April 1930 to 5 April 1997 is
    // 66, and a day later 67. Someone born on 29 February completes the year on 1 March in a
    // common year.
    if (from.month() > to.month() || (from.month() == to.month() && from.day() > to.day()))
        --years;
    return years;
}

namespace {

vb::Trap::Handler& installedReporter()
{
    // Created at the first call, so it exists however early a reporter is installed or asked for.
    static vb::Trap::Handler handler;
    return handler;
}

} // namespace

std::int32_t lGetIncLimit(std::int16_t& married, std::int16_t female, const vb::Date& birth,
                          const vb::Date& spouseBirth, const TaxYear& year)
{
    std::int32_t limit = 0;
    vb::Trap trap(QStringLiteral("Kelodge:lGetIncLimit"), coreErrorReporter());
    // Has to run before the second step, which reads married to decide on the couple's addition.
    trap.step(1, [&] {
        if (spouseBirth.serial() == 0.0)
            married = 0;
    });
    // The start of the taper raised by twice the additions it takes away: the person's own, and a
    // married man's married couple's addition by the elder of the two.
    trap.step(2, [&] {
        const AgeBand own = ageBandAtYearEnd(year, birth);
        std::int64_t additions = ageAddition(year, own);
        // The elder of the two is found with std::max, which relies on AgeBand values rising with
        // age.
        if (married == vb::True && female == vb::False)
            additions += marriedAddition(year, std::max(own, ageBandAtYearEnd(year, spouseBirth)));
        // Additions of 2690 on a start of 15200 give 15200 + 5380 = 20580.
        limit = std::int32_t(year.incomeLimit + 2 * additions);
    });
    return limit;
}

void setCoreErrorReporter(vb::Trap::Handler handler)
{
    installedReporter() = std::move(handler);
}

const vb::Trap::Handler& coreErrorReporter()
{
    return installedReporter();
}

} // namespace kelbase
