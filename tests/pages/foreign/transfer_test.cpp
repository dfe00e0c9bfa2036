// The foreign wizard's transfers: savings, pension and benefit items into the rows of foreign pages
// 1 and 2 with the totals worked out from the rows, a property's items into its page 4 and its row
// of page 2, a failure that leaves every page as it was, and the rows of page 2 when a property copy
// is deleted.
#include "wizard_fixture.h"

#include "forms/datacontrol.h"
#include "forms/datagrid.h"
#include "forms/maskededit.h"
#include "jet/database.h"
#include "jet/errors.h"
#include "pages/foreign/property/foreigntransfer.h"
#include "persons/returns.h"
#include "shell/kelbase.h"

namespace foreigntest {
namespace {

// Runs the transfer straight against the database, with no window, and reads the pages back as
// text. The tests that go through the window use only its readers and writers.
class TransferTest : public ForeignWizardTest
{
protected:
    // One transfer in a transaction of its own, committed only once SaveToForms has returned. Copy
    // 0 transfers the savings side and no property; a copy from 1 up also carries that property.
    wizard::TransferOutcome saveToForms(std::int32_t person, int copy, const foreign::PropertyAddress& address = {})
    {
        jet::Transaction transaction(db());
        // The callback records each progress report as "done/total", so a test can check the first
        // and the last one.
        const wizard::TransferOutcome outcome =
            foreign::SaveToForms(db(), person, std::int16_t(copy), address, [this](int done, int total) {
                steps.append(QStringLiteral("%1/%2").arg(done).arg(total));
            });
        transaction.commit();
        return outcome;
    }
    // Null reads as "<null>", which keeps a column that was never written apart from one the
    // transfer cleared to "".
    QString text(int number, std::int32_t person, const QString& column, int copy = 1)
    {
        const vb::Variant value = page(number, person, column, copy);
        return value.isNull() ? QStringLiteral("<null>") : value.toString();
    }
    // The columns of one WIZ_FRGN row except person and item code. An amount passed as nullptr is
    // stored as Null, not as zero, which is how a test leaves the chargeable amount to be worked
    // out. Other amounts must be parseable, since the parse result is dereferenced unchecked.
    static testdb::Values item(const char* country, const char* before, const char* ukTax, const char* foreignTax,
                               const char* chargeable, bool relief = false)
    {
        const auto money = [](const char* amount) {
            return amount ? vb::Variant(*vb::Currency::parse(QString::fromLatin1(amount))) : vb::Variant(vb::Null);
        };
        return {{QStringLiteral("COUNTRY"), vb::Variant(QString::fromLatin1(country))},
                {QStringLiteral("AMT_PRETAX"), money(before)},
                {QStringLiteral("UKTAX"), money(ukTax)},
                {QStringLiteral("FORTAX"), money(foreignTax)},
                {QStringLiteral("AMT_CHARGE"), money(chargeable)},
                {QStringLiteral("RELIEF"), vb::Variant(relief)}};
    }
    // Boxes of the copy's page 4 as the user typed them: "\"6_29\" = '900'".
    void typeOnPage4(std::int32_t person, int copy, const char* boxes)
    {
        // The boxes are spliced into the statement as a ready SET list, while person and copy are
        // bound. Column names such as 6_29 start with a digit, so the caller has to put them in
        // double quotes.
        db().Execute(QStringLiteral("update _FR4 set %1 where PERSONNO = ? and COPY = ?").arg(QLatin1String(boxes)),
                     {vb::Variant(person), vb::Variant(copy)});
    }
    // Grows over every saveToForms call of a test and is not cleared between them.
    QStringList steps;
};

// Five placed items: three savings go to rows 1 to 3 of page 1 and two pensions to rows 1 and 2 of
// page 2. All remaining rows of both ranges must come out cleared.
TEST_F(TransferTest, SavingsFillTheirRowsClearTheRestAndTheTotalsFollowTheRows)
{
    const std::int32_t person = addForeignPerson(1);
    // Leftovers that must not survive: row 5 gets no item and has to be cleared, and the typed
    // total of 99 has to give way to the sum of the rows.
    db().Execute(QStringLiteral("update _FR1 set CO5 = 'Typed', ABT5 = '99', \"6_2\" = ' 99' where PERSONNO = ?"),
                 {vb::Variant(person)});
    addSaving(person, "6_1I", item("A country name of 25 char", "10.50", "10.50", "0", "10.50", true));
    addSaving(person, "6_1D", item("Spain", "11.50", "10.50", "1", "11.50"));
    addSaving(person, "6_1O", item("Italy", "-3.50", "0", "2.60", "2.60"));
    addSaving(person, "6_3A", item("France", "500", "50", "0", "500"));
    addSaving(person, "6_3A", item("Germany", "600", "60", "0", "600"));
    // Not of a class: "6_10" begins with "6_1" and goes to page 1; "6X1" and "6_2" go nowhere.
    addSaving(person, "6X1", item("Nowhere", "7", "7", "7", "7"));
    const wizard::TransferOutcome outcome = saveToForms(person, 1);
    // The item 6X1 belongs to no class and is skipped silently; only items that have a class but
    // find no free row are named in unplaced.
    EXPECT_TRUE(outcome.unplaced.isEmpty()) << outcome.unplaced.join(u'\n').toStdString();
    // The page keeps the first 20 characters of the country.
    EXPECT_EQ(text(1, person, QStringLiteral("CO1")), u"A country name of 25");
    EXPECT_TRUE(page(1, person, QStringLiteral("AC1_RELIEF")).toBool());
    // Halves round to the even number: 10.50 gives 10, 11.50 gives 12 and -3.50 gives -4. Rounding
    // halves up would give 11 in row 1.
    EXPECT_EQ(text(1, person, QStringLiteral("ABT1")), u"10");
    EXPECT_EQ(text(1, person, QStringLiteral("ABT2")), u"12");
    EXPECT_EQ(text(1, person, QStringLiteral("ABT3")), u"-4");
    EXPECT_EQ(text(1, person, QStringLiteral("FT3")), u"3");
    EXPECT_EQ(text(1, person, QStringLiteral("UKT2")), u"10");
    // A row without an item holds empty text for the country, 0 for the amounts and no relief.
    for (int row = 4; row <= 26; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(text(1, person, QStringLiteral("CO%1").arg(row)), u"");
        EXPECT_EQ(text(1, person, QStringLiteral("ABT%1").arg(row)), u"0");
        EXPECT_FALSE(page(1, person, QStringLiteral("AC%1_RELIEF").arg(row)).toBool());
    }
    // The totals are the rows' own: 10 + 10 UK tax, 10 + 12 + 3 chargeable.
    EXPECT_EQ(text(1, person, QStringLiteral("6_1")), u" 20");
    EXPECT_EQ(text(1, person, QStringLiteral("6_2")), u" 25");
    EXPECT_EQ(text(2, person, QStringLiteral("CO1")), u"France");
    EXPECT_EQ(text(2, person, QStringLiteral("CO2")), u"Germany");
    for (int row = 3; row <= 12; ++row)
        EXPECT_EQ(text(2, person, QStringLiteral("AC%1").arg(row)), u"0") << row;
    // UK tax 50 + 60 and chargeable 500 + 600, from the two pension rows.
    EXPECT_EQ(text(2, person, QStringLiteral("6_3")), u" 110");
    EXPECT_EQ(text(2, person, QStringLiteral("6_4")), u" 1100");
    // The first report comes before any step is done, and the last one has to reach the total.
    EXPECT_EQ(steps.first(), u"0/8");
    EXPECT_EQ(steps.last(), u"8/8");
}

// An item's amount chargeable left empty is worked out by the row's rule: with relief, the amount
// before tax; without, that less the foreign tax.
TEST_F(TransferTest, AnEmptyChargeableFollowsTheRowRule)
{
    const std::int32_t person = addForeignPerson(0);
    addSaving(person, "6_1I", item("Spain", "1000.50", "0", "150", nullptr, true));
    addSaving(person, "6_1D", item("Italy", "1000.50", "0", "150", nullptr));
    addSaving(person, "6_1O", item("Malta", "80", "0", "10", "5"));
    saveToForms(person, 0);
    // With relief the foreign tax of 150 is not taken off: 1000.50 rounds to the even 1000.
    EXPECT_EQ(text(1, person, QStringLiteral("AC1")), u"1000");
    // Without relief, 1000.50 - 150 = 850.50, which rounds to the even 850.
    EXPECT_EQ(text(1, person, QStringLiteral("AC2")), u"850");
    // An amount that is given wins over the rule, which would have made 80 - 10 = 70.
    EXPECT_EQ(text(1, person, QStringLiteral("AC3")), u"5");
}

// A property copy whose page 4 row is missing is named, and its row of page 2 is left alone.
TEST_F(TransferTest, APropertyWithoutItsPageFourIsNamed)
{
    const std::int32_t person = addForeignPerson(2);
    // The person still counts two properties; only the page row of the second is gone.
    db().Execute(QStringLiteral("delete from _FR4 where PERSONNO = ? and COPY = 2"), {vb::Variant(person)});
    const wizard::TransferOutcome outcome = saveToForms(person, 2);
    ASSERT_EQ(outcome.unplaced.size(), 1);
    EXPECT_TRUE(outcome.unplaced.first().startsWith(QLatin1String("Property 2"))) << outcome.unplaced.first().toStdString();
    // Copy 0 asks for no property, so the same missing page is no reason for a message.
    EXPECT_TRUE(saveToForms(person, 0).unplaced.isEmpty());
}

// Pensions (6_3A) own rows 1 to 8 of page 2 and benefits (6_3B) rows 9 to 12. A class that
// overflows does not spill into the other's rows.
TEST_F(TransferTest, BenefitsFillRowsNineToTwelveAndItemsBeyondARangeAreNamed)
{
    const std::int32_t person = addForeignPerson(0);
    // The benefits are added before the pensions and still land in rows 9 to 12, so the row
    // follows from the class and not from the order of entry across classes.
    for (const char* country : {"B1", "B2", "B3", "B4"})
        addSaving(person, "6_3B", item(country, "10", "1", "0", "10"));
    // Nine items for eight rows: P9 is the one left over.
    for (int i = 1; i <= 9; ++i)
        addSaving(person, "6_3A", item(qPrintable(QStringLiteral("P%1").arg(i)), "20", "0", "0", "20"));
    const wizard::TransferOutcome outcome = saveToForms(person, 0);
    EXPECT_EQ(text(2, person, QStringLiteral("CO8")), u"P8");
    EXPECT_EQ(text(2, person, QStringLiteral("CO9")), u"B1");
    EXPECT_EQ(text(2, person, QStringLiteral("CO12")), u"B4");
    ASSERT_EQ(outcome.unplaced.size(), 1);
    EXPECT_TRUE(outcome.unplaced.first().contains(QLatin1String("P9")));
    // Eight pensions of 20 and four benefits of 10 make 160 + 40 = 200; the 20 of the unplaced P9
    // is not counted.
    EXPECT_EQ(text(2, person, QStringLiteral("6_4")), u" 200");
}

TEST_F(TransferTest, APropertyGoesIntoItsPageFourAndItsRowOfPageTwo)
{
    const std::int32_t person = addForeignPerson(3);
    // The foreign tax typed in row 13 is to be replaced by box 6.30, while the UK tax has no
    // source on page 4 and must stay, which the total of 5 below shows.
    db().Execute(QStringLiteral("update _FR2 set FT13 = '100', UKT13 = '5' where PERSONNO = ?"), {vb::Variant(person)});
    typeOnPage4(person, 1, "\"6_13\" = '77', \"6_20\" = '30', \"6_29\" = ' 900', \"6_30\" = '60'");
    // Two items of the same box are added up: 1000 + 250.50. The boxes fed by items keep their
    // pence; only the totals are rounded.
    addPropertyItem(person, 1, "6_11", "1000");
    addPropertyItem(person, 1, "6_11", "250.50");
    addPropertyItem(person, 1, "6_12", "100");
    addPropertyItem(person, 1, "6_17", "49.75");
    // Belongs to another copy, so it must not reach the boxes of copy 1.
    addPropertyItem(person, 2, "6_11", "999");
    const foreign::PropertyAddress address{QStringLiteral("Villa Uno"), QStringLiteral("Via Roma")};
    saveToForms(person, 1, address);
    EXPECT_EQ(text(4, person, QStringLiteral("AD1")), u"Villa Uno");
    EXPECT_EQ(text(4, person, QStringLiteral("AD2")), u"Via Roma");
    EXPECT_EQ(text(4, person, QStringLiteral("6_11")), u"1250.5");
    EXPECT_EQ(text(4, person, QStringLiteral("6_12")), u"100");
    EXPECT_EQ(text(4, person, QStringLiteral("6_17")), u"49.75");
    // A box without items keeps what was typed, and counts.
    EXPECT_EQ(text(4, person, QStringLiteral("6_13")), u"77");
    // Expenses are 100 + 77 + 49.75 = 226.75, rounded to 227.
    EXPECT_EQ(text(4, person, QStringLiteral("6_18")), u" 227");
    // This is 1250 less 227, both already rounded. Working from the exact figures, 1250.50 -
    // 226.75 = 1023.75, would round to 1024.
    EXPECT_EQ(text(4, person, QStringLiteral("6_19")), u" 1023");
    EXPECT_EQ(text(4, person, QStringLiteral("6_22")), u" 30");
    // 1023 from 6.19 plus the 30 of 6.22.
    EXPECT_EQ(text(4, person, QStringLiteral("6_26")), u" 1053");
    EXPECT_EQ(text(4, person, QStringLiteral("6_27")), u"0");
    // The row carries the profit for the year (6.29) and its foreign tax (6.30), not the net profit.
    EXPECT_EQ(text(2, person, QStringLiteral("ABT13")), u"900");
    EXPECT_EQ(text(2, person, QStringLiteral("FT13")), u"60");
    // No relief is set on the row, so the foreign tax comes off: 900 - 60 = 840.
    EXPECT_EQ(text(2, person, QStringLiteral("AC13")), u"840");
    EXPECT_EQ(text(2, person, QStringLiteral("6_3")), u" 5");
    EXPECT_EQ(text(2, person, QStringLiteral("6_4")), u" 840");
    // Copy 2 was not shown: its page 4 and row stay.
    EXPECT_EQ(text(4, person, QStringLiteral("6_11"), 2), u"<null>");
    EXPECT_EQ(text(2, person, QStringLiteral("ABT14")), u"<null>");
}

// The first Finish on a property whose 6.29 nobody typed: its row takes the profit for the year as
// the page's notes define it, the adjusted profit less the loss brought forward: items 6,000 of
// rent less 1,000 of expenses give 6.26 5,000; less 6.28 800 is 4,200, and 6.4 is 4,200.
TEST_F(TransferTest, AnEmptyProfitForTheYearCarriesTheAdjustedProfitLessTheLossBroughtForward)
{
    const std::int32_t person = addForeignPerson(1);
    // Box 6.28 has no items, so the typed 800 survives the transfer and enters the calculation.
    typeOnPage4(person, 1, "\"6_28\" = '800'");
    addPropertyItem(person, 1, "6_11", "6000");
    addPropertyItem(person, 1, "6_12", "1000");
    saveToForms(person, 1);
    EXPECT_EQ(text(4, person, QStringLiteral("6_26")), u" 5000");
    // The profit is worked out for the row only; the empty box on page 4 is not filled in.
    EXPECT_EQ(text(4, person, QStringLiteral("6_29")), u"<null>");
    EXPECT_EQ(text(2, person, QStringLiteral("ABT13")), u"4200");
    EXPECT_EQ(text(2, person, QStringLiteral("AC13")), u"4200");
    EXPECT_EQ(text(2, person, QStringLiteral("6_4")), u" 4200");
}

TEST_F(TransferTest, WithoutExpensesPageFourWorksOutFromTheItemsAlone)
{
    const std::int32_t person = addForeignPerson(1);
    addPropertyItem(person, 1, "6_11", "1000");
    addPropertyItem(person, 1, "6_11", "250.50");
    addPropertyItem(person, 1, "6_12", "100");
    addPropertyItem(person, 1, "6_17", "49.75");
    // Relief is set on the page row itself, and the transfer has to respect it although it
    // rewrites the amounts beside it.
    db().Execute(QStringLiteral("update _FR2 set AC13_RELIEF = -1, FT13 = '100' where PERSONNO = ?"), {vb::Variant(person)});
    typeOnPage4(person, 1, "\"6_29\" = '1100', \"6_30\" = '100'");
    saveToForms(person, 1);
    // Expenses 100 + 49.75 = 149.75 round to 150, and 1250 - 150 leaves the 1100 of the next
    // check.
    EXPECT_EQ(text(4, person, QStringLiteral("6_18")), u" 150");
    EXPECT_EQ(text(4, person, QStringLiteral("6_19")), u" 1100");
    EXPECT_EQ(text(2, person, QStringLiteral("ABT13")), u"1100");
    // With relief the whole 1100 is chargeable; without it the foreign tax of 100 would bring it
    // to 1000.
    EXPECT_EQ(text(2, person, QStringLiteral("AC13")), u"1100");
}

// A property abroad making a loss: its row carries the profit for the year, none, and its loss is
// not set against the pension on the same page.
TEST_F(TransferTest, APropertyLossGivesARowOfNothingBesideOtherIncome)
{
    const std::int32_t person = addForeignPerson(1);
    addSaving(person, "6_3A", item("France", "5000", "0", "0", "5000"));
    addPropertyItem(person, 1, "6_11", "5000");
    addPropertyItem(person, 1, "6_12", "1000.50");
    addPropertyItem(person, 1, "6_17", "250");
    typeOnPage4(person, 1, "\"6_23\" = '5000'");
    saveToForms(person, 1);
    // Expenses of 1250.50 round to 1250, so 5000 - 1250 = 3750, and less the 5000 of 6.23 this is
    // -1250. The minus sign takes the place of the leading space.
    EXPECT_EQ(text(4, person, QStringLiteral("6_27")), u"-1250");
    // Box 6.29 is empty, so the row would take the adjusted profit; with a loss that is 0 and not
    // -1250.
    EXPECT_EQ(text(2, person, QStringLiteral("ABT13")), u"0");
    EXPECT_EQ(text(2, person, QStringLiteral("AC13")), u"0");
    EXPECT_EQ(text(2, person, QStringLiteral("6_4")), u" 5000");
    // A loss typed into the row itself counts nothing in the total either.
    typeOnPage4(person, 1, "\"6_29\" = '-2000'");
    saveToForms(person, 1);
    // A typed negative figure is carried into the row as it stands, but the total adds only the
    // pension's 5000 and not 5000 - 2000.
    EXPECT_EQ(text(2, person, QStringLiteral("AC13")), u"-2000");
    EXPECT_EQ(text(2, person, QStringLiteral("6_4")), u" 5000");
}

// Copy n takes row 12 + n of page 2, and the rows end at 20, so only eight properties fit. The
// ninth still gets its page 4 worked out.
TEST_F(TransferTest, ANinthPropertyGetsItsPageFourAndAMessage)
{
    const std::int32_t person = addForeignPerson(9);
    addPropertyItem(person, 9, "6_11", "400");
    const wizard::TransferOutcome outcome = saveToForms(person, 9);
    EXPECT_EQ(text(4, person, QStringLiteral("6_19"), 9), u" 400");
    ASSERT_EQ(outcome.unplaced.size(), 1);
    EXPECT_TRUE(outcome.unplaced.first().contains(QLatin1String("Property 9")));
    // None of the eight property rows may be borrowed for the ninth.
    for (int row = 13; row <= 20; ++row)
        EXPECT_EQ(text(2, person, QStringLiteral("ABT%1").arg(row)), u"<null>") << row;
}

// The state after the first run is the reference. CO1 has an item and is written again; CO2 has
// none, so the text typed there is cleared.
TEST_F(TransferTest, FinishTwiceWritesTheSameAndReplacesWhatWasTyped)
{
    const std::int32_t person = addForeignPerson(1);
    addSaving(person, "6_1I", item("Spain", "100", "10", "5", "95"));
    addPropertyItem(person, 1, "6_11", "300");
    saveToForms(person, 1);
    const QStringList first = everything(person);
    db().Execute(QStringLiteral("update _FR1 set CO1 = 'Typed on the page', CO2 = 'Also typed' where PERSONNO = ?"),
                 {vb::Variant(person)});
    saveToForms(person, 1);
    EXPECT_EQ(everything(person), first);
}

// Through the window: Finish with a page row that refuses its update, answered Abort.
TEST_F(TransferTest, AFailedFinishLeavesEveryPageAsItWasAndTheWizardOpen)
{
    const std::int32_t person = addForeignPerson(1);
    addSaving(person, "6_1I", item("Spain", "100", "10", "5", "95"));
    addPropertyItem(person, 1, "6_11", "300");
    // Taken before Finish, and it covers the savings page and the item tables too, so a partial
    // write anywhere shows up as a difference.
    const QStringList before = everything(person);
    // The trigger makes every UPDATE of _FR4 fail, which strikes while the property is being
    // written.
    db().Execute(QStringLiteral("CREATE TRIGGER fr4_refuses BEFORE UPDATE ON _FR4 BEGIN "
                                "SELECT RAISE(ABORT, 'refused'); END"));
    withForeign(1, [&](foreign::frmForeign& wizard) {
        testui::MessageScript messages;
        // The user sees error 3022 with its standard text, not the trigger's own word "refused".
        messages.expect(QStringLiteral("Error in : frmForeign:PutPropertyPage :  0"),
                        QStringLiteral("3022 - ") + jet::errorText(3022), forms::answer::Abort);
        wizard.cmdSave_Click();
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_TRUE(wizard.isLoaded());
        // The failed Finish left the window up, so the test has to close it itself.
        testwizard::cancelWizard(wizard);
    });
    EXPECT_EQ(everything(person), before);
}

TEST_F(TransferTest, FinishThroughTheWindowWritesThePagesAndClosesWithoutAsking)
{
    const std::int32_t person = addForeignPerson(2);
    addSaving(person, "6_1I", item("Spain", "100", "10", "5", "95"));
    addPropertyItem(person, 2, "6_11", "300");
    typeOnPage4(person, 2, "\"6_29\" = '300'");
    // The wizard works on the current copy, so this has to be set before the window opens; the 2
    // given to withForeign only selects the caption to wait for.
    kelbase::giCurrentCopy = 2;
    kelbase::giUserLevel = 1;
    withForeign(2, [&](foreign::frmForeign& wizard) {
        wizard.selectTab(2);
        // An address typed in the window but not yet stored anywhere; Finish has to carry it to
        // page 4 in place of "Property 2".
        wizard.addressBox(0)->setText(QStringLiteral("Chalet Due"));
        testui::MessageScript messages;
        // The one message scripted is the closing notice.
        messages.expect(QStringLiteral("Foreign Wizard"),
                        QStringLiteral("Foreign income information has been entered into your foreign supplement."));
        wizard.cmdSave_Click();
        EXPECT_EQ(messages.pending(), 0);
    });
    EXPECT_EQ(text(1, person, QStringLiteral("CO1")), u"Spain");
    EXPECT_EQ(text(4, person, QStringLiteral("AD1"), 2), u"Chalet Due");
    // Copy 2 goes to row 12 + 2 = 14.
    EXPECT_EQ(text(2, person, QStringLiteral("ABT14")), u"300");
}

// Adds the hook that keeps the property rows of page 2 in step with the copies of page 4 when a
// copy is deleted.
class DeletionTest : public TransferTest
{
protected:
    void SetUp() override
    {
        TransferTest::SetUp();
        // The hooks live outside the fixture, so the list is emptied first; otherwise hooks
        // registered earlier would run beside this one.
        persons::clearCopyDeletionHooks();
        persons::addCopyDeletionHook(foreign::movePropertyRowsUp);
    }
    void TearDown() override
    {
        // Keeps the hook from running in tests of other fixtures.
        persons::clearCopyDeletionHooks();
        TransferTest::TearDown();
    }
    // Three properties with profits of 100, 200 and 300, carried to rows 13 to 15 of page 2. It
    // calls PutPropertyPage directly, so the savings rows are not touched.
    std::int32_t threeTransferred()
    {
        const std::int32_t person = addForeignPerson(3);
        for (int copy = 1; copy <= 3; ++copy) {
            addPropertyItem(person, copy, "6_11", qPrintable(QString::number(copy * 100)));
            db().Execute(QStringLiteral("update _FR4 set \"6_29\" = ? where PERSONNO = ? and COPY = ?"),
                         {vb::Variant(QString::number(copy * 100)), vb::Variant(person), vb::Variant(copy)});
            jet::Transaction transaction(db());
            foreign::PutPropertyPage(db(), person, std::int16_t(copy), {QStringLiteral("Property %1").arg(copy)});
            transaction.commit();
        }
        return person;
    }
};

// Deleting copy 2 closes the gap: row 13 stays, the 300 of row 15 moves to row 14 and row 15 is
// emptied. Page 4 is renumbered likewise, so the former copy 3 answers as copy 2.
TEST_F(DeletionTest, DeletingAPropertyMovesTheLaterRowsUpAndClearsTheLast)
{
    const std::int32_t person = threeTransferred();
    EXPECT_EQ(text(2, person, QStringLiteral("6_4")), u" 600");
    const persons::Outcome outcome = persons::DeleteSupplement(db(), person, QStringLiteral("FR"), 2);
    ASSERT_TRUE(outcome.ok) << outcome.description.toStdString();
    EXPECT_EQ(text(2, person, QStringLiteral("ABT13")), u"100");
    EXPECT_EQ(text(2, person, QStringLiteral("ABT14")), u"300");
    // The row of the property that is no more is empty, as the page stores a row with no figures.
    for (const char* column : {"CO15", "ABT15", "UKT15", "FT15", "AC15"})
        EXPECT_EQ(text(2, person, QString::fromLatin1(column)), u"") << column;
    // The total is worked out again after the move: 100 + 300.
    EXPECT_EQ(text(2, person, QStringLiteral("6_4")), u" 400");
    EXPECT_EQ(text(4, person, QStringLiteral("AD1"), 2), u"Property 3");
}

TEST_F(DeletionTest, AFailingHookLeavesEveryTableAsItWas)
{
    const std::int32_t person = threeTransferred();
    const QStringList before = everything(person);
    // Set up only now, because threeTransferred has to update _FR2 itself. From here the hook's
    // first write to page 2 fails, and the deletion must be undone with it.
    db().Execute(QStringLiteral("CREATE TRIGGER fr2_refuses BEFORE UPDATE ON _FR2 BEGIN "
                                "SELECT RAISE(ABORT, 'refused'); END"));
    const persons::Outcome outcome = persons::DeleteSupplement(db(), person, QStringLiteral("FR"), 2);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(everything(person), before);
}

} // namespace
} // namespace foreigntest
