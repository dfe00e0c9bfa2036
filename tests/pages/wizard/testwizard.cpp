/*
 * Describes three kinds of test wizard as constant tables, binds each to a small class, and builds
 * the database that they work on. A definition names its tables, columns and tabs as strings, and
 * SetUp creates matching tables, item types and a report file, so a name changed on one side must
 * be changed on the other. The fixture's helpers add persons, items, owners and lines, and read
 * back counts and boxes. TestWizard::transfer carries data from the items to the page row. The
 * static failures and hookCalls are shared by all TestWizard objects and are reset before each
 * test.
 */
#include "testwizard.h"

#include "forms/datagrid.h"
#include "pages/wizard/transfer.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"

#include <QFile>

namespace wizardtest {

namespace {

using wizard::CellCheck;
using wizard::ColumnDef;

// The fields are columns of TEST_ITEMS, and the description's limit of 30 equals the size of that
// column. Keep Description third: testShownDescriptions reads it by position.
constexpr ColumnDef TestColumns[] = {
    {.caption = "Date",
     .field = "DATE",
     .format = "Short Date",
     .width = 1300,
     .limit = 10,
     .help = "Enter a date.",
     .check = CellCheck::ShortDate},
    {.caption = "Type", .field = "ITEM", .width = 2000, .help = "Choose the type."},
    {.caption = "Description",
     .field = "DESCRIPTION",
     .width = 2600,
     .limit = 30,
     .help = "Enter a description.",
     .check = CellCheck::NotBlank},
    {.caption = "Amount",
     .field = "AMOUNT",
     .format = "Currency",
     .width = 1400,
     .help = "Enter the amount."},
    {.caption = "Allowed",
     .field = "ALLOWED",
     .width = 1000,
     .help = "Choose Yes if allowed.",
     .values = wizard::YesNoItems,
     .hiddenOnTab = 1},
};

// The group codes tie a tab to its item types: SetUp files T1 and T2 under TST1, T3 and T4 under
// TST2, and transfer reads the same two groups.
constexpr wizard::TabDef TestTabs[] = {
    {.caption = "Income",
     .group = "TST1",
     .grid = "dbgIncome",
     .help = "Enter the income.",
     .columns = TestColumns,
     .tip = "Money received"},
    {.caption = "Costs",
     .group = "TST2",
     .grid = "dbgCosts",
     .help = "Enter the costs.",
     .columns = TestColumns,
     .tip = "Money spent"},
};

// The copy caption must equal TestCaption, because withTestWizard finds the window by that text
// with a copy number added. EP_NUM is the field that addTestPerson fills, and testitems.rpt is the
// file that SetUp writes.
constexpr wizard::WizardDef CopyDefinition = {
    .name = "frmTest",
    .caption = "Test Wizard",
    .table = "TEST_ITEMS",
    .data = "datTest",
    .tabs = TestTabs,
    .cancelTitle = "Test Wizard",
    .cancelText = "Nothing will be transferred. Do you want to cancel ?",
    .report = "testitems.rpt",
    .reportTitle = "Test Items Report",
    .printTip = "Print the test items",
    .nextTip = "Move to next tab",
    .finishTip = "Save the totals",
    .copyCount = "EP_NUM",
    .copyCaption = "Test Wizard - Copy",
    .noCopyText = "This return has no test pages.",
    .transferRoutine = "PutTest",
    .transferTitle = "Test Wizard",
    .finishText = "Test totals have been entered into your pages.",
};

// Sets neither copyCount nor copyCaption, which is how it differs in substance from CopyDefinition
// besides its kind; it shares the tabs and the items table.
constexpr wizard::WizardDef KindDefinition = {
    .name = "frmTestKind",
    .caption = "Registered Test Wizard",
    .table = "TEST_ITEMS",
    .data = "datTest",
    .kind = kelbase::kind::Interest,
    .tabs = TestTabs,
    .cancelTitle = "Test Wizard",
    .cancelText = "Nothing will be transferred. Do you want to cancel ?",
    .transferRoutine = "PutTest",
    .transferTitle = "Test Wizard",
};

// Has no ALLOWED column because TEST_LINES has none. Description is at position 2 here too, so
// testShownDescriptions works for these grids as well.
constexpr ColumnDef LineColumns[] = {
    {.caption = "Date",
     .field = "DATE",
     .format = "Short Date",
     .width = 1300,
     .check = CellCheck::ShortDate},
    {.caption = "Type", .field = "ITEM", .width = 1800},
    {.caption = "Description", .field = "DESCRIPTION", .width = 2600, .check = CellCheck::NotBlank},
    {.caption = "Amount", .field = "AMOUNT", .format = "Currency", .width = 1400},
};

// A line belongs to an owner when its OWNER equals the owner's REFNO. The object stands at
// namespace scope so that its address is a constant that the constexpr tabs can hold.
constexpr wizard::MasterDef Owners = {
    .table = "TEST_OWNERS",
    .data = "datOwners",
    .grid = "dbgOwners",
    .caption = "Name of owner",
    .field = "NAME",
    .limit = 40,
    .help = "Enter a name for the owner.",
    .notes = "NOTES",
    .notesBox = "txtNotes",
    .notesHelp = "Enter notes for the owner.",
    .key = "REFNO",
    .itemKey = "OWNER",
    .noMasterText = "Please enter the owner of these lines first.",
};

// Both tabs read TEST_LINES, but each has a data name of its own, so the two lists can stand on
// different rows.
constexpr wizard::TabDef MasterTabs[] = {
    {.caption = "First owners",
     .group = "TST1",
     .grid = "dbgLines1",
     .help = "Enter the lines of the first owners.",
     .columns = LineColumns,
     .table = "TEST_LINES",
     .data = "datLines1",
     .master = &Owners},
    {.caption = "Other owners",
     .group = "TST2",
     .grid = "dbgLines2",
     .help = "Enter the lines of the other owners.",
     .columns = LineColumns,
     .table = "TEST_LINES",
     .data = "datLines2",
     .master = &Owners},
};

// Names no table for the whole wizard, since each tab brings its own.
constexpr wizard::WizardDef MasterDefinition = {
    .name = "frmMaster",
    .caption = "Owners Wizard",
    .data = "datUnused",
    .tabs = MasterTabs,
    .cancelTitle = "Owners Wizard",
    .cancelText = "Nothing will be transferred. Do you want to cancel ?",
    .finishOffer = wizard::FinishOffer::ReachingLastTab,
};

constexpr ColumnDef AssetColumns[] = {
    {.caption = "Asset description",
     .field = "ASSET",
     .width = 3600,
     .limit = 40,
     .help = "Enter description of the asset.",
     .check = CellCheck::NotBlank},
    {.caption = "Acquired",
     .field = "ACQUIRED",
     .format = "Short Date",
     .width = 1400,
     .check = CellCheck::ShortDate},
};

constexpr wizard::TabDef AssetTabs[] = {
    {.caption = "Assets", .grid = "dbgAssets", .columns = AssetColumns, .order = "ASSET"},
};

// These fields are the columns of TEST_ASSETS that the grid above does not list. The gain is
// locked, and so carries no help on what to enter.
constexpr wizard::DetailDef AssetDetail[] = {
    {.name = "mtxAmount(0)",
     .caption = "Disposal proceeds",
     .field = "PROCEEDS",
     .format = "#,##0",
     .help = "Enter total proceeds from the disposal."},
    {.name = "mtxAmount(1)",
     .caption = "Aquisition cost",
     .field = "COST",
     .format = "#,##0",
     .help = "Enter the initial acquisition cost.",
     .column = 1},
    {.name = "mtxAmount(2)",
     .caption = "Net gain (loss)",
     .field = "GAIN",
     .format = "#,##0",
     .locked = true},
    {.name = "chkShares",
     .caption = "Unquoted shares",
     .field = "SHARES",
     .kind = wizard::DetailKind::Tick,
     .help = "Tick this box if the asset is unquoted shares."},
};

// With a single tab, the first tab is also the last one, so this definition tries the finish offer
// tied to Next, while MasterDefinition tries the one tied to reaching the last tab.
constexpr wizard::WizardDef DetailDefinition = {
    .name = "frmDetail",
    .caption = "Assets Wizard",
    .table = "TEST_ASSETS",
    .data = "datAssets",
    .tabs = AssetTabs,
    .cancelTitle = "Assets Wizard",
    .cancelText = "Nothing will be transferred. Do you want to cancel ?",
    .selectionBar = false,
    .finishOffer = wizard::FinishOffer::NextOnLastTab,
    .tabStrip = false,
    .detail = AssetDetail,
};

// Written out unchanged by SetUp. The link joins PERSONS on the item's PERSONNO, which is what
// lets the header print the person's name from a listing of TEST_ITEMS.
const char* const Report = R"(; The test wizard's items.
[Report]
Title = Test Items Report
Layout = Listing
Table = TEST_ITEMS
Link = PERSONS.REFNO = PERSONNO
Order = COPY, DATE

[Header]
title | Test Items
field | Name | PERSONS.NAME
rule

[Columns]
Copy | COPY | number | 12
Date | DATE | date | 25
Type | ITEM | text | 15
Description | DESCRIPTION | text | 60
Amount | AMOUNT | money | 30 | total

[Footer]
text | {TITLE} | Page {PAGE} of {PAGES}
)";

} // namespace

TestWizard::TestWizard(QWidget* parent) : TestWizard(CopyDefinition, parent) {}

// Protected, so that KindWizard can put another definition under the same transfer and hooks. The
// definitions are namespace constants, so the reference stays valid as long as the program runs.
TestWizard::TestWizard(const wizard::WizardDef& def, QWidget* parent) : wizard::WizardBase(def, parent) {}

// Goes through the types of both groups, sums the amounts of each and puts the sum in the page
// column named after the type's code. With the types from SetUp, T1 and T3 have a column; T2 and
// T4 have none, so they are reported as unplaced if they have items and passed over if not.
wizard::TransferOutcome TestWizard::transfer(const wizard::TransferProgress& progress)
{
    const jet::Database& db = *kelbase::gdbTax();
    // Without a copy scroller no copy number goes to the sums, while the page row falls back to
    // copy 1.
    const std::optional<std::int16_t> copy =
        copyScroller() ? std::optional<std::int16_t>(kelbase::giCurrentCopy) : std::nullopt;
    QList<wizard::ItemType> types = wizard::itemTypes(db, QStringLiteral("TST1"));
    types.append(wizard::itemTypes(db, QStringLiteral("TST2")));
    jet::Recordset page = wizard::pageRow(db, QStringLiteral("TEST_PAGE"), person(), copy.value_or(1));
    wizard::TransferOutcome outcome;
    int done = 0;
    for (const wizard::ItemType& type : types) {
        const wizard::ItemSums sums =
            wizard::sumItem(db, {.table = QStringLiteral("TEST_ITEMS"), .person = person(), .copy = copy},
                            type.code, {QStringLiteral("AMOUNT")});
        // The order of the two tests matters, as the field names are asked for only when a page
        // row is open. The box is written even when no rows were summed.
        if (page.isOpen() && page.FieldNames().contains(type.code)) {
            wizard::writeBox(page, type.code, vb::Variant(sums[QStringLiteral("AMOUNT")]));
            // Each box is stored by itself, and Edit then reopens the row for the next one. The
            // first pass writes without an Edit here, so pageRow must hand over a row already
            // being edited.
            page.Update();
            page.Edit();
        } else if (sums.rows > 0) {
            outcome.unplaced.append(wizard::nameOf(type));
        }
        // Stands after the write, so a failing transfer has already been through the first type
        // and leaves its caller something to undo. With failures at 1, the first transfer throws
        // and the next one runs through.
        if (failures > 0) {
            --failures;
            throw wizard::TransferFailure(
                QStringLiteral("PutCosts"),
                vb::Error(3260, QStringLiteral("The row is locked by another user.")));
        }
        progress(++done, int(types.size()));
    }
    // Ends the edit that the last pass left open; the boxes themselves were stored by the Update
    // calls.
    if (page.isOpen())
        page.CancelUpdate();
    return outcome;
}

bool TestWizard::leavingCopy()
{
    hookCalls.append(QStringLiteral("leaving %1").arg(kelbase::giCurrentCopy));
    return true;
}

// Notes the copy before passing the call on, so the entry is in the list ahead of anything the
// base class does.
void TestWizard::copyShown()
{
    hookCalls.append(QStringLiteral("shown %1").arg(kelbase::giCurrentCopy));
    wizard::WizardBase::copyShown();
}

KindWizard::KindWizard() : TestWizard(KindDefinition, nullptr) {}

MasterWizard::MasterWizard() : wizard::WizardBase(MasterDefinition) {}

DetailWizard::DetailWizard() : wizard::WizardBase(DetailDefinition) {}

void TestWizardTest::SetUp()
{
    // Must come first, since the lines below use the database and the installation.
    testwizard::WizardTest::SetUp();
    // Static members outlive a test, so failures not used up would otherwise make a later test's
    // transfer throw.
    TestWizard::failures = 0;
    TestWizard::hookCalls.clear();
    db().Execute(QStringLiteral("CREATE TABLE TEST_ITEMS (PERSONNO LONG, COPY SHORT, \"DATE\" DATETIME, "
                                "ITEM TEXT(10), DESCRIPTION TEXT(30), AMOUNT CURRENCY, ALLOWED BOOLEAN)"));
    // Has boxes for T1 and T3 only, so that transfer meets types both with and without a place.
    db().Execute(
        QStringLiteral("CREATE TABLE TEST_PAGE (PERSONNO LONG, COPY SHORT, T1 TEXT(20), T3 TEXT(20))"));
    // Allows one page per person and copy, which is why box can read the first row it finds.
    db().Execute(QStringLiteral("CREATE UNIQUE INDEX \"TEST_PAGE.COPY\" ON TEST_PAGE (PERSONNO, COPY)"));
    db().Execute(
        QStringLiteral("CREATE TABLE TEST_OWNERS (REFNO INTEGER PRIMARY KEY AUTOINCREMENT, PERSONNO LONG, "
                       "FORM_GROUP TEXT(10), NAME TEXT(40), NOTES TEXT(60))"));
    db().Execute(QStringLiteral("CREATE TABLE TEST_LINES (PERSONNO LONG, OWNER LONG, \"DATE\" DATETIME, "
                                "ITEM TEXT(10), DESCRIPTION TEXT(30), AMOUNT CURRENCY)"));
    db().Execute(QStringLiteral("CREATE TABLE TEST_ASSETS (PERSONNO LONG, ASSET TEXT(40), ACQUIRED DATETIME, "
                                "PROCEEDS CURRENCY, COST CURRENCY, GAIN CURRENCY, SHARES BOOLEAN)"));
    const char* const types[][3] = {
        {"TST1", "T1", "Rent"}, {"TST1", "T2", "Fees"}, {"TST2", "T3", "Repairs"}, {"TST2", "T4", "Travel"}};
    for (const auto& t : types)
        db().Execute(
            QStringLiteral("insert into COLLATE_ITEMS (FORM_GROUP, ITEM, \"DESC\") values (?, ?, ?)"),
            {vb::Variant(t[0]), vb::Variant(t[1]), vb::Variant(t[2])});
    QFile report(installation().paths().reports + QStringLiteral("/testitems.rpt"));
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without its
    // report file.
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.write(Report);
}

std::int32_t TestWizardTest::addTestPerson(const vb::Variant& copies)
{
    const std::int32_t person = addCurrentPerson({{QStringLiteral("EP_NUM"), copies}});
    // Two copies give page rows 1 and 2; a Null count gives none, and is checked first so that it
    // is never converted to a number.
    for (int copy = 1; copy <= (copies.isNull() ? 0 : copies.toLong()); ++copy)
        testdb::addPageRow(db(), QStringLiteral("TEST_PAGE"), person, copy);
    return person;
}

// ALLOWED is not set. Amount and date are stored as Null unless given.
void TestWizardTest::addItem(std::int32_t person, int copy, const char* code, const char* description,
                             const vb::Variant& amount, const vb::Variant& date)
{
    testwizard::addItemRow(db(), QStringLiteral("TEST_ITEMS"),
                           {{QStringLiteral("PERSONNO"), vb::Variant(person)},
                            {QStringLiteral("COPY"), vb::Variant(std::int16_t(copy))},
                            {QStringLiteral("ITEM"), vb::Variant(code)},
                            {QStringLiteral("DESCRIPTION"), vb::Variant(description)},
                            {QStringLiteral("AMOUNT"), amount},
                            {QStringLiteral("DATE"), date}});
}

std::int32_t TestWizardTest::addOwner(std::int32_t person, const char* group, const char* name,
                                      const char* notes)
{
    testwizard::addItemRow(db(), QStringLiteral("TEST_OWNERS"),
                           {{QStringLiteral("PERSONNO"), vb::Variant(person)},
                            {QStringLiteral("FORM_GROUP"), vb::Variant(group)},
                            {QStringLiteral("NAME"), vb::Variant(name)},
                            {QStringLiteral("NOTES"), vb::Variant(notes)}});
    // REFNO is an autoincrement key, so the highest number is that of the row just added.
    jet::Recordset rs = db().OpenRecordset(QStringLiteral("select max(REFNO) as LAST from TEST_OWNERS"));
    return std::int32_t(rs.Field(QStringLiteral("LAST")).toLong());
}

// The owner should be a number returned by addOwner: TEST_LINES declares no foreign key that would
// refuse another.
void TestWizardTest::addLine(std::int32_t person, std::int32_t owner, const char* code,
                             const char* description)
{
    testwizard::addItemRow(db(), QStringLiteral("TEST_LINES"),
                           {{QStringLiteral("PERSONNO"), vb::Variant(person)},
                            {QStringLiteral("OWNER"), vb::Variant(owner)},
                            {QStringLiteral("ITEM"), vb::Variant(code)},
                            {QStringLiteral("DESCRIPTION"), vb::Variant(description)}});
}

int TestWizardTest::items(const QString& where, const jet::Params& params)
{
    return testdb::countRows(db(), QStringLiteral("TEST_ITEMS"), where, params);
}

// Gives Null when the page row is missing as well as when the box is empty, so a Null alone does
// not show that the page exists.
vb::Variant TestWizardTest::box(std::int32_t person, int copy, const QString& column)
{
    jet::Recordset rs =
        db().OpenRecordset(QStringLiteral("select * from TEST_PAGE where PERSONNO = ? and COPY = ?"),
                           {vb::Variant(person), vb::Variant(std::int16_t(copy))});
    return rs.Eof() ? vb::Variant() : rs.Field(column);
}

// The copy only goes into the title to look for, such as "Test Wizard - Copy 2"; it does not make
// that copy current.
void TestWizardTest::withTestWizard(int copy, const std::function<void(TestWizard&)>& body)
{
    testwizard::withWizard<TestWizard>(TestCaption + QStringLiteral(" %1").arg(copy), body);
}

QStringList testShownDescriptions(wizard::WizardBase& wizard, int tab)
{
    forms::DataGrid* grid = wizard.grid(tab);
    QStringList shown;
    for (int r = 0; r < grid->rowCount(); ++r) {
        // The text is read from the current row, so each row is made current in turn. The grid is
        // left on its last row, and any handler for a change of row runs on the way.
        grid->setCurrentCell(r, 2);
        shown.append(grid->columnText(2));
    }
    return shown;
}

} // namespace wizardtest
