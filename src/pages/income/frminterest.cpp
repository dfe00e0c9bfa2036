#include "pages/income/frminterest.h"

#include "forms/bars.h"
#include "forms/buttons.h"
#include "forms/datacontrol.h"
#include "forms/datagrid.h"
#include "forms/msgbox.h"
#include "forms/services.h"
#include "jet/recordset.h"
#include "pages/income/frmcalcint.h"
#include "pages/income/frmtr3.h"
#include "pages/income/interesttransfer.h"
#include "pages/main/boxrow.h"
#include "pages/main/pageservices.h"
#include "shell/busy.h"
#include "shell/core/checks.h"
#include "shell/errorhandler.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"
#include "shell/recordaction.h"
#include "vb/text.h"

#include <algorithm>
#include <array>
#include <optional>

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
     .help = "Enter the gross (untaxed) amount. Use the Calc button to help working this out.",
     .check = CellCheck::Figure},
    {.caption = "Tax",
     .field = "TAX",
     .format = "Currency",
     .width = 1773,
     .help = "Enter the amount of any tax already paid. Use the Calc button to help working this out.",
     .check = CellCheck::Figure},
    {.caption = "Net",
     .field = "NET",
     .format = "Currency",
     .width = 1773,
     .help = "Enter the net (taxed) amount. Use the Calc button to help working this out.",
     .check = CellCheck::Figure},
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
    {.caption = "Amount", .field = "NET", .format = "Currency", .width = 1773, .check = CellCheck::Figure},
    {.caption = "Notional Tax", .field = "TAX", .format = "Currency", .width = 1773, .check = CellCheck::Figure},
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

// The interest tab's amount cells by their column of the grid, and in the order the cells show.
constexpr int GrossColumn = 3;
constexpr int TaxColumn = 4;
constexpr int NetColumn = 5;
constexpr std::array<int, 3> AmountColumns = {GrossColumn, TaxColumn, NetColumn};

// An item's gross, tax and net, by column; nothing for an empty cell.
using Figures = ItemFigures;

int slotOf(int column)
{
    return column - GrossColumn;
}

// The figure of one cell that makes the item add up with the other two, to the penny.
vb::Currency workedFigure(int column, const Figures& f)
{
    const auto figure = [&](int c) { return f[slotOf(c)].value_or(vb::Currency()); };
    switch (column) {
    case GrossColumn:
        return figure(NetColumn) + figure(TaxColumn);
    case NetColumn:
        return figure(GrossColumn) - figure(TaxColumn);
    default:
        return figure(GrossColumn) - figure(NetColumn);
    }
}

// The cells that may be worked out once `left` has been given, in the order they are taken: the
// gross first, as page 3 works it out; the net for a gross just typed.
std::array<int, 2> cellsToWorkOut(int left)
{
    switch (left) {
    case GrossColumn:
        return {NetColumn, TaxColumn};
    case TaxColumn:
        return {GrossColumn, NetColumn};
    default:
        return {GrossColumn, TaxColumn};
    }
}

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
    forms::DataGrid* items = grid(1);
    auto checkCell = items->beforeColUpdate;
    items->beforeColUpdate = [this, checkCell](int column, const vb::Variant& old, bool& cancel) {
        if (checkCell)
            checkCell(column, old, cancel);
        if (!cancel && std::find(AmountColumns.begin(), AmountColumns.end(), column) != AmountColumns.end())
            cancel = !keepItemAddingUp(column);
    };
    // The cell worked out takes its figure once the cell left has taken what was typed (it may be
    // that cell itself).
    auto taken = items->afterColUpdate;
    items->afterColUpdate = [this, items, taken](int column) {
        if (taken)
            taken(column);
        if (m_pending.column >= 0 && items->setWorkedValue(m_pending.column, vb::Variant(m_pending.figure)))
            m_worked = m_pending;
        m_pending = {};
    };
    // What was worked out for a row is known while the user stays on it.
    auto moved = items->rowColChange;
    items->rowColChange = [this, items, moved](int lastRow, int lastColumn) {
        if (items->row() != m_worked.row)
            m_worked = {};
        if (moved)
            moved(lastRow, lastColumn);
    };
}

// The item being typed keeps page 3's rule: when the cell left makes its gross, tax and net stop
// adding up, the cell that was not given (empty, or worked out here for this row) is worked out from
// the other two. A figure the user gave is replaced only on a yes; No keeps the cell being typed.
bool frmInterest::keepItemAddingUp(int column)
{
    forms::DataGrid* items = grid(1);
    const int row = items->row();
    m_pending = {};
    Figures f;
    for (int c : AmountColumns)
        f[slotOf(c)] = itemFigure(c == column ? vb::Variant(items->columnText(c)) : items->columnValue(c));
    // What was worked out holds only while the row's other cells are as they were left then (not
    // after Esc, a deletion or a reread), and not for the cell now typed over.
    const bool stillAsWorked = std::all_of(AmountColumns.begin(), AmountColumns.end(), [&](int c) {
        return c == column || f[slotOf(c)] == m_worked.figures[slotOf(c)];
    });
    if (m_worked.row != row || !stillAsWorked || m_worked.column == column)
        m_worked = {};
    if (keepsPageRule(f))
        return true;
    const auto given = [&](int c) { return f[slotOf(c)] && m_worked.column != c; };
    int target = -1;
    if (f[slotOf(GrossColumn)] && !f[slotOf(TaxColumn)] && !f[slotOf(NetColumn)])
        target = NetColumn; // no tax deducted: the net is the gross
    else if (column == GrossColumn && !f[slotOf(GrossColumn)])
        target = GrossColumn; // a gross cleared is worked out again, as page 3 does
    else
        for (int c : cellsToWorkOut(column))
            if (!given(c)) {
                target = c;
                break;
            }
    if (target < 0) {
        target = cellsToWorkOut(column).front();
        const QString caption = items->column(target).caption;
        if (!pages::agreedToLoseFigures(QStringLiteral("%1 holds a figure. Replace it ?").arg(caption)))
            return false;
    }
    const vb::Currency figure = workedFigure(target, f);
    m_pending = {row, target, figure, f};
    m_pending.figures[slotOf(target)] = figure;
    return true;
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
    m_worked = {};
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
