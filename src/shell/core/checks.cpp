#include "shell/core/checks.h"

#include "vb/error.h"
#include "vb/text.h"

#include <QDate>
#include <array>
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
    if (from.month() > to.month() || (from.month() == to.month() && from.day() > to.day()))
        --years;
    return years;
}

namespace {

enum AgeBand { Under65 = 0, From65 = 1, From75 = 2 };

AgeBand ageBand(const vb::Date& birth)
{
    const QDate born = birth.toQDate();
    if (born < QDate(1922, 4, 6))
        return From75;
    if (born <= QDate(1932, 4, 5))
        return From65;
    return Under65;
}

constexpr std::array<std::int32_t, 3> SingleLimit = {15200, 17490, 17850};
// By own band, then the wife's band.
constexpr std::array<std::array<std::int32_t, 3>, 3> MarriedManLimit = {{
    {15200, 17850, 17930},
    {20140, 20140, 20220},
    {20580, 20580, 20580},
}};

vb::Trap::Handler& installedReporter()
{
    static vb::Trap::Handler handler;
    return handler;
}

} // namespace

std::int32_t lGetIncLimit(std::int16_t& married, std::int16_t female, const vb::Date& birth,
                          const vb::Date& spouseBirth)
{
    std::int32_t limit = 0;
    vb::Trap trap(QStringLiteral("Kelodge:lGetIncLimit"), coreErrorReporter());
    trap.step(1, [&] {
        if (spouseBirth.serial() == 0.0)
            married = 0;
    });
    trap.step(2, [&] {
        const AgeBand own = ageBand(birth);
        if (married == vb::True && female == vb::False)
            limit = MarriedManLimit[own][ageBand(spouseBirth)];
        else
            limit = SingleLimit[own];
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
