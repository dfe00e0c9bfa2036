#include "pages/selfemp/frmselfemp.h"

#include "pages/selfemp/selfemptransfer.h"

#include "forms/bars.h"
#include "forms/buttons.h"
#include "forms/datacontrol.h"
#include "forms/datagrid.h"
#include "forms/maskededit.h"
#include "forms/panels.h"
#include "forms/services.h"
#include "jet/recordset.h"
#include "pages/wizard/itemquery.h"
#include "shell/busy.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"

#include <QGridLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace selfemp {

namespace {

using wizard::CellCheck;
using wizard::ColumnDef;

constexpr int IncomeTab = 1;

// The columns of both tabs; Allowable is hidden on the Income tab.
constexpr ColumnDef Columns[] = {
    {.caption = "Date", .field = "DATE", .format = "Short Date", .width = 1400, .limit = 10,
     .help = "Enter a date for the transaction. Enter as dd/mm/yyyy.", .check = CellCheck::ShortDate},
    {.caption = "Type", .field = "ITEM", .width = 3400,
     .help = "Enter the type of transaction. Use Alt-Down or click on the arrow to see a list of types."},
    {.caption = "Description", .field = "DESCRIPTION", .width = 3000, .limit = 30, .help = "Enter a description.",
     .check = CellCheck::NotBlank},
    {.caption = "Amount", .field = "AMOUNT", .format = "Currency", .width = 1500, .help = "Enter the amount.",
     .check = CellCheck::Figure},
    {.caption = "Allowable", .field = "ALLOWABLE", .width = 1100,
     .help = "Choose Yes if an allowable, not disallowable expense.", .values = wizard::YesNoItems,
     .hiddenOnTab = IncomeTab},
};

constexpr wizard::TabDef Tabs[] = {
    {.caption = "Income", .group = "SEIN", .grid = "dbgSelfEmp", .help = "Enter details of income received.",
     .columns = Columns},
    {.caption = "Expenses", .group = "SEEX", .grid = "dbgSelfEmp",
     .help = "Enter details of any allowable and disallowed expenses.", .columns = Columns},
};

// Pages 1 and 2 work out these boxes themselves.
constexpr wizard::GuardedPage Pages[] = {
    {.table = "_SE1"},
    {.table = "_SE2"},
};

constexpr wizard::WizardDef Definition = {
    .name = "frmSelfEmp",
    .caption = "Self Employment Wizard",
    .table = "WIZ_SEMP",
    .data = "datSelfEmp",
    .tabs = Tabs,
    .cancelTitle = "Self Employment Wizard",
    .cancelText = "Data will not be transferred to your employment pages. Are you sure you want to cancel ?",
    .report = "semploy.rpt",
    .reportTitle = "Self-employment Report",
    .printTip = "Print self-employment report",
    .nextTip = "Move to next tab",
    .finishTip = "Save details to self-employment form",
    .copyCount = "SE_NUM",
    .copyCaption = "Self-employment Wizard - Copy",
    .noCopyText = "There are no self-employment pages in this return.",
    .transferRoutine = "PutTotals",
    .transferTitle = "Self-employment Wizard",
    .finishText = "Self-employment information has been entered onto the self-employnment supplement.",
    .finishOffer = wizard::FinishOffer::NextOnLastTab,
    .finishNeedsNext = true,
    .pages = Pages,
};

const char* const TotalCaptions[] = {"Income", "Expenses", "Profit"};

QString amountText(vb::Currency sum)
{
    return vb::Variant(sum).toString();
}

} // namespace

frmSelfEmp::frmSelfEmp(QWidget* parent) : wizard::WizardBase(Definition, parent)
{
    // The totals stand under the grid, above the help line.
    auto* outer = qobject_cast<QVBoxLayout*>(layout());
    outer->insertWidget(outer->count() - 1, buildTotals());
    // The totals follow an item as soon as it is stored, once the grid has finished storing it.
    for (int tab = 1; tab <= int(std::size(Tabs)); ++tab)
        grid(tab)->afterUpdate = [this] { QTimer::singleShot(0, this, [this] { ShowTotals(); }); };
}

QWidget* frmSelfEmp::buildTotals()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("picTotals"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        auto* label = new forms::Label(QString::fromLatin1(TotalCaptions[i]), panel);
        label->setObjectName(QStringLiteral("lblTotals(%1)").arg(i));
        auto* box = new forms::MaskedEdit(panel);
        box->setObjectName(QStringLiteral("mtxTotal(%1)").arg(i));
        box->setFormat(QStringLiteral("#,##0"));
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        box->setFixedWidth(forms::toPixels(1500));
        grid->addWidget(label, 0, 2 * i);
        grid->addWidget(box, 0, 2 * i + 1);
        m_totals[std::size_t(i)] = box;
    }
    m_turnover = new forms::CheckBox(QStringLiteral("Annual turnover is £15,000 or more"), panel);
    m_turnover->setObjectName(QStringLiteral("chkTurnover"));
    grid->addWidget(m_turnover, 0, 6);
    grid->setColumnStretch(7, 1);
    return panel;
}

// The person's and copy's rows of the tab: income on Income, the expense range on Expenses.
wizard::SqlPart frmSelfEmp::fixedFilter() const
{
    wizard::SqlPart part = WizardBase::fixedFilter();
    if (formGroup() == QLatin1String("SEIN")) {
        part.text += QStringLiteral(" and ITEM = ?");
        part.params.append(vb::Variant(QString::fromLatin1(IncomeItem)));
    } else {
        part.text += QStringLiteral(" and ITEM >= ? and ITEM <= ?");
        part.params.append(vb::Variant(QString::fromLatin1(FirstExpenseItem)));
        part.params.append(vb::Variant(QString::fromLatin1(LastExpenseItem)));
    }
    return part;
}

// AMOUNT over the copy's rows that the condition picks, within the dates shown (a box without a
// valid date sets no bound; an item without a date belongs to any period, as the transfer counts
// it); an empty amount counts 0. With `allowableOnly`, the items whose allowable tick, read as the
// yes/no it is, is set.
vb::Currency frmSelfEmp::sumShown(const QString& condition, jet::Params values, bool allowableOnly) const
{
    QString sql = QStringLiteral("select * from WIZ_SEMP where PERSONNO = ? and COPY = ?") + condition;
    jet::Params params{vb::Variant(person()), vb::Variant(kelbase::giCurrentCopy)};
    params.append(values);
    const auto* from = findChild<forms::MaskedEdit*>(QStringLiteral("mtxDate(0)"));
    const auto* to = findChild<forms::MaskedEdit*>(QStringLiteral("mtxDate(1)"));
    if (const std::optional<vb::Date> date = from ? wizard::boxDate(from->text()) : std::nullopt) {
        sql += QStringLiteral(" and (DATE is null or DATE >= ?)");
        params.append(vb::Variant(*date));
    }
    if (const std::optional<vb::Date> date = to ? wizard::boxDate(to->text()) : std::nullopt) {
        sql += QStringLiteral(" and (DATE is null or DATE <= ?)");
        params.append(vb::Variant(*date));
    }
    jet::Recordset rs = kelbase::gdbTax()->OpenRecordset(sql, params);
    forms::ProgressBar& bar = progress();
    bar.setMax(std::max(rs.RecordCount(), 1));
    bar.setValue(0);
    vb::Currency sum;
    for (int done = 1; !rs.Eof(); rs.MoveNext(), ++done) {
        const vb::Variant tick = allowableOnly ? rs.Field(QStringLiteral("ALLOWABLE")) : vb::Variant();
        if (allowableOnly && (tick.isNull() || !tick.toBool()))
            continue;
        sum += wizard::money(rs.Field(QStringLiteral("AMOUNT")));
        bar.setValue(std::min(done, bar.max()));
    }
    return sum;
}

void frmSelfEmp::ShowTotals()
{
    try {
        showTotalsRead();
    } catch (const vb::Error& error) {
        // A stored item that cannot be read leaves the totals empty and is named; the window stays.
        for (auto* total : m_totals)
            total->setText(QString());
        progress().setValue(0);
        kelbase::ClearStatus();
        reportFailure(QStringLiteral("ShowTotals"), error);
    }
}

void frmSelfEmp::showTotalsRead()
{
    kelbase::ShowStatus(QString());
    const vb::Currency income =
        sumShown(QStringLiteral(" and ITEM = ?"), {vb::Variant(QString::fromLatin1(IncomeItem))});
    m_totals[0]->setText(amountText(income));
    forms::doEvents();
    // The tick follows the turnover the transfer takes: the copy's income of every date.
    const jet::Database& db = *kelbase::gdbTax();
    m_turnover->setValue(fullAccounts(copyTurnover(db, person(), kelbase::giCurrentCopy)) ? 1 : 0);
    const vb::Currency expenses =
        sumShown(QStringLiteral(" and ITEM >= ? and ITEM <= ?"),
                 {vb::Variant(QString::fromLatin1(FirstExpenseItem)), vb::Variant(QString::fromLatin1(LastExpenseItem))},
                 true);
    m_totals[1]->setText(amountText(expenses));
    m_totals[2]->setText(amountText(income - expenses));
    forms::doEvents();
    progress().setValue(0);
    kelbase::ClearStatus();
}

bool frmSelfEmp::nextOnLastTab()
{
    ShowTotals();
    return true;
}

// The totals leave a deleted item out at once.
void frmSelfEmp::rowDeleted(int /*tab*/)
{
    ShowTotals();
}

// The window opens on the Income tab with the tax year's totals shown and Next offered.
void frmSelfEmp::formActivate()
{
    WizardBase::formActivate();
    if (!isVisible())
        return;
    ShowTotals();
    offerNext();
}

// The totals and the turnover tick are those of the copy shown.
void frmSelfEmp::copyShown()
{
    WizardBase::copyShown();
    ShowTotals();
}

wizard::TransferOutcome frmSelfEmp::transfer(const wizard::TransferProgress& step)
{
    return PutTotals(*kelbase::gdbTax(), person(), kelbase::giCurrentCopy, m_turnover->value() != 0, step);
}

void showSelfEmpWizard()
{
    frmSelfEmp wizard;
    wizard.showModal();
}

void registerSelfEmpWizard()
{
    menucommands::setWindow(QStringLiteral("frmSelfEmp"), showSelfEmpWizard);
}

} // namespace selfemp
