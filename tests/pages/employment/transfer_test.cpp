// The employment wizard's transfer on its own: the items of one copy totalled into that copy's
// employment pages, in one transaction.
#include "wizard_fixture.h"

#include "pages/employment/employmenttransfer.h"

namespace employmenttest {
namespace {

class EmploymentTransferTest : public EmploymentWizardTest
{
protected:
    // Runs the transfer directly, without the wizard's window. A TransferFailure passes through to
    // the test, which some tests below depend on.
    wizard::TransferOutcome transferCopy(std::int32_t person, int copy)
    {
        return employment::transferEmployment(db(), person, std::int16_t(copy));
    }
};

TEST_F(EmploymentTransferTest, EachBoxTakesTheTotalOfItsItemsOfTheCopy)
{
    // The boxes start with values so that replacing can be told from keeping: 1_11 has pay items
    // and must change from 1, while 1_10 and 1_33 have no items and must keep 77 and 5.
    const std::int32_t person = addWizardPerson(
        1, {{QStringLiteral("1_10"), vb::Variant("77")}, {QStringLiteral("1_11"), vb::Variant("1")}},
        {{QStringLiteral("1_33"), vb::Variant("5")}});
    // A date well before the tax year; the item's 0.50 must be added all the same.
    const vb::Variant longAgo(vb::Date::fromYmd(1995, 1, 1));
    addItem(person,
            {.code = "1_8", .description = "P60", .amount = vb::Variant("10.25"), .tax = vb::Variant("2")});
    addItem(person, {.code = "1_8",
                     .description = "Bonus",
                     .amount = vb::Variant("0.50"),
                     .tax = vb::Variant("0.1"),
                     .date = longAgo});
    // The tax of an item counts even when its amount is empty. 1_11 becomes 2 + 0.1 + 1.5 = 3.6,
    // while 1_9 itself becomes 0.
    addItem(person, {.code = "1_9", .description = "Tips, amount left empty", .tax = vb::Variant("1.5")});
    // Its tax of 7 must stay out of 1_11, which gathers tax from the pay items only.
    addItem(person, {.group = "EMP2",
                     .code = "1_12",
                     .description = "Assets",
                     .amount = vb::Variant("100"),
                     .tax = vb::Variant("7")});
    addItem(person,
            {.group = "EMP3", .code = "1_32", .description = "Travel", .amount = vb::Variant("40.5")});
    addItem(person, {.group = "EMP3", .code = "1_35", .description = "Tools", .amount = vb::Variant("3")});
    // An item stored on another tab than its type's still counts.
    addItem(person,
            {.group = "EMP2", .code = "1_35", .description = "Gloves", .amount = vb::Variant("1.25")});
    // Large figures for another copy: if the copy were ignored, 1_8 and 1_11 would be plainly
    // wrong.
    addItem(person, {.copy = 2,
                     .code = "1_8",
                     .description = "Copy two",
                     .amount = vb::Variant("999"),
                     .tax = vb::Variant("99")});
    // A second person with an item of the same type shows that the totals are also limited by
    // person.
    const std::int32_t other = addEmployments();
    addItem(other, {.code = "1_8", .description = "Not mine", .amount = vb::Variant("1")});
    // The other person was added after the one under test, so the latter is chosen explicitly
    // before the transfer.
    choose(person);

    const wizard::TransferOutcome outcome = transferCopy(person, 1);
    EXPECT_TRUE(outcome.unplaced.isEmpty()) << outcome.unplaced.join(u',').toStdString();

    // 1_8 is 10.25 + 0.50, and 1_35 is 3 + 1.25, taken from two tabs because the type decides the
    // box and the tab does not.
    const struct
    {
        int page;
        const char* box;
        const char* value;
    } expected[] = {
        {1, "1_8", "10.75"}, // pence kept, every date counts
        {1, "1_9", "0"},     // an empty amount counts 0
        {1, "1_10", "77"},   // no items: the box keeps what it holds
        {1, "1_11", "3.6"},  // the tax of 1.8 to 1.10 only
        {1, "1_12", "100"},  {2, "1_32", "40.5"}, {2, "1_35", "4.25"}, {2, "1_33", "5"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(box(e.page, person, e.box, 1), QString::fromUtf8(e.value)) << e.box;
    // Reading the items of copy 1 only is not enough; the write must also leave the other copy and
    // the other person alone.
    EXPECT_TRUE(stored(1, person, "1_8", 2).isNull());
    EXPECT_TRUE(stored(1, other, "1_8", 1).isNull());
}

// A total goes into its ten-character box as pounds and pence, or whole pounds where the pence would
// not fit, so that the page can be left without retyping it.
TEST_F(EmploymentTransferTest, TotalsFitTheirBoxes)
{
    const std::int32_t person = addWizardPerson();
    // Rounded to pence this is 112000.50, and it is written without the closing zero.
    addItem(person, {.code = "1_8", .description = "Salary", .amount = vb::Variant("112000.5001")});
    // With its pence this needs twelve characters, so only the whole pounds go into the box.
    addItem(person, {.code = "1_9", .description = "Fees", .amount = vb::Variant("123456789.25")});
    // An exact half goes to the even neighbour: 0.125 becomes 0.12, and 2.005 below becomes 2.00,
    // written as 2. Rounding halves up would give 0.13 and 2.01.
    addItem(person, {.group = "EMP2", .code = "1_12", .description = "Assets", .amount = vb::Variant("0.125")});
    addItem(person, {.group = "EMP2", .code = "1_13", .description = "Vouchers", .amount = vb::Variant("2.005")});
    choose(person);
    transferCopy(person, 1);
    const std::pair<const char*, const char*> expected[] = {
        {"1_8", "112000.5"}, {"1_9", "123456789"}, {"1_12", "0.12"}, {"1_13", "2"}};
    for (const auto& [column, value] : expected)
        EXPECT_EQ(box(1, person, column, 1), QString::fromLatin1(value)) << column;
}

// The widest totals a ten-character box holds are written; one beyond it or beyond the whole-number
// range the calculators read is refused and nothing is written.
TEST_F(EmploymentTransferTest, ATotalBeyondTheBoxIsRefused)
{
    // Two limits apply, and each has a row that breaks it alone. 9999999999 has ten characters but
    // exceeds 2,147,483,647; -1000000000 is within the number range but needs eleven characters.
    // With pence 2147483647.49 is too wide, and rounds down to the largest number allowed, while
    // 2147483647.5 rounds up past it.
    const struct
    {
        const char* amount;
        bool fits;
    } cases[] = {
        {"2147483647", true},  {"2147483647.49", true}, {"2147483647.5", false}, {"9999999999", false},
        {"-999999999", true},  {"-1000000000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        const std::int32_t person = addWizardPerson(1, {{QStringLiteral("1_8"), vb::Variant("1")}});
        addItem(person, {.code = "1_8", .description = "Pay", .amount = vb::Variant(c.amount)});
        // An ordinary item for page 2 travels with each amount. It arrives when the total fits and
        // must not arrive when the total is refused, which shows that a refusal stops the entire
        // transfer.
        addItem(person, {.group = "EMP3", .code = "1_32", .description = "Travel", .amount = vb::Variant("40")});
        if (c.fits) {
            transferCopy(person, 1);
            EXPECT_EQ(box(2, person, "1_32", 1), u"40");
            continue;
        }
        try {
            transferCopy(person, 1);
            // Reached only if the transfer returned normally, which is a failure for an amount
            // that does not fit.
            ADD_FAILURE() << "written";
        } catch (const wizard::TransferFailure& e) {
            EXPECT_EQ(e.number(), vb::err::Overflow);
        }
        // The box still holds the 1 it began with, so a refused total neither clears nor cuts the
        // old value.
        EXPECT_EQ(box(1, person, "1_8", 1), u"1");
        EXPECT_TRUE(stored(2, person, "1_32", 1).isNull());
    }
}

TEST_F(EmploymentTransferTest, TaxDeductedKeepsItsValueWithoutPayItems)
{
    // The values belong to copy 2, the copy that is transferred here.
    const std::int32_t person = addWizardPerson(2, {{QStringLiteral("1_11"), vb::Variant("12")}});
    // This item's tax of 4 belongs to no pay item. With no items for 1_8 to 1_10 the tax box is
    // not totalled at all, so it keeps 12 and becomes neither 4 nor 0.
    addItem(person, {.copy = 2,
                     .group = "EMP2",
                     .code = "1_13",
                     .description = "Vouchers",
                     .amount = vb::Variant("20"),
                     .tax = vb::Variant("4")});
    transferCopy(person, 2);
    EXPECT_EQ(box(1, person, "1_13", 2), u"20");
    EXPECT_EQ(box(1, person, "1_11", 2), u"12");
}

TEST_F(EmploymentTransferTest, ATypeThatNamesNoBoxIsNamedAndTheRestIsWritten)
{
    const std::int32_t person = addWizardPerson();
    // Two ways of having no box to go to: 1_16 is a column of page 1 but not one the transfer
    // fills, and 9_9 is a made-up code.
    const char* const types[][3] = {{"EMP2", "1_16", "Company car"}, {"EMP3", "9_9", "Something else"}};
    for (const auto& t : types)
        db().Execute(
            QStringLiteral("insert into COLLATE_ITEMS (FORM_GROUP, ITEM, \"DESC\") values (?, ?, ?)"),
            {vb::Variant(t[0]), vb::Variant(t[1]), vb::Variant(t[2])});
    addItem(person, {.group = "EMP2", .code = "1_16", .description = "Car", .amount = vb::Variant("900")});
    addItem(person, {.group = "EMP3", .code = "9_9", .description = "Odd", .amount = vb::Variant("1")});
    addItem(person, {.code = "1_8", .description = "Pay", .amount = vb::Variant("500")});
    const wizard::TransferOutcome outcome = transferCopy(person, 1);
    // The types are reported by their description in COLLATE_ITEMS, "Company car", and not by the
    // item's own text, "Car". They do not stop the transfer, as the 500 below shows.
    EXPECT_EQ(outcome.unplaced,
              (QStringList{QStringLiteral("Company car"), QStringLiteral("Something else")}));
    EXPECT_EQ(box(1, person, "1_8", 1), u"500");
    EXPECT_TRUE(stored(1, person, "1_16", 1).isNull());
}

// On the shipped database, with no column added by a test: every type the wizard's three lists
// offer names a box of page 1 or 2, and one item of each reaches it.
TEST_F(EmploymentTransferTest, EveryTypeOfTheListsReachesItsBoxOnTheShippedDatabase)
{
    const std::int32_t person = addWizardPerson();
    struct Expected
    {
        QString code;
        QString amount;
    };
    QList<Expected> expected;
    jet::Recordset types =
        db().OpenRecordset(QStringLiteral("select * from COLLATE_ITEMS where FORM_GROUP = 'EMP1' or "
                                          "FORM_GROUP = 'EMP2' or FORM_GROUP = 'EMP3'"));
    // Each type gets an amount of its own, 10.25, 20.25, 30.25 and so on, so that a total landing
    // in the wrong box cannot go unnoticed.
    for (int n = 1; !types.Eof(); types.MoveNext(), ++n) {
        const Expected e{types.Field(QStringLiteral("ITEM")).toString(), QString::number(n * 10 + 0.25)};
        // The bytes are kept in named variables because the item is given bare pointers into them,
        // which must stay valid until addItem returns.
        const QByteArray code = e.code.toUtf8();
        const QByteArray group = types.Field(QStringLiteral("FORM_GROUP")).toString().toUtf8();
        addItem(person, {.group = group.constData(),
                         .code = code.constData(),
                         .description = "Item",
                         .amount = vb::Variant(e.amount)});
        expected.append(e);
    }
    // Guards against a test that passes because the query found few types or none. It must be
    // changed along with the lists.
    ASSERT_EQ(expected.size(), 16);
    EXPECT_TRUE(transferCopy(person, 1).unplaced.isEmpty());
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.code.toStdString());
        // The code alone decides which page's table holds the box; no value means that neither
        // page has it.
        const std::optional<QString> table = employment::employmentPage(e.code);
        ASSERT_TRUE(table.has_value());
        EXPECT_EQ(column(*table, person, e.code, 1).toString(), e.amount);
    }
}

TEST_F(EmploymentTransferTest, AFailedWriteLeavesBothPagesAsTheyWere)
{
    const std::int32_t person = addWizardPerson(1, {{QStringLiteral("1_8"), vb::Variant("1")}},
                                                {{QStringLiteral("1_32"), vb::Variant("2")}});
    // The trigger makes SQLite refuse any update of page 2, so the transfer fails on that page
    // while page 1 could be written without trouble.
    db().Execute(QStringLiteral("CREATE TRIGGER ep2_refuses BEFORE UPDATE ON _EP2 BEGIN "
                                "SELECT RAISE(ABORT, 'refused'); END"));
    addItem(person, {.code = "1_8", .description = "Pay", .amount = vb::Variant("500")});
    addItem(person, {.group = "EMP3", .code = "1_32", .description = "Travel", .amount = vb::Variant("40")});
    EXPECT_THROW(transferCopy(person, 1), wizard::TransferFailure);
    // Page 1 must still hold 1 although its own update was not refused: both pages are written in
    // one transaction and are undone together.
    EXPECT_EQ(box(1, person, "1_8", 1), u"1");
    EXPECT_EQ(box(2, person, "1_32", 1), u"2");
}

} // namespace
} // namespace employmenttest
