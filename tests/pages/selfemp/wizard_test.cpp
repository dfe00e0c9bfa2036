// The self-employment wizard: its totals and turnover tick, the Next, totals and Finish cycle, the
// copy scroller, and the transfer into page 1 or page 2 with the pages' own rules applied, a failed
// transfer, the listing and pictures.
#include <QLineEdit>
#include <QTableView>
#include "fixture.h"

#include "calc/income/calculate.h"

#include "jet/database.h"
#include "jet/errors.h"
#include "pages/selfemp/frmselfemp.h"
#include "pages/wizard/transfer.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"
#include "ui/gridinput.h"
#include "wizard/wizardtest.h"

#include "forms/bars.h"
#include "forms/buttons.h"
#include "forms/datacontrol.h"
#include "forms/datagrid.h"
#include "forms/maskededit.h"
#include "reports/control.h"
#include "reports/preview.h"
#include "shell/reports.h"

#include <QDate>
#include <QDir>
#include <QTest>

namespace selfemptest {
namespace {

using selfemp::frmSelfEmp;

// Marks a case in which the question is put up as a real window and answered with the Enter key,
// so that its default button decides, instead of a scripted answer.
constexpr int PressEnter = -1;

// One row for WIZ_SEMP. The tests fill it by position, so the order of the fields matters:
// {"3_16", money("99999"), vb::Null, "01/06/1996", 2} sets the copy only because the two fields
// before it are given. A new field belongs at the end, with a default.
struct Item
{
    // Stored in ITEM as it stands, in the underscore form that the pages' columns also use: 3_16
    // for the box the messages call 3.16.
    const char* code;
    vb::Variant amount;
    // Income items leave this Null. Expenses pass true or false, apart from the one case that
    // tests what an unmarked expense does.
    vb::Variant allowable = vb::Null;
    // Must be dd/MM/yyyy, or nullptr to store a Null date. The default lies inside the year that
    // SetUp sets.
    const char* date = "01/06/1996";
    int copy = 1;
    const char* description = "Item";
};

vb::Variant money(const char* text)
{
    return vb::Variant(vb::Currency::fromDouble(QString::fromLatin1(text).toDouble()));
}

// A stored box as its text, a box holding no figure (Null, blank, 0 in any form) as "0": the
// page reads all of them as one figure.
QString figureText(const vb::Variant& value)
{
    // Trimming serves only the test for an empty or zero box. Any other text comes back untouched,
    // so the leading space of " 13000" still counts in the comparison.
    const QString text = value.isNull() ? QString() : value.toString();
    return text.trimmed().isEmpty() || text.trimmed() == QLatin1String("0") ? QStringLiteral("0") : text;
}

// Day and month need two digits and the year four. Text that doesn't fit gives an invalid QDate,
// whose year, month and day are all 0.
vb::Date dateOf(const char* text)
{
    const QDate day = QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd/MM/yyyy"));
    return vb::Date::fromYmd(day.year(), day.month(), day.day());
}

// Common ground of the wizard's tests. A test adds businesses, puts items straight into WIZ_SEMP
// with addItem, then opens the wizard with withWizard and ends it by Finish or cancel. After that
// it reads the pages' tables with stored(), so the checks rest on what was written and not on what
// a window shows.
class WizardTest : public SelfEmpTest
{
protected:
    void SetUp() override
    {
        SelfEmpTest::SetUp();
        // The tax year 1996-97, 6 April to 5 April. The dated items of these tests fall inside it.
        // It is set after the base class's SetUp so that these values are the ones that stand.
        kelbase::gdtYearStart = vb::Date::fromYmd(1996, 4, 6);
        kelbase::gdtYearEnd = vb::Date::fromYmd(1997, 4, 5);
        selfemp::registerSelfEmpWizard();
    }

    // Writes the row directly, without the wizard's grid or its checks. Call it before opening the
    // wizard, since the totals are expected to be right as soon as the window is up.
    void addItem(std::int32_t person, const Item& item)
    {
        testwizard::addItemRow(db(), QStringLiteral("WIZ_SEMP"),
                               {{QStringLiteral("PERSONNO"), vb::Variant(person)},
                                {QStringLiteral("COPY"), vb::Variant(std::int16_t(item.copy))},
                                {QStringLiteral("ITEM"), vb::Variant(QString::fromLatin1(item.code))},
                                {QStringLiteral("DATE"), item.date ? vb::Variant(dateOf(item.date)) : vb::Variant(vb::Null)},
                                {QStringLiteral("DESCRIPTION"), vb::Variant(QString::fromLatin1(item.description))},
                                {QStringLiteral("AMOUNT"), item.amount},
                                {QStringLiteral("ALLOWABLE"), item.allowable}});
    }

    // Opens the wizard on copy `copy` with no page open, as the Wizards menu does.
    void withWizard(int copy, const std::function<void(frmSelfEmp&)>& body)
    {
        // The copy has to be set before the window opens: the wizard takes its business from it,
        // and the title waited for on the next line carries the same number.
        kelbase::giCurrentCopy = std::int16_t(copy);
        testwizard::withWizard<frmSelfEmp>(QStringLiteral("Self-employment Wizard - Copy %1").arg(copy), body);
    }

    // Next to the totals, then Finish.
    void finish(frmSelfEmp& wizard)
    {
        // The first Next goes from the income tab to the expenses tab, the second to the totals,
        // where Finish becomes available. The handlers are called directly, so no focus moves as
        // it would with a mouse. The wizard can still be open afterwards, when the user declines
        // or the transfer fails, and the caller must then cancel it.
        wizard.cmdNext_Click();
        wizard.cmdNext_Click();
        wizard.cmdSave_Click();
    }

    // Index 0 is the income, 1 the allowable expenses and 2 the profit: 16000, 2600 and 13400 in
    // the test of undated items.
    static QString total(frmSelfEmp& wizard, int index) { return wizard.mtxTotal(index)->text(); }
    static bool shown(frmSelfEmp& wizard, const char* button)
    {
        // isVisibleTo asks whether the button is hidden within the wizard, whatever the state of
        // the wizard's own window. The name must exist, as the result of findChild is used
        // unchecked.
        return wizard.findChild<QWidget*>(QString::fromLatin1(button))->isVisibleTo(&wizard);
    }
};

// A turnover of 15,000 or more goes to page 2 and anything less to page 1, with the other page's
// boxes cleared. Page 2 takes the full expense and its disallowable part: 3000 + 500 = 3500, of
// which 500 is added back, so the profit is 16000 - 3500 + 500 = 13000. Page 1 takes allowable
// expenses only: 14000 - 3000 = 11000.
TEST_F(WizardTest, TheTransferGoesToPageOneOrPageTwoByTheTurnover)
{
    using S = std::vector<std::pair<const char*, const char*>>;
    // The rounding case shows halves going to the even pound: 101.50 becomes 102, and 0.50 becomes
    // 0. In the last case the unmarked 40 counts as disallowable: it appears in both 3.50 and
    // 3.32, and the profit stays at 20000 - 40 + 40 = 20000.
    const struct
    {
        const char* name;
        std::vector<Item> items;
        // Column and expected text for each box to check; an empty list checks nothing on that
        // page. Worked-out boxes such as 3.13 and 3.57 hold a space before the figure, while boxes
        // filled from the items do not.
        S page1;
        S page2;
    } cases[] = {
        {"turnover of 16,000",
         {{"3_16", money("16000")}, {"3_38", money("3000"), vb::Variant(true)}, {"3_38", money("500"), vb::Variant(false)}},
         {{"3_11", "0"}, {"3_12", "0"}, {"3_13", " 0"}},
         {{"3_16", "16000"}, {"3_38", "3500"}, {"3_20", "500"}, {"3_51", " 3500"}, {"3_53", " 500"}, {"3_57", " 13000"}}},
        {"turnover of 14,000",
         {{"3_16", money("14000")}, {"3_38", money("3000"), vb::Variant(true)}, {"3_38", money("500"), vb::Variant(false)}},
         {{"3_11", "14000"}, {"3_12", "3000"}, {"3_13", " 11000"}},
         {{"3_16", "0"}, {"3_38", "0"}, {"3_20", "0"}, {"3_33", "0"}, {"3_17", "0"}, {"3_57", " 0"}}},
        {"rounding",
         {{"3_16", money("101.50")}, {"3_33", money("0.50"), vb::Variant(true)}},
         {{"3_11", "102"}, {"3_12", "0"}, {"3_13", " 102"}},
         {}},
        {"an empty amount",
         {{"3_16", money("100")}, {"3_16", vb::Null}, {"3_41", vb::Null, vb::Variant(true)}},
         {{"3_11", "100"}, {"3_12", "0"}, {"3_13", " 100"}},
         {}},
        {"an empty allowable mark on page 2",
         {{"3_16", money("20000")}, {"3_50", money("40")}},
         {},
         {{"3_50", "40"}, {"3_32", "40"}, {"3_53", " 40"}, {"3_57", " 20000"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new person for each case, so no items or figures carry over. The 7777 on page 2 gives
        // both routes something to ask about.
        const std::int32_t person = addBusinesses({{2, {{QStringLiteral("3_16"), vb::Variant(QStringLiteral("7777"))}}}});
        for (const Item& item : c.items)
            addItem(person, item);
        // An item of the second business. Were it counted with the first, a turnover of 14,000
        // would become 113,999 and take the wrong route.
        addItem(person, {"3_16", money("99999"), vb::Null, "01/06/1996", 2});
        withWizard(1, [&](frmSelfEmp& wizard) {
            // Either route writes 3.16 (the page-1 route clears it), replacing the 7777 typed there on
            // the user's yes only.
            testui::MessageScript messages;
            messages.expect(QStringLiteral("Self-employment Wizard"),
                                QStringLiteral("These boxes hold entries that the wizard will replace: 3.16. Replace them?"),
                                forms::answer::Yes);
            finish(wizard);
            // Nothing pending means that the question really was asked, not just that it would
            // have been answered.
            EXPECT_EQ(messages.pending(), 0);
        });
        // Both sides go through figureText, so an expected "0" is also met by a box left Null or
        // blank.
        for (const auto& [column, text] : c.page1)
            EXPECT_EQ(figureText(stored(1, person, column)), figureText(vb::Variant(QString::fromLatin1(text)))) << column;
        for (const auto& [column, text] : c.page2)
            EXPECT_EQ(figureText(stored(2, person, column)), figureText(vb::Variant(QString::fromLatin1(text)))) << column;
        // The other business is left as it was.
        EXPECT_TRUE(stored(1, person, "3_11", 2).isNull());
        EXPECT_TRUE(stored(2, person, "3_16", 2).isNull());
    }
}

// Finish replaces a figure typed on a page only on the user's yes; a box that still holds what the
// wizard wrote last time, an empty box and a 0 are replaced without asking.
// The date cells of both tabs take four-digit years, and their help line says so.
TEST_F(WizardTest, TheDateCellsHelpAsksForFourDigitYears)
{
    addBusinesses();
    withWizard(1, [&](frmSelfEmp& wizard) {
        for (int tab = 1; tab <= 2; ++tab)
            EXPECT_EQ(testwizard::dateCellHelp(wizard, tab), u"Enter a date for the transaction. Enter as dd/mm/yyyy.")
                << tab;
        // The test looks only at the help line, so it leaves without a transfer.
        testwizard::cancelWizard(wizard);
    });
}

// Each case runs up to three Finishes for one person: an optional earlier one that leaves the
// wizard's own figure in 3.11, the one under test, and, unless that was declined, one more to show
// that the new figure now counts as the wizard's. Entries are compared as figures and not as text,
// so "12,000.00" matches 12000 and draws no question.
TEST_F(WizardTest, FinishAsksBeforeReplacingATypedFigure)
{
    const QString question = QStringLiteral("These boxes hold entries that the wizard will replace: 3.11. Replace them?");
    const struct
    {
        const char* name;
        const char* earlier; // the turnover of a Finish run before, or nullptr
        const char* typed;   // then typed into 3.11 on page 1, or nullptr
        const char* income;  // the wizard's turnover now
        bool asked;
        // Read only when a question is expected; the 0 in the other cases is a filler.
        int answer;
        const char* after; // 3.11 afterwards
    } cases[] = {
        {"an empty box", nullptr, nullptr, "12000", false, 0, "12000"},
        {"a 0 typed", nullptr, "0", "12000", false, 0, "12000"},
        {"the same figure typed", nullptr, "12,000.00", "12000", false, 0, "12000"},
        {"a figure typed, yes", nullptr, "25000", "12000", true, forms::answer::Yes, "12000"},
        {"a figure typed, no", nullptr, "25000", "12000", true, forms::answer::No, "25000"},
        {"a figure typed, Enter", nullptr, "25000", "12000", true, PressEnter, "25000"},
        {"the wizard's own figure", "9000", nullptr, "12000", false, 0, "12000"},
        {"the wizard's figure retyped", "9000", "9,000", "12000", false, 0, "12000"},
        {"typed over the wizard's figure, no", "9000", "25000", "12000", true, forms::answer::No, "25000"},
        {"typed over the wizard's figure, yes", "9000", "25000", "12000", true, forms::answer::Yes, "12000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 3.12 starts as "0", which the wizard may replace without asking. The question therefore
        // names 3.11 alone, and a declined Finish can be told from a transfer by this box too.
        const std::int32_t person = addBusinesses({{1, {{QStringLiteral("3_12"), t("0")}}}});
        // Does what finish() does, but by clicking the real buttons, so the focus and the buttons'
        // visibility come into play as they do for a user.
        auto finishByMouse = [&](frmSelfEmp& wizard) {
            for (int next = 0; next < 2; ++next)
                testui::click(testui::child<QWidget>(&wizard, QStringLiteral("cmdNext")));
            testui::click(testui::child<QWidget>(&wizard, QStringLiteral("cmdSave")));
        };
        if (c.earlier) {
            addItem(person, {"3_16", money(c.earlier)});
            withWizard(1, finishByMouse);
            // Finish leaves its items in the table. Without this the earlier 9000 would be added
            // to the 12000 and give 21000.
            db().Execute(QStringLiteral("delete from WIZ_SEMP where PERSONNO = ?"), {vb::Variant(person)});
        }
        // The figure goes straight into the page's table, after any earlier Finish, so the box now
        // differs from what the wizard last wrote there.
        if (c.typed)
            db().Execute(QStringLiteral("update _SE1 set \"3_11\" = ? where PERSONNO = ? and COPY = 1"),
                         {t(c.typed), vb::Variant(person)});
        addItem(person, {"3_16", money(c.income)});
        // The expense gives 3.12 a new figure of 250. After a No it must still read "0": declining
        // stops the whole transfer, not just the box that was named.
        addItem(person, {"3_33", money("250"), vb::Variant(true)});
        withWizard(1, [&](frmSelfEmp& wizard) {
            if (c.answer == PressEnter) {
                // The question is shown as a window and the user presses Enter in it.
                testui::ModalScript box;
                box.expect(QStringLiteral("Self-employment Wizard"),
                           [&](QWidget* shown) { testui::pressEnterIn(shown, question); });
                finishByMouse(wizard);
            } else {
                testui::MessageScript messages;
                // The expected buttons include DefaultButton2, which makes No the default. That is
                // why Enter counts as a refusal in the PressEnter case.
                if (c.asked)
                    messages.expect(QStringLiteral("Self-employment Wizard"), question, c.answer,
                                    forms::mb::YesNo + forms::mb::Question + forms::mb::DefaultButton2);
                finishByMouse(wizard);
                EXPECT_EQ(messages.pending(), 0);
            }
            // No (Enter's answer) keeps the wizard open with its items; nothing was written.
            const bool declined = c.asked && c.answer != forms::answer::Yes;
            // After a refusal the window is still loaded and has to be cancelled here; after a
            // transfer it has closed itself.
            EXPECT_EQ(wizard.isLoaded(), declined);
            if (declined)
                testwizard::cancelWizard(wizard);
        });
        EXPECT_EQ(stored(1, person, "3_11").toString(), QString::fromLatin1(c.after));
        const bool declined = c.asked && c.answer != forms::answer::Yes;
        EXPECT_EQ(stored(1, person, "3_12").toString(), declined ? u"0" : u"250");
        // A yes makes the figure the wizard's own: the next Finish with other items asks nothing.
        if (!declined) {
            // The items of the last Finish are still there, so one more pound makes the turnover
            // 12001. That differs from the 12000 in the box, yet nothing is asked because the
            // wizard wrote that 12000.
            addItem(person, {"3_16", money("1")});
            withWizard(1, [&](frmSelfEmp& wizard) {
                testui::MessageScript none;
                finishByMouse(wizard);
                EXPECT_TRUE(none.shown().isEmpty());
            });
            EXPECT_EQ(stored(1, person, "3_11").toString(),
                      QString::number(QString::fromLatin1(c.income).toInt() + 1));
        }
    }
}

// Boxes typed on both pages are named in one question; No leaves both pages as typed.
TEST_F(WizardTest, OneQuestionNamesEveryTypedBoxOfBothPages)
{
    // A turnover of 10000 takes the page 1 route, which fills 3.11 and 3.12 and clears page 2.
    // 3.33 is named because its 300 would be lost; 3.24 holds 0 and is left out of the question.
    const std::int32_t person = addBusinesses({{1, {{QStringLiteral("3_11"), t("12000")}, {QStringLiteral("3_12"), t("4500.5")}}},
                                               {2, {{QStringLiteral("3_33"), t("300")}, {QStringLiteral("3_24"), t("0")}}}});
    addItem(person, {"3_16", money("10000")});
    addItem(person, {"3_42", money("2000"), vb::Variant(true)});
    // No has to come first. It leaves the typed entries in place for the second round to ask
    // about, whereas after a Yes they would be the wizard's own and no question would come.
    for (int answer : {forms::answer::No, forms::answer::Yes}) {
        withWizard(1, [&](frmSelfEmp& wizard) {
            testui::MessageScript messages;
            messages.expect(QStringLiteral("Self-employment Wizard"),
                            QStringLiteral("These boxes hold entries that the wizard will replace: 3.11, 3.12, 3.33. "
                                           "Replace them?"),
                            answer);
            finish(wizard);
            EXPECT_EQ(messages.pending(), 0);
            // Only the No round leaves the wizard open.
            if (wizard.isLoaded())
                testwizard::cancelWizard(wizard);
        });
        const bool yes = answer == forms::answer::Yes;
        EXPECT_EQ(stored(1, person, "3_11").toString(), yes ? u"10000" : u"12000");
        EXPECT_EQ(stored(1, person, "3_12").toString(), yes ? u"2000" : u"4500.5");
        EXPECT_EQ(stored(2, person, "3_33").toString(), yes ? u"0" : u"300");
    }
}

// The totals show the dates selected; the tick follows the income of every date, which the
// transfer takes.
TEST_F(WizardTest, TheTotalsShowTheDatesAndTheTickTheWholeTurnover)
{
    // Each income is split in two: 5000 in August and the rest in June. With a From date of 1 July
    // only the 5000 is shown, but the tick still follows the full 15000. The limit itself counts
    // as reached: 15000 ticks the box and 14999.99 does not.
    const struct
    {
        const char* name;
        const char* income;
        const char* from; // the From date typed, or nullptr
        const char* shownIncome;
        int ticked;
    } cases[] = {
        {"exactly 15,000", "15000", nullptr, "15000", 1},
        {"just under", "14999.99", nullptr, "14999.99", 0},
        {"dates leave some out", "15000", "01/07/1996", "5000", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t person = addBusinesses();
        const double income = QString::fromLatin1(c.income).toDouble();
        addItem(person, {"3_16", vb::Variant(vb::Currency::fromDouble(income - 5000)), vb::Null, "01/06/1996"});
        addItem(person, {"3_16", money("5000"), vb::Null, "01/08/1996"});
        addItem(person, {"3_42", money("700"), vb::Variant(true), "01/08/1996"});
        // A disallowable expense inside the dates, so that the 700 expected below shows it is left
        // out of the expenses total.
        addItem(person, {"3_42", money("300"), vb::Variant(false), "01/08/1996"});
        withWizard(1, [&](frmSelfEmp& wizard) {
            if (c.from) {
                auto* from = wizard.findChild<forms::MaskedEdit*>(QStringLiteral("mtxDate(0)"));
                // Only the digits are typed, as the mask supplies the slashes: 01071996 for
                // 01/07/1996.
                testui::typeInto(from, QString::fromLatin1(c.from).remove(QLatin1Char('/')));
                // Leaves the date box as a user would. The handlers below are called directly and
                // would not move the focus out of it.
                testui::focus(wizard.frontGrid());
            }
            wizard.cmdNext_Click();
            wizard.cmdNext_Click();
            EXPECT_EQ(total(wizard, 0), QString::fromLatin1(c.shownIncome));
            EXPECT_EQ(total(wizard, 1), u"700");
            EXPECT_EQ(wizard.chkTurnover()->value(), c.ticked);
            testwizard::cancelWizard(wizard);
        });
    }
}

// An item without a date counts in the totals shown, as Finish counts it.
TEST_F(WizardTest, UndatedItemsCountInTheTotalsShown)
{
    // Without the undated 6000 the income would be 10000 and go to page 1. Reaching 16000 on page
    // 2, with a profit of 16000 - 2600 = 13400, shows that the screen and the transfer both count
    // undated items.
    const std::int32_t person = addBusinesses();
    addItem(person, {"3_16", money("10000")});
    addItem(person, {"3_16", money("6000"), vb::Null, nullptr});
    addItem(person, {"3_42", money("2600"), vb::Variant(true), nullptr});
    withWizard(1, [&](frmSelfEmp& wizard) {
        for (int next = 0; next < 2; ++next)
            testui::click(testui::child<QWidget>(&wizard, QStringLiteral("cmdNext")));
        EXPECT_EQ(total(wizard, 0), u"16000");
        EXPECT_EQ(total(wizard, 1), u"2600");
        EXPECT_EQ(total(wizard, 2), u"13400");
        testui::click(testui::child<QWidget>(&wizard, QStringLiteral("cmdSave")));
    });
    EXPECT_EQ(stored(2, person, "3_16").toString(), u"16000");
    EXPECT_EQ(stored(2, person, "3_57").toString(), u" 13400");
}

// Finish is offered only once the totals have been reached, and Next only until then. Moving to
// another row afterwards takes Finish away again, so the user has to step through to the totals
// once more before a transfer.
TEST_F(WizardTest, NextStepsThroughTheTabsToTheTotalsAndAMoveAsksForNextAgain)
{
    const std::int32_t person = addBusinesses();
    addItem(person, {"3_16", money("1000")});
    // A second row gives the Down key below somewhere to move to.
    addItem(person, {"3_16", money("2000"), vb::Null, "01/09/1996"});
    withWizard(1, [&](frmSelfEmp& wizard) {
        EXPECT_EQ(wizard.currentTab(), 1);
        // The totals are filled when the window opens, before any Next.
        EXPECT_EQ(total(wizard, 0), u"3000");
        EXPECT_TRUE(shown(wizard, "cmdNext"));
        EXPECT_FALSE(shown(wizard, "cmdSave"));
        wizard.cmdNext_Click();
        EXPECT_EQ(wizard.currentTab(), 2);
        EXPECT_FALSE(shown(wizard, "cmdSave"));
        wizard.cmdNext_Click();
        EXPECT_TRUE(shown(wizard, "cmdSave"));
        EXPECT_FALSE(shown(wizard, "cmdNext"));
        wizard.selectTab(1);
        testui::focus(wizard.frontGrid());
        testui::press(Qt::Key_Down);
        EXPECT_FALSE(shown(wizard, "cmdSave"));
        EXPECT_TRUE(shown(wizard, "cmdNext"));
        testwizard::cancelWizard(wizard);
    });
    // Reaching the totals and cancelling writes nothing to the page.
    EXPECT_TRUE(stored(1, person, "3_11").isNull());
}

// Delete on an income row asks (default No); a yes takes the row out of the totals at once.
TEST_F(WizardTest, DeletingAnItemAsksAndTheTotalsLeaveItOut)
{
    const std::int32_t person = addBusinesses();
    addItem(person, {"3_16", money("1000")});
    addItem(person, {"3_16", money("2000"), vb::Null, "01/09/1996"});
    withWizard(1, [&](frmSelfEmp& wizard) {
        ASSERT_EQ(total(wizard, 0), u"3000");
        // This title has no hyphen, unlike that of the transfer's messages, and is matched as the
        // wizard shows it.
        const QString title = QStringLiteral("Self Employment Wizard");
        const QString question = QStringLiteral("Delete this item?");
        // Enter takes the default button, so it must leave the row just as No does.
        for (const auto answer : {testui::DeleteAnswer::No, testui::DeleteAnswer::Enter}) {
            testui::deleteRowAnswering(wizard.frontGrid(), 1, title, question, answer);
            EXPECT_EQ(wizard.frontGrid()->rowCount(), 2);
            EXPECT_EQ(total(wizard, 0), u"3000");
        }
        // Rows count from 0, so this removes the 2000 and leaves the 1000. Both the income and the
        // profit must follow without a Next.
        testui::deleteRowAnswering(wizard.frontGrid(), 1, title, question, testui::DeleteAnswer::Yes);
        EXPECT_EQ(wizard.frontGrid()->rowCount(), 1);
        EXPECT_EQ(total(wizard, 0), u"1000");
        EXPECT_EQ(total(wizard, 2), u"1000");
        testwizard::cancelWizard(wizard);
    });
    // Checks the table as well as the grid, and shows that cancelling the wizard does not bring
    // the deleted row back.
    EXPECT_EQ(testdb::countRows(db(), QStringLiteral("WIZ_SEMP"), QStringLiteral("PERSONNO = ?"), {vb::Variant(person)}),
              1);
}

// The copy's items, totals and turnover tick show as soon as the copy is moved to, before Next.
TEST_F(WizardTest, ChangingTheCopyShowsItsItemsAndTotalsAndWritesNothing)
{
    // The two businesses fall on either side of the limit: 20000 - 300 = 19700 with the tick on,
    // and 2500 with it off. A move of copy that failed to refresh the totals or the tick would
    // show at once.
    const std::int32_t person = addBusinesses();
    addItem(person, {"3_16", money("20000")});
    addItem(person, {"3_17", money("300"), vb::Variant(true)});
    addItem(person, {"3_16", money("2500"), vb::Null, "01/06/1996", 2});
    withWizard(1, [&](frmSelfEmp& wizard) {
        auto* scroll = wizard.findChild<forms::ScrollBar*>(QStringLiteral("hsbCopy"));
        ASSERT_NE(scroll, nullptr);
        ASSERT_EQ(total(wizard, 2), u"19700");
        ASSERT_EQ(wizard.chkTurnover()->value(), 1);
        // A click on the scroller's right arrow.
        QTest::mouseClick(scroll, Qt::LeftButton, Qt::NoModifier, QPoint(scroll->width() - 4, scroll->height() / 2));
        testui::settle();
        EXPECT_EQ(wizard.windowTitle(), u"Self-employment Wizard - Copy 2");
        EXPECT_EQ(kelbase::giCurrentCopy, 2);
        // The recordset behind the grid must hold the second business's single item and none of
        // the first's two.
        EXPECT_EQ(wizard.data().recordset().RecordCount(), 1);
        EXPECT_EQ(total(wizard, 0), u"2500");
        EXPECT_EQ(total(wizard, 1), u"0");
        EXPECT_EQ(total(wizard, 2), u"2500");
        EXPECT_EQ(wizard.chkTurnover()->value(), 0);
        // Three pixels in from the left edge is the scroller's left arrow, which goes back to the
        // first business.
        QTest::mouseClick(scroll, Qt::LeftButton, Qt::NoModifier, QPoint(3, scroll->height() / 2));
        testui::settle();
        EXPECT_EQ(kelbase::giCurrentCopy, 1);
        EXPECT_EQ(total(wizard, 0), u"20000");
        EXPECT_EQ(wizard.chkTurnover()->value(), 1);
        testwizard::cancelWizard(wizard);
    });
    // Both copies are checked on both pages, since moving between businesses must not transfer
    // either of them.
    for (int copy : {1, 2}) {
        EXPECT_TRUE(stored(1, person, "3_11", copy).isNull());
        EXPECT_TRUE(stored(2, person, "3_16", copy).isNull());
    }
}

// A transfer that fails, on page 2 or on page 3 as it follows the new profit, leaves every page as
// it was.
TEST_F(WizardTest, AFailedTransferLeavesThePagesAsTheyWere)
{
    // At this level a successful transfer ends with a message. The count of one message below
    // therefore also shows that the failed transfer did not claim success.
    kelbase::giUserLevel = 1;
    // A turnover of 900 belongs on page 1, but the transfer also clears page 2 and updates page 3.
    // Refusing either table makes it fail part-way, when changes to another page may already have
    // been made.
    for (const char* refusing : {"_SE2", "_SE3"}) {
        SCOPED_TRACE(refusing);
        const std::int32_t person = addBusinesses({{1, {{QStringLiteral("3_11"), vb::Variant(QStringLiteral("55"))}}}});
        addItem(person, {"3_16", money("900")});
        // The row refuses every change, as a row another program holds would.
        db().Execute(QStringLiteral("CREATE TRIGGER refuses BEFORE UPDATE ON %1 BEGIN "
                                    "SELECT RAISE(ABORT, 'refused'); END")
                         .arg(QString::fromLatin1(refusing)));
        withWizard(1, [&](frmSelfEmp& wizard) {
            wizard.cmdNext_Click();
            wizard.cmdNext_Click();
            testui::MessageScript messages;
            messages.expect(QStringLiteral("Error in : frmSelfEmp:PutTotals :  0"),
                            QStringLiteral("3022 - ") + jet::errorText(3022), forms::answer::Abort);
            wizard.cmdSave_Click();
            EXPECT_EQ(messages.shown().size(), 1);
            EXPECT_TRUE(wizard.isLoaded());
            testwizard::cancelWizard(wizard);
        });
        // Must go before the next round, which creates a trigger of the same name.
        db().Execute(QStringLiteral("DROP TRIGGER refuses"));
        EXPECT_EQ(stored(1, person, "3_11").toString(), u"55");
        EXPECT_TRUE(stored(1, person, "3_13").isNull());
        EXPECT_TRUE(stored(3, person, "3_89").isNull());
    }
}

// An item value another program stored that is no value of its column: the totals and the
// transfer read it as every reader of the column does, refuse it with the error and write nothing.
TEST_F(WizardTest, AStoredValueThatIsNoValueOfItsColumnIsRefusedAndNothingIsWritten)
{
    // One bad expense beside a good income item. Nothing may be written, not even the good 900,
    // because a transfer that left out the item it couldn't read would give a wrong profit.
    const struct
    {
        const char* column;
        // A complete SQL literal with its own quotes, since it is pasted into the statement and
        // not bound.
        const char* stored;
    } cases[] = {
        {"ALLOWABLE", "'maybe'"},
        {"AMOUNT", "'12,50'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::int32_t person =
            addBusinesses({{1, {{QStringLiteral("3_11"), vb::Variant(QStringLiteral("55"))}}}});
        addItem(person, {"3_16", money("900")});
        addItem(person, {"3_38", money("40"), vb::Variant(true)});
        db().Execute(QStringLiteral("update WIZ_SEMP set %1 = %2 where ITEM = '3_38' and PERSONNO = ?")
                         .arg(QString::fromLatin1(c.column), QString::fromLatin1(c.stored)),
                     {vb::Variant(person)});
        const QString mismatch = QStringLiteral("13 - ") + vb::errorText(13);
        // Set up before the wizard opens, because the first error comes while the window is
        // opening. The four errors are expected in the order in which the steps raise them.
        testui::MessageScript messages;
        // Opening the window, the list of the item's tab and the totals each name the value; the
        // transfer refuses it.
        messages.expect(QStringLiteral("Error in : frmSelfEmp:ShowTotals :  0"), mismatch, forms::answer::OK)
            .expect(QStringLiteral("Error in : frmSelfEmp:SetRecordSource :  0"), mismatch, forms::answer::OK)
            .expect(QStringLiteral("Error in : frmSelfEmp:ShowTotals :  0"), mismatch, forms::answer::OK)
            .expect(QStringLiteral("Error in : frmSelfEmp:PutTotals :  0"), mismatch, forms::answer::Abort);
        withWizard(1, [&](frmSelfEmp& wizard) {
            // With a value it can't read the wizard shows no income at all, rather than a partial
            // sum.
            EXPECT_TRUE(total(wizard, 0).isEmpty());
            finish(wizard);
            EXPECT_TRUE(wizard.isLoaded());
            testwizard::cancelWizard(wizard);
        });
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(stored(1, person, "3_11").toString(), u"55");
        EXPECT_TRUE(stored(1, person, "3_12").isNull());
        EXPECT_TRUE(stored(2, person, "3_38").isNull());
    }
}

// An amount typed into the grid is refused with the pages' message when it is no figure or too
// long, and the row keeps what it held; a figure of either sign is taken as typed, without a question.
TEST_F(WizardTest, AnAmountCellRefusesWhatIsNoFigure)
{
    // The first entry has a letter O in place of a zero. 1e10 reads as a number, so it draws the
    // message about length and not the one about validity.
    const struct
    {
        const char* typed;
        const char* message; // nullptr: none
        const char* stored;
    } cases[] = {
        {"1O00", "Data entered is not a valid amount.", "500"},
        {"xyz", "Data entered is not a valid amount.", "500"},
        {"1e10", "Data entered too long.", "500"},
        {"-40", nullptr, "-40"},
        {"750.25", nullptr, "750.25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::int32_t person = addBusinesses({{1, {}}});
        addItem(person, {"3_16", money("500")});
        withWizard(1, [&](frmSelfEmp& wizard) {
            forms::DataGrid* grid = wizard.grid(1);
            testui::MessageScript messages;
            if (c.message)
                messages.expect(QStringLiteral("Check Currency"), QString::fromLatin1(c.message));
            // Row 0, column 3 is the amount of the only item. Return then tries to commit what was
            // typed.
            testui::clickCell(grid, 0, 3);
            testui::type(QString::fromLatin1(c.typed));
            testui::press(Qt::Key_Return);
            EXPECT_EQ(messages.pending(), 0);
            // Counts what was shown as well as what was expected, so a question about a negative
            // figure would fail the test.
            EXPECT_EQ(messages.shown().size(), c.message ? 1 : 0);
            if (c.message) {
                // The refused cell stays open with what was typed, and the next keys go there, not
                // to a box beside the grid.
                auto* editor =
                    qobject_cast<QLineEdit*>(grid->view()->indexWidget(grid->view()->currentIndex()));
                ASSERT_NE(editor, nullptr);
                EXPECT_EQ(editor->text(), QString::fromLatin1(c.typed));
                EXPECT_EQ(grid->col(), 3);
                EXPECT_TRUE(editor->hasFocus());
            }
            // The same keys follow in every case. Esc drops a refused entry but must not undo an
            // accepted one, and Down then leaves the row before the table is read.
            testui::press(Qt::Key_Escape);
            testui::press(Qt::Key_Down);
            testwizard::cancelWizard(wizard);
        });
        jet::Recordset rs = db().OpenRecordset(QStringLiteral("select AMOUNT from WIZ_SEMP where PERSONNO = ?"),
                                               {vb::Variant(person)});
        ASSERT_FALSE(rs.Eof());
        // Compared as currency and not as text, so the form in which the amount is stored doesn't
        // matter. wizard::money reads a stored field, unlike this file's own money, which takes
        // text.
        EXPECT_EQ(wizard::money(rs.Field(QStringLiteral("AMOUNT"))), vb::Variant(c.stored).toCurrency());
    }
}

// The message comes after the transfer, and only at this user level. The tests that leave the
// level alone expect no such message.
TEST_F(WizardTest, ABeginnerIsToldOfTheTransfer)
{
    kelbase::giUserLevel = 1;
    const std::int32_t person = addBusinesses();
    addItem(person, {"3_16", money("900")});
    withWizard(1, [&](frmSelfEmp& wizard) {
        testui::MessageScript messages;
        messages.expect(QStringLiteral("Self-employment Wizard"),
                        QStringLiteral("Self-employment information has been entered onto the self-employnment "
                                       "supplement."));
        finish(wizard);
        EXPECT_EQ(messages.pending(), 0);
    });
    EXPECT_EQ(stored(1, person, "3_11").toString(), u"900");
}

// Run from the menu with no page open, the transfer leaves page 2's profit worked out, and page 3
// shows it by its answer.
TEST_F(WizardTest, PageThreeOpenedAfterATransferShowsTheNewProfit)
{
    // The 30000 takes the page 2 route, giving 30000 - 1000 = 29000. The answer stored for page 3
    // is what lets it show that profit when it opens.
    const std::int32_t person = addBusinesses({{3, {{QStringLiteral("DYB_NO"), vb::Variant(true)}}}});
    addItem(person, {"3_16", money("30000")});
    addItem(person, {"3_46", money("1000"), vb::Variant(true)});
    // Set by hand, because this test opens the wizard from the real menu and not through
    // withWizard.
    kelbase::giCurrentCopy = 1;
    testwizard::driveModal(
        QStringLiteral("Self-employment Wizard - Copy 1"), [this] { m_main->mnuWizSelfEmployment->trigger(); },
        [&](QWidget* window) {
            auto* wizard = dynamic_cast<frmSelfEmp*>(window);
            ASSERT_NE(wizard, nullptr);
            testui::activate(wizard);
            finish(*wizard);
        });
    EXPECT_EQ(stored(2, person, "3_57").toString(), u" 29000");
    // Opened only after the wizard has closed, so the page reads what the transfer left in the
    // tables.
    openBusiness(3);
    EXPECT_EQ(amount(15), u" 29000");
}

// Finish for a new business, pages 3 and 4 never opened: they follow the profit of either route,
// and the standard calculator taxes it. Worked by hand: Class 4 is 6% of the profit above £6,860,
// a half to the even pound.
TEST_F(WizardTest, PagesThreeAndFourFollowTheTransferUnopened)
{
    // Both routes are covered, as each takes its profit from a different page: 3.13 on page 1 and
    // 3.57 on page 2. Class 4 is then kept in whole pounds, so 308.4 becomes 308 and 368.4 becomes
    // 368.
    const struct
    {
        const char* name;
        std::vector<Item> items;
        const char* taxable;  // 3.89
        const char* class4;   // 3.92
        std::int32_t income;  // the calculator's self-employment income
        std::int32_t charged; // its Class 4
    } cases[] = {
        {"page 1: 14000 - 2000 = 12000; 6% of 5140 = 308.4",
         {{"3_16", money("14000")}, {"3_38", money("2000"), vb::Variant(true)}}, " 12000", " 308", 12000, 308},
        {"page 2: 16000 - 3000 = 13000; 6% of 6140 = 368.4",
         {{"3_16", money("16000")}, {"3_38", money("3000"), vb::Variant(true)}}, " 13000", " 368", 13000, 368},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t person = addBusinesses({}, 1, 1);
        for (const Item& item : c.items)
            addItem(person, item);
        withWizard(1, [&](frmSelfEmp& wizard) {
            // No box holds a typed entry here, so Finish must neither ask nor announce anything.
            testui::MessageScript none;
            finish(wizard);
            EXPECT_TRUE(none.shown().isEmpty());
        });
        EXPECT_EQ(stored(3, person, "3_89").toString(), QString::fromLatin1(c.taxable));
        EXPECT_EQ(stored(4, person, "3_92").toString(), QString::fromLatin1(c.class4));
        // Works from the stored pages, which shows that the figures the transfer leaves are usable
        // without any page having been opened.
        const calc::Result result = calc::calculate(db(), person, calc::Calculator::Standard);
        ASSERT_TRUE(result.found);
        EXPECT_EQ(result.sheet["W3"], c.income);
        EXPECT_EQ(result.sheet["W49"], c.charged);
    }
}

// Each page's Wizard saves the page, opens the wizard on the page's business and reads the page
// again with what the transfer wrote.
TEST_F(WizardTest, APagesWizardOpensOnItsBusinessAndThePageShowsTheTransfer)
{
    // The items belong to the second business while the current copy starts as the first. The
    // title "Copy 2" is therefore reached only if the page passes its own business to the wizard.
    const std::int32_t person = addBusinesses();
    addItem(person, {"3_16", money("12000"), vb::Null, "01/06/1996", 2});
    addItem(person, {"3_42", money("500"), vb::Variant(true), "01/06/1996", 2});
    kelbase::giCurrentCopy = 1;
    // The same items are transferred four times. From the second round on the boxes already hold
    // the wizard's own figures, so no question interrupts the Finish.
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE(page);
        openBusiness(page, 2);
        testwizard::driveModal(
            QStringLiteral("Self-employment Wizard - Copy 2"), [this] { openedPage()->Wizard(); },
            [&](QWidget* window) {
                auto* wizard = dynamic_cast<frmSelfEmp*>(window);
                ASSERT_NE(wizard, nullptr);
                testui::activate(wizard);
                finish(*wizard);
            });
        // Pages 1 and 3 are checked for the new figures, 12000 - 500 = 11500, without being
        // reopened. For pages 2 and 4 the test only requires that the wizard opens and finishes.
        if (page == 1) {
            openedPage()->selectPart(3);
            EXPECT_EQ(amount(0), u"12000");
            EXPECT_EQ(amount(2), u"11500");
        }
        if (page == 3) {
            EXPECT_EQ(amount(15), u" 11500");
        }
        // Closes this page before the next round opens another.
        closeQuietly(openedPage());
    }
}

// The top of the first text step that reads `text` exactly; -1 when there is none.
double listingTop(const reports::Page& page, const QString& text)
{
    // Steps are taken in the order they are drawn, so for a text that occurs twice the first one
    // counts. The -1 returned for a missing text lies above every heading found, which makes the
    // "greater than" checks below fail.
    for (const reports::DrawStep& step : page.steps)
        if (step.kind == reports::DrawStep::Kind::Text && step.text == text)
            return step.rect.top();
    return -1;
}

// The second business's income is added first, so the order in the listing can't simply be the
// order of entry. The layout expected is Income with the first shop above the second, then
// Expenses with the fuel below it.
TEST_F(WizardTest, TheListingPrintsThePersonsItemsByBusiness)
{
    const std::int32_t person = addBusinesses();
    addItem(person, {"3_16", money("1234"), vb::Null, "01/06/1996", 2, "Second shop takings"});
    addItem(person, {"3_16", money("4321"), vb::Null, "01/07/1996", 1, "First shop takings"});
    addItem(person, {"3_42", money("55"), vb::Variant(true), "01/06/1996", 1, "Van fuel"});
    withWizard(1, [&](frmSelfEmp& wizard) {
        testui::MessageScript none;
        testui::click(testui::child<QWidget>(&wizard, QStringLiteral("cmdPrint")));
        EXPECT_TRUE(none.shown().isEmpty());
        reports::PreviewWindow* preview = kelbase::reportControl().previewWindow();
        ASSERT_NE(preview, nullptr);
        // Only the first page is examined, as positions can be compared only within one page.
        const reports::Page& page = preview->document().pages[0];
        const double income = listingTop(page, QStringLiteral("Income"));
        const double expenses = listingTop(page, QStringLiteral("Expenses"));
        ASSERT_GT(income, 0);
        ASSERT_GT(expenses, income);
        EXPECT_GT(listingTop(page, QStringLiteral("First shop takings")), income);
        EXPECT_GT(listingTop(page, QStringLiteral("Second shop takings")),
                  listingTop(page, QStringLiteral("First shop takings")));
        // Together with the check above, this places the second shop's takings between the two
        // headings.
        EXPECT_LT(listingTop(page, QStringLiteral("Second shop takings")), expenses);
        EXPECT_GT(listingTop(page, QStringLiteral("Van fuel")), expenses);
        // The preview is a window of its own and is closed before the wizard that opened it.
        preview->close();
        testwizard::cancelWizard(wizard);
    });
}

TEST_F(WizardTest, PicturesOfBothTabsAndTheTotals)
{
    // Runs only when the environment variable names a folder, so an ordinary run reports it as
    // skipped.
    if (!screenshotsWanted())
        GTEST_SKIP() << "KELODGE_SCREENSHOTS names no folder";
    const std::int32_t person = addBusinesses();
    addItem(person, {"3_16", money("16000")});
    addItem(person, {"3_42", money("700"), vb::Variant(true)});
    addItem(person, {"3_42", money("100"), vb::Variant(false)});
    withWizard(1, [&](frmSelfEmp& wizard) {
        // Taken as the wizard opens, so it shows the income tab. Each Next moves one step on
        // before the next picture, which keeps the file names in line with what they show.
        wizard.grab().save(QDir(qEnvironmentVariable("KELODGE_SCREENSHOTS")).filePath(QStringLiteral("sew-income.png")));
        wizard.cmdNext_Click();
        wizard.grab().save(QDir(qEnvironmentVariable("KELODGE_SCREENSHOTS")).filePath(QStringLiteral("sew-expenses.png")));
        wizard.cmdNext_Click();
        wizard.grab().save(QDir(qEnvironmentVariable("KELODGE_SCREENSHOTS")).filePath(QStringLiteral("sew-totals.png")));
        testwizard::cancelWizard(wizard);
    });
}

} // namespace
} // namespace selfemptest
