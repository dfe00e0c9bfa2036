/*
 * Shared steps for the wizard tests: they set the tax year, store a return and its wizard items,
 * run a test body inside the open wizard, and read back what it stored. A return has to be added
 * first, since the person number it gives ties the item and foreign rows to it.
 */
#include "wizard_fixture.h"

#include "forms/modal.h"
#include "jet/recordset.h"
#include "shell/kelbase.h"
#include "wizard/wizardtest.h"

namespace incometest {

void WizardTest::SetUp()
{
    IncomeTest::SetUp();
    // Set after the base set-up, so these dates stand whatever that leaves: the tax year 1996-97.
    kelbase::gdtYearStart = vb::Date::fromYmd(1996, 4, 6);
    kelbase::gdtYearEnd = vb::Date::fromYmd(1997, 4, 5);
}

std::int32_t WizardTest::addWizardReturn(bool foreign)
{
    const std::int32_t person = addReturn();
    if (foreign)
        testdb::addPageRow(db(), QStringLiteral("_FR2"), person, 1);
    return person;
}

// An item without a code is stored with a Null ITEM, not an empty text.
void WizardTest::addItem(std::int32_t person, const Item& item)
{
    testwizard::addItemRow(
        db(), QStringLiteral("WIZ_INTR"),
        {{QStringLiteral("PERSONNO"), vb::Variant(person)},
         {QStringLiteral("ITEM"), item.code ? vb::Variant(item.code) : vb::Variant(vb::Null)},
         {QStringLiteral("DESCRIPTION"), vb::Variant(item.description)},
         {QStringLiteral("GROSS"), item.gross},
         {QStringLiteral("TAX"), item.tax},
         {QStringLiteral("NET"), item.net},
         {QStringLiteral("YEARS"), item.years},
         {QStringLiteral("DATE"), item.date}});
}

// A failed assertion leaves only the inner function: the body is skipped, but the calling test
// goes on.
void WizardTest::withWizard(const std::function<void(income::frmInterest&)>& body)
{
    testwizard::driveModal(QStringLiteral("Interest and Dividends Wizard"), income::showInterestWizard,
                           [&](QWidget* window) {
                               auto* wizard = qobject_cast<income::frmInterest*>(window);
                               ASSERT_NE(wizard, nullptr);
                               testui::activate(wizard);
                               body(*wizard);
                           });
}

// The person is bound first, so the values in params fill the question marks of where in order. An
// empty where counts all the person's items; one containing an "or" needs its own brackets.
int WizardTest::itemRows(std::int32_t person, const QString& where, const jet::Params& params)
{
    jet::Params all{vb::Variant(person)};
    all.append(params);
    return testdb::countRows(db(), QStringLiteral("WIZ_INTR"),
                             QStringLiteral("PERSONNO = ?") +
                                 (where.isEmpty() ? QString() : QStringLiteral(" and ") + where),
                             all);
}

// Reads the first row found; without a row the result is a default Variant.
vb::Variant WizardTest::foreignColumn(std::int32_t person, const QString& name)
{
    jet::Recordset rs =
        db().OpenRecordset(QStringLiteral("select * from _FR2 where PERSONNO = ?"), {vb::Variant(person)});
    return rs.Eof() ? vb::Variant() : rs.Field(name);
}

void cancelWizard(income::frmInterest& wizard, int answer)
{
    testwizard::cancelWizard(wizard, answer);
}

// The text must parse as an amount, because the result is dereferenced directly.
vb::Currency money(const char* text)
{
    return *vb::Currency::parse(QString::fromUtf8(text));
}

} // namespace incometest
