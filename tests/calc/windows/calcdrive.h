// Driving a calculator window as a user does: a return made from page rows, the calculator opened
// from its Tools item, its tabs clicked, and what its boxes show read back.
#pragma once

#include "calc/income/calculate.h"
#include "calc/windows/calcwindow.h"
#include "db/testdb.h"
#include "taxcase/taxcase.h"

#include <QString>
#include <functional>
#include <map>

namespace calcdrive {

// A fixture with a fresh installation as the program's database and the calculators registered
// with their Tools items.
class CalculatorTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds the person with the rows and makes it the current person.
    std::int32_t addReturn(const taxcase::Person& who, const QList<taxcase::Row>& rows);
    // Makes a person number without a PERSONS row the current person.
    void currentPersonWithoutRow();

    // Opens a calculator through its Tools item, waits until it is the active window, hands it to
    // `act`, and cancels it when `act` left it open. Gives whether it was still open then.
    bool open(const char* command, const char* caption, const std::function<void(calcwindows::CalcWindow*)>& act);

    testdb::TempInstallation inst;
    jet::Recordset persons;
};

// A box worked by hand: its name, what it shows, and the working.
struct HandBox
{
    const char* box;
    const char* shown;
    const char* working = "";
};

// Reads a calculator just opened on a return as its user does: the run complete on the last tab
// ("Tax Account") with the progress bar full and Finish in Next's place; the tabs' captions, each
// whole on the strip; the boxes worked by hand; every box as the headless run last showed it (more
// than `atLeast` of them); each tab clicked bringing its pane to the front with the figures
// staying (a screenshot of each when asked for); and a double-click on the button panel running
// it all again to the same figures.
void expectCompletedRun(calcwindows::CalcWindow* window, const QStringList& tabs, const calc::RunRecord& headless,
                        const QList<HandBox>& boxes, std::size_t atLeast);
// The named boxes stand on the pane.
void expectOnPane(const calcwindows::CalcWindow* window, int pane, std::initializer_list<const char*> boxes);

// A chargeable event gain as the interest wizard keeps it (a WIZ_INTR row), with the years it is
// sliced over.
taxcase::Row eventItem(const char* item, int net, int years);

// Every box of a window as it shows it, by name ("mskTax(4)").
std::map<QString, QString> allBoxes(const QWidget* window);
// What each box shows after a run, as the run's record last set it.
std::map<QString, QString> lastShown(const calc::RunRecord& record);
// What the named child shows.
QString shown(const QWidget* window, const char* name);

// The pane in front in the middle of the tab strip's body, as the user sees it; -1 for none.
int frontPane(const calcwindows::CalcWindow* window);
// A click on a tab of the strip's bar (tabs count from 1).
void clickTab(calcwindows::CalcWindow* window, int tab);
// Saves a picture of the window when KELODGE_SCREENSHOTS names a folder.
void screenshot(QWidget* window, const QString& name);

// The four calculators as the main window opens them: the Tools > Tax Calculators item, the window
// command it runs and the window's caption.
struct CalculatorItem
{
    const char* tool;
    const char* command;
    const char* caption;
};
inline constexpr CalculatorItem CalculatorItems[] = {
    {"mnuToolsAssessStandard", "frmTaxCalc", "Tax Calculator"},
    {"mnuToolsAssessGains", "frmTaxGain", "Tax Calculator (with Gains)"},
    {"mnuToolsAssessLump", "frmTaxLump", "Tax Calculator (with Lump Sums)"},
    {"mnuToolsAssessBoth", "frmTaxBoth", "Tax Calculator (with Lump Sums/Gains)"},
};

} // namespace calcdrive
