// A tax case as data: the person, the page rows and wizard items of the return, and the figures
// expected on the sheet, each with the working by which it was found by hand. runTaxCase makes a
// temporary installation, adds the person and the rows, runs the calculation and compares every
// expected box; the run must leave the database file as it was. Made for TEST_P over a list of cases:
//
//     TEST_P(StandardCases, Figures) { EXPECT_TRUE(taxcase::runTaxCase(GetParam(), Calculator::Standard)); }
#pragma once

#include "calc/rules/sheet.h"
#include "shell/core/taxyear.h"
#include "vb/currency.h"
#include "vb/date.h"
#include "vb/variant.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <utility>

namespace taxcase {

struct Person
{
    std::optional<vb::Date> dob{};
    std::optional<vb::Date> wifeDob{};
    bool married = false;
    bool female = false;
};

// A stored row: its table, its copy (0 on a page without copies) and its columns. Only columns
// that the shipped schema holds can be written.
struct Row
{
    QString table{};
    int copy = 0;
    QList<std::pair<QString, vb::Variant>> values{};
};

// A row whose boxes hold the texts given, as the pages write them: {{"10_1", "1,500"}, ...}.
Row boxRow(const char* table, int copy, std::initializer_list<std::pair<const char*, const char*>> boxes);

// An expected figure: a whole-pound box, or a payment box in pounds and pence.
struct Figure
{
    const char* box{};
    vb::Currency expected{};
    const char* working{}; // how it was worked by hand
};

struct TaxCase
{
    const char* name{};
    Person person{};
    QList<Row> rows{};
    QList<Row> wizardItems{};
    QList<Figure> figures{};
    // Rows of two other persons, one added before the case's person and one after, with these same
    // rows: none of them may count.
    QList<Row> others{};
    // Boxes given as the gathering would leave them (total income, deductions, ...): when there are
    // any, the gathering steps do not run and these boxes are set in their place.
    QList<Figure> given{};
    // The figures of the year the calculation runs on; none: 1996-97's.
    const kelbase::TaxYear* year = nullptr;
};

// The database file and its write-ahead log, hashed together: unchanged by a run that writes
// nothing (the shared-memory index is left out, since every read touches it).
QByteArray databaseHash(const QString& databasePath);

// The case's name, for the test's own name and messages.
void PrintTo(const TaxCase& taxCase, std::ostream* out);

// Runs the case on the calculator; a failure lists every box that differs as
// "W12: expected 100, got 0 (working)", or says what stopped the run.
::testing::AssertionResult runTaxCase(const TaxCase& taxCase, calc::Calculator calculator);

} // namespace taxcase
