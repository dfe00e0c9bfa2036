/*
 * Drives a calculator window from start to finish for the window tests. The fixture points the
 * program's global state at a temporary installation, addReturn fills it and sets the current
 * person, and open() runs a caller's function while the modal window is up. The free functions
 * read the boxes, click tabs and compare what is shown with a headless run's record. Because the
 * program state is global, TearDown has to release what SetUp and the test attached.
 */
#include "calcdrive.h"

#include "calc/windows/frmtaxcalc.h"
#include "forms/bars.h"
#include "forms/buttons.h"
#include "forms/maskededit.h"
#include "forms/panels.h"
#include "shell/currentperson.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"
#include "shell/reports.h"
#include "ui/input.h"
#include "ui/modalscript.h"

#include <QDir>
#include <QTabBar>
#include <QTest>

namespace calcdrive {

void CalculatorTest::SetUp()
{
    kelbase::setTaxDatabase(inst.db());
    kelbase::gsReportsPath = inst.paths().reports;
    kelbase::gsTaxDataPath = inst.paths().taxData;
    calcwindows::registerCalculatorWindows();
}

void CalculatorTest::TearDown()
{
    kelbase::giUserLevel = 0;
    // An empty handler replaces each calculator's command, so the registration made in SetUp does
    // not carry over into later tests.
    for (const char* command : {"frmTaxCalc", "frmTaxGain", "frmTaxBoth", "frmTaxLump"})
        menucommands::setWindow(QString::fromLatin1(command), {});
    kelbase::setStandardCalculatorLoader({});
    // The current person was given the address of this fixture's recordset, so it has to be
    // detached before the fixture is destroyed.
    kelbase::CurrentPerson::instance().attach(nullptr);
    kelbase::closeTaxDatabase();
}

std::int32_t CalculatorTest::addReturn(const taxcase::Person& who, const QList<taxcase::Row>& rows)
{
    testdb::Values values;
    // Without a date of birth no DOB value is passed on at all, rather than an empty one.
    if (who.dob)
        values.append({QStringLiteral("DOB"), *who.dob});
    const std::int32_t person = testdb::addPerson(inst.db(), QStringLiteral("Gains Case"), values);
    for (const taxcase::Row& row : rows)
        testdb::addPageRow(inst.db(), row.table, person, row.copy, row.values);
    // Kept in a member, not a local, because attach is handed its address and the recordset is
    // needed after this function returns.
    persons = inst.db().OpenRecordset(QStringLiteral("select * from PERSONS where REFNO = ?"), {person});
    kelbase::CurrentPerson::instance().attach(&persons);
    return person;
}

void CalculatorTest::currentPersonWithoutRow()
{
    // The query below yields its constant once for each PERSONS row, so the table needs at least
    // one row for there to be a current record.
    testdb::addPerson(inst.db());
    persons = inst.db().OpenRecordset(QStringLiteral("select 424242 as REFNO from PERSONS"));
    kelbase::CurrentPerson::instance().attach(&persons);
}

bool CalculatorTest::open(const char* command, const char* caption,
                          const std::function<void(calcwindows::CalcWindow*)>& act)
{
    // Remains false when the window never came up or when `act` closed it.
    bool stayed = false;
    testui::ModalScript modal;
    // The script is set up before the command runs, because the window is modal: `act` and the
    // closing click happen while showWindow is still waiting.
    modal.expect(QString::fromUtf8(caption), [&](QWidget* window) {
        testui::settle();
        // On a display with a window manager the window becomes active a little later.
        (void)QTest::qWaitFor([window] { return forms::Form::activeForm() == window; }, 2000);
        testui::settle();
        // The cast is unchecked, so the caption must be that of a CalcWindow.
        act(static_cast<calcwindows::CalcWindow*>(window));
        testui::settle();
        stayed = window->isVisible();
        if (stayed)
            testui::click(testui::child<QWidget>(window, QStringLiteral("cmdClose")));
    });
    EXPECT_TRUE(menucommands::showWindow(QString::fromUtf8(command)));
    // Nothing pending means a window with this caption did appear and the script ran.
    EXPECT_EQ(modal.pending(), 0);
    return stayed;
}

taxcase::Row eventItem(const char* item, int net, int years)
{
    // ITEM names the page box the gain belongs to, and NET divided by YEARS is one slice: 6000
    // over 3 years gives 2000.
    return {.table = QStringLiteral("WIZ_INTR"),
            .values = {{QStringLiteral("ITEM"), QString::fromLatin1(item)},
                       {QStringLiteral("NET"), vb::Currency(net)},
                       {QStringLiteral("YEARS"), years}}};
}

std::map<QString, QString> allBoxes(const QWidget* window)
{
    // Keyed by object name, so two snapshots can be compared with a plain ==.
    std::map<QString, QString> boxes;
    for (auto* edit : window->findChildren<forms::MaskedEdit*>())
        boxes[edit->objectName()] = testui::shownText(edit);
    return boxes;
}

std::map<QString, QString> lastShown(const calc::RunRecord& record)
{
    // Events are read in order and a later one overwrites an earlier one, leaving the final text.
    // Control "mskTax" with value 4 becomes the key "mskTax(4)".
    std::map<QString, QString> last;
    for (const calc::RunEvent& e : record.events())
        if (e.kind == calc::RunEvent::Kind::Show)
            last[QStringLiteral("%1(%2)")
                     .arg(QString::fromUtf8(e.control.data(), qsizetype(e.control.size())))
                     .arg(e.value)] = e.text;
    return last;
}

QString shown(const QWidget* window, const char* name)
{
    return testui::shownText(testui::child<QWidget>(window, QString::fromUtf8(name)));
}

int frontPane(const calcwindows::CalcWindow* window)
{
    // childAt gives the innermost widget at that point, often a box or label inside the pane,
    // hence the ancestor test below. With nothing there it gives null, which matches no pane.
    const QWidget* at = window->childAt(window->picCalc[0]->geometry().center());
    for (std::size_t i = 0; i < window->picCalc.size(); ++i)
        if (at == window->picCalc[i] || window->picCalc[i]->isAncestorOf(at))
            return int(i);
    return -1;
}

void clickTab(calcwindows::CalcWindow* window, int tab)
{
    QTabBar* bar = window->tabCalc->tabBar();
    // A failed ASSERT leaves only this function; the caller carries on and sees the wrong pane in
    // front.
    ASSERT_GT(bar->height(), 0);
    ASSERT_TRUE(bar->tabRect(tab - 1).isValid());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab - 1).center());
}

void expectCompletedRun(calcwindows::CalcWindow* window, const QStringList& tabs, const calc::RunRecord& headless,
                        const QList<HandBox>& boxes, std::size_t atLeast)
{
    QTabBar* bar = window->tabCalc->tabBar();
    // Stops here on a different count, because the loop indexes `tabs` by the bar's positions.
    ASSERT_EQ(bar->count(), tabs.size());
    for (int i = 0; i < bar->count(); ++i) {
        EXPECT_EQ(bar->tabText(i), tabs[i]);
        EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << "caption cut: " << tabs[i].toStdString();
    }
    const int last = int(tabs.size());
    EXPECT_EQ(window->tabCalc->selectedTab(), last);
    EXPECT_EQ(frontPane(window), last - 1);
    EXPECT_EQ(window->prgStatus->value(), 13);
    EXPECT_EQ(window->prgStatus->max(), 13);
    EXPECT_FALSE(window->cmdNext->isVisible());
    EXPECT_TRUE(window->cmdSave->isVisible());
    EXPECT_EQ(window->cmdSave->pos(), window->cmdNext->pos());
    EXPECT_TRUE(window->cmdPrint->isEnabled());
    for (const HandBox& hand : boxes)
        EXPECT_EQ(shown(window, hand.box), QString::fromUtf8(hand.shown)) << hand.box << ": " << hand.working;
    const std::map<QString, QString> headlessShown = lastShown(headless);
    // Guards the loop below, which would pass without comparing anything if the record were empty.
    EXPECT_GT(headlessShown.size(), atLeast);
    for (const auto& [name, text] : headlessShown)
        EXPECT_EQ(testui::child<forms::MaskedEdit>(window, name)->text(), text) << name.toStdString();
    // Taken before any click, as the reference for both later comparisons: after visiting the tabs
    // and after the second run.
    const std::map<QString, QString> figures = allBoxes(window);
    for (int tab = 1; tab <= last; ++tab) {
        clickTab(window, tab);
        EXPECT_EQ(frontPane(window), tab - 1);
        screenshot(window, QStringLiteral("%1-%2").arg(window->objectName()).arg(tab));
    }
    EXPECT_EQ(allBoxes(window), figures);
    testui::doubleClick(window->picToolbar);
    EXPECT_EQ(window->tabCalc->selectedTab(), last);
    EXPECT_EQ(allBoxes(window), figures);
}

void expectOnPane(const calcwindows::CalcWindow* window, int pane, std::initializer_list<const char*> boxes)
{
    for (const char* name : boxes)
        EXPECT_TRUE(window->picCalc[std::size_t(pane)]->isAncestorOf(
            testui::child<QWidget>(window, QString::fromUtf8(name))))
            << name << " is not on pane " << pane;
}

void screenshot(QWidget* window, const QString& name)
{
    // An unset or empty variable turns pictures off. The folder must already exist, since saving
    // does not create it.
    const QString folder = qEnvironmentVariable("KELODGE_SCREENSHOTS");
    if (!folder.isEmpty())
        window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace calcdrive
