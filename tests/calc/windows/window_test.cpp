// The standard calculator driven as a user meets it: opened from its Tools item, read tab by tab,
// recalculated by a double-click on its button panel, and closed with Cancel.
#include "calc/income/calculate.h"
#include "calc/windows/frmtaxcalc.h"
#include "db/testdb.h"
#include "forms/bars.h"
#include "forms/buttons.h"
#include "forms/maskededit.h"
#include "forms/msgbox.h"
#include "forms/panels.h"
#include "shell/currentperson.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"
#include "taxcase/taxcase.h"
#include "ui/input.h"
#include "ui/messagescript.h"
#include "ui/modalscript.h"

#include <QApplication>
#include <QDir>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace {

QString calcText(const char* text)
{
    return QString::fromUtf8(text);
}

class TaxCalcWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kelbase::setTaxDatabase(inst.db());
        calcwindows::registerCalculatorWindows();
    }
    void TearDown() override
    {
        menucommands::setWindow(calcText("frmTaxCalc"), {});
        kelbase::setStandardCalculatorLoader({});
        kelbase::CurrentPerson::instance().attach(nullptr);
        kelbase::closeTaxDatabase();
    }
    std::int32_t addReturn(const taxcase::Person& who, const QList<taxcase::Row>& rows)
    {
        testdb::Values values;
        if (who.dob)
            values.append({calcText("DOB"), *who.dob});
        const std::int32_t person = testdb::addPerson(inst.db(), calcText("Case"), values);
        for (const taxcase::Row& row : rows)
            testdb::addPageRow(inst.db(), row.table, person, row.copy, row.values);
        m_persons = inst.db().OpenRecordset(calcText("select * from PERSONS where REFNO = ?"), {person});
        kelbase::CurrentPerson::instance().attach(&m_persons);
        return person;
    }
    // Opens the calculator as its Tools item does, hands the shown window to `look`, then cancels.
    void openCalculator(const std::function<void(frmTaxCalc*)>& look)
    {
        testui::ModalScript modal;
        modal.expect(calcText("Tax Calculator"), [&](QWidget* window) {
            testui::settle();
            // On a display with a window manager the window becomes active a little later.
            (void)QTest::qWaitFor([window] { return forms::Form::activeForm() == window; }, 2000);
            testui::settle();
            look(static_cast<frmTaxCalc*>(window));
            testui::click(testui::child<QWidget>(window, calcText("cmdClose")));
        });
        EXPECT_TRUE(menucommands::showWindow(calcText("frmTaxCalc")));
        EXPECT_EQ(modal.pending(), 0);
    }

    testdb::TempInstallation inst;
    jet::Recordset m_persons;
};

QString shown(QWidget* window, const QString& name)
{
    return testui::shownText(testui::child<QWidget>(window, name));
}

// Every box as the window shows it, by name.
std::map<QString, QString> allBoxes(QWidget* window)
{
    std::map<QString, QString> boxes;
    for (auto* edit : window->findChildren<forms::MaskedEdit*>())
        boxes[edit->objectName()] = testui::shownText(edit);
    return boxes;
}

// The pane the user sees in the middle of the tab strip's body.
int frontPane(frmTaxCalc* window)
{
    QWidget* at = window->childAt(window->picCalc[0]->geometry().center());
    for (std::size_t i = 0; i < window->picCalc.size(); ++i)
        if (at == window->picCalc[i] || window->picCalc[i]->isAncestorOf(at))
            return int(i);
    return -1;
}

void clickTab(frmTaxCalc* window, int tab)
{
    QTabBar* bar = window->tabCalc->tabBar();
    ASSERT_GT(bar->height(), 0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab - 1).center());
}

const taxcase::Person Single = {.dob = vb::Date::fromYmd(1960, 3, 1)};

struct WindowCase
{
    const char* name;
    QList<taxcase::Row> rows;
    // Boxes worked by hand: the element and what it shows.
    QList<std::pair<const char*, const char*>> boxes;
};

void PrintTo(const WindowCase& c, std::ostream* out)
{
    *out << c.name;
}

const WindowCase WindowCases[] = {
    // 20000 - 3765 = 16235; 3900 at 20% = 780 + 12335 at 24% = 2960: 3740 less PAYE 3700.
    {"employed, PAYE leaves a little to pay",
     {taxcase::boxRow("_EP1", 1, {{"1_8", "20000"}, {"1_11", "3700"}})},
     {{"mskIncome(0)", "20,000"}, {"mskIncome(11)", "20,000"}, {"mskAllow(0)", "3,765"},
      {"mskCalc(3)", "16,235"}, {"mskTax(0)", "3,247"}, {"mskTax(1)", "493"}, {"mskTax(4)", "3,740"},
      {"mskTax(8)", "3,740"}, {"mskCalc(28)", "3,700"}, {"mskTax(13)", "40"}, {"mskTax(14)", "40"},
      {"mskTax(15)", "0"}, {"mskTax(18)", "40"}, {"mskCalc(39)", "£0.00"}, {"mskCalc(40)", "£0.00"}}},
    // 27000 + 1000 + 2000 = 30000; tax 6167 less PAYE 4000 and the credit 400; 1767 owed, paid on
    // account in two halves of 883.50.
    {"employed with savings into the higher rate",
     {taxcase::boxRow("_EP1", 1, {{"1_8", "27000"}, {"1_11", "4000"}}),
      taxcase::boxRow("_TR3", 0, {{"10_1", "1000"}, {"10_16", "400"}, {"10_17", "2000"}})},
     {{"mskIncome(7)", "3,000"}, {"mskIncome(11)", "30,000"}, {"mskCalc(10)", "735"}, {"mskTax(2)", "118"},
      {"mskTax(4)", "6,167"}, {"mskCalc(28)", "4,400"}, {"mskTax(13)", "1,767"}, {"mskCalc(32)", "1,767"},
      {"mskTax(19)", "1,233"}, {"mskCalc(39)", "£883.50"}, {"mskCalc(40)", "£883.50"}}},
};

class TaxCalcWindowCases : public TaxCalcWindowTest, public ::testing::WithParamInterface<WindowCase>
{
};

} // namespace

TEST_P(TaxCalcWindowCases, ShowsEveryFigureInItsPlaceAndCancelWritesNothing)
{
    const WindowCase& c = GetParam();
    const std::int32_t person = addReturn(Single, c.rows);
    const QByteArray before = taxcase::databaseHash(inst.databasePath());
    const calc::Result headless = calc::calculate(inst.db(), person, calc::Calculator::Standard);
    openCalculator([&](frmTaxCalc* window) {
        EXPECT_EQ(window->tabCalc->selectedTab(), 5);
        EXPECT_EQ(frontPane(window), 4);
        EXPECT_EQ(window->prgStatus->value(), 13);
        EXPECT_EQ(window->prgStatus->max(), 13);
        EXPECT_FALSE(window->cmdNext->isVisible());
        EXPECT_TRUE(window->cmdSave->isVisible());
        EXPECT_EQ(window->cmdSave->pos(), window->cmdNext->pos());
        EXPECT_TRUE(window->cmdPrint->isEnabled());
        EXPECT_EQ(window->helpContextId(), 534);
        for (const auto& [name, text] : c.boxes)
            EXPECT_EQ(shown(window, calcText(name)), calcText(text)) << name;
        // Every box holds what the headless run last showed in it.
        std::map<QString, QString> last;
        for (const calc::RunEvent& e : headless.record.events())
            if (e.kind == calc::RunEvent::Kind::Show)
                last[QStringLiteral("%1(%2)").arg(QString::fromUtf8(e.control.data(), qsizetype(e.control.size())))
                         .arg(e.value)] = e.text;
        EXPECT_GT(last.size(), 90u);
        for (const auto& [name, text] : last)
            EXPECT_EQ(testui::child<forms::MaskedEdit>(window, name)->text(), text) << name.toStdString();
        // A box takes neither the cursor nor typing.
        auto* total = testui::child<forms::MaskedEdit>(window, calcText("mskIncome(11)"));
        testui::click(total);
        EXPECT_FALSE(total->hasFocus());
        // The tabs by click; a rerun by double-click shows the same figures.
        const std::map<QString, QString> figures = allBoxes(window);
        for (int tab = 1; tab <= 5; ++tab) {
            clickTab(window, tab);
            EXPECT_EQ(frontPane(window), tab - 1);
            const QString folder = qEnvironmentVariable("KELODGE_SCREENSHOTS");
            if (!folder.isEmpty())
                window->grab().save(QDir(folder).filePath(QStringLiteral("frmTaxCalc-%1.png").arg(tab)));
        }
        testui::doubleClick(window->picToolbar);
        EXPECT_EQ(window->tabCalc->selectedTab(), 5);
        EXPECT_EQ(allBoxes(window), figures);
    });
    EXPECT_EQ(taxcase::databaseHash(inst.databasePath()), before) << "the calculator changed the file";
}

INSTANTIATE_TEST_SUITE_P(Cases, TaxCalcWindowCases, ::testing::ValuesIn(WindowCases));

TEST_F(TaxCalcWindowTest, APersonWithoutARowGetsTheMessageOnceAndNextWalksTheTabs)
{
    testdb::addPerson(inst.db());
    m_persons = inst.db().OpenRecordset(calcText("select 424242 as REFNO from PERSONS"));
    kelbase::CurrentPerson::instance().attach(&m_persons);
    testui::MessageScript messages;
    messages.expect(calcText("Tax Calculator"), calcText("Person record,not found."), forms::answer::OK, 48);
    openCalculator([](frmTaxCalc* window) {
        EXPECT_TRUE(window->cmdNext->isVisible());
        EXPECT_FALSE(window->cmdSave->isVisible());
        EXPECT_FALSE(window->cmdPrint->isEnabled());
        EXPECT_EQ(window->prgStatus->value(), 0);
        EXPECT_EQ(shown(window, calcText("mskIncome(0)")), QString());
        // Next walks the tabs and wraps from the last to the first.
        for (int expected : {2, 3, 4, 5, 1}) {
            testui::click(window->cmdNext);
            EXPECT_EQ(window->tabCalc->selectedTab(), expected);
            EXPECT_EQ(frontPane(window), expected - 1);
        }
    });
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(messages.shown().size(), 1);
}

TEST_F(TaxCalcWindowTest, WithNoPersonAtAllTheCalculatorDoesNotOpen)
{
    testui::MessageScript messages;
    messages.expect(calcText("Tax Calculator"),
                    calcText("There is no current tax return. Please choose a person first."));
    testui::ModalScript modal;
    EXPECT_TRUE(menucommands::showWindow(calcText("frmTaxCalc")));
    EXPECT_TRUE(modal.shown().isEmpty());
    EXPECT_EQ(messages.pending(), 0);
}

TEST_F(TaxCalcWindowTest, AnOverflowShowsOneErrorAndLeavesNothingToSave)
{
    addReturn(Single, {taxcase::boxRow("_EP1", 1, {{"1_8", "2147483647"}}),
                       taxcase::boxRow("_EP1", 2, {{"1_8", "1"}})});
    const QByteArray before = taxcase::databaseHash(inst.databasePath());
    QList<forms::MessageRequest> shownMessages;
    const forms::MessageHandler previous = forms::setMessageHandler([&](const forms::MessageRequest& r) {
        shownMessages.append(r);
        return forms::answer::Abort;
    });
    openCalculator([](frmTaxCalc* window) {
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->cmdNext->isVisible());
        EXPECT_FALSE(window->cmdSave->isVisible());
        EXPECT_FALSE(window->cmdPrint->isEnabled());
    });
    forms::setMessageHandler(previous);
    ASSERT_EQ(shownMessages.size(), 1);
    EXPECT_TRUE(shownMessages[0].title.contains(calcText("frmTaxCalc:GetData"))) << shownMessages[0].title.toStdString();
    EXPECT_TRUE(shownMessages[0].text.contains(calcText("GetIncome"))) << shownMessages[0].text.toStdString();
    EXPECT_EQ(taxcase::databaseHash(inst.databasePath()), before);
}

TEST_F(TaxCalcWindowTest, CodingOutRefreshesOnlyTheTaxAccountAndARerunCodesOutTheNewTaxOwed)
{
    const std::int32_t person = addReturn(Single, {taxcase::boxRow("_EP1", 1, {{"1_8", "20000"}, {"1_11", "3700"}})});
    openCalculator([&](frmTaxCalc* window) {
        ASSERT_TRUE(window->chkCode->isEnabled());
        const std::map<QString, QString> before = allBoxes(window);
        testui::click(window->chkCode);
        EXPECT_EQ(window->chkCode->value(), 1);
        std::map<QString, QString> after = allBoxes(window);
        // 40 owed is coded out: nothing is left to pay on account.
        EXPECT_EQ(after[calcText("mskTax(17)")], calcText("40"));
        EXPECT_EQ(after[calcText("mskTax(18)")], calcText("0"));
        for (const auto& [name, text] : before) {
            const bool onAccountPane = window->picCalc[4]->isAncestorOf(testui::child<QWidget>(window, name));
            if (!onAccountPane)
                EXPECT_EQ(after[name], text) << name.toStdString();
        }
        testui::click(window->chkCode);
        EXPECT_EQ(allBoxes(window), before);
        // Ticked again, with more tax owed by the time of the rerun: 3740 - 3650 = 90.
        testui::click(window->chkCode);
        inst.db().Execute(calcText("update _EP1 set [1_11] = ? where PERSONNO = ?"), {calcText("3650"), person});
        testui::doubleClick(window->picToolbar);
        EXPECT_EQ(window->chkCode->value(), 1);
        EXPECT_EQ(shown(window, calcText("mskTax(14)")), calcText("90"));
        EXPECT_EQ(shown(window, calcText("mskTax(17)")), calcText("90"));
        EXPECT_EQ(shown(window, calcText("mskTax(18)")), calcText("0"));
    });
}

TEST_F(TaxCalcWindowTest, AnotherCalculatorFirstLeavesTheStandardOneLoadedHiddenWithTheHelp)
{
    addReturn(Single, {taxcase::boxRow("_EP1", 1, {{"1_8", "20000"}})});
    forms::Form other;
    other.setObjectName(calcText("frmTaxGain"));
    kelbase::FormOpened(calcwindows::CalcWindow::FormKind, &other);
    frmTaxCalc* hidden = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == calcText("frmTaxCalc"))
            hidden = static_cast<frmTaxCalc*>(w);
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(hidden->isLoaded());
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(hidden->helpContextId(), 534);
    EXPECT_EQ(hidden->prgStatus->value(), 0);
    EXPECT_EQ(shown(hidden, calcText("mskIncome(0)")), QString());
    kelbase::FormClosed(calcwindows::CalcWindow::FormKind);
    // Opening the standard calculator now gives a window of its own that runs.
    openCalculator([](frmTaxCalc* window) { EXPECT_EQ(shown(window, calcText("mskIncome(0)")), calcText("20,000")); });
}
