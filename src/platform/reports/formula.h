// The selection formula of a report run: comparisons of a field with a value, such as
// "{_TR3.PERSONNO} = 7", joined by "and" and "or" (and grouped with brackets). The formula is parsed
// into a tree; its values are bound as query parameters and never become part of a SQL text.
#pragma once

#include "reports/template.h"
#include "vb/variant.h"

#include <QList>
#include <QString>
#include <memory>
#include <vector>

namespace reports {

struct Formula
{
    enum class Kind { Equals, And, Or };

    Kind kind = Kind::Equals;
    FieldRef field;                // Equals: the field compared
    vb::Variant value;             // Equals: a Long, a Double or a String
    std::vector<Formula> operands; // And, Or

    // Every field the formula compares, in the order written.
    QList<FieldRef> fields() const;
};

// Parses a formula; an empty (or blank) text selects every row and gives no formula.
// A formula that cannot be read raises the engine's FormulaError naming where it stops.
std::unique_ptr<Formula> parseFormula(const QString& text);

} // namespace reports
