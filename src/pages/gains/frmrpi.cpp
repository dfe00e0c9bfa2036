/*
 * Runs a modal grid over the RPI table and carries a changed index through to the capital gains
 * figures. Loading takes a text snapshot of the table, and unloading takes a second one and
 * reworks the gains only if the two differ. An edit passes two gates: the grid checks each cell's
 * text as it is updated, then the data control's validate step checks the whole row before it is
 * stored. The bookmark and date remembered at each reposition let that row check tell a row's own
 * month from a duplicate. Messages go through the shared kelbase globals, which are filled just
 * before each ShowMessage.
 */
#include "pages/gains/frmrpi.h"

#include "forms/keys.h"
#include "forms/msgbox.h"
#include "jet/database.h"
#include "pages/gains/assetgain.h"
#include "pages/gains/priceindex.h"
#include "shell/busy.h"
#include "shell/errorhandler.h"
#include "shell/formlist.h"
#include "shell/core/checks.h"
#include "shell/kelbase.h"
#include "vb/dates.h"
#include "vb/text.h"

#include <QHBoxLayout>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

const char* const kCaption = "Retail Price Index (RPI)";

constexpr int DateColumn = 0;
constexpr int IndexColumn = 1;

QString monthName(const vb::Date& month)
{
    return vb::formatDate(month, u8("mmmm yyyy"));
}

vb::Date nextMonth(const vb::Date& month)
{
    // December needs its own case: 01/12/2023 gives 01/01/2024, where adding one to the month
    // would give month 13.
    return month.month() == 12 ? vb::Date::fromYmd(month.year() + 1, 1, 1)
                               : vb::Date::fromYmd(month.year(), month.month() + 1, 1);
}

// Null, Empty and text made only of spaces count as blank. A zero does not, so checkRow has to
// test for it separately.
bool isBlank(const vb::Variant& value)
{
    return value.isNull() || value.isEmpty() || (value.isString() && vb::trim(value.toString()).isEmpty());
}

// The index as the table holds it, month by month.
QStringList indexRows(const jet::Database& db)
{
    QStringList rows;
    // The fixed order matters because the snapshots are compared item by item; the same rows in
    // another order would pass for a change.
    jet::Recordset rs = db.OpenRecordset(u8("select DATE, RPI from RPI order by DATE"));
    // Each row becomes one "date|index" text, so an added, deleted or altered row changes the
    // list, while an edit put back before closing leaves it equal.
    for (; !rs.Eof(); rs.MoveNext())
        rows.append(kelbase::vNullToText(rs.Field(u8("DATE"))) + u8("|") + kelbase::vNullToText(rs.Field(u8("RPI"))));
    return rows;
}

// The names of the persons given whose capital gains pages hold what the wizard last transferred.
QStringList namesWithGainsPages(const jet::Database& db, const QList<std::int32_t>& persons)
{
    QStringList names;
    for (const std::int32_t person : persons) {
        // A person with no row in _CG1 yields no record here and is left out of the names.
        jet::Recordset rs = db.OpenRecordset(
            u8("select NAME from PERSONS where REFNO = ? and exists (select 1 from _CG1 where PERSONNO = ?)"),
            {vb::Variant(person), vb::Variant(person)});
        if (!rs.Eof())
            names.append(vb::trim(kelbase::vNullToText(rs.Field(u8("NAME")))));
    }
    return names;
}

} // namespace

namespace gains {

void showPriceIndex()
{
    frmRPI viewer;
    viewer.showModal();
}

} // namespace gains

frmRPI::frmRPI(QWidget* parent) : forms::Form(parent)
{
    setObjectName(u8("frmRPI"));
    setCaption(u8(kCaption));
    resize(forms::toPixels(5400), forms::toPixels(6000));

    datRPI = new forms::DataControl(this);
    datRPI->setObjectName(u8("datRPI"));
    datRPI->hide();
    dbgRPI = new forms::DataGrid(this);
    dbgRPI->setObjectName(u8("dbgRPI"));
    // The order of these two calls must match DateColumn (0) and IndexColumn (1), which the cell
    // and delete checks use to find their column.
    dbgRPI->addColumn(u8("Date"), u8("DATE"), u8("Short Date"), 1500, 10);
    dbgRPI->addColumn(u8("RPI"), u8("RPI"), u8("Fixed"), 1200, 10);
    dbgRPI->setRecordSelectors(true);
    dbgRPI->setColumnHeaders(true);
    dbgRPI->setDataSource(datRPI);
    picToolbar = new QFrame(this);
    picToolbar->setObjectName(u8("picToolbar"));
    cmdClose = new forms::PictureButton(u8("&Close"), picToolbar);
    cmdClose->setObjectName(u8("cmdClose"));

    auto* bar = new QVBoxLayout(picToolbar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(cmdClose);
    bar->addStretch(1);
    auto* outer = new QHBoxLayout(this);
    outer->addWidget(dbgRPI, 1);
    outer->addWidget(picToolbar);

    // The handlers are attached here so that they are in place before LoadRPI first opens the
    // records.
    datRPI->validate = [this](int& action, int& save) { datRPI_Validate(action, save); };
    datRPI->reposition = [this] { datRPI_Reposition(); };
    dbgRPI->beforeColUpdate = [this](int column, const vb::Variant& oldValue, bool& cancel) {
        dbgRPI_BeforeColUpdate(column, oldValue, cancel);
    };
    dbgRPI->beforeDelete = [this](bool& cancel) { dbgRPI_BeforeDelete(cancel); };
    // Esc gives up what was typed into the row: the grid shows the stored values again, so a
    // refused figure never keeps the viewer from closing.
    dbgRPI->keys.keyDown = [this](int& keyCode, int) {
        if (keyCode != forms::key::Escape)
            return;
        // The position is read before rebind, which reloads the grid, and is clamped afterwards: a
        // row or column of -1 becomes 0.
        const int row = dbgRPI->row();
        const int column = dbgRPI->col();
        dbgRPI->rebind();
        dbgRPI->setCurrentCell(std::min(std::max(row, 0), dbgRPI->rowCount()), std::max(column, 0));
    };
    cmdClose->onClick = [this] { cmdClose_Click(); };
}

void frmRPI::formLoad()
{
    kelbase::CenterForm(this);
    kelbase::FormOpened(kelbase::kind::RPI, this);
    // The path comes before LoadRPI, whose refresh opens the record source in that database.
    datRPI->setDatabaseName(kelbase::sAddPath(kelbase::gsTaxDataPath, u8("Kelodge.mdb")));
    LoadRPI();
}

void frmRPI::formActivate()
{
    kelbase::ResetBusy();
}

void frmRPI::formQueryUnload(bool& cancel, forms::UnloadMode /*mode*/)
{
    // The row being edited is stored as the viewer closes; one that is refused keeps it open.
    if (!dbgRPI->update())
        cancel = true;
}

void frmRPI::formUnload(bool& /*cancel*/)
{
    // By now formQueryUnload has stored the row being edited, so the comparison includes the last
    // change.
    bringGainsUp();
    kelbase::FormClosed(kelbase::kind::RPI);
}

// The wizard's assets follow a changed index at once, so no window shows a gain of the old one;
// the returns whose pages hold gains of the old index are named, with the way to bring them up.
void frmRPI::bringGainsUp()
{
    const jet::Database* db = kelbase::gdbTax();
    // Without a good opening snapshot the list is empty, and any filled table would look changed.
    if (!db || !m_indexRead)
        return;
    QStringList names;
    try {
        if (indexRows(*db) == m_indexAtOpen)
            return;
        // The assets are worked out again even when no name comes back; an empty list only drops
        // the message below.
        names = namesWithGainsPages(*db, gains::workOutEveryonesAssets(*db));
    } catch (const vb::Error& e) {
        // A failure is reported, but the viewer still closes and no returns are named.
        kelbase::iErrorHandler(u8("frmRPI:WorkOutGains"), forms::mb::OKOnly,
                               kelbase::HandledError{e.number(), e.description(), 0});
        return;
    }
    if (names.isEmpty())
        return;
    kelbase::gsMsgText = u8("The capital gains of these returns were worked out on the index as it was: ") +
                         names.join(u8(", ")) +
                         u8(".\n\nThe Capital Gains Wizard now shows their assets worked out on the new index. Their "
                            "capital gains pages keep the old figures until the wizard's Finish: open each "
                            "return's Capital Gains Wizard and press Next, then Finish.");
    kelbase::gsMsgTitle = u8(kCaption);
    kelbase::giMsgStyle = forms::mb::OKOnly | forms::mb::Information;
    kelbase::ShowMessage();
}

void frmRPI::LoadRPI()
{
    if (const jet::Database* db = kelbase::gdbTax()) {
        try {
            m_indexAtOpen = indexRows(*db);
            // Set only after the snapshot is complete, so a read that throws leaves the flag
            // false.
            m_indexRead = true;
        } catch (const vb::Error&) {
            // An index that cannot be read here cannot be compared: the close works nothing out.
            m_indexRead = false;
        }
    }
    kelbase::ShowStatus(QString());
    kelbase::gsSQL = u8("Select * from RPI") + u8(" order by DATE desc");
    datRPI->setRecordSource(kelbase::gsSQL);
    datRPI->refresh();
    kelbase::ClearStatus();
}

void frmRPI::cmdClose_Click()
{
    unload();
}

void frmRPI::datRPI_Reposition()
{
    jet::Recordset& rs = datRPI->recordset();
    const bool onRow = !rs.Eof() && !rs.Bof();
    // Off any row, as in an empty table, the bookmark is the default one and the date Null, so
    // monthTaken treats no stored row as the current one.
    m_storedRow = onRow ? rs.GetBookmark() : jet::Bookmark{};
    m_storedDate = onRow ? rs.Field(u8("DATE")) : vb::Variant(vb::Null);
}

void frmRPI::datRPI_Validate(int& action, int& /*save*/)
{
    jet::Recordset& rs = datRPI->recordset();
    // Only a row being stored is checked; moving between rows is not.
    if (rs.editMode() == jet::EditMode::None)
        return;
    if (!checkRow(rs))
        action = forms::dataaction::Cancel;
}

// Blank values are refused first, so neither conversion below meets one. The record is changed
// only after every check has passed.
bool frmRPI::checkRow(jet::Recordset& rs)
{
    const vb::Variant date = rs.Field(u8("DATE"));
    const vb::Variant index = rs.Field(u8("RPI"));
    if (isBlank(date)) {
        refuse(u8("Enter the month of the index as dd/mm/yyyy."));
        return false;
    }
    if (isBlank(index) || index.toDouble() <= 0.0) {
        refuse(u8("The index must be a number above 0."));
        return false;
    }
    const vb::Date month = gains::firstOfMonth(date.toDate());
    if (monthTaken(rs, month)) {
        refuse(u8("The table already holds the index of ") + monthName(month) +
               u8(". Change that month's row instead."));
        return false;
    }
    // A date typed as 17/03/2020 goes into the pending record as 01/03/2020.
    rs.SetField(u8("DATE"), month);
    return true;
}

// Counts the stored rows from the first of the month up to, but not including, the first of the
// next, so a row dated mid-month also counts. Correcting March's own row finds 1, less itself 0,
// and passes. Redating March's row to an April already held finds 1 with nothing to subtract, and
// is refused.
bool frmRPI::monthTaken(jet::Recordset& rs, const vb::Date& month)
{
    const vb::Date after = nextMonth(month);
    jet::Recordset same = datRPI->database().OpenRecordset(
        u8("select DATE from RPI where DATE >= ? and DATE < ?"), {month, after});
    int others = same.RecordCount();
    // A stored row keeps its own month.
    const bool editingStored = rs.editMode() == jet::EditMode::Edit && m_storedRow.valid &&
                               rs.GetBookmark() == m_storedRow && !isBlank(m_storedDate);
    if (editingStored) {
        const vb::Date stored = m_storedDate.toDate();
        if (stored >= month && stored < after)
            --others;
    }
    return others > 0;
}

void frmRPI::dbgRPI_BeforeColUpdate(int column, const vb::Variant& /*oldValue*/, bool& cancel)
{
    // An empty cell passes here so that a row can be filled in any order; checkRow refuses it on
    // storing. A number such as -5 passes too and is stopped there.
    const QString text = vb::trim(dbgRPI->columnText(column));
    if (text.isEmpty())
        return;
    if (column == DateColumn && !vb::isDate(text)) {
        refuse(u8("Not a valid date. Enter the month as dd/mm/yyyy."));
        cancel = true;
    } else if (column == IndexColumn && !vb::isNumeric(vb::Variant(text))) {
        refuse(u8("The index must be a number above 0."));
        cancel = true;
    }
}

void frmRPI::dbgRPI_BeforeDelete(bool& cancel)
{
    const vb::Variant date = dbgRPI->columnValue(DateColumn);
    // A row without a date gets a neutral wording, since there is nothing to convert.
    const QString month = isBlank(date) ? u8("this month") : monthName(date.toDate());
    kelbase::gsMsgText = u8("Delete the index of ") + month + u8(" ?");
    kelbase::gsMsgTitle = u8(kCaption);
    // No is the default button, and any answer but Yes keeps the row.
    kelbase::giMsgStyle = forms::mb::YesNo | forms::mb::Question | forms::mb::DefaultButton2;
    if (kelbase::ShowMessage() != forms::answer::Yes)
        cancel = true;
}

// This only tells the user; the caller must itself return false or set cancel to stop the update.
void frmRPI::refuse(const QString& text)
{
    kelbase::gsMsgText = text;
    kelbase::gsMsgTitle = u8(kCaption);
    kelbase::giMsgStyle = forms::mb::OKOnly | forms::mb::Exclamation;
    kelbase::ShowMessage();
}
