/*
 * Describes the employment wizard in constant tables that WizardBase works from, and overrides
 * only what is particular to it. The tabs share one item table and are told apart by FORM_GROUP:
 * fillKeys puts the tab's group on a row and fixedFilter asks for it again, so the two must agree.
 * Finishing and leaving a copy both go through transfer, which totals stored items. That is why
 * the grids are posted before a copy is left.
 */
#include "pages/employment/frmemployment.h"

#include "forms/buttons.h"
#include "jet/recordset.h"
#include "pages/employment/employmenttransfer.h"
#include "pages/wizard/copyscroller.h"
#include "shell/busy.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"
#include "vb/text.h"

namespace employment {

namespace {

using wizard::CellCheck;
using wizard::ColumnDef;

// All three tabs use this one set. The transfer sums AMOUNT and TAX_PAID by name, so a field
// renamed here must be renamed there too.
constexpr ColumnDef Columns[] = {
    {.caption = "Date",
     .field = "DATE",
     .format = "Short Date",
     .width = 1300,
     .limit = 10,
     .help = "Enter a date for the payment or expense (if applicable). Enter as dd/mm/yyyy.",
     .check = CellCheck::ShortDate},
    {.caption = "Type",
     .field = "ITEM",
     .width = 3900,
     .help = "Enter the type of payment/expense. Use Alt-Down or click on the arrow to see a list of types."},
    {.caption = "Description",
     .field = "DESCRIPTION",
     .width = 2800,
     .limit = 30,
     .help = "Enter a description.",
     .check = CellCheck::NotBlank},
    {.caption = "Amount",
     .field = "AMOUNT",
     .format = "Currency",
     .width = 1500,
     .help = "Enter the gross (untaxed) amount.",
     .check = CellCheck::Amount},
    {.caption = "Tax Paid",
     .field = "TAX_PAID",
     .format = "Currency",
     .width = 1500,
     .help = "Enter the amount of any tax already paid.",
     .check = CellCheck::Amount},
};

// The order matters, as fillKeys finds a group by tab number. transferEmployment has its own list
// of the same three groups, so a tab added here also needs its group there, or its types get no
// totals.
constexpr wizard::TabDef Tabs[] = {
    {.caption = "Payments",
     .group = "EMP1",
     .grid = "dbgEmployment",
     .help = "Enter details of payments received. E.g., enter the totals from your P60 or details from "
             "payslips.",
     .columns = Columns,
     .tip = "Money"},
    {.caption = "Benefits/Expenses",
     .group = "EMP2",
     .grid = "dbgEmployment",
     .help = "Enter details of any benefits or expenses received.",
     .columns = Columns,
     .tip = "Benefits and expenses"},
    {.caption = "Expenses incurred",
     .group = "EMP3",
     .grid = "dbgEmployment",
     .help = "Enter details of any expenses incurred.",
     .columns = Columns,
     .tip = "Expenses you encurred in doing your job"},
};

constexpr wizard::GuardedPage Pages[] = {{.table = "_EP1"}, {.table = "_EP2"}};

// The base constructor is given this object, which refers to the tab and page tables above; all of
// them are static and outlive every window.
constexpr wizard::WizardDef Definition = {
    .name = "frmEmployment",
    .caption = "Employment Wizard",
    .table = "WIZ_EMPR",
    .data = "datEmp_Wiz",
    .kind = kelbase::kind::Employment,
    .tabs = Tabs,
    .cancelTitle = "Employment Wizard",
    .cancelText = "Data will not be transferred to your employment pages. Are you sure you want to cancel ?",
    .report = "employ.rpt",
    .reportTitle = "Employment Report",
    .printTip = "Print the employment report",
    .nextTip = "Move to next tab",
    .finishTip = "Save employment details onto employment form",
    .copyCount = "EP_NUM",
    .copyCaption = "Employment Wizard - Copy",
    .noCopyText = "This return has no employment pages.",
    .transferRoutine = "PutEmployment",
    .transferTitle = "Employment Wizard",
    .finishText = "Employment information has been entered onto your employment form.",
    .pages = Pages,
};

const QString GroupField = QStringLiteral("FORM_GROUP");

} // namespace

frmEmployment::frmEmployment(QWidget* parent) : wizard::WizardBase(Definition, parent)
{
    forms::PictureButton* vehicle = addButton(QStringLiteral("cmdVehicle"), QStringLiteral("&Vehicle"),
                                              QStringLiteral("Load vehicle wizard"));
    vehicle->onClick = [this] { cmdVehicle_Click(); };
}

// The added text opens with "and", so it relies on the base filter already holding a condition.
// Parameters go by position: the group is appended last because its question mark comes last.
wizard::SqlPart frmEmployment::fixedFilter() const
{
    wizard::SqlPart part = wizard::WizardBase::fixedFilter();
    part.text += QStringLiteral(" and FORM_GROUP = ?");
    part.params.append(vb::Variant(vb::trim(formGroup())));
    return part;
}

// Tabs count from 1, so tab 1 takes Tabs[0], EMP1, and tab 3 takes Tabs[2], EMP3; a number outside
// 1 to 3 would read past the array. A group already on the row is kept, and a refusal by the base
// ends the work before the group is set.
bool frmEmployment::fillKeys(jet::Recordset& rs, int tab)
{
    if (!wizard::WizardBase::fillKeys(rs, tab))
        return false;
    if (rs.Field(GroupField).isNull())
        rs.SetField(GroupField, vb::Variant(vb::trim(QString::fromUtf8(Tabs[tab - 1].group))));
    return true;
}

// Reads the current copy number when it is called, so on leaving a copy it has to run before that
// number moves on. The database must be open, since its pointer is used unchecked.
wizard::TransferOutcome frmEmployment::transfer(const wizard::TransferProgress& progress)
{
    return transferEmployment(*kelbase::gdbTax(), person(), kelbase::giCurrentCopy, progress);
}

// The copy left takes its totals; a transfer that failed keeps the wizard on that copy.
bool frmEmployment::leavingCopy()
{
    // A row still being typed belongs to the copy left and is part of its totals.
    if (!postGrids())
        return false;
    return runTransfer([this](const wizard::TransferProgress& step) { return transfer(step); }, false);
}

void frmEmployment::cmdVehicle_Click()
{
    // Comes before the hourglass, so a row that cannot be posted ends the click with no busy state
    // to undo.
    if (!postGrids())
        return;
    kelbase::SetHourglass();
    const std::int16_t copy = kelbase::giCurrentCopy;
    menucommands::showWindow(QStringLiteral("frmVehicle"));
    // The items listed here are those of this window's copy, whatever copy the other one showed last.
    kelbase::giCurrentCopy = copy;
    kelbase::ResetBusy();
}

void showEmploymentWizard()
{
    frmEmployment wizard;
    wizard.showModal();
}

} // namespace employment
