/*
 * Builds the foreign supplement that the tests work on and reads it back. A test first adds a
 * person with page rows, then item rows in WIZ_FRGN and WIZ_FPROP, runs a transfer, and compares
 * single columns or a text dump of all six tables. The current copy and user level are globals
 * shared with the wizard, so they are put back after each test.
 */
#include "wizard_fixture.h"

#include "forms/datacontrol.h"
#include "forms/datagrid.h"
#include "jet/database.h"
#include "shell/kelbase.h"

namespace foreigntest {

void ForeignWizardTest::SetUp()
{
    testwizard::WizardTest::SetUp();
    kelbase::giCurrentCopy = 1;
}

// Tests change these globals freely; without the reset the next test would start on another copy
// or user level.
void ForeignWizardTest::TearDown()
{
    kelbase::giUserLevel = 0;
    kelbase::giCurrentCopy = 1;
    testwizard::WizardTest::TearDown();
}

// Each page gets both a section entry and a page row. Pages 1 to 3 exist once, under copy 1; page
// 4 is repeated per property, so 0 properties leaves _FR4 without rows.
std::int32_t ForeignWizardTest::addForeignPerson(int properties)
{
    const std::int32_t person = addCurrentPerson({{QStringLiteral("PROPERTIES"), vb::Variant(std::int16_t(properties))}});
    for (int number = 1; number <= 3; ++number) {
        testdb::addSection(db(), person, QStringLiteral("FR"), number, 1);
        testdb::addPageRow(db(), QStringLiteral("_FR%1").arg(number), person, 1);
    }
    for (int copy = 1; copy <= properties; ++copy) {
        testdb::addSection(db(), person, QStringLiteral("FR"), 4, copy);
        testdb::addPageRow(db(), QStringLiteral("_FR4"), person, copy,
                           {{QStringLiteral("AD1"), vb::Variant(QStringLiteral("Property %1").arg(copy))}});
    }
    return person;
}

void ForeignWizardTest::addSaving(std::int32_t person, const char* item, const testdb::Values& values)
{
    testdb::Values row{{QStringLiteral("PERSONNO"), vb::Variant(person)},
                       {QStringLiteral("ITEM"), vb::Variant(QString::fromLatin1(item))}};
    // The caller's columns follow the person and item code; those it leaves out are not passed on.
    row.append(values);
    testwizard::addItemRow(db(), QStringLiteral("WIZ_FRGN"), row);
}

void ForeignWizardTest::addPropertyItem(std::int32_t person, int copy, const char* item, const char* amount,
                                        const char* description)
{
    testwizard::addItemRow(db(), QStringLiteral("WIZ_FPROP"),
                           {{QStringLiteral("PERSONNO"), vb::Variant(person)},
                            {QStringLiteral("COPY"), vb::Variant(std::int16_t(copy))},
                            {QStringLiteral("ITEM"), vb::Variant(QString::fromLatin1(item))},
                            {QStringLiteral("DESCRIPTION"), vb::Variant(QString::fromLatin1(description))},
                            {QStringLiteral("AMOUNT"), vb::Variant(*vb::Currency::parse(QString::fromLatin1(amount)))}});
}

// The column is quoted because names such as 6_1 start with a digit. A missing row gives a default
// Variant instead of an error.
vb::Variant ForeignWizardTest::page(int number, std::int32_t person, const QString& column, int copy)
{
    jet::Recordset rs = db().OpenRecordset(
        QStringLiteral("select \"%1\" from _FR%2 where PERSONNO = ? and COPY = ?").arg(column).arg(number),
        {vb::Variant(person), vb::Variant(copy)});
    return rs.Eof() ? vb::Variant() : rs.Field(column);
}

// One line per row, led by its table name, so that comparing two lists also reveals added or
// removed rows. Nulls are spelled out to differ from empty text.
QStringList ForeignWizardTest::everything(std::int32_t person)
{
    QStringList rows;
    for (const char* table : {"_FR1", "_FR2", "_FR3", "_FR4", "WIZ_FRGN", "WIZ_FPROP"}) {
        jet::Recordset rs = db().OpenRecordset(
            QStringLiteral("select * from %1 where PERSONNO = ?").arg(QLatin1String(table)), {vb::Variant(person)});
        for (; !rs.Eof(); rs.MoveNext()) {
            QString line = QLatin1String(table);
            for (const QString& name : rs.FieldNames()) {
                const vb::Variant value = rs.Field(name);
                line += QLatin1Char('|') + (value.isNull() ? QStringLiteral("<null>") : value.toString());
            }
            rows.append(line);
        }
    }
    return rows;
}

// The copy only completes the expected caption. A caller wanting another copy than 1 must set
// giCurrentCopy beforehand.
void ForeignWizardTest::withForeign(int copy, const std::function<void(foreign::frmForeign&)>& body)
{
    testwizard::withWizard<foreign::frmForeign>(QStringLiteral("Foreign Wizard - Savings, etc. %1").arg(copy), body);
}

// The grid gives text for its current row only, so the cursor is moved down row by row and is left
// on the last one.
QStringList ForeignWizardTest::shownColumn(foreign::frmForeign& wizard, int tab, int column)
{
    QStringList shown;
    forms::DataGrid* grid = wizard.grid(tab);
    for (int row = 0; row < grid->rowCount(); ++row) {
        grid->setCurrentCell(row, column);
        shown.append(grid->columnText(column));
    }
    return shown;
}

} // namespace foreigntest
