/*
 * Keeps the vehicles of one employment copy in WIZ_VEH and turns them into car, van and fuel
 * benefits. The constant tables describe the window to WizardBase, which calls back into the
 * overrides here. m_benefits holds the totals: LoadVehicles fills it from page 1 when a copy is
 * shown, and CalcBenefits replaces it by reading the saved rows through copyVehicles and passing
 * them to vehiclerules::benefits. transfer works the totals again and writes them to page 1. The
 * person and giCurrentCopy choose the rows throughout, so each step must run while giCurrentCopy
 * names the copy meant.
 */
#include "pages/employment/frmvehicle.h"

#include "forms/bars.h"
#include "forms/buttons.h"
#include "forms/datacontrol.h"
#include "forms/datagrid.h"
#include "forms/maskededit.h"
#include "forms/msgbox.h"
#include "forms/panels.h"
#include "forms/services.h"
#include "forms/twips.h"
#include "jet/recordset.h"
#include "shell/busy.h"
#include "shell/checks.h"
#include "shell/core/checks.h"
#include "shell/kelbase.h"

#include <QGridLayout>

namespace employment {

namespace {

using wizard::DetailDef;
using wizard::DetailKind;

// The list shows the name only; the other fields of the row are edited through Detail below it.
constexpr wizard::ColumnDef Columns[] = {
    {.caption = "Vehicle make and model",
     .field = "VEHICLE",
     .width = 4200,
     .limit = 50,
     .help = "Enter the make and model of vehicle provided by this employer."},
};

// The constructor reaches this single tab's grid as grid(1), so tabs count from 1.
constexpr wizard::TabDef Tabs[] = {
    {.caption = "Vehicles",
     .grid = "dbgVehicles",
     .help = "Enter the make and model of vehicle provided by this employer.",
     .columns = Columns,
     .order = "VEHICLE"},
};

// The names are the keys by which box() and detailControl() find the controls, and the fields are
// the WIZ_VEH columns that vehicleOf reads. A change to either has to be made in the code below as
// well.
constexpr DetailDef Detail[] = {
    {.name = "mtxNumber(0)",
     .caption = "&Engine size (cc)",
     .field = "ENGINE",
     .kind = DetailKind::Number,
     .format = "General Number",
     .help = "Enter the engine size of the vehicle in cubic centimeters (cc).",
     .limit = 9},
    {.name = "mtxNumber(1)",
     .caption = "Vehicle age (years)",
     .field = "VEH_AGE",
     .kind = DetailKind::Number,
     .format = "General Number",
     .help = "Enter the age of the vehicle in years at the start of the tax year.",
     .limit = 9,
     .column = 1},
    {.name = "mtxNumber(2)",
     .caption = "Avai&lability in year (days)",
     .field = "AVAILABLE",
     .kind = DetailKind::Number,
     .format = "General Number",
     .help = "Enter the number of days available during the year (up to 365).",
     .limit = 9},
    {.name = "mtxNumber(3)",
     .caption = "Business Miles",
     .field = "MILES",
     .kind = DetailKind::Number,
     .format = "#,##0",
     .help = "Enter the number of business miles you travelled in the vehicle throughout the tax year.",
     .limit = 9,
     .column = 1},
    {.name = "mtxAmount(0)",
     .caption = "Vehicle value",
     .field = "VEH_VALUE",
     .kind = DetailKind::Amount,
     .format = "Currency",
     .help = "Enter the value of the vehicle when new. For a car 15 years old or more at the end of the tax "
             "year, enter its market value when that is £15,000 or more and above the value when new.",
     .limit = 15},
    {.name = "mtxAmount(1)",
     .caption = "Capital c&ontribution to vehicle",
     .field = "VEH_CONTRIB",
     .kind = DetailKind::Amount,
     .format = "Currency",
     .help = "Enter the value of any contribuition you made to the purchase of the vehicle.",
     .limit = 15,
     .column = 1},
    {.name = "mtxAmount(2)",
     .caption = "Contributions &for private use",
     .field = "FUEL_CONTRIB",
     .kind = DetailKind::Amount,
     .format = "Currency",
     .help = "Enter the value of any payments you are required to make for private use of the vehicle.",
     .limit = 15,
     .column = 1},
    {.name = "chk2nd",
     .caption = "&2nd vehicle",
     .field = "SECOND",
     .kind = DetailKind::Tick,
     .help = "Tick this box if this is a second vehicle provided by the employer."},
    {.name = "chkVan",
     .caption = "Vehicle is &van",
     .field = "VAN",
     .kind = DetailKind::Tick,
     .help = "Tick this box if the vehicle is classified as a van."},
    {.name = "chkDiesel",
     .caption = "&Diesel fuel benefit",
     .field = "DIESEL",
     .kind = DetailKind::Tick,
     .help = "Tick this box if you recieve diesel fuel for private use."},
    {.name = "chkPetrol",
     .caption = "&Petrol fuel benefit",
     .field = "PETROL",
     .kind = DetailKind::Tick,
     .help = "Tick this box if you recieve petrol for private use."},
};

// _EP1 is the one page table this wizard reads its first totals from and writes its results to.
constexpr wizard::GuardedPage Pages[] = {{.table = "_EP1"}};

// With only one tab, Next is at once Next on the last tab, so nextOnLastTab is where the benefits
// are worked out. The table named here must be the one copyVehicles queries.
constexpr wizard::WizardDef Definition = {
    .name = "frmVehicle",
    .caption = "Vehicle Benefits Wizard",
    .table = "WIZ_VEH",
    .data = "datVehicles",
    .tabs = Tabs,
    .cancelTitle = "Vehicle Wizard",
    .cancelText = "Data will not be transferred to your employment pages. Are you sure you want to cancel ?",
    .report = "vehicle.rpt",
    .reportTitle = "Vehicles Report",
    .printTip = "Print vehicles report",
    .nextTip = "Calculate benefits",
    .finishTip = "Update form with vehicle benefits",
    .selectionBar = false,
    .copyCount = "EP_NUM",
    .copyCaption = "Vehicle Wizard - Employment Copy",
    .noCopyText = "This return has no employment pages.",
    .transferRoutine = "PutBenefits",
    .transferTitle = "Vehicle Wizard",
    .finishText = "Vehicle benefit information has been entered into your employment form.",
    .finishOffer = wizard::FinishOffer::NextOnLastTab,
    .tabStrip = false,
    .detail = Detail,
    .pages = Pages,
};

// Heads the message boxes that this class shows itself: the delete question and the contribution
// warning.
const QString Title = QStringLiteral("Vehicle Wizard");

// Any number but 0 counts as ticked, so both 1 and the -1 that Jet stores for Yes give true.
bool ticked(const vb::Variant& value)
{
    // Null and Empty are ruled out first, so toLong only meets a real value.
    return !value.isNull() && !value.isEmpty() && value.toLong() != 0;
}

// A blank becomes 0, which suits engine, age and miles. It does not suit the days, where 0 and
// blank mean different things, so vehicleOf tests that field itself before calling this.
std::int32_t number(const vb::Variant& value)
{
    return value.isNull() || value.isEmpty() ? 0 : value.toLong();
}

} // namespace

// Reads the row the recordset stands on and does not move it, so the caller has to make sure there
// is a current row.
vehiclerules::Vehicle vehicleOf(const jet::Recordset& row)
{
    vehiclerules::Vehicle v;
    const vb::Variant name = row.Field(QStringLiteral("VEHICLE"));
    v.name = name.isNull() ? QString() : name.toString();
    v.van = ticked(row.Field(QStringLiteral("VAN")));
    v.second = ticked(row.Field(QStringLiteral("SECOND")));
    v.petrol = ticked(row.Field(QStringLiteral("PETROL")));
    v.diesel = ticked(row.Field(QStringLiteral("DIESEL")));
    v.engine = number(row.Field(QStringLiteral("ENGINE")));
    v.age = number(row.Field(QStringLiteral("VEH_AGE")));
    // Days never filled in count as the whole year.
    if (const vb::Variant days = row.Field(QStringLiteral("AVAILABLE")); days.isNull() || days.isEmpty())
        v.available = std::nullopt;
    else
        v.available = number(days);
    v.miles = number(row.Field(QStringLiteral("MILES")));
    v.value = wizard::money(row.Field(QStringLiteral("VEH_VALUE")));
    v.contribution = wizard::money(row.Field(QStringLiteral("VEH_CONTRIB")));
    v.privateUse = wizard::money(row.Field(QStringLiteral("FUEL_CONTRIB")));
    return v;
}

// Reads the table and not the grid, so a row still being typed is left out until it is posted.
QList<vehiclerules::Vehicle> copyVehicles(const jet::Database& db, std::int32_t person, std::int16_t copy)
{
    QList<vehiclerules::Vehicle> vehicles;
    // The values fill the question marks in order: the person first, then the copy.
    jet::Recordset rs =
        db.OpenRecordset(QStringLiteral("select * from WIZ_VEH where PERSONNO = ? and COPY = ?"),
                         {vb::Variant(person), vb::Variant(copy)});
    // A copy without vehicles is at Eof from the start and gives an empty list.
    for (; !rs.Eof(); rs.MoveNext())
        vehicles.append(vehicleOf(rs));
    return vehicles;
}

// The base builds the list and the detail controls from Definition; what follows adds the three
// result boxes and hooks events onto controls that already exist.
frmVehicle::frmVehicle(QWidget* parent) : wizard::WizardBase(Definition, parent)
{
    if (auto* close = findChild<forms::PictureButton*>(QStringLiteral("cmdClose"))) {
        close->setCaption(QStringLiteral("&Close"));
        close->setToolTip(QStringLiteral("Close this form"));
    }
    auto* results = new QWidget(this);
    auto* grid = new QGridLayout(results);
    grid->setContentsMargins(0, 0, 0, 0);
    // Builds one caption and box as a row of the layout and returns the box, which the window
    // keeps as a member to fill later. The Qt parent owns both widgets, so the members are plain
    // pointers.
    auto result = [&](const char* name, const char* caption, int row) {
        auto* label = new forms::Label(QString::fromUtf8(caption), results);
        auto* shown = new forms::MaskedEdit(results);
        shown->setObjectName(QString::fromUtf8(name));
        // No decimal places: the box shows whole pounds, while m_benefits keeps any pence for
        // transfer.
        shown->setFormat(QStringLiteral("#,##0"));
        shown->setAlignment(Qt::AlignRight);
        shown->setReadOnly(true);
        // The results are for reading only, so the Tab key passes them by.
        shown->setFocusPolicy(Qt::NoFocus);
        shown->setFixedWidth(forms::toPixels(1100));
        label->setBuddy(shown);
        grid->addWidget(label, row, 0);
        grid->addWidget(shown, row, 1);
        return shown;
    };
    m_car = result("mtxVehicle", "Vehicle", 0);
    m_fuel = result("mtxFuel", "Fuel", 1);
    m_van = result("mtxVan", "Van", 2);
    addSideWidget(results);

    // The result of box() is used without a test, so the bound of 4 must match the mtxNumber
    // entries of Detail. The lambda takes i by value, as it runs long after the loop has ended.
    for (int i = 0; i < 4; ++i)
        box(QStringLiteral("mtxNumber(%1)").arg(i).toUtf8().constData())->focusEvents.lostFocus = [this, i] {
            numberLeft(i);
        };
    // A tick is an input to the benefits like the numbers, so a click offers Next again. A name
    // that is no check box gives null and is passed over.
    for (const char* tick : {"chk2nd", "chkVan", "chkDiesel", "chkPetrol"})
        if (auto* control = dynamic_cast<forms::CheckBox*>(detailControl(QString::fromUtf8(tick))))
            control->onClick = [this] { offerNext(); };

    // The class name is needed here because the local layout called grid hides the base's method.
    forms::DataGrid* vehicles = WizardBase::grid(1);
    // Any answer but Yes cancels, and the second button, No, is the default, so pressing Enter
    // keeps the vehicle.
    vehicles->beforeDelete = [this](bool& cancel) {
        cancel = message(QStringLiteral("Delete this vehicle?"),
                         forms::mb::YesNo + forms::mb::Question + forms::mb::DefaultButton2,
                         Title) != forms::answer::Yes;
    };
    // The totals shown leave a deleted vehicle out at once.
    vehicles->afterDelete = [this] { CalcBenefits(); };
}

// Gives null both for an unknown name and for a control of another type, such as chkVan.
forms::MaskedEdit* frmVehicle::box(const char* name) const
{
    return dynamic_cast<forms::MaskedEdit*>(detailControl(QString::fromUtf8(name)));
}

void frmVehicle::formLoad()
{
    wizard::WizardBase::formLoad();
    // The base comes first, and the totals are read only if it has left the form loaded.
    if (isLoaded())
        LoadVehicles();
}

// The totals belong to one copy, so they are read again when another one is shown.
void frmVehicle::copyShown()
{
    wizard::WizardBase::copyShown();
    LoadVehicles();
}

// The list is the base's; the totals start from what the copy's page 1 holds (empty or not a
// number counts 0).
void frmVehicle::LoadVehicles()
{
    kelbase::ShowStatus(QString());
    try {
        jet::Recordset rs =
            wizard::pageRow(*kelbase::gdbTax(), QStringLiteral("_EP1"), person(), kelbase::giCurrentCopy);
        if (rs.isOpen()) {
            // The box numbers do not follow the order of the members: van is 1.18 and fuel is
            // 1.17.
            m_benefits = {.car = kelbase::cNullToMoney(rs.Field(QStringLiteral("1_16"))),
                          .van = kelbase::cNullToMoney(rs.Field(QStringLiteral("1_18"))),
                          .fuel = kelbase::cNullToMoney(rs.Field(QStringLiteral("1_17")))};
            // The row was only read, so its edit is dropped here, where transfer ends with Update.
            rs.CancelUpdate();
            showBenefits();
        }
    } catch (const vb::Error& e) {
        reportFailure(QStringLiteral("LoadVehicles"), e);
    }
    kelbase::ClearStatus();
}

void frmVehicle::showBenefits()
{
    m_car->setText(m_benefits.car.toString());
    m_fuel->setText(m_benefits.fuel.toString());
    m_van->setText(m_benefits.van.toString());
}

// The totals are worked from the whole list at once, since the rules take all the vehicles of the
// copy together.
void frmVehicle::CalcBenefits()
{
    kelbase::ShowStatus(QString());
    forms::ProgressBar& bar = progress();
    bar.setValue(0);
    bar.setMax(5);
    try {
        const QList<vehiclerules::Vehicle> vehicles =
            copyVehicles(*kelbase::gdbTax(), person(), kelbase::giCurrentCopy);
        m_benefits = vehiclerules::benefits(vehicles);
    } catch (const vb::Error& e) {
        // The assignment is the last step of the try, so after an error m_benefits still holds the
        // earlier totals.
        reportFailure(QStringLiteral("CalcVehicleBenefits"), e);
    }
    // The work is already done: the five steps only move the bar, and doEvents lets the window
    // repaint between them.
    for (int step = 1; step <= 5; ++step) {
        bar.setValue(step);
        forms::doEvents();
    }
    showBenefits();
    kelbase::ClearStatus();
}

bool frmVehicle::nextOnLastTab()
{
    // With no rows there is nothing to move to, and the benefits are then worked from an empty
    // list.
    if (data().isOpen() && data().recordset().RecordCount() > 0)
        data().moveFirst();
    CalcBenefits();
    return true;
}

// PutBenefits: the copy's totals worked again and written into its page 1 in pounds and pence.
wizard::TransferOutcome frmVehicle::transfer(const wizard::TransferProgress& progress)
{
    // The totals in view may come from page 1 or from before the last change, so they are worked
    // again before anything is written.
    CalcBenefits();
    const jet::Database& db = *kelbase::gdbTax();
    // The three boxes are written as one: leaving before commit, as when there is no page 1,
    // commits nothing.
    jet::Transaction transaction(db);
    jet::Recordset rs = wizard::pageRow(db, QStringLiteral("_EP1"), person(), kelbase::giCurrentCopy);
    if (!rs.isOpen())
        return {{QStringLiteral("Car, fuel and van benefits (the employment has no page 1)")}};
    // Car goes to 1.16, van to 1.18 and fuel to 1.17, the same columns that LoadVehicles reads.
    wizard::writeBox(rs, QStringLiteral("1_16"), vb::Variant(wizard::fittedAmount(m_benefits.car)));
    wizard::writeBox(rs, QStringLiteral("1_18"), vb::Variant(wizard::fittedAmount(m_benefits.van)));
    wizard::writeBox(rs, QStringLiteral("1_17"), vb::Variant(wizard::fittedAmount(m_benefits.fuel)));
    rs.Update();
    transaction.commit();
    // The caller may pass no progress function, so it is tested before the call. The single step
    // is reported as 1 of 1.
    if (progress)
        progress(1, 1);
    return {};
}

bool frmVehicle::leavingCopy()
{
    // A vehicle still being typed belongs to the copy left and is part of its totals.
    if (!postGrids())
        return false;
    // transfer writes to giCurrentCopy, so this must run before that moves on to the next copy.
    return runTransfer([this](const wizard::TransferProgress& step) { return transfer(step); }, false);
}

void frmVehicle::amountLeft(forms::MaskedEdit* left)
{
    offerNext();
    // Only the value and the capital contribution are compared; leaving mtxAmount(2) ends here.
    if (left != box("mtxAmount(0)") && left != box("mtxAmount(1)"))
        return;
    const vb::Currency value = kelbase::cTextToMoney(box("mtxAmount(0)")->text());
    const vb::Currency contribution = kelbase::cTextToMoney(box("mtxAmount(1)")->text());
    // Equal amounts pass. A value of 5,000 with a contribution of 6,000 brings the warning, which
    // changes neither amount.
    if (value < contribution)
        message(QStringLiteral("Your contribition to the vehicle is greater than its value."),
                forms::mb::Exclamation, Title);
}

void frmVehicle::numberLeft(int index)
{
    forms::MaskedEdit* days = box("mtxNumber(2)");
    // Only the days, index 2, have an upper limit. When the check fails, the focus goes back to
    // the box and Next is not offered.
    if (index == 2 && !kelbase::iCheckNumber(*days, 365)) {
        days->setFocus();
        return;
    }
    offerNext();
}

void showVehicleWizard()
{
    frmVehicle wizard;
    // The window is a local object, so it has to be closed before this returns, which the modal
    // call ensures.
    wizard.showModal();
}

} // namespace employment
