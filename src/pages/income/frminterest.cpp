#include "pages/income/frminterest.h"

#include "forms/bars.h"
#include "forms/buttons.h"
#include "forms/datacontrol.h"
#include "forms/datagrid.h"
#include "forms/msgbox.h"
#include "forms/services.h"
#include "jet/recordset.h"
#include "pages/income/frmcalcint.h"
#include "pages/income/interesttransfer.h"
#include "shell/busy.h"
#include "shell/errorhandler.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"
#include "shell/recordaction.h"

namespace income {

namespace {

using wizard::CellCheck;
using wizard::ColumnDef;

constexpr ColumnDef InterestColumns[] = {
    {.caption = "Date",
     .field = "DATE",
     .format = "Short Date",
     .width = 1720,
     .limit = 10,
     .help = "Enter a date for the receipt of interest/dividend (if applicable). Enter as dd/mm/yyyy.",
     .check = CellCheck::ShortDate},
    {.caption = "Type",
     .field = "ITEM",
     .width = 2646,
     .help =
         "Enter the type of interest received. Use Alt-Down or click on the arrow to see a list of types."},
    {.caption = "Description",
     .field = "DESCRIPTION",
     .width = 3519,
     .limit = 30,
     .help = "Enter a description.",
     .check = CellCheck::NotBlank},
    {.caption = "Gross",
     .field = "GROSS",
     .format = "Currency",
     .width = 1773,
     .help = "Enter the gross (untaxed) amount. Use the Calc button to help working this out."},
    {.caption = "Tax",
     .field = "TAX",
     .format = "Currency",
     .width = 1773,
     .help = "Enter the amount of any tax already paid. Use the Calc button to help working this out."},
    {.caption = "Net",
     .field = "NET",
     .format = "Currency",
     .width = 1773,
     .help = "Enter the net (taxed) amount. Use the Calc button to help working this out."},
};

constexpr ColumnDef GainsColumns[] = {
    {.caption = "Date",
     .field = "DATE",
     .format = "Short Date",
     .width = 1720,
     .limit = 10,
     .check = CellCheck::ShortDate},
    {.caption = "Type", .field = "ITEM", .width = 3096},
    {.caption = "Description",
     .field = "DESCRIPTION",
     .width = 3493,
     .limit = 30,
     .check = CellCheck::NotBlank},
    {.caption = "Amount", .field = "NET", .format = "Currency", .width = 1773},
    {.caption = "Notional Tax", .field = "TAX", .format = "Currency", .width = 1773},
    {.caption = "Years", .field = "YEARS", .format = "General Number", .width = 1005},
};

constexpr wizard::TabDef Tabs[] = {
    {.caption = "Interest and dividends",
     .group = "INTR",
     .grid = "dbgInterest",
     .help = "Enter details of interest and dividend income.",
     .columns = InterestColumns},
    {.caption = "Gains on life insurance",
     .group = "LIFE",
     .grid = "dbgGains",
     .help = "Enter details of income from life insurance policies.",
     .columns = GainsColumns},
};

constexpr wizard::GuardedPage Pages[] = {{.table = "_TR3"}, {.table = "_TR4"}, {.table = "_FR2"}};

constexpr wizard::WizardDef Definition = {
    .name = "frmInterest",
    .caption = "Interest and Dividends Wizard",
    .table = "WIZ_INTR",
    .data = "datInterest",
    .kind = kelbase::kind::Interest,
    .tabs = Tabs,
    .cancelTitle = "Interest & Dividends Wizard",
    .cancelText = "The items will not be transferred to your Tax Return form. Do you want to cancel ?",
    .report = "interest.rpt",
    .reportTitle = "Interest and Dividends Report",
    .printTip = "Print the interest and dividends report",
    .nextTip = "Save savings details onto tax return form",
    .finishTip = "Save savings details onto tax return form",
    .transferRoutine = "PutTotal",
    .transferTitle = "Interest Wizard",
    .finishText = "Interest and dividend information has been entered into your Tax Return form",
    .pages = Pages,
};

using wizard::money;

bool onRow(forms::DataControl& data)
{
    if (!data.isOpen())
        return false;
    const jet::Recordset& rs = data.recordset();
    return rs.RecordCount() > 0 && !rs.Eof() && !rs.Bof();
}

} // namespace

frmInterest::frmInterest(QWidget* parent) : wizard::WizardBase(Definition, parent)
{
    forms::PictureButton* calc = addButton(QStringLiteral("cmdCalc"), QStringLiteral("Ca&lc  "),
                                           QStringLiteral("Load interest calculator"));
    calc->onClick = [this] { cmdCalc_Click(); };
}

wizard::SqlPart frmInterest::fixedFilter() const
{
    const QStringList& life = lifePolicyCodes();
    const bool gains = formGroup() == QLatin1String("LIFE");
    wizard::SqlPart part{gains ? QStringLiteral(" where (ITEM = ? or ITEM = ? or ITEM = ?)")
                               : QStringLiteral(" where (ITEM <> ? and ITEM <> ? and ITEM <> ?)"),
                         {}};
    // In the order the clause names them: 12_8, 12_5, 6_8.
    for (const QString& code : {life[1], life[0], life[2]})
        part.params.append(vb::Variant(code));
    part.text += QStringLiteral(" and PERSONNO = ?");
    part.params.append(vb::Variant(person()));
    return part;
}

wizard::TransferOutcome frmInterest::transfer(const wizard::TransferProgress& progress)
{
    return transferInterest(*kelbase::gdbTax(), person(), progress);
}

void frmInterest::cmdCalc_Click()
{
    kelbase::SetHourglass();
    kelbase::giLastResult = postGrids() ? kelbase::rec::Done : kelbase::rec::Failed;
    forms::doEvents();
    CalcIntRequest request{.fromWizard = true, .hasRow = onRow(data())};
    if (request.hasRow) {
        const jet::Recordset& rs = data().recordset();
        request.figures = {money(rs.Field(QStringLiteral("GROSS"))), money(rs.Field(QStringLiteral("TAX"))),
                           money(rs.Field(QStringLiteral("NET")))};
    }
    frmCalcInt calculator(request, this);
    const CalcIntResult result = calculator.run();
    if (result.finished && onRow(data()))
        writeFigures(result.figures);
}

void frmInterest::writeFigures(const InterestFigures& figures)
{
    jet::Recordset& rs = data().recordset();
    kelbase::ShowStatus(QString());
    kelbase::giLastResult = kelbase::vRecordAction(rs, kelbase::rec::Edit);
    if (kelbase::giLastResult == kelbase::rec::Done) {
        rs.SetField(QStringLiteral("GROSS"), vb::Variant(figures.gross));
        rs.SetField(QStringLiteral("TAX"), vb::Variant(figures.tax));
        rs.SetField(QStringLiteral("NET"), vb::Variant(figures.net));
        kelbase::giLastResult = kelbase::vRecordAction(rs, kelbase::rec::Update);
        if (kelbase::giLastResult != kelbase::rec::Done && rs.editMode() != jet::EditMode::None)
            rs.CancelUpdate();
    }
    kelbase::ClearStatus();
    if (forms::DataGrid* g = frontGrid())
        g->rebind();
    if (kelbase::giLastResult == kelbase::rec::Done && kelbase::giUserLevel == 1)
        message(QStringLiteral("Interest totals have been entered into the Interest Wizard."),
                forms::mb::Information, QStringLiteral("Interest Calculator"));
}

void showInterestWizard()
{
    frmInterest wizard;
    wizard.showModal();
}

void showInterestCalculator()
{
    kelbase::SetHourglass();
    frmCalcInt calculator(CalcIntRequest{});
    calculator.run();
}

void registerInterestWindows()
{
    menucommands::setWindow(QStringLiteral("frmInterest"), showInterestWizard);
    menucommands::setWindow(QStringLiteral("frmCalcInt"), showInterestCalculator);
}

} // namespace income
