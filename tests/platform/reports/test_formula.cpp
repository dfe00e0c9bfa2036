/*
 * Checks how a selection formula becomes the WHERE part of a report's query. The helper queryFor
 * takes the whole path: it loads the tr3.rpt template, parses the formula and builds the query,
 * asking a fake source which columns each table has. No query is run; the tests compare the SQL
 * text and the list of bound values. Bad input is expected as a vb::Error, whose number tells a
 * faulty formula from a faulty template.
 */
#include "fixtures.h"
#include "reports/errors.h"
#include "reports/formula.h"
#include "reports/source.h"
#include "vb/error.h"

#include <gtest/gtest.h>

using namespace reports;

namespace {

ReportTemplate pageTemplate()
{
    return loadTemplate(fixtures::templatesDir() + QStringLiteral("/tr3.rpt"));
}

// The parsed formula is lent to buildQuery as a plain pointer, so parsed has to live until the
// call returns.
Query queryFor(const QString& formula)
{
    fixtures::FakeSource source;
    const auto parsed = parseFormula(formula);
    return buildQuery(pageTemplate(), parsed.get(), source);
}

// Gives 0 when the formula is accepted; the query itself is dropped.
int formulaError(const QString& formula, QString* text = nullptr)
{
    return fixtures::errorOf([&] { queryFor(formula); }, text);
}

} // namespace

TEST(SelectionFormula, TheValuesAreBoundAndTheNamesChecked)
{
    struct Case
    {
        QString formula;
        QString where;
        QList<vb::Variant> values;
    };
    // Whole numbers are bound as 32-bit integers and 2.5 as a double. "and" binds tighter than
    // "or", so "1 or 2 and -1" groups the last two, while brackets in the formula move the
    // grouping to the first two.
    const QList<Case> cases = {
        {QStringLiteral("{_TR3.PERSONNO} = 7"),
         QStringLiteral(R"( WHERE "_TR3"."PERSONNO" = ?)"),
         {vb::Variant(std::int32_t(7))}},
        // The shell writes the number with its leading blank, and names are not case sensitive.
        {QStringLiteral("{_tr3.personno} =  12"),
         QStringLiteral(R"( WHERE "_TR3"."PERSONNO" = ?)"),
         {vb::Variant(std::int32_t(12))}},
        // A quoted text with a doubled quote; a column keeps the database's spelling.
        {QStringLiteral("{_TR3.PERSONNO} = 7 AND {PERSONS.TAXREF} = 'O''Neill'"),
         QStringLiteral(R"( WHERE ("_TR3"."PERSONNO" = ? AND "PERSONS"."TaxRef" = ?))"),
         {vb::Variant(std::int32_t(7)), vb::Variant(QStringLiteral("O'Neill"))}},
        {QStringLiteral("{_TR3.PERSONNO} = 1 or {_TR3.PERSONNO} = 2 and {_TR3.Q10} = -1"),
         QStringLiteral(R"( WHERE ("_TR3"."PERSONNO" = ? OR ("_TR3"."PERSONNO" = ? AND "_TR3"."Q10" = ?)))"),
         {vb::Variant(std::int32_t(1)), vb::Variant(std::int32_t(2)), vb::Variant(std::int32_t(-1))}},
        {QStringLiteral("({_TR3.PERSONNO} = 1 or {_TR3.PERSONNO} = 2) and {_TR3.10_1} = 2.5"),
         QStringLiteral(R"( WHERE (("_TR3"."PERSONNO" = ? OR "_TR3"."PERSONNO" = ?) AND "_TR3"."10_1" = ?))"),
         {vb::Variant(std::int32_t(1)), vb::Variant(std::int32_t(2)), vb::Variant(2.5)}},
    };
    for (const Case& c : cases) {
        const Query query = queryFor(c.formula);
        const qsizetype where = query.sql.indexOf(QStringLiteral(" WHERE "));
        const qsizetype order = query.sql.indexOf(QStringLiteral(" ORDER BY "));
        // Stops here if there is no condition, as the cut below would start from -1.
        ASSERT_GT(where, 0) << c.formula.toStdString();
        // Cuts from " WHERE " up to " ORDER BY ", so the joins and the column list do not matter
        // to the comparison.
        EXPECT_EQ(query.sql.mid(where, order - where), c.where) << c.formula.toStdString();
        EXPECT_EQ(query.values, c.values) << c.formula.toStdString();
    }
}

TEST(SelectionFormula, AnEmptyFormulaSelectsEveryRow)
{
    // Blanks alone count as empty. The join and the order come from the template, so they remain
    // without a condition.
    const Query query = queryFor(QStringLiteral("  "));
    EXPECT_FALSE(query.sql.contains(QStringLiteral("WHERE")));
    EXPECT_TRUE(query.values.isEmpty());
    EXPECT_TRUE(
        query.sql.contains(QStringLiteral(R"(LEFT JOIN "PERSONS" ON "PERSONS"."REFNO" = "_TR3"."PERSONNO")")))
        << query.sql.toStdString();
    EXPECT_TRUE(query.sql.endsWith(QStringLiteral(R"( ORDER BY "_TR3"."PERSONNO")")))
        << query.sql.toStdString();
}

TEST(SelectionFormula, TextInTheFormulaNeverReachesTheQuery)
{
    // The quoted text is one value to compare with, so it turns up whole in the values, and the
    // SQL holds a question mark in its place.
    const Query query = queryFor(QStringLiteral("{_TR3.PERSONNO} = \"1; DROP TABLE _TR3\""));
    EXPECT_FALSE(query.sql.contains(QStringLiteral("DROP")));
    EXPECT_EQ(query.values, (QList<vb::Variant>{vb::Variant(QStringLiteral("1; DROP TABLE _TR3"))}));
}

TEST(SelectionFormula, BadFormulasGiveTheFormulaError)
{
    struct Case
    {
        const char* formula;
        const char* expected;
    };
    // The expected texts are parts of the message. WIZ_EMPR is known to the fake source but not
    // read by this template, so its row shows that a table must belong to the report and not just
    // exist. It also shows that the second half of an "or" is checked.
    const Case cases[] = {
        {"{_TR3.PERSONNO} =", "number or a quoted text"},
        {"{_TR3.PERSONNO} 7", "\"=\""},
        {"_TR3.PERSONNO = 7", "{TABLE.COLUMN}"},
        {"{_TR3.PERSONNO} = 7 and", "{TABLE.COLUMN}"},
        {"({_TR3.PERSONNO} = 7", "closing bracket"},
        {"{_TR3.PERSONNO} = 7 7", "unexpected text"},
        {"{_TR3.PERSONNO} = 'seven", "closing quote"},
        {"{_TR3.PERSONNO} = 7; DELETE FROM PERSONS", "unexpected text"},
        {"{_TR4.PERSONNO} = 7", "_TR4 is not read by the report"},
        {"{_TR3.NOSUCH} = 7", "The table _TR3 has no field NOSUCH"},
        {"{_TR3.PERSONNO} = 7 or {WIZ_EMPR.PERSONNO} = 7", "WIZ_EMPR is not read"},
    };
    for (const Case& c : cases) {
        QString text;
        EXPECT_EQ(formulaError(QString::fromUtf8(c.formula), &text), err::FormulaError) << c.formula;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.expected)))
            << c.formula << " gave " << text.toStdString();
    }
}

TEST(SelectionFormula, BracketsNestedBeyondTheLimitAreAFormulaErrorNotACrash)
{
    // Puts the condition inside that many pairs of brackets: depth 2 gives (({_TR3.PERSONNO} =
    // 7)).
    const auto nested = [](int depth) {
        return QString(depth, QLatin1Char('(')) + QStringLiteral("{_TR3.PERSONNO} = 7") +
               QString(depth, QLatin1Char(')'));
    };
    // Fifty levels must still be accepted, so the limit may not be set below that.
    EXPECT_EQ(formulaError(nested(50)), 0);
    QString text;
    EXPECT_EQ(formulaError(nested(90000), &text), err::FormulaError);
    // The failure output is cut to 200 characters, in case the message repeats the very long
    // formula.
    EXPECT_TRUE(text.contains(QStringLiteral("nested too deeply"))) << text.left(200).toStdString();
}

TEST(SelectionFormula, ATemplateFieldTheDatabaseLacksIsAnInvalidReport)
{
    fixtures::FakeSource source;
    // Changes this test's own source; the template still asks for the column.
    source.tables[QStringLiteral("_TR3")].removeAll(QStringLiteral("10_7"));
    try {
        // Without a formula, the missing column can only come from the template, hence
        // InvalidReport and not FormulaError.
        buildQuery(pageTemplate(), nullptr, source);
        // Reached when nothing was thrown; without it the test would pass with no check made.
        FAIL() << "no error";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.number(), err::InvalidReport);
        EXPECT_TRUE(error.description().contains(QStringLiteral("_TR3.10_7")))
            << error.description().toStdString();
    }
}
