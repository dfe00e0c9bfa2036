/*
 * Keeps a person's attachment rows in step between a grid of headings and a text box that edits
 * one further column of the same row. PersonRowsForm holds the shared logic and frmAttach supplies
 * the table, columns, messages and controls. A row reaches the table by two paths: the grid stores
 * its own row and data_Validate adds the person and the text, or writeText stores a text edited
 * alone. Three members tie these together: m_textShown is the text as last loaded or stored,
 * m_onNewLine means the box has no row behind it, and m_rowPending marks a changed grid cell.
 * setControls must run before the form loads.
 */
#include "persons/frmattach.h"

#include "forms/keys.h"
#include "forms/msgbox.h"
#include "forms/services.h"
#include "forms/twips.h"
#include "shell/busy.h"
#include "shell/currentperson.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/recordaction.h"
#include "vb/text.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

const char* const kDefaultDetails = "Additional Information";

// The details the program wrote in place of none are taken whole by what is typed next: entering
// the box, by the keyboard or by a click anywhere in it, selects them.
class PlaceholderSelector : public QObject
{
public:
    // The box is the parent, so Qt deletes this object with it. The filter sits on the viewport
    // because a scrolling text widget gets its mouse events there.
    explicit PlaceholderSelector(QPlainTextEdit* box) : QObject(box), m_box(box)
    {
        box->viewport()->installEventFilter(this);
    }
    // The match is exact: once a single character is added or removed, the text counts as the
    // user's own and clicks place the cursor as usual.
    bool holdsPlaceholder() const { return m_box->toPlainText() == u8(kDefaultDetails); }
    void select()
    {
        if (holdsPlaceholder())
            m_box->selectAll();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) && holdsPlaceholder() &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_box->setFocus(Qt::MouseFocusReason);
            m_box->selectAll();
            // The press is swallowed, since the box's own handling would move the cursor to the
            // click and drop the selection just made.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPlainTextEdit* m_box;
};

} // namespace

void showAttachments()
{
    // The window lives on the stack, so it and its child controls go when the modal show returns.
    frmAttach window;
    persons::PersonRowsForm::showForPerson(window, u8("Attachments"));
}

namespace persons {

PersonRowsForm::PersonRowsForm(Rows rows, QWidget* parent) : forms::Form(parent), m_rows(std::move(rows)) {}

void PersonRowsForm::showForPerson(PersonRowsForm& window, const QString& title)
{
    if (!kelbase::CurrentPerson::instance().hasPerson()) {
        kelbase::gsMsgText = u8("There is no current tax return. Please choose a person first.");
        kelbase::giMsgStyle = 48;
        kelbase::gsMsgTitle = title;
        kelbase::ShowMessage();
        return;
    }
    // The hourglass stays on through loading and is taken off by formActivate.
    kelbase::SetHourglass();
    window.showModal();
}

void PersonRowsForm::setControls(forms::DataControl* data, forms::DataGrid* grid, TextBox* text)
{
    m_data = data;
    m_grid = grid;
    m_text = text;
    grid->setDataSource(data);
    data->validate = [this](int& action, int& save) { data_Validate(action, save); };
    data->reposition = [this] { showCurrentText(); };
    grid->rowColChange = [this](int, int) { grid_RowColChange(); };
    grid->afterColUpdate = [this](int) { m_rowPending = true; };
    // A row goes only on a yes, and takes its unstored text with it.
    grid->beforeDelete = [this](bool& cancel) {
        kelbase::gsMsgText = m_rows.deleteText;
        kelbase::gsMsgTitle = caption();
        kelbase::giMsgStyle = forms::mb::YesNo + forms::mb::Question + forms::mb::DefaultButton2;
        cancel = kelbase::ShowMessage() != forms::answer::Yes;
        // The text being dropped is recorded as already shown, so it doesn't count as an unstored
        // change once the row is gone.
        if (!cancel)
            m_textShown = m_text->toPlainText();
    };
    // Enter moves on as Tab does.
    grid->keys.keyPress = [](int& keyAscii) {
        if (keyAscii == forms::key::Return) {
            // Zeroing the key uses up the Enter, leaving only the Tab to act.
            keyAscii = 0;
            forms::sendTab();
        }
    };
}

void PersonRowsForm::formLoad()
{
    kelbase::CenterForm(this);
    kelbase::FormOpened(m_rows.kind, this);
    // The database has to be named before LoadRows opens the record source.
    m_data->setDatabaseName(kelbase::sAddPath(kelbase::gsTaxDataPath, u8("Kelodge.mdb")));
    LoadRows();
}

void PersonRowsForm::formActivate()
{
    kelbase::ResetBusy();
}

void PersonRowsForm::formUnload(bool& /*cancel*/)
{
    kelbase::FormClosed(m_rows.kind);
}

void PersonRowsForm::LoadRows()
{
    kelbase::ShowStatus(QString());
    kelbase::gsSQL = u8("select * from ") + m_rows.table + u8(" where ") + m_rows.personColumn +
                     u8(" = ? order by ") + m_rows.orderColumn;
    m_data->setRecordSource(kelbase::gsSQL, {kelbase::CurrentPerson::instance().refNo()});
    m_data->refresh();
    if (m_data->recordset().RecordCount() > 0)
        m_data->moveFirst();
    // Set after the refresh and the move, because showCurrentText sets it to false on a
    // reposition. With no rows at all the form starts on the new line.
    m_onNewLine = m_data->recordset().RecordCount() == 0;
    m_rowPending = false;
    kelbase::ClearStatus();
}

// Fills the box from the current row; a null value, or no current row, gives an empty box.
void PersonRowsForm::showCurrentText()
{
    jet::Recordset& rs = m_data->recordset();
    const vb::Variant value = rs.Eof() || rs.Bof() ? vb::Variant(vb::Null) : rs.Field(m_rows.textColumn);
    m_text->setPlainText(value.isNull() || value.isEmpty() ? QString() : value.toString());
    // Read back from the box, not copied from the field, because the box can alter line endings
    // and a later comparison must use its own form.
    m_textShown = m_text->toPlainText();
    m_onNewLine = false;
}

// Runs in two situations, told apart by the edit mode: a row being stored gets its missing columns
// here, while a move or other action first has to get the edited text written, or is cancelled.
void PersonRowsForm::data_Validate(int& action, int& /*save*/)
{
    jet::Recordset& rs = m_data->recordset();
    if (rs.editMode() != jet::EditMode::None) {
        // The grid is storing its row: it belongs to the current person, with the text box's text.
        const vb::Variant person = rs.Field(m_rows.personColumn);
        if (person.isNull() || person.isEmpty() || person.toDouble() <= 0)
            rs.SetField(m_rows.personColumn, kelbase::CurrentPerson::instance().refNo());
        // The text box shows the row being stored: the grid stores a row before it moves on.
        QString text = m_text->toPlainText();
        if (rs.editMode() == jet::EditMode::Add && vb::trim(text).isEmpty() && !m_rows.newRowText.isEmpty()) {
            text = m_rows.newRowText;
            m_text->setPlainText(text);
        }
        rs.SetField(m_rows.textColumn, text.isEmpty() ? vb::Variant(vb::Null) : vb::Variant(text));
        m_textShown = text;
        m_rowPending = false;
        return;
    }
    // A delete skips both checks, so a row can go without its text being stored first. Otherwise
    // textHasRow comes first, and writeText is not tried if it refuses.
    if (action != forms::dataaction::Delete && (!textHasRow() || !writeText()))
        action = forms::dataaction::Cancel;
}

// False only when text was typed on the new line with no row to hold it and the form has a message
// for that; the message is shown here.
bool PersonRowsForm::textHasRow()
{
    if (!m_onNewLine || m_rows.noRowText.isEmpty() || vb::trim(m_text->toPlainText()).isEmpty())
        return true;
    kelbase::gsMsgText = m_rows.noRowText;
    kelbase::giMsgStyle = 48;
    kelbase::gsMsgTitle = windowTitle();
    kelbase::ShowMessage();
    return false;
}

void PersonRowsForm::grid_RowColChange()
{
    // With three stored rows, row 3 is the new line. The m_onNewLine test keeps moves within that
    // line from wiping text already typed there.
    if (m_grid->row() != m_grid->rowCount() || m_onNewLine)
        return;
    // The new-row line: what was typed for the row left is stored, and the text starts empty.
    writeText();
    m_text->clear();
    m_textShown.clear();
    m_onNewLine = true;
}

// Stores the box's text in the current row by an edit and update of its own. True also covers
// having nothing to write; false means the record could not be edited or updated.
bool PersonRowsForm::writeText()
{
    if (!textChanged() || m_onNewLine)
        return true;
    jet::Recordset& rs = m_data->recordset();
    if (rs.Eof() || rs.Bof())
        return true;
    if (kelbase::vRecordAction(rs, kelbase::rec::Edit) != kelbase::rec::Done)
        return false;
    rs.SetField(m_rows.textColumn, m_text->toPlainText());
    if (kelbase::vRecordAction(rs, kelbase::rec::Update) != kelbase::rec::Done) {
        // Drops the open edit, so the recordset isn't left in edit mode; m_textShown keeps its old
        // value and the text still counts as unstored.
        rs.CancelUpdate();
        return false;
    }
    m_textShown = m_text->toPlainText();
    return true;
}

// The grid goes first, so that a typed row is stored together with its text; then text without a
// row is refused, and last a text changed on its own is written.
bool PersonRowsForm::storeRow()
{
    if (!m_grid->update())
        return false;
    if (!textHasRow()) {
        // Back in the grid's current cell, so that what is typed next goes into it.
        m_grid->view()->setFocus();
        return false;
    }
    return writeText();
}

} // namespace persons

frmAttach::frmAttach(QWidget* parent)
    : PersonRowsForm({.table = u8("ATTACHMENT"),
                      .personColumn = u8("PERSONNO"),
                      .orderColumn = u8("TAG"),
                      .textColumn = u8("ATTACHMENT"),
                      .kind = kelbase::kind::Attach,
                      .newRowText = u8(kDefaultDetails),
                      .noRowText = u8("Enter a heading for the attachment."),
                      .deleteText = u8("Delete this attachment?")},
                     parent)
{
    setObjectName(u8("frmAttach"));
    setCaption(u8("Attachments"));
    resize(forms::toPixels(7200), forms::toPixels(5400));

    datAttach = new forms::DataControl(this);
    dbgAttach = new forms::DataGrid(this);
    dbgAttach->setObjectName(u8("dbgAttach"));
    dbgAttach->addColumn(u8("Attachment description"), u8("ITEM"), QString(), 5400, 70);
    txtAttach = new TextBox(this);
    txtAttach->setObjectName(u8("txtAttach"));
    Label1 = new forms::Label(u8("Your Additional &Information"), this);
    Label1->setBuddy(txtAttach);
    lblHelp = new forms::Label(QString(), this);
    lblHelp->setObjectName(u8("lblHelp"));
    lblHelp->setWordWrap(true);
    cmdClose = new forms::PictureButton(u8("Cancel"), this);
    cmdClose->setObjectName(u8("cmdClose"));
    cmdSave = new forms::PictureButton(u8("&Finish"), this);
    cmdSave->setObjectName(u8("cmdSave"));

    auto* outer = new QHBoxLayout(this);
    auto* column = new QVBoxLayout;
    // The grid and the text box share any spare height equally; the labels keep their own.
    for (QWidget* w : std::initializer_list<QWidget*>{dbgAttach, Label1, txtAttach, lblHelp})
        column->addWidget(w, w == dbgAttach || w == txtAttach ? 1 : 0);
    outer->addLayout(column, 1);
    auto* panel = new QVBoxLayout;
    panel->addWidget(cmdClose);
    panel->addWidget(cmdSave);
    panel->addStretch(1);
    outer->addLayout(panel);

    setControls(datAttach, dbgAttach, txtAttach);
    dbgAttach->beforeColUpdate = [this](int column, const vb::Variant& oldValue, bool& cancel) {
        dbgAttach_BeforeColUpdate(column, oldValue, cancel);
    };
    dbgAttach->focusEvents.gotFocus = [this] {
        lblHelp->setCaption(u8("Enter a heading for the attachment."));
    };
    dbgAttach->focusEvents.lostFocus = [this] { dbgAttach_LostFocus(); };
    // Owned by the text box, so the pointer captured below stays valid as long as the box does.
    auto* placeholder = new PlaceholderSelector(txtAttach);
    txtAttach->focusEvents.gotFocus = [this, placeholder] {
        lblHelp->setCaption(u8("Enter the details of the attachment."));
        placeholder->select();
    };
    cmdSave->onClick = [this] { cmdSave_Click(); };
    cmdClose->onClick = [this] { cmdClose_Click(); };
}

// A heading of nothing but spaces counts as blank and is refused with a beep.
void frmAttach::dbgAttach_BeforeColUpdate(int column, const vb::Variant& /*oldValue*/, bool& cancel)
{
    if (column == 0 && vb::trim(dbgAttach->columnText(0)).isEmpty()) {
        forms::beep();
        cancel = true;
    }
}

void frmAttach::dbgAttach_LostFocus()
{
    // A row being written gets its details, when none were typed.
    if (rowPending() && vb::trim(text()).isEmpty())
        setText(u8(kDefaultDetails));
}

void frmAttach::cmdSave_Click()
{
    // Storing is left to formQueryUnload, which can still keep the window open.
    unload();
}

void frmAttach::cmdClose_Click()
{
    unload();
}

void frmAttach::formQueryUnload(bool& cancel, forms::UnloadMode /*mode*/)
{
    // A changed row is stored as the window closes, whichever way it closes.
    dbgAttach_LostFocus();
    // The focus may still be in the grid at this point, which is why its lost-focus step is run by
    // hand first. A refused row, a text without a heading or a failed write keeps the window open.
    if (!storeRow())
        cancel = true;
}
