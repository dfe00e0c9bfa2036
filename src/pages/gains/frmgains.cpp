#include "pages/gains/frmgains.h"

#include "pages/gains/assettransfer.h"
#include "pages/gains/priceindex.h"

#include "forms/bars.h"
#include "forms/buttons.h"
#include "forms/datacontrol.h"
#include "forms/datagrid.h"
#include "forms/keys.h"
#include "forms/maskededit.h"
#include "forms/msgbox.h"
#include "forms/panels.h"
#include "forms/services.h"
#include "jet/database.h"
#include "shell/busy.h"
#include "shell/checks.h"
#include "shell/core/checks.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"
#include "shell/reports.h"
#include "vb/text.h"

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>

namespace gains {

namespace {

using wizard::CellCheck;
using wizard::ColumnDef;
using wizard::DetailDef;
using wizard::DetailKind;

constexpr ColumnDef AssetColumns[] = {
    {.caption = "Asset description",
     .field = "ASSET",
     .width = 4000,
     .limit = 40,
     .help = "Enter description of the asset.",
     .check = CellCheck::NotBlank},
    {.caption = "Acquired",
     .field = "ACQUIRED",
     .format = "Short Date",
     .width = 1500,
     .help = "Enter the date the asset was acquired.",
     .check = CellCheck::ShortDate},
    {.caption = "Disposed",
     .field = "DISPOSED",
     .format = "Short Date",
     .width = 1500,
     .help = "Enter the date the asset was disposed of.",
     .check = CellCheck::ShortDate},
};

constexpr wizard::TabDef AssetTabs[] = {
    {.caption = "Assets", .grid = "dbgAssets", .columns = AssetColumns, .order = "ASSET"},
};

constexpr const char* AmountFormat = "#,##0";

// Boxes A to I: F, G and I are worked out; H is the user's, cut by the calculation.
constexpr DetailDef AssetDetail[] = {
    {.name = "mtxAmount(0)", .caption = "Disposal proceeds", .field = "AMOUNTA", .format = AmountFormat,
     .help = "Enter total proceeds from the disposal."},
    {.name = "mtxAmount(1)", .caption = "Allowable expenses", .field = "AMOUNTB", .format = AmountFormat,
     .help = "Enter any allowable expenses incurred in the disposal."},
    {.name = "mtxAmount(2)", .caption = "Aquisition cost", .field = "AMOUNTC", .format = AmountFormat,
     .help = "Enter the initial acquisition cost, or the market value, or capital expenditure incurred in creation."},
    {.name = "mtxAmount(3)", .caption = "Incidental cost (enter 0.00 if the market value entered above)",
     .field = "AMOUNTD", .format = AmountFormat,
     .help = "Enter the value of any incidental costs incurred in acquiring the asset."},
    {.name = "mtxAmount(4)", .caption = "Additional expenditure", .field = "AMOUNTE", .format = AmountFormat,
     .help = "Enter the value of any additional expenditure incurred in establishing your rights over the asset."},
    {.name = "mtxAmount(5)", .caption = "Gain or loss before indexation", .field = "AMOUNTF",
     .format = AmountFormat, .locked = true},
    {.name = "mtxAmount(6)", .caption = "Indexation allowance", .field = "AMOUNTG", .format = AmountFormat,
     .locked = true},
    {.name = "mtxAmount(7)", .caption = "Reliefs (do not include annual exemption here)", .field = "AMOUNTH",
     .format = AmountFormat, .help = "Enter the value of any allowable reliefs."},
    {.name = "mtxAmount(8)", .caption = "Net gain (loss)", .field = "AMOUNTI", .format = AmountFormat,
     .locked = true},
    {.name = "chkShares", .caption = "Unquoted shares", .field = "SHARES", .kind = DetailKind::Tick,
     .help = "Tick this box if the asset is shares and they are not quoted on the stock market."},
    {.name = "chkEstimate", .caption = "Estimates used", .field = "ESTIMATES", .kind = DetailKind::Tick,
     .help = "Tick this box if estimates have been used for any of the above."},
    {.name = "txtInfo", .caption = "Additional Information", .field = "ADD_INF", .kind = DetailKind::Text,
     .help = "Enter any additional information here.", .limit = 254, .column = 1},
};

constexpr int AmountBoxes = 9;
constexpr int ReliefsBox = 7;

// Page 1 works out these boxes itself.
// A cell of page 2's asset rows by the row and its heading ("asset row 5 disposal proceeds").
QString assetCell(const QString& column)
{
    static const std::pair<const char*, const char*> cells[] = {
        {"DOA", "description"}, {"DP", "disposal proceeds"}, {"NG", "net gain or loss"}, {"FI", "further information"}};
    for (const auto& [prefix, heading] : cells) {
        bool number = false;
        const int row = column.mid(int(qstrlen(prefix))).toInt(&number);
        if (number && column.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return QStringLiteral("asset row %1 %2").arg(row).arg(QString::fromLatin1(heading));
    }
    return column;
}
constexpr wizard::GuardedPage Pages[] = {{.table = "_CG1"},
                                         {.table = "_CG2", .boxName = assetCell}};

constexpr wizard::WizardDef Definition = {
    .name = "frmGains",
    .caption = "Capital Gains Wizard",
    .table = "WIZ_GAIN",
    .data = "datAssets",
    .kind = kelbase::kind::Gains,
    .tabs = AssetTabs,
    .report = "assets.rpt",
    .reportTitle = "Capital Gains Report",
    .printTip = "Print the capital gains report",
    .nextTip = "Calculate total gains/losses",
    .finishTip = "Save asset details to capital gains form",
    .selectionBar = false,
    .transferRoutine = "SaveAssets",
    .transferSource = "WIZ_GAINS",
    .transferTitle = "Capital Gains Wizard",
    .finishText = "Capital Gains information has been entered into your CG2 form",
    .finishOffer = wizard::FinishOffer::NextOnLastTab,
    .tabStrip = false,
    .detail = AssetDetail,
    .pages = Pages,
};

QString amountName(int index)
{
    return QStringLiteral("mtxAmount(%1)").arg(index);
}

// An amount as the boxes show a worked-out figure: plain digits, a minus sign, the decimals it needs.
QString plain(const vb::Currency& amount)
{
    return amount.toString();
}

} // namespace

frmGains::frmGains(QWidget* parent) : wizard::WizardBase(Definition, parent)
{
    forms::PictureButton* calc = addButton(QStringLiteral("cmdCalc"), QStringLiteral("&Index"),
                                           QStringLiteral("Calculate the indexation allowance"));
    calc->onClick = [this] { cmdCalc_Click(); };
    // Index stands over Next and Finish, under Print.
    auto* next = findChild<forms::PictureButton*>(QStringLiteral("cmdNext"));
    if (auto* column = qobject_cast<QVBoxLayout*>(calc->parentWidget()->layout()); column && next) {
        column->removeWidget(calc);
        column->insertWidget(column->indexOf(next), calc);
    }
    calc->setMinimumWidth(next ? next->minimumWidth() : 0);
    // Print lists the rows as stored, the row in view included.
    if (auto* print = findChild<forms::PictureButton*>(QStringLiteral("cmdPrint")))
        print->onClick = [this] { cmdPrint(); };
    addTotals();
    wireAmounts();
    if (QWidget* info = detailControl(QStringLiteral("txtInfo")))
        info->setFixedWidth(info->fontMetrics().averageCharWidth() * 40 + 16);

    forms::DataGrid* assets = grid(1);
    // A row the grid wrote (a date changed, say) is worked out again in the boxes, which are stored
    // with it, and is not yet in the totals.
    assets->afterUpdate = [this] {
        if (onRow())
            CalcIndexation();
        offerNext();
    };
    assets->beforeDelete = [this](bool& cancel) {
        cancel = message(QStringLiteral("Delete this asset?"),
                         forms::mb::YesNo + forms::mb::Question + forms::mb::DefaultButton2,
                         QStringLiteral("Capital Gains Wizard")) != forms::answer::Yes;
    };
    // The totals shown leave a deleted asset out at once.
    assets->afterDelete = [this] { TotalAssetGains(); };
    // The Reliefs box takes typing whenever the row in view has a gain to relieve, whichever row
    // was in view before.
    forms::DataControl& rows = data();
    rows.reposition = [this, shown = rows.reposition] {
        if (shown)
            shown();
        showReliefsBox();
    };
    // Leaving the grid stores its row and works it out.
    connect(qApp, &QApplication::focusChanged, this, [this, assets](QWidget* old, QWidget* now) {
        if (old && assets->isAncestorOf(old) && now && !assets->isAncestorOf(now) && isAncestorOf(now))
            QTimer::singleShot(0, this, [this] { CommitAssetRow(); });
    });
}

// The two totals under the progress bar.
void frmGains::addTotals()
{
    auto* bar = findChild<forms::ProgressBar*>(QStringLiteral("prgStatus"));
    auto* column = bar ? qobject_cast<QVBoxLayout*>(bar->parentWidget()->layout()) : nullptr;
    if (!column)
        return;
    int at = column->indexOf(bar) + 1;
    const char* captions[] = {"Total Chargeable Gain", "Total Chargeable Loss"};
    for (int i = 0; i < 2; ++i) {
        auto* label = new forms::Label(QString::fromUtf8(captions[i]), bar->parentWidget());
        label->setObjectName(QStringLiteral("lblAsset(%1)").arg(1 - i));
        auto* box = new forms::MaskedEdit(bar->parentWidget());
        box->setObjectName(QStringLiteral("mtxTotal(%1)").arg(i));
        box->setEnabled(false);
        box->setAlignment(Qt::AlignRight);
        column->insertWidget(at++, label);
        column->insertWidget(at++, box);
        m_totals[i] = box;
    }
}

// Enter moves on from an amount box as Tab does.
void frmGains::wireAmounts()
{
    for (int i = 0; i < AmountBoxes; ++i) {
        auto* box = dynamic_cast<forms::MaskedEdit*>(detailControl(amountName(i)));
        if (!box)
            continue;
        box->keys.keyPress = [](int& keyAscii) {
            if (keyAscii == forms::key::Return) {
                keyAscii = 0;
                forms::sendTab();
            }
        };
    }
}

void frmGains::amountLeft(forms::MaskedEdit* /*box*/)
{
    // The whole row follows: an allowance cut to an earlier gain comes back with a larger one.
    if (onRow())
        CalcIndexation();
}

void frmGains::formLoad()
{
    WizardBase::formLoad();
    if (!kelbase::gdbTax())
        return;
    try {
        m_rsRPI = kelbase::gdbTax()->OpenRecordset(QStringLiteral("RPI"), jet::RecordsetType::Table);
        m_rsRPI.SetIndex(QStringLiteral("DATE"));
    } catch (const vb::Error& e) {
        reportFailure(QStringLiteral("Form_Load"), e);
    }
    TotalAssetGains();
}

void frmGains::formUnload(bool& cancel)
{
    // The row in view is stored as the window closes, as when the user leaves it, with its figures
    // worked out of what the boxes hold.
    CommitAssetRow();
    m_rsRPI.Close();
    WizardBase::formUnload(cancel);
}

bool frmGains::onRow()
{
    forms::DataControl& rows = data();
    if (!rows.isOpen())
        return false;
    const jet::Recordset& rs = rows.recordset();
    return !rows.onNewRow() && rs.RecordCount() > 0 && !rs.Eof() && !rs.Bof();
}

// Stores the row in view, works out its allowance and gain, and stores what was worked out, so
// the totals and the transfer read the figures the boxes show.
void frmGains::CommitAssetRow()
{
    if (m_committing)
        return;
    m_committing = true;
    kelbase::ShowStatus(QString());
    // A row the database refuses keeps what the boxes show; the next store tries again.
    try {
        if (postGrids() && onRow()) {
            CalcIndexation();
            data().updateRecord();
        }
    } catch (const vb::Error& e) {
        reportFailure(QStringLiteral("CommitAssetRow"), e);
    }
    kelbase::ClearStatus();
    m_committing = false;
}

AssetAmounts frmGains::amounts() const
{
    vb::Currency a[AmountBoxes];
    for (int i = 0; i < AmountBoxes; ++i) {
        const auto* box = dynamic_cast<const forms::MaskedEdit*>(detailControl(amountName(i)));
        a[i] = box ? kelbase::cNullToMoney(vb::Variant(box->text())) : vb::Currency();
    }
    return {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]};
}

void frmGains::showFigures(const AssetGain& gain)
{
    const AssetAmounts& a = gain.amounts;
    const std::pair<int, vb::Currency> results[] = {{5, a.gainBefore}, {6, a.indexation}, {7, a.reliefs}, {8, a.netGain}};
    for (const auto& [index, amount] : results)
        if (auto* box = dynamic_cast<forms::MaskedEdit*>(detailControl(amountName(index))))
            box->setText(plain(amount));
    if (QWidget* reliefs = detailControl(amountName(ReliefsBox)))
        reliefs->setEnabled(gain.reliefsEnabled);
    // Finish waits for Next to take the new figures into the totals.
    offerNext();
}

void frmGains::showReliefsBox()
{
    if (QWidget* reliefs = detailControl(amountName(ReliefsBox)))
        reliefs->setEnabled(!onRow() || CalcAssetGain(amounts()).reliefsEnabled);
}

void frmGains::CalcIndexation()
{
    const jet::Recordset& rs = data().recordset();
    AssetIndices indices;
    if (m_rsRPI.isOpen())
        indices = assetIndices(m_rsRPI, assetDate(rs.Field(QStringLiteral("ACQUIRED"))),
                               assetDate(rs.Field(QStringLiteral("DISPOSED"))));
    showFigures(gains::CalcIndexation(amounts(), indices.acquired, indices.disposed));
}

bool frmGains::fillKeys(jet::Recordset& rs, int tab)
{
    if (!wizard::WizardBase::fillKeys(rs, tab))
        return false;
    setWorkedOut(rs, workOutStoredAsset(rs, m_rsRPI.isOpen() ? &m_rsRPI : nullptr).amounts);
    return true;
}

// Every row of the person worked out of its stored inputs, the row in view included, so that the
// totals and the transfer read figures that follow them, whatever way a row was stored.
void frmGains::workOutRows()
{
    forms::DataControl& rows = data();
    if (!rows.isOpen())
        return;
    jet::Recordset& rs = rows.recordset();
    std::optional<jet::Bookmark> current;
    if (onRow())
        current = rs.GetBookmark();
    const int stored = workOutStoredAssets(rs, m_rsRPI.isOpen() ? &m_rsRPI : nullptr);
    if (current) {
        rs.SetBookmark(*current);
        if (stored > 0 && !rows.boundChanged())
            rows.updateControls();
    }
}

void frmGains::TotalAssetGains()
{
    kelbase::ShowStatus(QString());
    GainTotals totals;
    try {
        totals = gains::TotalAssetGains(*kelbase::gdbTax(), person());
    } catch (const vb::Error& e) {
        reportFailure(QStringLiteral("TotalAssetGains"), e);
    }
    const vb::Currency shown[] = {totals.gains, totals.losses};
    for (int i = 0; i < 2; ++i)
        if (m_totals[i])
            m_totals[i]->setText(vb::format(vb::Variant(shown[i]), QStringLiteral("Currency")));
    forms::doEvents();
    kelbase::ClearStatus();
}

void frmGains::cmdCalc_Click()
{
    if (onRow())
        CalcIndexation();
}

bool frmGains::nextOnLastTab()
{
    CommitAssetRow();
    try {
        workOutRows();
    } catch (const vb::Error& e) {
        reportFailure(QStringLiteral("TotalAssetGains"), e);
    }
    TotalAssetGains();
    return true;
}

void frmGains::cmdPrint()
{
    CommitAssetRow();
    forms::doEvents();
    cmdPrint_Click();
}

wizard::TransferOutcome frmGains::transfer(const wizard::TransferProgress& progress)
{
    // A figure typed since Next (the focus still in its box) goes with the assets, worked out.
    if (onRow() && data().boundChanged()) {
        CalcIndexation();
        data().updateRecord();
    }
    workOutRows();
    const AssetTransfer done = SaveAssets(*kelbase::gdbTax(), person(), progress);
    if (done.left() > 0)
        message(exceededText(done.left()), forms::mb::OKOnly, QString());
    return {};
}

void showGainsWizard()
{
    frmGains wizard;
    wizard.showModal();
}

} // namespace gains
