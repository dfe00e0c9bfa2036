/*
 * Turns box texts into whole pounds, runs chains of additions and subtractions over them and
 * writes the results back as text. One loop does the arithmetic; the overloads for a page and for
 * a table row differ just in the read and write functions they hand to it.
 */
#include "pages/main/boxsums.h"

#include "pages/main/boxcontrols.h"
#include "pages/main/pagebase.h"

#include "jet/recordset.h"
#include "shell/checks.h"
#include "shell/kelbase.h"
#include "vb/variant.h"

#include <cmath>

namespace pages {

namespace {

// Beyond this a double no longer holds every whole number.
constexpr double LargestWhole = 9007199254740992.0;

std::optional<double> numberOf(const QString& text)
{
    double value = 0;
    if (vb::parseNumber(text, &value))
        return value;
    const QString inner = text.trimmed();
    // A bracketed amount is tried once the plain reading fails: "(1,250)" gives -1250. "()" is too
    // short, and "(-5)" is refused because a sign inside the brackets would negate twice.
    if (inner.size() > 2 && inner.front() == QLatin1Char('(') && inner.back() == QLatin1Char(')') &&
        vb::parseNumber(inner.mid(1, inner.size() - 2), &value) && value >= 0)
        return -value;
    return std::nullopt;
}

// The array is compared as well as the index because indexes repeat between arrays. Gives an empty
// name when no line matches.
Name columnOfBox(std::span<const BoxDef> boxes, Name array, int index)
{
    for (const BoxDef& box : boxes)
        if (box.holdsBox() && box.index == index && box.array() == array)
            return box.column;
    return {};
}

} // namespace

std::optional<std::int64_t> wholePounds(const QString& text)
{
    const std::optional<double> value = numberOf(text);
    // The limit also keeps the conversion to 64 bits below within range.
    if (!value || std::fabs(*value) > LargestWhole)
        return std::nullopt;
    // The default rounding mode rounds a half to the even neighbour.
    return std::int64_t(std::nearbyint(*value));
}

std::int64_t poundsOf(const QString& text)
{
    return wholePounds(text).value_or(0);
}

QString resultText(std::int64_t value, ResultForm form)
{
    const QString digits = QString::number(value);
    return value >= 0 && form == ResultForm::Signed ? QLatin1Char(' ') + digits : digits;
}

std::pair<QString, QString> profitAndLoss(std::int64_t value)
{
    // 0 falls to the second case, so both boxes show "0"; -300 gives "0" and "300".
    if (value > 0)
        return {resultText(value, ResultForm::Plain), QStringLiteral("0")};
    return {QStringLiteral("0"), resultText(-value, ResultForm::Plain)};
}

void runFormulas(std::span<const Formula> formulas, const ReadBox& read, const WriteBox& write)
{
    for (const Formula& formula : formulas) {
        std::int64_t value = 0;
        bool first = true;
        for (const Term& term : formula.terms) {
            const std::int64_t operand = poundsOf(read(term.box));
            // The first term is taken as it is, even if marked to subtract. With 1,000 in box 0
            // and 300 in box 1, plus(0), minus(1) goes 1000, then 700.
            value = first ? operand : (term.subtract ? value - operand : value + operand);
            first = false;
        }
        // Written before the next formula starts, so the order of the formulas matters: one that
        // uses this result must come later. A formula without terms writes 0.
        write(formula.result, resultText(value, formula.form));
    }
}

void runFormulas(const PageBase& page, std::span<const Formula> formulas, Name array)
{
    runFormulas(
        formulas,
        [&](int box) {
            // A box the page lacks reads as empty and so counts as 0; below, a result for such a
            // box is dropped.
            const QWidget* control = page.control(array, box);
            return control ? textOf(control) : QString();
        },
        [&](int box, const QString& text) {
            if (QWidget* control = page.control(array, box))
                setTextOf(control, text);
        });
}

void runFormulas(jet::Recordset& row, std::span<const BoxDef> boxes, std::span<const Formula> formulas,
                 Name array)
{
    // Sets fields of the current row but neither starts an edit nor saves it. A box without a
    // column counts as 0 and is not written.
    runFormulas(
        formulas,
        [&](int box) {
            const Name column = columnOfBox(boxes, array, box);
            return column.isEmpty() ? QString() : kelbase::vNullToText(row.Field(column.toString()));
        },
        [&](int box, const QString& text) {
            const Name column = columnOfBox(boxes, array, box);
            if (!column.isEmpty())
                row.SetField(column.toString(), vb::Variant(text));
        });
}

void calcTriple(const PageBase& page, int first, std::int16_t mode)
{
    QWidget* a = page.control(ctl::mtxAmount, first);
    QWidget* b = page.control(ctl::mtxAmount, first + 1);
    QWidget* c = page.control(ctl::mtxAmount, first + 2);
    // All three boxes must exist, otherwise nothing is calculated and giLastResult keeps its
    // earlier value.
    if (!a || !b || !c)
        return;
    CheckedBox net(a);
    CheckedBox tax(b);
    CheckedBox gross(c);
    kelbase::giLastResult = kelbase::iCalcTaxCredit(net, tax, gross, mode);
}

} // namespace pages
