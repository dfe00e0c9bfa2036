/*
 * Describes the land wizard as constant tables that the wizard base class works from, and adds
 * what the base leaves to it: the transfer to the pages and the deletion of a property with its
 * items. The tables point to one another, from the definition to the tabs and from each tab to its
 * columns and the properties table. The constructor redirects the grid's own delete to
 * deleteProperty, which asks, deletes in both tables and then reloads the grids.
 */
#include "pages/land/frmland.h"

#include "pages/land/landtransfer.h"

#include "forms/buttons.h"
#include "forms/datacontrol.h"
#include "forms/datagrid.h"
#include "forms/msgbox.h"
#include "jet/database.h"
#include "shell/checks.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"

namespace land {

namespace {

using wizard::CellCheck;
using wizard::ColumnDef;

// Both tabs use this one set of columns, so a change here shows on holiday lettings and other
// property alike.
constexpr ColumnDef ItemColumns[] = {
    {.caption = "Date",
     .field = "DATE",
     .format = "Short Date",
     .width = 1300,
     .limit = 10,
     .help = "Enter a date for the income/expense transaction (if applicable). Enter as dd/mm/yyyy.",
     .check = CellCheck::ShortDate},
    {.caption = "Type",
     .field = "ITEM",
     .width = 3300,
     .help = "Choose the type of transaction. Use Alt-Down or click on the arrow to see a list of types."},
    {.caption = "Description",
     .field = "DESCRIPTION",
     .width = 3300,
     .limit = 40,
     .help = "Enter a description of the transaction.",
     .check = CellCheck::NotBlank},
    {.caption = "Amount",
     .field = "AMOUNT",
     .format = "Currency",
     .width = 1500,
     .limit = 22,
     .help = "Enter the amount.",
     .check = CellCheck::Figure},
};

// The field name PROPERTY has two meanings. In WIZ_PROP it is the name the user typed; in WIZ_LP,
// as the item key, it holds the REFNO of the property the item belongs to. Renaming a property
// therefore leaves its items attached.
constexpr wizard::MasterDef Properties = {
    .table = "WIZ_PROP",
    .data = "datProp",
    .grid = "dbgProp",
    .caption = "Name of property",
    .field = "PROPERTY",
    .width = 3600,
    .limit = 40,
    .help = "Enter a name for the property.",
    .notes = "NOTES",
    .notesBox = "txtNotes",
    .notesHelp = "Enter an address or other notes for the property.",
    .key = "REFNO",
    .itemKey = "PROPERTY",
    .noMasterText = "Please enter the property these items belong to in the properties table first.",
};

// The two tabs share their grid, columns and properties table; the group, "LP1" or "LP2", is what
// tells their rows apart.
constexpr wizard::TabDef Tabs[] = {
    {.caption = "Furnished holiday lettings",
     .group = "LP1",
     .grid = "dbgLand",
     .help = "Enter details of properties used for holiday lettings. Start by entering a property name in the "
             "properties table above.",
     .columns = ItemColumns,
     .tip = "Furnished holiday lettings",
     .master = &Properties},
    {.caption = "Other property income",
     .group = "LP2",
     .grid = "dbgLand",
     .help = "Enter details of other properties. Start by entering a property name in the properties table above.",
     .columns = ItemColumns,
     .tip = "Other property income",
     .master = &Properties},
};

// The pages work out these boxes themselves (page 2's 5.19 and 5.38 copy page 1's 5.14 and 5.18).
constexpr wizard::GuardedPage Pages[] = {
    {.table = "_LP1"},
    {.table = "_LP2"},
};

// The definition and the tables it refers to have static storage, so the references stay valid for
// as long as a wizard is open.
constexpr wizard::WizardDef Definition = {
    .name = "frmLand",
    .caption = "Land & Property Wizard",
    .table = "WIZ_LP",
    .data = "datLand",
    .tabs = Tabs,
    .cancelTitle = "Land & Property Wizard",
    .cancelText = "The items will not be transferred to your land and property pages. Are you sure you want to "
                  "close the wizard ?",
    .report = "landprop.rpt",
    .reportTitle = "Land and Property Report",
    .printTip = "Print land and property report",
    .nextTip = "Move to next tab",
    .finishTip = "&Save details to land and property form",
    .transferRoutine = "SaveToForms",
    .transferTitle = "Land and Property Wizard",
    .finishText = "Land and property details have been entered on the supplement.",
    .pages = Pages,
};

} // namespace

frmLand::frmLand(QWidget* parent) : wizard::WizardBase(Definition, parent)
{
    if (auto* close = findChild<forms::PictureButton*>(QStringLiteral("cmdClose"))) {
        close->setCaption(QStringLiteral("&Close"));
        close->setToolTip(QStringLiteral("Close this wizard"));
    }
    // Tabs are numbered from 1 in the calls to the base class, though the table itself starts at
    // 0. A tab without a properties grid is passed over.
    for (int tab = 1; tab <= int(std::size(Tabs)); ++tab)
        if (forms::DataGrid* properties = masterGrid(tab))
            properties->beforeDelete = [this, tab](bool& cancel) {
                // The grid would delete the property alone; its items go with it here.
                cancel = true;
                deleteProperty(tab);
            };
}

// The database pointer is followed without a check, so the tax database has to be open before
// Finish is used.
wizard::TransferOutcome frmLand::transfer(const wizard::TransferProgress& progress)
{
    return transferLand(*kelbase::gdbTax(), person(), progress);
}

void frmLand::deleteProperty(int tab)
{
    forms::DataControl* properties = masterData(tab);
    if (!properties || !properties->isOpen())
        return;
    jet::Recordset& rs = properties->recordset();
    // With no rows, or with the position before the first or after the last, there is no current
    // record to read a key from.
    if (rs.RecordCount() == 0 || rs.Eof() || rs.Bof())
        return;
    // The key and name are copied before the question is shown, so the deletes below use the
    // property the user was asked about.
    const vb::Variant key = rs.Field(QStringLiteral("REFNO"));
    const QString name = kelbase::vNullToText(rs.Field(QStringLiteral("PROPERTY")));
    const QString question = QStringLiteral("Delete the property \"%1\" and all its items ?").arg(name);
    // The second button is the default, so pressing Enter at once answers No and keeps the
    // property.
    if (message(question, forms::mb::YesNo + forms::mb::Question + forms::mb::DefaultButton2,
                QStringLiteral("Land & Property Wizard")) !=
        forms::answer::Yes)
        return;
    try {
        const jet::Database& db = *kelbase::gdbTax();
        // Both deletes belong to this transaction, and commit is the last step: a failure in
        // either one goes to the handler without reaching it.
        jet::Transaction transaction(db);
        // Items go first, found by the REFNO held in their PROPERTY field. For a property with
        // REFNO 7, this removes the person's items whose PROPERTY is 7, and the next statement
        // removes row 7 of WIZ_PROP.
        db.Execute(QStringLiteral("delete from WIZ_LP where PERSONNO = ? and PROPERTY = ?"),
                   {vb::Variant(person()), key});
        db.Execute(QStringLiteral("delete from WIZ_PROP where REFNO = ?"), {key});
        transaction.commit();
    } catch (const vb::Error& e) {
        reportFailure(QStringLiteral("DeleteProperty"), e);
        return;
    }
    // The rows were deleted by SQL behind the grid's back, so the data control has to read them
    // again before the items are reselected.
    properties->refresh();
    // With no property left the items grid shows none.
    if (auto* select = findChild<forms::OptionList*>(QStringLiteral("optSelect")))
        SetRecordSource(std::int16_t(select->value()));
}

void showLandWizard()
{
    // The wizard lives on the stack, which works because showModal returns only after the window
    // has closed.
    frmLand wizard;
    wizard.showModal();
}

void registerLandWindows()
{
    // The name is the key for the lookup and has to match the wizardWindow text in the page
    // definitions that open this wizard.
    menucommands::setWindow(QStringLiteral("frmLand"), showLandWizard);
}

} // namespace land
