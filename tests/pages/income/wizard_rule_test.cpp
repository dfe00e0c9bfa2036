// The interest wizard's gross, tax and net cells: what is typed keeps page 3's rule as it is typed,
// so that the items Finish sums are a page 3 that its own save leaves as it is; and a text that is
// no figure is refused as the pages refuse it.
#include "wizard_fixture.h"

#include "forms/datagrid.h"
#include "jet/recordset.h"
#include "pages/main/pagebase.h"
#include "shell/core/checks.h"
#include "ui/gridinput.h"

#include <QLineEdit>
#include <QTableView>
#include <vector>

namespace incometest {
namespace {

using forms::DataGrid;

constexpr int Gross = 3;
constexpr int Tax = 4;
constexpr int Net = 5;

const QString CheckCurrency = QStringLiteral("Check Currency");

struct Typed
{
    int column;
    const char* text;
};

// Types each text into its cell of the row, by a click on the cell and Tab to leave it; an empty
// text empties the cell.
void typeCells(DataGrid* grid, int row, const std::vector<Typed>& cells)
{
    for (const Typed& cell : cells) {
        testui::clickCell(grid, row, cell.column);
        if (*cell.text) {
            testui::type(QString::fromLatin1(cell.text));
        } else {
            testui::type(QStringLiteral("1"));
            testui::press(Qt::Key_Backspace);
        }
        testui::press(Qt::Key_Tab);
    }
}

// A column as a figure; "" for Null.
QString figure(const vb::Variant& value)
{
    return value.isNull() ? QString() : kelbase::cNullToMoney(value).toString();
}

// The triple columns of page 3 for 10.9 to 10.14, as stored.
const char* const TripleColumns[] = {"10_9", "10_10", "10_11", "10_12", "10_13", "10_14"};

class WizardRuleTest : public WizardTest
{
protected:
    // Finish by Next and Finish.
    void finish(income::frmInterest& wizard)
    {
        wizard.cmdNext_Click();
        wizard.cmdSave_Click();
        EXPECT_FALSE(wizard.isLoaded());
        if (wizard.isLoaded())
            cancelWizard(wizard);
    }
    QStringList item(std::int32_t person, const char* description)
    {
        jet::Recordset rs = db().OpenRecordset(
            QStringLiteral("select GROSS, TAX, NET from WIZ_INTR where PERSONNO = ? and DESCRIPTION = ?"),
            {vb::Variant(person), vb::Variant(description)});
        if (rs.Eof())
            return {};
        return {figure(rs.Field(QStringLiteral("GROSS"))), figure(rs.Field(QStringLiteral("TAX"))),
                figure(rs.Field(QStringLiteral("NET")))};
    }
    QStringList triples(std::int32_t person)
    {
        QStringList values;
        for (const char* name : TripleColumns)
            values.append(column(3, person, QString::fromLatin1(name)).toString());
        return values;
    }
    // Page 3 opened and saved with nothing typed.
    void saveUntouched()
    {
        ASSERT_NE(openPage(3), nullptr);
        saveByNext();
    }
};

struct RuleCase
{
    const char* name;
    std::vector<Typed> typed;
    // The item's gross, tax and net as shown and stored ("" empty).
    const char* gross;
    const char* tax;
    const char* net;
};

// Whatever order the figures come in, the one not given is worked out, and a figure given is kept.
const RuleCase RuleCases[] = {
    {"ItemsThatAddUp", {{Gross, "100"}, {Tax, "20"}, {Net, "80"}}, "100", "20", "80"},
    {"GrossAlone", {{Gross, "100"}}, "100", "", "100"},
    {"NetAlone", {{Net, "80"}}, "80", "", "80"},
    {"TaxAboveGross", {{Gross, "50"}, {Tax, "80"}}, "50", "80", "-30"},
    {"TaxAboveGrossTaxFirst", {{Tax, "80"}, {Gross, "50"}}, "50", "80", "-30"},
    {"NegativeNet", {{Net, "-30"}, {Tax, "5"}}, "-25", "5", "-30"},
    {"TaxThenNet", {{Tax, "20"}, {Net, "80"}}, "100", "20", "80"},
    {"GrossAndNetGiveTheTax", {{Gross, "100"}, {Net, "75"}}, "100", "25", "75"},
    {"WorkedNetFollowsTheTax", {{Gross, "100"}, {Tax, "20"}, {Tax, "25"}}, "100", "25", "75"},
    {"PenceKept", {{Net, "80.40"}, {Tax, "20.10"}}, "100.5", "20.1", "80.4"},
    {"MinusNoughtIsNought", {{Net, "-0"}}, "", "", "0"},
    {"GrossClearedIsWorkedOutAgain", {{Net, "80"}, {Tax, "20"}, {Gross, ""}}, "100", "20", "80"},
    {"TaxClearedLeavesTheNetToTheGross", {{Gross, "100"}, {Tax, "20"}, {Tax, ""}}, "100", "", "100"},
};

class RuleCaseTest : public WizardRuleTest, public ::testing::WithParamInterface<RuleCase>
{
};

TEST_P(RuleCaseTest, TheRowShownIsTheRowStoredAndPageThreeKeepsIt)
{
    const RuleCase& c = GetParam();
    const std::int32_t person = addWizardReturn();
    addItem(person, {"10_11", "Bonds"});
    withWizard([&](income::frmInterest& wizard) {
        testui::MessageScript none;
        DataGrid* grid = wizard.grid(1);
        typeCells(grid, 0, c.typed);
        grid->setCurrentCell(0, Gross);
        EXPECT_EQ((QStringList{figure(grid->columnValue(Gross)), figure(grid->columnValue(Tax)),
                               figure(grid->columnValue(Net))}),
                  (QStringList{c.gross, c.tax, c.net}));
        finish(wizard);
    });
    EXPECT_EQ(item(person, "Bonds"), (QStringList{c.gross, c.tax, c.net}));
    const QStringList transferred = triples(person);
    EXPECT_EQ(kelbase::cNullToMoney(vb::Variant(transferred[2])),
              kelbase::cNullToMoney(vb::Variant(QString::fromLatin1(c.gross))));
    saveUntouched();
    EXPECT_EQ(triples(person), transferred);
}

INSTANTIATE_TEST_SUITE_P(Items, RuleCaseTest, ::testing::ValuesIn(RuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Items of one type are summed: a gross alone beside an item with tax still adds up on page 3.
TEST_F(WizardRuleTest, ItemsOfOneTypeSumToARowThePageKeeps)
{
    const std::int32_t person = addWizardReturn();
    addItem(person, {"10_14", "Alone"});
    addItem(person, {"10_14", "Taxed"});
    withWizard([&](income::frmInterest& wizard) {
        testui::MessageScript none;
        DataGrid* grid = wizard.grid(1);
        typeCells(grid, 0, {{Gross, "100"}});
        typeCells(grid, 1, {{Gross, "200"}, {Tax, "40"}});
        finish(wizard);
    });
    EXPECT_EQ(triples(person).mid(3), (QStringList{"260", "40", "300"}));
    saveUntouched();
    EXPECT_EQ(triples(person).mid(3), (QStringList{"260", "40", "300"}));
}

// Every figure of a row given: changing one asks before the gross the user gave is replaced, No
// keeps the gross and refuses the change.
TEST_F(WizardRuleTest, AFigureGivenIsReplacedOnlyOnYes)
{
    const struct
    {
        int answer;
        QStringList stored;
    } cases[] = {
        {forms::answer::No, {"100", "20", "80"}},
        {forms::answer::Yes, {"90", "20", "70"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const std::int32_t person = addWizardReturn();
        addItem(person, {"10_11", "Bonds", "100", "20", "80"});
        withWizard([&](income::frmInterest& wizard) {
            DataGrid* grid = wizard.grid(1);
            testui::MessageScript messages;
            messages.expect(QString(), QStringLiteral("Gross holds a figure. Replace it ?"), c.answer);
            testui::clickCell(grid, 0, Net);
            testui::type(QStringLiteral("70"));
            testui::press(Qt::Key_Return);
            EXPECT_EQ(messages.pending(), 0);
            if (c.answer == forms::answer::No) {
                // The cell keeps what was typed, to be mended or dropped with Esc.
                auto* editor = qobject_cast<QLineEdit*>(grid->view()->indexWidget(grid->view()->currentIndex()));
                ASSERT_NE(editor, nullptr);
                EXPECT_EQ(editor->text(), QStringLiteral("70"));
                testui::press(Qt::Key_Escape);
            }
            finish(wizard);
        });
        EXPECT_EQ(item(person, "Bonds"), c.stored);
    }
}

// A text that is no figure, or too long, is refused with the pages' message and stays in the cell;
// nothing of it is stored, whatever way the cell is left.
TEST_F(WizardRuleTest, ACellRefusesWhatIsNoFigure)
{
    const struct
    {
        int column;
        const char* typed;
        const char* message;
    } cases[] = {
        {Gross, "1O00", "Data entered is not a valid amount."},
        {Gross, "1,O00", "Data entered is not a valid amount."},
        {Tax, "abc", "Data entered is not a valid amount."},
        {Net, "12345678901234", "Data entered too long."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::int32_t person = addWizardReturn();
        addItem(person, {"10_11", "Bonds", "100", "20", "80"});
        withWizard([&](income::frmInterest& wizard) {
            DataGrid* grid = wizard.grid(1);
            testui::MessageScript messages;
            const QString message = QString::fromLatin1(c.message);
            messages.expect(CheckCurrency, message);
            testui::clickCell(grid, 0, c.column);
            testui::type(QString::fromLatin1(c.typed));
            testui::press(Qt::Key_Return);
            auto* editor = qobject_cast<QLineEdit*>(grid->view()->indexWidget(grid->view()->currentIndex()));
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->text(), QString::fromLatin1(c.typed));
            // Next stores the row with the cell being typed: refused again, and the wizard stays.
            messages.expect(CheckCurrency, message);
            wizard.cmdNext_Click();
            EXPECT_EQ(wizard.currentTab(), 1);
            EXPECT_EQ(messages.pending(), 0);
            testui::press(Qt::Key_Escape);
            cancelWizard(wizard);
        });
        EXPECT_EQ(item(person, "Bonds"), (QStringList{"100", "20", "80"}));
    }
}

} // namespace
} // namespace incometest
