/*
 * Prepares the state an employment wizard test starts from and drives the open window for it. The
 * tax year and the window registration come first, then the person and item rows go into the
 * database, and only then is the wizard shown, with the test's body run over those rows. The copy
 * in view is the global kelbase::giCurrentCopy, which is set before the window is shown and put
 * back to 1 after each test.
 */
#include "wizard_fixture.h"

#include "forms/bars.h"
#include "forms/datagrid.h"
#include "pages/employment/registration.h"
#include "pages/wizard/copyscroller.h"
#include "reports/control.h"
#include "reports/preview.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"
#include "shell/reports.h"
#include "wizard/wizardtest.h"

#include <QTemporaryDir>
#include <QTest>

namespace employmenttest {

void EmploymentWizardTest::SetUp()
{
    EmploymentTest::SetUp();
    kelbase::gdtYearStart = vb::Date::fromYmd(1996, 4, 6);
    kelbase::gdtYearEnd = vb::Date::fromYmd(1997, 4, 5);
    employment::registerEmploymentWindows();
}

void EmploymentWizardTest::TearDown()
{
    // A handler set by a test can hold references to that test's locals, so it is removed before
    // the next test.
    menucommands::setWindow(QStringLiteral("frmVehicle"), {});
    kelbase::giCurrentCopy = 1;
    EmploymentTest::TearDown();
}

std::int32_t EmploymentWizardTest::addWizardPerson(int copy, const testdb::Values& page1,
                                                   const testdb::Values& page2)
{
    const std::int32_t person = addEmployments(copy, page1, page2);
    db().Execute(QStringLiteral("update PERSONS set EP_NUM = 2 where REFNO = ?"), {vb::Variant(person)});
    choose(person);
    return person;
}

void EmploymentWizardTest::addItem(std::int32_t person, const EmploymentItem& item)
{
    testwizard::addItemRow(db(), QStringLiteral("WIZ_EMPR"),
                           {{QStringLiteral("PERSONNO"), vb::Variant(person)},
                            {QStringLiteral("COPY"), vb::Variant(std::int16_t(item.copy))},
                            {QStringLiteral("FORM_GROUP"), vb::Variant(item.group)},
                            {QStringLiteral("ITEM"), vb::Variant(item.code)},
                            {QStringLiteral("DESCRIPTION"), vb::Variant(item.description)},
                            {QStringLiteral("AMOUNT"), item.amount},
                            {QStringLiteral("TAX_PAID"), item.tax},
                            {QStringLiteral("DATE"), item.date}});
}

void EmploymentWizardTest::withWizard(int copy, const std::function<void(employment::frmEmployment&)>& body)
{
    // The caption must carry the same number as the global: copy 2 goes with "Employment Wizard -
    // Copy 2".
    kelbase::giCurrentCopy = std::int16_t(copy);
    testwizard::withWizard<employment::frmEmployment>(QStringLiteral("Employment Wizard - Copy %1").arg(copy),
                                                      body);
}

void cancelEmploymentWizard(employment::frmEmployment& wizard, int answer)
{
    testwizard::cancelWizard(wizard, answer);
}

void clickCopyArrow(wizard::WizardBase& wizard, int direction)
{
    forms::ScrollBar* bar = wizard.copyScroller()->bar();
    ASSERT_GT(bar->width(), 10);
    // Both points lie just inside the ends of the bar: at a width of 100 they are x = 3 and x =
    // 96. The width check above keeps them apart.
    const QPoint arrow(direction < 0 ? 3 : bar->width() - 4, bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, arrow);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, arrow);
    testui::settle();
}

QStringList printedReport(const QString& formula, const QString& title)
{
    reports::ReportControl& report = kelbase::reportControl();
    EXPECT_EQ(report.selectionFormula(), formula);
    EXPECT_EQ(report.windowTitle(), title);
    reports::PreviewWindow* preview = report.previewWindow();
    if (!preview) {
        ADD_FAILURE() << "no preview";
        return {};
    }
    QStringList texts;
    for (const auto& page : preview->document().pages)
        texts.append(page.texts());
    QTemporaryDir pdfs;
    const QByteArray keep = qgetenv("KELODGE_SCREENSHOTS");
    // With no folder named, the PDF goes into the temporary directory, which is deleted on return.
    qputenv("KELODGE_PRINT_TO_PDF", keep.isEmpty() ? pdfs.path().toUtf8() : keep);
    EXPECT_TRUE(preview->printReport());
    qunsetenv("KELODGE_PRINT_TO_PDF");
    delete preview;
    return texts;
}

QStringList listedItems(employment::frmEmployment& wizard, int tab)
{
    forms::DataGrid* grid = wizard.grid(tab);
    QStringList shown;
    for (int r = 0; r < grid->rowCount(); ++r) {
        // columnText takes no row and reads the current one, so each row is made current first.
        // The last row stays current afterwards.
        grid->setCurrentCell(r, 2);
        shown.append(grid->columnText(2));
    }
    return shown;
}

} // namespace employmenttest
