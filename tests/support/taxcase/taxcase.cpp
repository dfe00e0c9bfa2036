/*
 * Runs one tax case from database rows to figures and reports every difference in one result. The
 * person's rows are written between those of two other persons, so a calculation that reads beyond
 * its own person shows up in the figures. The database is hashed before and after the calculation,
 * so a run that writes to it fails as well. A case with given boxes skips the gathering steps and
 * puts its figures straight onto the sheet.
 */
#include "taxcase/taxcase.h"

#include "calc/income/calculate.h"
#include "db/testdb.h"

#include <QCryptographicHash>
#include <QFile>

namespace taxcase {

namespace {

testdb::Values personValues(const Person& person)
{
    testdb::Values values;
    // A date the case does not give is written as Null explicitly, not left to whatever addPerson
    // would store.
    values.append({QStringLiteral("DOB"), person.dob ? vb::Variant(*person.dob) : vb::Variant(vb::Null)});
    values.append(
        {QStringLiteral("WIFEDOB"), person.wifeDob ? vb::Variant(*person.wifeDob) : vb::Variant(vb::Null)});
    values.append({QStringLiteral("MARRIED"), person.married});
    values.append({QStringLiteral("FEMALE"), person.female});
    return values;
}

void addRows(const jet::Database& db, std::int32_t person, const QList<Row>& rows)
{
    for (const Row& row : rows)
        testdb::addPageRow(db, row.table, person, row.copy, row.values);
}

vb::Currency figureOf(const calc::Sheet& sheet, std::string_view box)
{
    // Boxes that do not hold money are turned into Currency too, so runTaxCase can compare and
    // print both kinds in the same way.
    return calc::isMoneyBox(box) ? sheet.money(box) : vb::Currency(sheet[box]);
}

// A step receives only the run's state, so the case's boxes reach setGivenBoxes through this
// pointer. It points into the TaxCase given to caseSteps, which must outlive the run, and it
// serves one run at a time.
const QList<Figure>* givenBoxes = nullptr;

void setGivenBoxes(calc::RunState& state)
{
    for (const Figure& figure : *givenBoxes)
        state.sheet[figure.box] = figure.expected.toLong();
}

// The calculator's steps, with the given boxes set in place of the gathering when the case has any.
calc::StepTable caseSteps(const TaxCase& taxCase, calc::Calculator calculator)
{
    calc::StepTable steps = calc::calculatorSteps(calculator);
    if (taxCase.given.isEmpty())
        return steps;
    givenBoxes = &taxCase.given;
    // These gathering steps are emptied and GetIncome is replaced by setGivenBoxes, so the given
    // figures do not mix with figures gathered from the database. The remaining steps stay as the
    // calculator has them.
    for (calc::StepId gathering : {calc::StepId::GetDeductions, calc::StepId::GetReliefs, calc::StepId::GetSavings,
                                   calc::StepId::GetNotionalTax})
        steps.set(gathering, nullptr);
    steps.set(calc::StepId::GetIncome, setGivenBoxes);
    return steps;
}

} // namespace

Row boxRow(const char* table, int copy, std::initializer_list<std::pair<const char*, const char*>> boxes)
{
    Row row{.table = QString::fromLatin1(table), .copy = copy, .values = {}};
    for (const auto& [column, text] : boxes)
        row.values.append({QString::fromLatin1(column), QString::fromLatin1(text)});
    return row;
}

QByteArray databaseHash(const QString& databasePath)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // SQLite in write-ahead mode puts new changes into the "-wal" file first, so hashing the main
    // file alone could miss a write. A file that cannot be opened adds nothing to the hash.
    for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
        QFile file(databasePath + suffix);
        if (file.open(QIODevice::ReadOnly))
            hash.addData(file.readAll());
    }
    return hash.result();
}

void PrintTo(const TaxCase& taxCase, std::ostream* out)
{
    *out << taxCase.name;
}

::testing::AssertionResult runTaxCase(const TaxCase& taxCase, calc::Calculator calculator)
{
    testdb::TempInstallation installation;
    const jet::Database& db = installation.db();
    addRows(db, testdb::addPerson(db, QStringLiteral("Before")), taxCase.others);
    const std::int32_t person =
        testdb::addPerson(db, QStringLiteral("Tax case"), personValues(taxCase.person));
    addRows(db, person, taxCase.rows);
    addRows(db, person, taxCase.wizardItems);
    addRows(db, testdb::addPerson(db, QStringLiteral("After")), taxCase.others);

    // Taken after the last row is added, so only the calculation lies between the two hashes.
    const QByteArray before = databaseHash(installation.databasePath());
    std::optional<calc::Result> result;
    try {
        // A case that names no year is calculated with the figures of 1996-97.
        result.emplace(calc::calculate(db, person, calculator, caseSteps(taxCase, calculator), {},
                                       taxCase.year ? *taxCase.year : kelbase::Year1996_97));
    } catch (const calc::StepError& error) {
        return ::testing::AssertionFailure() << taxCase.name << ": " << std::string(error.step())
                                             << " stopped the run with error " << error.number() << " ("
                                             << error.description().toStdString() << ")";
    }
    if (!result->found)
        return ::testing::AssertionFailure() << taxCase.name << ": the person was not found";
    if (databaseHash(installation.databasePath()) != before)
        return ::testing::AssertionFailure() << taxCase.name << ": the run changed the database file";

    std::string differences;
    for (const Figure& figure : taxCase.figures) {
        const std::string_view box(figure.box);
        if (!result->sheet.has(box)) {
            // A missing box is noted and the loop goes on, so one run lists all the boxes that
            // differ. If 100 is expected and the sheet holds 90, the line gives both numbers and
            // the case's working.
            differences += "\n" + std::string(box) + ": no such box on this sheet";
            continue;
        }
        const vb::Currency got = figureOf(result->sheet, box);
        if (got != figure.expected)
            differences += "\n" + std::string(box) + ": expected " + figure.expected.toString().toStdString() +
                           ", got " + got.toString().toStdString() + " (" + figure.working + ")";
    }
    if (differences.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << taxCase.name << ":" << differences;
}

} // namespace taxcase
