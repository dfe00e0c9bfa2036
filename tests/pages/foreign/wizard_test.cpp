// The foreign wizard's window: the rows each grid lists, the keys a new row takes, the cell checks,
// Enter, the property scroller with its address, a person without properties, Next and Finish,
// Close, the listings and pictures.
#include "wizard_fixture.h"

#include "forms/buttons.h"
#include "forms/datacontrol.h"
#include "forms/datagrid.h"
#include "forms/lists.h"
#include "forms/maskededit.h"
#include "jet/database.h"
#include "pages/wizard/copyscroller.h"
#include "pages/wizard/transfer.h"
#include "reports/control.h"
#include "reports/preview.h"
#include "shell/core/checks.h"
#include "shell/kelbase.h"
#include "vb/dates.h"
#include "shell/reports.h"
#include "ui/gridinput.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

namespace foreigntest {
namespace {

using forms::DataGrid;

// The helpers reach the wizard's controls by object name, so the names passed to testui::child
// must match those in the form. Values set through them bypass the keyboard; tests about typing
// use testui::clickCell, type and press instead.
class WizardWindowTest : public ForeignWizardTest
{
protected:
    // Three properties, each with an income item, and savings of the person and of another person.
    std::int32_t threeProperties()
    {
        const std::int32_t person = addForeignPerson(3);
        // Copies count from 1 and each description carries its copy's number. A grid that shows
        // "Rent 2" can therefore only have listed copy 2, though type and amount are the same in
        // all three.
        for (int copy = 1; copy <= 3; ++copy)
            addPropertyItem(person, copy, "6_11", "100", qPrintable(QStringLiteral("Rent %1").arg(copy)));
        // The two savings differ in country, type and date. A bound of 1 January 1997 falls
        // between 1 June 1996 and 1 March 1997, so a date selection can be seen to keep one and
        // drop the other.
        addSaving(person, "6_1I", {{QStringLiteral("COUNTRY"), vb::Variant(QStringLiteral("Spain"))},
                                   {QStringLiteral("DATE"), vb::Variant(vb::Date::fromYmd(1996, 6, 1))}});
        addSaving(person, "6_3A", {{QStringLiteral("COUNTRY"), vb::Variant(QStringLiteral("France"))},
                                   {QStringLiteral("DATE"), vb::Variant(vb::Date::fromYmd(1997, 3, 1))}});
        // Bob's rows must stay out of all that is listed for the first person. His property item
        // has the same copy and type as the person's first one, so among the keys only PERSONNO
        // tells them apart.
        const std::int32_t other = testdb::addPerson(db(), QStringLiteral("Bob Other"));
        addSaving(other, "6_1I", {{QStringLiteral("COUNTRY"), vb::Variant(QStringLiteral("Japan"))}});
        testwizard::addItemRow(db(), QStringLiteral("WIZ_FPROP"),
                               {{QStringLiteral("PERSONNO"), vb::Variant(other)},
                                {QStringLiteral("COPY"), vb::Variant(std::int16_t(1))},
                                {QStringLiteral("ITEM"), vb::Variant(QStringLiteral("6_11"))},
                                {QStringLiteral("DESCRIPTION"), vb::Variant(QStringLiteral("Not mine"))}});
        return person;
    }
    static void chooseType(foreign::frmForeign& wizard, const QString& code)
    {
        // The type is looked up by its code and not by the text shown. A code missing from the
        // list leaves the choice as it was, without a failure here, so the caller's later checks
        // have to notice it.
        auto* list = testui::child<forms::ComboBox>(&wizard, QStringLiteral("cboType"));
        for (int i = 0; i < list->listCount(); ++i)
            if (list->itemCode(i) == code)
                list->setListIndex(i);
    }
    static void select(foreign::frmForeign& wizard, std::int16_t selection)
    {
        // The value is set before the handler is called, so the handler finds the new selection in
        // the list. A date selection needs setDates first, because it is this click that applies
        // the bounds.
        auto* list = testui::child<forms::OptionList>(&wizard, QStringLiteral("optSelect"));
        list->setValue(selection);
        if (list->onClick)
            list->onClick();
    }
    static void setDates(foreign::frmForeign& wizard, const QString& from, const QString& to)
    {
        // Index 0 is the From date and index 1 the To date. Both are written at each call; a side
        // is left open by passing the empty mask "__/__/____", not an empty string.
        testui::child<forms::MaskedEdit>(&wizard, QStringLiteral("mtxDate(0)"))->setText(from);
        testui::child<forms::MaskedEdit>(&wizard, QStringLiteral("mtxDate(1)"))->setText(to);
    }
};

TEST_F(WizardWindowTest, EachGridListsOnlyThePersonsRowsAndThePropertyGridOnlyTheCopys)
{
    threeProperties();
    // The global copy is set before the window opens and agrees with the number given to
    // withForeign. Copy 2 of three is used so that neither the first nor the last copy could pass
    // by chance.
    kelbase::giCurrentCopy = 2;
    withForeign(2, [&](foreign::frmForeign& wizard) {
        // Columns count from 0: column 2 is the country in the savings grid and the description in
        // the property grid. Bob's Japan must be missing, while the current copy has no effect on
        // the savings.
        EXPECT_EQ(shownColumn(wizard, 1, 2), (QStringList{QStringLiteral("Spain"), QStringLiteral("France")}));
        wizard.selectTab(2);
        EXPECT_EQ(shownColumn(wizard, 2, 2), QStringList{QStringLiteral("Rent 2")});
        wizard.selectTab(1);
        // Only the upper bound: the June item stands before it.
        setDates(wizard, QStringLiteral("__/__/____"), QStringLiteral("01/01/1997"));
        // 1 June 1996 lies before the upper bound of 1 January 1997 and stays; 1 March 1997 lies
        // after it and goes.
        select(wizard, wizard::selection::Date);
        EXPECT_EQ(shownColumn(wizard, 1, 2), QStringList{QStringLiteral("Spain")});
        // With both masks empty neither side is bounded. The option has to be clicked again for
        // the grid to follow, and then both savings are back.
        setDates(wizard, QStringLiteral("__/__/____"), QStringLiteral("__/__/____"));
        select(wizard, wizard::selection::Date);
        EXPECT_EQ(shownColumn(wizard, 1, 2).size(), 2);
        testwizard::cancelWizard(wizard);
    });
}

TEST_F(WizardWindowTest, ANewRowTakesThePersonTheTypeAndTheCopyAndBlankCellsAreRefused)
{
    const std::int32_t person = addForeignPerson(2);
    // This stored item fills row 0 of the property grid, so the line for a new item is row 1.
    addPropertyItem(person, 2, "6_12", "75", "Rates");
    kelbase::giCurrentCopy = 2;
    withForeign(2, [&](foreign::frmForeign& wizard) {
        DataGrid* savings = wizard.grid(1);
        // The type is chosen at the top before the row is begun, and the row's own Type cell is
        // never touched. The ITEM read back below can only come from this choice.
        chooseType(wizard, QStringLiteral("6_1D"));
        // The person has no savings yet, so row 0 is the line for a new row.
        ASSERT_TRUE(savings->setCellText(0, 2, QStringLiteral("Ruritania")));
        ASSERT_TRUE(savings->setCellText(0, 5, QStringLiteral("1000")));
        // The row is stored at this point, so the refusal that follows is tested on a saved row
        // and not on a new one.
        EXPECT_TRUE(savings->update());
        // A blank country is refused and the old one shows again.
        EXPECT_FALSE(savings->setCellText(0, 2, QStringLiteral("   ")));
        EXPECT_EQ(savings->columnText(2), u"Ruritania");
        wizard.selectTab(2);
        chooseType(wizard, QStringLiteral("6_13"));
        DataGrid* items = wizard.grid(2);
        // Row 0 is the stored Rates item. Its amount may not be emptied, which the 75 read back
        // after the window has gone confirms.
        EXPECT_FALSE(items->setCellText(0, 3, QString()));
        ASSERT_TRUE(items->setCellText(1, 2, QStringLiteral("Roof")));
        ASSERT_TRUE(items->setCellText(1, 3, QStringLiteral("250")));
        EXPECT_TRUE(items->update());
        testwizard::cancelWizard(wizard);
    });
    // The rows are read after withForeign has returned, so the checks rest on what reached the
    // database and not on what the grids show.
    jet::Recordset saved = db().OpenRecordset(QStringLiteral("select * from WIZ_FRGN where COUNTRY = 'Ruritania'"));
    ASSERT_FALSE(saved.Eof());
    EXPECT_EQ(saved.Field(QStringLiteral("PERSONNO")).toLong(), person);
    EXPECT_EQ(saved.Field(QStringLiteral("ITEM")).toString(), u"6_1D");
    // An amount typed in column 5 must not fill in the chargeable amount. It stays null, which is
    // different from a typed zero: an empty chargeable is worked out from the row when the wizard
    // finishes.
    EXPECT_TRUE(saved.Field(QStringLiteral("AMT_CHARGE")).isNull());
    jet::Recordset rates = db().OpenRecordset(QStringLiteral("select AMOUNT from WIZ_FPROP where DESCRIPTION = 'Rates'"));
    ASSERT_FALSE(rates.Eof());
    EXPECT_EQ(wizard::money(rates.Field(QStringLiteral("AMOUNT"))), vb::Currency(75));
    jet::Recordset roof = db().OpenRecordset(QStringLiteral("select * from WIZ_FPROP where DESCRIPTION = 'Roof'"));
    ASSERT_FALSE(roof.Eof());
    EXPECT_EQ(roof.Field(QStringLiteral("COPY")).toLong(), 2);
    EXPECT_EQ(roof.Field(QStringLiteral("PERSONNO")).toLong(), person);
    EXPECT_EQ(roof.Field(QStringLiteral("ITEM")).toString(), u"6_13");
}

// A new row's Type cell whose list was opened and left without a choice stays empty, so the row
// takes the type chosen at the top of the wizard; a type chosen in the cell stands.
TEST_F(WizardWindowTest, ATypeCellLeftWithoutAChoiceTakesTheTypeChosenAtTheTop)
{
    // All three ways start at the new row's Type cell with 6_3A chosen at the top, and only the
    // last one makes a choice in the cell. Its 6_1D differs from 6_3A, so the stored type shows
    // whether the cell or the top list decided.
    const struct
    {
        const char* how;
        std::function<void(DataGrid*)> leaveTypeCell;
        const char* stored;
    } cases[] = {
        {"list opened and closed",
         [](DataGrid* g) {
             // Alt+Down drops the cell's list, Esc closes it with nothing chosen and Tab leaves
             // the cell. Having opened the list must not count as a choice.
             testui::clickCell(g, 0, 1);
             testui::press(Qt::Key_Down, Qt::AltModifier);
             testui::press(Qt::Key_Escape);
             testui::press(Qt::Key_Tab);
         },
         "6_3A"},
        {"F2 then Tab",
         [](DataGrid* g) {
             // F2 opens the cell for editing without a key that would pick an entry, so Tab leaves
             // it still empty.
             testui::clickCell(g, 0, 1);
             testui::press(Qt::Key_F2);
             testui::press(Qt::Key_Tab);
         },
         "6_3A"},
        {"F typed: the first type of F",
         [](DataGrid* g) {
             testui::clickCell(g, 0, 1);
             testui::type(QStringLiteral("F"));
         },
         "6_1D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Each round gets a person of its own. The query below selects by PERSONNO alone and reads
        // the first row, so with a shared person it could meet the row of an earlier round.
        const std::int32_t person = addForeignPerson(1);
        withForeign(1, [&](foreign::frmForeign& wizard) {
            // The pension type chosen with the keys in the list at the top.
            auto* types = testui::child<forms::ComboBox>(&wizard, QStringLiteral("cboType"));
            testui::focus(types);
            // The second condition ends the loop at the last entry. A list without 6_3A then fails
            // the assertion below instead of looping for ever.
            while (types->code() != u"6_3A" && types->listIndex() + 1 < types->listCount())
                testui::press(Qt::Key_Down);
            // An ASSERT inside the lambda leaves only the lambda, so after a failure here the
            // checks that follow withForeign still run.
            ASSERT_EQ(types->code(), u"6_3A");
            DataGrid* savings = wizard.grid(1);
            c.leaveTypeCell(savings);
            // A row needs a country, since a blank one is refused; typing it also makes the row
            // worth storing in the cases where the Type cell stayed empty.
            testui::clickCell(savings, 0, 2);
            testui::type(QStringLiteral("Spain"));
            // Down moves off the row, so that it is stored before the window closes.
            testui::press(Qt::Key_Down);
            testwizard::cancelWizard(wizard);
        });
        jet::Recordset saved =
            db().OpenRecordset(QStringLiteral("select ITEM from WIZ_FRGN where PERSONNO = ?"), {vb::Variant(person)});
        ASSERT_FALSE(saved.Eof());
        EXPECT_EQ(saved.Field(QStringLiteral("ITEM")).toString(), QString::fromLatin1(c.stored));
    }
}

// A date typed into the savings grid's Date cell keeps its year; a two-digit year is one of the
// 1900s; a date outside From and To asks, and No keeps the cell open as typed, to be mended or
// dropped with Esc. The row typed without
// choosing a type takes the list's first.
TEST_F(WizardWindowTest, TheDateCellTakesTheYearAsTypedAndAsksOutsideTheSelection)
{
    // No case sets From and To; all rely on the dates the wizard opens with, which must have 15
    // June 1996 inside, 1 January 1990 before and 30 September 1997 after them. 01011990 comes
    // twice, since the answer decides what is stored: Yes keeps 01/01/1990, No followed by Esc
    // leaves no date.
    const struct
    {
        const char* typed;
        const char* question; // nullptr: asks nothing
        int answer;
        const char* stored; // "" for no date
    } cases[] = {
        {"15/06/1996", nullptr, 0, "15/06/1996"},
        {"15061996", nullptr, 0, "15/06/1996"},
        {"150696", nullptr, 0, "15/06/1996"},
        {"01011990", "Date before valid date range. Is this correct ?", forms::answer::Yes, "01/01/1990"},
        {"01011990", "Date before valid date range. Is this correct ?", forms::answer::No, ""},
        {"30/09/1997", "Date after valid date range. Is this correct ?", forms::answer::No, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::int32_t person = addForeignPerson(1);
        // Kept outside the lambda because it is compared with the stored row after the wizard has
        // gone.
        QString firstType;
        withForeign(1, [&](foreign::frmForeign& wizard) {
            auto* types = testui::child<forms::ComboBox>(&wizard, QStringLiteral("cboType"));
            ASSERT_GT(types->listCount(), 0);
            EXPECT_EQ(types->listIndex(), 0);
            firstType = types->itemCode(0);
            DataGrid* savings = wizard.grid(1);
            // The answer has to be in place before the typing starts, as the question comes up
            // while the cell is being left. Afterwards pending shows whether an expected question
            // failed to come, and shown how many did come.
            testui::MessageScript messages;
            if (c.question)
                messages.expect(QStringLiteral("Check Date"), QString::fromUtf8(c.question), c.answer);
            // The country goes in first, so the row already holds what it must have and only the
            // date is left to object when the cursor goes back to column 0.
            testui::clickCell(savings, 0, 2);
            testui::type(QStringLiteral("Spain"));
            testui::clickCell(savings, 0, 0);
            testui::type(QString::fromUtf8(c.typed));
            // Clicking column 3 leaves the date cell and so sets off the check. The question must
            // have been asked and answered by the time the click returns.
            testui::clickCell(savings, 0, 3);
            EXPECT_EQ(messages.pending(), 0);
            if (c.question && c.answer == forms::answer::No) {
                // The date stays open as typed, to be mended; Esc drops it.
                auto* editor =
                    qobject_cast<QLineEdit*>(savings->view()->indexWidget(savings->view()->currentIndex()));
                // The view has a widget at the current index only while that cell is open, so null
                // here would mean the date had been closed. The column must still be 0 although
                // column 3 was clicked.
                ASSERT_NE(editor, nullptr);
                EXPECT_EQ(savings->col(), 0);
                EXPECT_TRUE(editor->hasFocus());
                testui::press(Qt::Key_Escape);
            }
            testui::press(Qt::Key_Down);
            // Counted once more after the row has been left, so a question repeated by leaving the
            // row would not pass.
            EXPECT_EQ(messages.shown().size(), c.question ? 1 : 0);
            // The count covers stored rows and leaves out the line for a new one, so 1 means that
            // Down stored this row and no other.
            EXPECT_EQ(savings->rowCount(), 1);
            testwizard::cancelWizard(wizard);
        });
        jet::Recordset saved = db().OpenRecordset(
            QStringLiteral("select * from WIZ_FRGN where PERSONNO = ?"), {vb::Variant(person)});
        ASSERT_FALSE(saved.Eof());
        const vb::Variant date = saved.Field(QStringLiteral("DATE"));
        // A null date is turned into an empty text to match the "" of the table, and toDate is
        // called only when there is a date.
        EXPECT_EQ(date.isNull() ? QString() : vb::formatDate(date.toDate(), QStringLiteral("dd/mm/yyyy")),
                  QString::fromUtf8(c.stored));
        EXPECT_EQ(saved.Field(QStringLiteral("COUNTRY")).toString(), u"Spain");
        EXPECT_EQ(saved.Field(QStringLiteral("ITEM")).toString(), firstType);
    }
}

// The date cells of both grids take four-digit years, and their help lines say so.
TEST_F(WizardWindowTest, TheDateCellsHelpAsksForFourDigitYears)
{
    addForeignPerson(1);
    withForeign(1, [&](foreign::frmForeign& wizard) {
        // The two grids word the first sentence differently, so each text is compared whole and
        // not just by its ending.
        EXPECT_EQ(testwizard::dateCellHelp(wizard, 1),
                  u"Enter a date for the transaction (if applicable). Enter as dd/mm/yyyy.");
        EXPECT_EQ(testwizard::dateCellHelp(wizard, 2),
                  u"Enter a date for the income/expense transaction (if applicable). Enter as dd/mm/yyyy.");
        testwizard::cancelWizard(wizard);
    });
}

// Enter moves on as Tab in both grids; past the property item's last cell it stores the item and
// offers the next, whose Type cell reached by Tab opens its list on Alt+Down.
TEST_F(WizardWindowTest, EnterMovesOnInBothGridsAndStoresAPropertyItem)
{
    const std::int32_t person = addForeignPerson(1);
    addSaving(person, "6_1I", {{QStringLiteral("COUNTRY"), vb::Variant(QStringLiteral("Spain"))}});
    addPropertyItem(person, 1, "6_11", "100", "Rent");
    withForeign(1, [&](foreign::frmForeign& wizard) {
        // Both grids hold one stored row, so Return from column 2 has a next cell in the same row.
        // The focus goes to the view after the cell is set, because the key is sent to whatever
        // has the focus.
        for (int tab : {1, 2}) {
            SCOPED_TRACE(tab);
            wizard.selectTab(tab);
            DataGrid* grid = wizard.grid(tab);
            grid->setCurrentCell(0, 2);
            testui::focus(grid->view());
            testui::press(Qt::Key_Return);
            EXPECT_EQ(grid->col(), 3);
        }
        // The loop ends on tab 2, so the property grid is already in front for the clicks that
        // follow.
        DataGrid* items = wizard.grid(2);
        // Row 1 is the line for a new item. The first Return moves from the description to the
        // amount in column 3, the last cell; the second has no cell left in the row and ends it.
        testui::clickCell(items, 1, 2);
        testui::type(QStringLiteral("Roof"));
        testui::press(Qt::Key_Return);
        testui::type(QStringLiteral("250"));
        testui::press(Qt::Key_Return);
        // Counted while the window is still open, so it is the Return key that must have stored
        // the item and not the closing of the wizard.
        EXPECT_EQ(testdb::countRows(db(), QStringLiteral("WIZ_FPROP"),
                                    QStringLiteral("PERSONNO = ? and DESCRIPTION = 'Roof' and AMOUNT = 250"),
                                    {vb::Variant(person)}),
                  1);
        // Rows 0 and 1 are now stored items, which makes row 2 the next new line, entered at its
        // first column.
        EXPECT_EQ(items->row(), 2);
        EXPECT_EQ(items->col(), 0);
        testui::press(Qt::Key_Tab);
        EXPECT_EQ(items->col(), 1);
        testui::press(Qt::Key_Down, Qt::AltModifier);
        // The Type cell is edited in a combo box inside the view. Finding one is not enough, since
        // the cell could be open with its list closed, so the popup's visibility is checked as
        // well.
        auto* list = items->view()->findChild<QComboBox*>();
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->view()->isVisible());
        // The popup is closed first, so that the Esc after it goes to the cell and not to the
        // list.
        list->hidePopup();
        testui::press(Qt::Key_Escape);
        testwizard::cancelWizard(wizard);
    });
}

// A property item's Amount cell refuses a text that is no figure, or too long, with the pages'
// message, and a blank cell with a beep; the row keeps what it held. A figure of either sign is
// taken as typed, "-0" as 0.
TEST_F(WizardWindowTest, APropertyAmountCellRefusesWhatIsNoFigure)
{
    const QString notValid = QStringLiteral("Data entered is not a valid amount.");
    // "1O00" and "1,O00" contain a capital letter O where a zero would stand, which is easy to
    // overlook. The fourteen digits are a figure, but are refused for their length with a message
    // of their own. Each case starts from a stored 100, so a refusal must read back as 100.
    const struct
    {
        const char* typed;
        QString message; // empty: none
        const char* stored;
    } cases[] = {
        {"1O00", notValid, "100"},
        {"1,O00", notValid, "100"},
        {"abc", notValid, "100"},
        {"12345678901234", QStringLiteral("Data entered too long."), "100"},
        {"-0", QString(), "0"},
        {"-40", QString(), "-40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::int32_t person = addForeignPerson(1);
        addPropertyItem(person, 1, "6_11", "100", "Rent");
        withForeign(1, [&](foreign::frmForeign& wizard) {
            wizard.selectTab(2);
            DataGrid* items = wizard.grid(2);
            testui::MessageScript messages;
            // A message is expected only for the refused texts; for "-0" and "-40" the count of
            // shown messages must stay at 0.
            if (!c.message.isEmpty())
                messages.expect(QStringLiteral("Check Currency"), c.message);
            testui::clickCell(items, 0, 3);
            testui::type(QString::fromLatin1(c.typed));
            // Column 3 is the last cell, so Return both leaves the cell, which runs the check, and
            // stores the row if the figure is taken.
            testui::press(Qt::Key_Return);
            EXPECT_EQ(messages.pending(), 0);
            EXPECT_EQ(messages.shown().size(), c.message.isEmpty() ? 0 : 1);
            // Esc drops a refused text that is still open, and Up then moves on. After a figure
            // that was taken, the row is already stored and these two keys must not change it.
            testui::press(Qt::Key_Escape);
            testui::press(Qt::Key_Up);
            testwizard::cancelWizard(wizard);
        });
        jet::Recordset rs = db().OpenRecordset(QStringLiteral("select AMOUNT from WIZ_FPROP where PERSONNO = ?"),
                                               {vb::Variant(person)});
        ASSERT_FALSE(rs.Eof());
        // Both sides are compared as amounts and not as texts, so "-0" has to equal 0 whatever way
        // it was written.
        EXPECT_EQ(wizard::money(rs.Field(QStringLiteral("AMOUNT"))), vb::Variant(c.stored).toCurrency());
    }
}

TEST_F(WizardWindowTest, TheScrollerWritesTheCopyLeftThenShowsTheNextOne)
{
    // The scroller starts on the last copy and moves down to 2, so what is written and what is
    // shown next belong to different properties.
    const std::int32_t person = threeProperties();
    kelbase::giCurrentCopy = 3;
    withForeign(3, [&](foreign::frmForeign& wizard) {
        wizard.selectTab(2);
        EXPECT_EQ(wizard.copyScroller()->copy(), 3);
        EXPECT_EQ(wizard.addressBox(0)->text(), u"Property 3");
        EXPECT_EQ(testui::shownText(&wizard), QStringLiteral("Foreign Wizard - Property 3"));
        // The new address line exists only in the box so far. moveTo has to write it to copy 3
        // before it loads copy 2, or the text would be lost.
        wizard.addressBox(1)->setText(QStringLiteral("Via Roma 3"));
        wizard.copyScroller()->moveTo(2);
        // Page 4 is read with copy 3, the one just left. Besides the address it has the item's
        // total: the single "Rent 3" of 100 gives 100 in 6_11.
        EXPECT_EQ(page(4, person, QStringLiteral("AD2"), 3).toString(), u"Via Roma 3");
        EXPECT_EQ(page(4, person, QStringLiteral("6_11"), 3).toString(), u"100");
        // The global copy follows the scroller, and the address, the grid and the title must all
        // have moved with it.
        EXPECT_EQ(kelbase::giCurrentCopy, 2);
        EXPECT_EQ(wizard.addressBox(0)->text(), u"Property 2");
        EXPECT_EQ(shownColumn(wizard, 2, 2), QStringList{QStringLiteral("Rent 2")});
        EXPECT_EQ(testui::shownText(&wizard), QStringLiteral("Foreign Wizard - Property 2"));
        wizard.selectTab(1);
        // The title takes its wording from the tab but keeps the copy's number, even on the
        // savings tab, whose rows do not belong to a copy.
        EXPECT_EQ(testui::shownText(&wizard), QStringLiteral("Foreign Wizard - Savings, etc. 2"));
        testwizard::cancelWizard(wizard);
    });
    // Close undoes nothing the scroller wrote.
    EXPECT_EQ(page(4, person, QStringLiteral("AD2"), 3).toString(), u"Via Roma 3");
}

TEST_F(WizardWindowTest, APersonWithoutPropertiesSeesThatThereIsNone)
{
    const std::int32_t person = addForeignPerson(0);
    // The saving gives the wizard a row to show, so only the property tab has nothing.
    addSaving(person, "6_1I", {{QStringLiteral("COUNTRY"), vb::Variant(QStringLiteral("Spain"))}});
    withForeign(1, [&](foreign::frmForeign& wizard) {
        wizard.selectTab(2);
        // isVisibleTo tells whether a widget would show if the window did, so the checks do not
        // depend on the window being on the screen. The label takes the place of the grid, the
        // address and the scroller together.
        EXPECT_TRUE(testui::child<QWidget>(&wizard, QStringLiteral("lblNoProperty"))->isVisibleTo(&wizard));
        EXPECT_FALSE(wizard.grid(2)->isVisibleTo(&wizard));
        EXPECT_FALSE(wizard.addressBox(0)->isVisibleTo(&wizard));
        EXPECT_FALSE(testui::child<QWidget>(&wizard, QStringLiteral("hsbCopy"))->isVisibleTo(&wizard));
        testwizard::cancelWizard(wizard);
    });
}

TEST_F(WizardWindowTest, NextTwiceOffersFinishAndCloseAsksOnceRowsWereShown)
{
    const std::int32_t person = addForeignPerson(1);
    addSaving(person, "6_1I", {{QStringLiteral("COUNTRY"), vb::Variant(QStringLiteral("Spain"))}});
    withForeign(1, [&](foreign::frmForeign& wizard) {
        auto* next = testui::child<QWidget>(&wizard, QStringLiteral("cmdNext"));
        auto* finish = testui::child<QWidget>(&wizard, QStringLiteral("cmdSave"));
        // The window opens on tab 1. The first Next goes to tab 2 and the button stays; the second
        // has no tab to go to, and gives way to Finish.
        testui::click(next);
        EXPECT_EQ(wizard.currentTab(), 2);
        EXPECT_TRUE(next->isVisibleTo(&wizard));
        testui::click(next);
        EXPECT_FALSE(next->isVisibleTo(&wizard));
        EXPECT_TRUE(finish->isVisibleTo(&wizard));
        // Once offered, Finish stays, even after going back to the first tab.
        wizard.selectTab(1);
        EXPECT_TRUE(finish->isVisibleTo(&wizard));
        EXPECT_EQ(testui::shownText(testui::child<QWidget>(&wizard, QStringLiteral("cmdClose"))), u"&Close");
        testui::MessageScript messages;
        // The question is scripted before the click because it comes up during it. Yes confirms
        // the closing, which is why this test has no cancelWizard at its end.
        messages.expect(QStringLiteral("Foreign Wizard"),
                        QStringLiteral("Data will not be transferred to your Foreign pages. Are you sure you want to "
                                       "cancel ?"),
                        forms::answer::Yes);
        testui::click(testui::child<QWidget>(&wizard, QStringLiteral("cmdClose")));
        EXPECT_EQ(messages.pending(), 0);
    });
}

// What the foreign wizard works out from its rows follows a change typed into a grid cell and left
// by Tab. A Spanish saving of 1,000 before tax and 150
// of foreign tax, its chargeable left empty (the row rule: 1,000 - 150 = 850); property 1 with rent
// of 6,000 and rates of 1,000 (6.26 5,000; 6.29 empty: 5,000 carried to row 13).
struct GridChange
{
    // Used as the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    int tab;
    int row;
    int column;
    // nullptr types nothing and leaves tab, row and column unused.
    const char* typed;
    const char* page1Chargeable; // AC1, and 6.2 with it
    const char* page4Adjusted;   // 6.26
    const char* page2Property;   // ABT13, and AC13 with it (no foreign tax)
};

// The fixture already derives from the test base class, so only WithParamInterface is added;
// TestWithParam would bring in that base a second time.
class ForeignGridChangeTest : public WizardWindowTest, public ::testing::WithParamInterface<GridChange>
{};

TEST_P(ForeignGridChangeTest, FinishTakesTheRowsAsChanged)
{
    const GridChange& c = GetParam();
    const std::int32_t person = addForeignPerson(1);
    // AMT_CHARGE is left out on purpose: only an empty chargeable is worked out from the row, so
    // only then can a change to the amount or the tax reach page 1.
    addSaving(person, "6_1I", {{QStringLiteral("COUNTRY"), vb::Variant(QStringLiteral("Spain"))},
                               {QStringLiteral("AMT_PRETAX"), vb::Variant(vb::Currency(1000))},
                               {QStringLiteral("FORTAX"), vb::Variant(vb::Currency(150))}});
    addPropertyItem(person, 1, "6_11", "6000", "Rent");
    addPropertyItem(person, 1, "6_12", "1000", "Rates");
    withForeign(1, [&](foreign::frmForeign& wizard) {
        if (c.typed) {
            wizard.selectTab(c.tab);
            testui::settle();
            testui::clickCell(wizard.grid(c.tab), c.row, c.column);
            testui::type(QString::fromLatin1(c.typed));
            // Tab is the last key the grid receives. Changing the tab and pressing Finish must
            // then pick up the new value with no further step by the user.
            testui::press(Qt::Key_Tab);
        }
        // Starting from tab 2, one Next is enough to bring up Finish, whichever tab the change was
        // made on.
        wizard.selectTab(2);
        testui::click(testui::child<QWidget>(&wizard, QStringLiteral("cmdNext")));
        testui::click(testui::child<QWidget>(&wizard, QStringLiteral("cmdSave")));
    });
    // A null field is read as an empty text, so a figure that was never transferred fails against
    // the expected one. No copy is given, as the person has a single property.
    const auto text = [&](int number, const char* column) {
        return kelbase::vNullToText(page(number, person, QString::fromLatin1(column))).trimmed();
    };
    // With one saving the total in 6.2 equals its line AC1. In the same way one property without
    // foreign tax gives the same figure in ABT13, AC13 and 6.4.
    EXPECT_EQ(text(1, "AC1"), QString::fromLatin1(c.page1Chargeable));
    EXPECT_EQ(text(1, "6_2"), QString::fromLatin1(c.page1Chargeable));
    EXPECT_EQ(text(4, "6_26"), QString::fromLatin1(c.page4Adjusted));
    EXPECT_EQ(text(2, "ABT13"), QString::fromLatin1(c.page2Property));
    EXPECT_EQ(text(2, "AC13"), QString::fromLatin1(c.page2Property));
    EXPECT_EQ(text(2, "6_4"), QString::fromLatin1(c.page2Property));
}

// Each case but the first changes one cell, and the figures that do not depend on it must keep
// their values: a change to the savings leaves 5,000 for the property, a change to an item leaves
// 850 for the saving.
INSTANTIATE_TEST_SUITE_P(
    Foreign, ForeignGridChangeTest,
    ::testing::Values(GridChange{"Unchanged", 1, 0, 0, nullptr, "850", "5000", "5000"},
                      // Before tax 1,200: 1,200 - 150 = 1,050.
                      GridChange{"BeforeTax", 1, 0, 5, "1200", "1050", "5000", "5000"},
                      // Foreign tax 400: 1,000 - 400 = 600.
                      GridChange{"ForeignTax", 1, 0, 7, "400", "600", "5000", "5000"},
                      // Rent 7,500 (the rent row, first by date and type): 7,500 - 1,000 = 6,500.
                      GridChange{"Rent", 2, 0, 3, "7500", "850", "6500", "6500"},
                      // Rates 2,500: 6,000 - 2,500 = 3,500.
                      GridChange{"Rates", 2, 1, 3, "2500", "850", "3500", "3500"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WizardWindowTest, BothListingsPrintThePersonsItems)
{
    const std::int32_t person = threeProperties();
    withForeign(1, [&](foreign::frmForeign& wizard) {
        wizard.cmdPrint_Click();
        reports::ReportControl& control = kelbase::reportControl();
        // The listing is narrowed by person only and not by date or copy, so both savings must
        // appear and Bob's must not.
        EXPECT_EQ(control.selectionFormula(), QStringLiteral("{WIZ_FRGN.PERSONNO} = %1").arg(person));
        EXPECT_EQ(control.windowTitle(), QStringLiteral("Foreign Report"));
        reports::PreviewWindow* preview = control.previewWindow();
        ASSERT_NE(preview, nullptr);
        // Only the first page is searched. The separator keeps neighbouring texts from running
        // together into a match.
        const QString texts = preview->document().pages[0].texts().join(u'|');
        EXPECT_TRUE(texts.contains(QLatin1String("Spain"))) << texts.toStdString();
        EXPECT_TRUE(texts.contains(QLatin1String("France")));
        EXPECT_FALSE(texts.contains(QLatin1String("Japan")));
        // The test deletes the preview itself, so the second listing starts without the first
        // one's window.
        delete preview;
        testwizard::cancelWizard(wizard);
    });
    // The property listing is asked for directly and not through the wizard. The formula names no
    // copy, so items of copies 1 and 3 are both expected.
    kelbase::Reports(QStringLiteral("foriprop.rpt"), QStringLiteral("Foreign Land & Property Report"),
                     QStringLiteral("{WIZ_FPROP.PERSONNO} = %1").arg(person), vb::Variant(true));
    reports::PreviewWindow* preview = kelbase::reportControl().previewWindow();
    ASSERT_NE(preview, nullptr);
    const QString texts = preview->document().pages[0].texts().join(u'|');
    EXPECT_TRUE(texts.contains(QLatin1String("Rent 1"))) << texts.toStdString();
    EXPECT_TRUE(texts.contains(QLatin1String("Rent 3")));
    EXPECT_FALSE(texts.contains(QLatin1String("Not mine")));
    QTemporaryDir pdfs;
    // With KELODGE_SCREENSHOTS set the PDF is kept in that folder; otherwise it goes to the
    // temporary folder, which is removed when the test ends.
    const QByteArray keep = qgetenv("KELODGE_SCREENSHOTS");
    qputenv("KELODGE_PRINT_TO_PDF", keep.isEmpty() ? pdfs.path().toUtf8() : keep);
    EXPECT_TRUE(preview->printReport());
    // Environment variables last for the whole process, so this one is taken away again before
    // another test prints.
    qunsetenv("KELODGE_PRINT_TO_PDF");
    delete preview;
}

TEST_F(WizardWindowTest, PicturesOfEachTab)
{
    // The pictures are for looking at and nothing is asserted about them, so without a folder the
    // test is skipped rather than passed.
    const QByteArray folder = qgetenv("KELODGE_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "KELODGE_SCREENSHOTS names no folder";
    threeProperties();
    withForeign(1, [&](foreign::frmForeign& wizard) {
        for (int tab : {1, 2}) {
            wizard.selectTab(tab);
            testui::settle();
            wizard.grab().save(QString::fromUtf8(folder) + QStringLiteral("/foreign-wizard-tab%1.png").arg(tab));
        }
        testwizard::cancelWizard(wizard);
    });
}

} // namespace
} // namespace foreigntest
