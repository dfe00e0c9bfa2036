/*
 * Sets up the program's shared state for wizard tests: SetUp points the kelbase globals at a
 * temporary installation before the main window loads, and TearDown lets go of the person, the
 * window and the database in that order. A test makes a person current, then shows a wizard
 * through driveModal, whose body runs while the window is up and can call dateCellHelp or
 * cancelWizard.
 */
#include "wizard/wizardtest.h"

#include "forms/datagrid.h"
#include "pages/wizard/wizardbase.h"
#include "shell/currentperson.h"
#include "shell/kelbase.h"
#include "ui/gridinput.h"

#include <QStringList>

namespace testwizard {

void WizardTest::SetUp()
{
    kelbase::gsTaxDataPath = m_install.paths().taxData;
    kelbase::gsExePath = m_install.paths().exe;
    kelbase::gsReportsPath = m_install.paths().reports;
    kelbase::setTaxDatabase(m_install.db());
    kelbase::gdtYearStart = vb::Date::fromYmd(1996, 4, 6);
    kelbase::gdtYearEnd = vb::Date::fromYmd(1997, 4, 5);
    kelbase::giCurrentCopy = 1;
    m_main = std::make_unique<mdiMain>();
    m_main->load();
    m_main->show();
    // The main window took the user level of the settings file; the tests start as experts.
    kelbase::giUserLevel = 0;
}

void WizardTest::TearDown()
{
    // CurrentPerson was given the address of m_persons, so it must let go before the recordset is
    // closed below.
    kelbase::CurrentPerson::instance().attach(nullptr);
    m_main->setExitHandler([] { return true; });
    m_main->unload();
    m_main.reset();
    m_persons.Close();
    kelbase::closeTaxDatabase();
}

std::int32_t WizardTest::addCurrentPerson(const testdb::Values& values)
{
    const std::int32_t person = testdb::addPerson(db(), QStringLiteral("Ann Smith"), values);
    makeCurrent(person);
    return person;
}

void WizardTest::makeCurrent(std::int32_t person)
{
    // The recordset takes in every person, and FindFirst moves it to the one wanted. A second call
    // refills the same member, so the address attached stays the same.
    m_persons = db().OpenRecordset(QStringLiteral("select * from PERSONS order by REFNO"));
    m_persons.FindFirst(QStringLiteral("REFNO = ?"), {vb::Variant(person)});
    kelbase::CurrentPerson::instance().attach(&m_persons);
}

void driveModal(const QString& title, const std::function<void()>& show,
                const std::function<void(QWidget* window)>& body)
{
    // The script has to be in place before show, which is expected to return only after the window
    // has closed. A step still pending then means that no window with this title came up.
    testui::ModalScript modal;
    modal.expect(title, body);
    show();
    EXPECT_EQ(modal.pending(), 0);
}

QString dateCellHelp(wizard::WizardBase& wizard, int tab)
{
    if (wizard.currentTab() != tab)
        wizard.selectTab(tab);
    forms::DataGrid* grid = wizard.grid(tab);
    // A missing grid and a missing column both end as -1, so one check reports either.
    const int date = grid ? grid->columnIndex(QStringLiteral("Date")) : -1;
    if (date < 0) {
        ADD_FAILURE() << "no date column on tab " << tab;
        return QString();
    }
    // Rows count from 0: with three records they are 0 to 2, and the new-row line is 3.
    testui::clickCell(grid, grid->rowCount(), date);
    return testui::shownText(testui::child<QWidget>(&wizard, QStringLiteral("lblHelp")));
}

void cancelWizard(wizard::WizardBase& wizard, int answer)
{
    testui::MessageScript messages;
    const wizard::WizardDef& def = wizard.definition();
    // Scripted only when the wizard is going to ask, since an expected box that never comes fails
    // the test just as an unexpected one does.
    if (wizard.confirmCancel())
        messages.expect(QString::fromUtf8(def.cancelTitle), QString::fromUtf8(def.cancelText), answer);
    wizard.cmdClose_Click();
}

void addItemRow(const jet::Database& db, const QString& table, const testdb::Values& values)
{
    QStringList columns;
    QStringList marks;
    jet::Params params;
    for (const auto& [column, value] : values) {
        // The three lists grow together, so each mark lines up with its column and value: A = 1
        // and B = 2 give ("A", "B") values (?, ?), with 1 and 2 as the parameters.
        columns.append(QLatin1Char('"') + column + QLatin1Char('"'));
        marks.append(QStringLiteral("?"));
        params.append(value);
    }
    db.Execute(QStringLiteral("insert into %1 (%2) values (%3)")
                   .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
               params);
}

} // namespace testwizard
