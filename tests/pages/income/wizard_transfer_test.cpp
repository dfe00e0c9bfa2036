/*
 * Drives the interest and dividends wizard through Next and Finish and reads back what the
 * transfer wrote into pages 3 and 4 and foreign page 2. A test adds a return, may put figures
 * straight into the page tables, and stores the items as rows before the wizard opens. finish() or
 * finishFails() then works the window, and the page columns are compared with the sums expected.
 * Messages must be scripted before the click that raises them. The last test calls page3Columns
 * alone, with no return or window.
 */
#include "wizard_fixture.h"

#include "jet/errors.h"
#include "pages/income/interesttransfer.h"
#include "shell/kelbase.h"

namespace incometest {
namespace {

// The two ways a Finish can end: finish() expects the wizard gone, finishFails() expects one error
// report and the wizard still up. Column values are compared as text, so a sum has to match digit
// for digit.
class WizardTransferTest : public WizardTest
{
protected:
    // Finish through the wizard, answering the messages of `messages`.
    void finish(testui::MessageScript& messages)
    {
        // The caller's script has to exist before this runs, because the questions and reports
        // come up inside cmdSave_Click. The check for messages left over waits until the wizard
        // has closed.
        withWizard([&](income::frmInterest& wizard) {
            wizard.cmdNext_Click();
            wizard.cmdSave_Click();
            EXPECT_FALSE(wizard.isLoaded());
            // If Finish did not go through, the wizard is cancelled here, so the modal run still
            // ends and the failed expectation above is what gets reported.
            if (wizard.isLoaded())
                cancelWizard(wizard);
        });
        EXPECT_EQ(messages.pending(), 0);
    }
    // Finish through the wizard failing with the error report of `routine`, answered Abort: the
    // wizard stays open.
    void finishFails(const char* routine, const QString& error)
    {
        withWizard([&](income::frmInterest& wizard) {
            wizard.cmdNext_Click();
            testui::MessageScript messages;
            // The title carries the name of the routine that failed, so a test also pins down
            // where the error arose: PutTotal for a page 3 sum, PutGains for the gains. The two
            // spaces before the 0 belong to the text.
            messages.expect(QStringLiteral("Error in : frmInterest:%1 :  0").arg(QLatin1String(routine)), error,
                            forms::answer::Abort);
            wizard.cmdSave_Click();
            EXPECT_EQ(messages.pending(), 0);
            EXPECT_TRUE(wizard.isLoaded());
            // Abort has only dismissed the report; the wizard is still modal and the body must
            // close it.
            cancelWizard(wizard);
        });
    }
    // The parameter hides the fixture's column() here, so the call goes through column3, whose
    // parameter has another name.
    QString page3(std::int32_t person, const char* column) { return column3(person, column); }
    QString column3(std::int32_t person, const char* name)
    {
        return column(3, person, QString::fromUtf8(name)).toString();
    }
};

TEST_F(WizardTransferTest, FinishWritesTheSumsIntoPagesThreeAndFourAndForeignPageTwo)
{
    const std::int32_t person = addWizardReturn();
    // No item below is of type 10_4, so these two figures are the ones Finish must ask about. The
    // box columns are quoted because their names begin with a digit.
    db().Execute(QStringLiteral("update _TR3 set Q10 = -1, \"10_4\" = ?, \"10_3\" = ? where PERSONNO = ?"),
                 {vb::Variant("500"), vb::Variant("100"), vb::Variant(person)});
    // 12_9 takes no item and must come through as 42. Q12 is set to 0 to show that filling the
    // boxes of question 12 does not change it.
    db().Execute(QStringLiteral("update _TR4 set Q12 = 0, \"12_9\" = ? where PERSONNO = ?"),
                 {vb::Variant("42"), vb::Variant(person)});
    addItem(person, {"10_1", "A", "12.50"});
    addItem(person, {"10_1", "B", "7.25"});
    addItem(person, {"10_8", "C", vb::Null}); // an empty amount counts as 0
    // Triples are summed figure by figure: gross 100 + 0.01 = 100.01, tax 20 + 0.002 = 20.002, net
    // 80 + 0.008 = 80.008. The thousandths show that the sums are not rounded to pence.
    addItem(person, {"10_11", "D", "100", "20", "80"});
    addItem(person, {"10_11", "E", "0.01", "0.002", "0.008"});
    addItem(person, {"10_32", "F", "3", "1", "2"});
    // For a policy the net amount and the years count: 1000.5 + 10 = 1010.5 goes to 12_5 and 3 + 5
    // = 8 to 12_4. The gross of 999 must not get into either sum.
    addItem(person, {"12_5", "G", "999", "9", "1000.5", "3"});
    addItem(person, {"12_5", "H", vb::Null, vb::Null, "10", "5"});
    // This type has a tax box as well: 250 + 50 = 300 in 12_8, 25 + 5 = 30 in 12_7, and 2 + 4 = 6
    // years in 12_6.
    addItem(person, {"12_8", "I", vb::Null, "25", "250", "2"});
    addItem(person, {"12_8", "J", vb::Null, "5", "50", "4"});
    // The second item has no tax, which counts as 0, so 6_7 gets 7.5 while the net amounts make
    // 100 and the years 7.
    addItem(person, {"6_8", "K", vb::Null, "7.5", "75", "1"});
    addItem(person, {"6_8", "L", vb::Null, vb::Null, "25", "6"});

    // The figures typed into 10.3 and 10.4 are replaced on the user's yes.
    testui::MessageScript messages;
    messages.expect(QStringLiteral("Interest Wizard"),
                    QStringLiteral("These boxes hold entries that the wizard will replace: 10.3, 10.4. Replace them?"),
                    forms::answer::Yes);
    finish(messages);

    // The 10_4 triple has no items, so its 500 and 100 become 0, and 10_2, which this test never
    // filled, is written as 0 too.
    const struct
    {
        const char* column;
        const char* value;
    } page3Expected[] = {
        {"10_1", "19.75"},  {"10_8", "0"},  {"10_11", "100.01"}, {"10_10", "20.002"},
        {"10_9", "80.008"}, {"10_32", "3"}, {"10_31", "1"},      {"10_30", "2"},
        {"10_4", "0"},      {"10_3", "0"},  {"10_2", "0"},
    };
    for (const auto& e : page3Expected)
        EXPECT_EQ(page3(person, e.column), QString::fromUtf8(e.value)) << e.column;
    EXPECT_EQ(column(3, person, QStringLiteral("Q10")).toLong(), -1);

    const struct
    {
        int page;
        const char* column;
        const char* value;
    } gainsExpected[] = {
        {4, "12_5", "1010.5"}, {4, "12_4", "8"},  {4, "12_8", "300"}, {4, "12_7", "30"}, {4, "12_6", "6"},
        {4, "12_9", "42"},     {2, "6_8", "100"}, {2, "6_7", "7.5"},  {2, "6_6", "7"},
    };
    for (const auto& e : gainsExpected) {
        const QString name = QString::fromUtf8(e.column);
        const vb::Variant value = e.page == 4 ? column(4, person, name) : foreignColumn(person, name);
        EXPECT_EQ(value.toString(), QString::fromUtf8(e.value)) << e.column;
    }
    EXPECT_EQ(column(4, person, QStringLiteral("Q12")).toLong(), 0);
}

// On a freshly made database, with no column added by the test: one item of every type that the
// wizard's lists offer reaches its box, and no item is reported as having no place.
TEST_F(WizardTransferTest, EveryTypeOfTheListsReachesItsBoxOnTheShippedDatabase)
{
    const std::int32_t person = addWizardReturn();
    struct Expected
    {
        QString group;
        QString code;
        QString amount;
    };
    QList<Expected> expected;
    jet::Recordset types = db().OpenRecordset(
        QStringLiteral("select * from COLLATE_ITEMS where FORM_GROUP = 'INTR' or FORM_GROUP = 'LIFE'"));
    // The amounts run 100.25, 200.25 and so on, a different one for each type, so a sum put into
    // the wrong box shows up. QString::number keeps six significant digits, which 1500.25 for the
    // fifteenth type just fits.
    for (int n = 1; !types.Eof(); types.MoveNext(), ++n) {
        const Expected e{types.Field(QStringLiteral("FORM_GROUP")).toString(),
                         types.Field(QStringLiteral("ITEM")).toString(), QString::number(n * 100 + 0.25)};
        // Item holds only a pointer to the code, so the bytes need a variable that outlives the
        // addItem call.
        const QByteArray code = e.code.toUtf8();
        // Untaxed, so a gross amount is its net amount, as page 3 works the gross out.
        addItem(person, {code.constData(), "Item", vb::Variant(e.amount), vb::Variant(QStringLiteral("0")),
                         vb::Variant(e.amount), vb::Variant(QStringLiteral("2"))});
        expected.append(e);
    }
    // Guards the loops: with an empty list the checks below would pass without testing anything.
    ASSERT_EQ(expected.size(), 15);
    testui::MessageScript messages;
    finish(messages);
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.code.toStdString());
        // Interest types are looked up by their gross box on page 3. Of the life types, 6_8 has
        // its box on foreign page 2 and the others have theirs on page 4, under the item's own
        // code.
        if (e.group == QLatin1String("INTR"))
            EXPECT_EQ(column(3, person, income::page3Columns(e.code)->gross).toString(), e.amount);
        else if (e.code == QLatin1String("6_8"))
            EXPECT_EQ(foreignColumn(person, e.code).toString(), e.amount);
        else
            EXPECT_EQ(column(4, person, e.code).toString(), e.amount);
    }
}

TEST_F(WizardTransferTest, ItemsWithoutAPlaceAreNamedAndTheRestIsWritten)
{
    // Even at the beginner level, the only message scripted is the one naming the items left out,
    // not the success message.
    kelbase::giUserLevel = 1;
    const std::int32_t person = addWizardReturn(false);
    addItem(person, {"10_1", "Bank", "10"});
    addItem(person, {"6_8", "Foreign bond", vb::Null, "1", "10", "2"});
    addItem(person, {"", "No type", "5"});
    testui::MessageScript messages;
    messages.expect(
        QStringLiteral("Interest Wizard"),
        QStringLiteral("These items could not be entered into your Tax Return form, which has no place "
                       "for them:\n\nGains on foreign life insurance policies\nItems without a type"));
    finish(messages);
    EXPECT_EQ(page3(person, "10_1"), QStringLiteral("10"));
}

TEST_F(WizardTransferTest, TheSuccessMessageIsForBeginnersOnly)
{
    for (const std::int16_t level : {std::int16_t(1), std::int16_t(0)}) {
        SCOPED_TRACE(level);
        kelbase::giUserLevel = level;
        // A new person each round, so the second round starts with empty pages and a single item.
        const std::int32_t person = addWizardReturn();
        addItem(person, {"12_5", "Policy", vb::Null, vb::Null, "10", "1"});
        testui::MessageScript messages;
        if (level == 1)
            messages.expect(
                QStringLiteral("Interest Wizard"),
                QStringLiteral("Interest and dividend information has been entered into your Tax Return "
                               "form"));
        finish(messages);
        EXPECT_EQ(column(4, person, QStringLiteral("12_5")).toString(), QStringLiteral("10"));
    }
}

TEST_F(WizardTransferTest, AFailedWriteLeavesEveryPageAsItWasAndTheWizardOpen)
{
    const std::int32_t person = addWizardReturn();
    // Foreign page 2's row refuses every change, as a row another program holds would.
    db().Execute(QStringLiteral("CREATE TRIGGER fr2_refuses BEFORE UPDATE ON _FR2 BEGIN "
                                "SELECT RAISE(ABORT, 'refused'); END"));
    // 55 differs from the 10 that the item would write, so finding 55 afterwards proves that page
    // 3 kept its old figure.
    db().Execute(QStringLiteral("update _TR3 set \"10_1\" = ? where PERSONNO = ?"),
                 {vb::Variant("55"), vb::Variant(person)});
    addItem(person, {"10_1", "Bank", "10"});
    addItem(person, {"12_5", "Policy", vb::Null, vb::Null, "10", "1"});
    // This item makes Finish update foreign page 2 and so fail. The two above it have places that
    // accept them, and their pages must still be unchanged.
    addItem(person, {"6_8", "Foreign bond", vb::Null, "1", "10", "2"});
    finishFails("PutGains", QStringLiteral("3022 - ") + jet::errorText(3022));
    EXPECT_EQ(page3(person, "10_1"), QStringLiteral("55"));
    EXPECT_TRUE(column(4, person, QStringLiteral("12_5")).isNull());
    EXPECT_TRUE(foreignColumn(person, QStringLiteral("6_8")).isNull());
}

// Items that each pass make a sum no box holds: Finish refuses it and writes nothing.
TEST_F(WizardTransferTest, ASumNoBoxHoldsIsRefusedAndNothingIsWritten)
{
    const std::int32_t person = addWizardReturn();
    db().Execute(QStringLiteral("update _TR3 set \"10_1\" = ? where PERSONNO = ?"),
                 {vb::Variant("55"), vb::Variant(person)});
    addItem(person, {"10_1", "Bank", "1500000000"});
    addItem(person, {"10_1", "Building society", "1500000000"});
    // This policy could be written by itself; 12_5 staying Null shows that the overflow in the
    // 10_1 sum, 3000000000, stops the gains as well.
    addItem(person, {"12_5", "Policy", vb::Null, vb::Null, "10", "1"});
    finishFails("PutTotal", QStringLiteral("6 - Overflow"));
    EXPECT_EQ(page3(person, "10_1"), QStringLiteral("55"));
    EXPECT_TRUE(column(4, person, QStringLiteral("12_5")).isNull());
}

TEST(Page3Columns, TriplesNameTheirTaxAndNetBoxes)
{
    const struct
    {
        const char* code;
        const char* tax;
        // The code names the gross box, and tax and net sit one and two numbers below it. 10_1 and
        // 10_8 are single boxes, so their tax and net names are empty.
        const char* net;
    } cases[] = {{"10_4", "10_3", "10_2"},
                 {"10_11", "10_10", "10_9"},
                 {"10_32", "10_31", "10_30"},
                 {"10_1", "", ""},
                 {"10_8", "", ""}};
    for (const auto& c : cases) {
        const auto columns = income::page3Columns(QString::fromUtf8(c.code));
        ASSERT_TRUE(columns.has_value()) << c.code;
        EXPECT_EQ(columns->gross, QString::fromUtf8(c.code));
        EXPECT_EQ(columns->tax, QString::fromUtf8(c.tax));
        EXPECT_EQ(columns->net, QString::fromUtf8(c.net));
    }
    // 10_3 is the tax box of a triple and not an item type, and 12_5 belongs to page 4; neither
    // gives any columns.
    EXPECT_FALSE(income::page3Columns(QStringLiteral("10_3")).has_value());
    EXPECT_FALSE(income::page3Columns(QStringLiteral("12_5")).has_value());
}

} // namespace
} // namespace incometest
