/*
 * Keeps a recordset and the controls bound to its fields in step. A move first posts the grid's
 * row and writes changed controls (beforeMove, leaveRow), then steps the recordset, then fills the
 * controls again (raiseReposition). Each binding's shown text is the measure of a change:
 * boundChanged compares it with what the control holds now, so code that fills or stores the
 * controls must renew it. While m_newRow is set, the controls belong to the grid's new-row line
 * and not to the recordset's current row.
 */
#include "forms/datacontrol.h"

#include "forms/buttons.h"
#include "forms/form.h"
#include "forms/lists.h"
#include "forms/maskededit.h"
#include "forms/panels.h"
#include "vb/error.h"

namespace forms {

QString boundText(QWidget* control)
{
    if (auto* box = dynamic_cast<MaskedEdit*>(control))
        return box->text();
    if (auto* tick = dynamic_cast<CheckBox*>(control))
        return QString::number(tick->value());
    if (auto* combo = dynamic_cast<ComboBox*>(control))
        return combo->text();
    if (auto* label = dynamic_cast<Label*>(control))
        return label->caption();
    return QString();
}

void setBoundText(QWidget* control, const vb::Variant& value)
{
    if (auto* tick = dynamic_cast<CheckBox*>(control)) {
        // Null and empty are tested before toBool, so both clear the tick.
        const bool on = !value.isNull() && !value.isEmpty() && value.toBool();
        tick->setValue(on ? 1 : 0);
        return;
    }
    const QString text = value.isNull() || value.isEmpty() ? QString() : value.toString();
    if (auto* box = dynamic_cast<MaskedEdit*>(control)) {
        if (box->mask().isEmpty())
            box->setText(text);
        else
            box->setText(text.isEmpty() ? QString() : text);
    } else if (auto* combo = dynamic_cast<ComboBox*>(control)) {
        // A list that is not editable ignores text it has no entry for and keeps what it showed.
        if (combo->isEditable() || combo->findText(text) >= 0)
            combo->setText(text);
    } else if (auto* label = dynamic_cast<Label*>(control)) {
        label->setCaption(text);
    }
}

DataControl::DataControl(QWidget* parent) : QWidget(parent)
{
    setVisible(false);
}

DataControl::~DataControl() = default;

void DataControl::setDatabaseName(const QString& path)
{
    m_databaseName = path;
}

void DataControl::setRecordSource(const QString& source, const jet::Params& params)
{
    m_recordSource = source;
    m_params = params;
}

jet::Recordset& DataControl::recordset()
{
    if (!m_recordset.isOpen())
        vb::raise(vb::err::ObjectVariableNotSet);
    return m_recordset;
}

void DataControl::refresh()
{
    watchForm();
    // m_openedPath is set after open returns, so a failed open is tried again at the next refresh,
    // while an unchanged path keeps the open database.
    if (!m_database.isOpen() || m_openedPath != m_databaseName) {
        m_database = jet::Database::open(m_databaseName);
        m_openedPath = m_databaseName;
    }
    // Opened into a local first: if the record source raises an error, the former recordset and
    // m_newRow stay as they were.
    jet::Recordset fresh = m_params.isEmpty() ? m_database.OpenRecordset(m_recordSource)
                                              : m_database.OpenRecordset(m_recordSource, m_params);
    m_recordset = std::move(fresh);
    m_newRow = false;
    // The grid reloads its rows on this signal, so it must come before Reposition, on which the
    // grid looks for the current row among them.
    emit refreshed();
    if (m_recordset.RecordCount() > 0)
        raiseReposition();
    else
        updateControls();
}

void DataControl::watchForm()
{
    // Every refresh calls this, since the control may not have been on a form earlier; the flag
    // keeps it to one connection.
    if (m_watching)
        return;
    if (Form* form = Form::formOf(this)) {
        m_watching = true;
        // What was typed beside a grid's new-row line is the grid's to store, not the row left.
        connect(form, &Form::unloaded, this, [this] {
            if (!m_recordset.isOpen() || !postRow())
                return;
            if (!m_newRow && !m_recordset.Eof() && !m_recordset.Bof() && boundChanged() &&
                raiseValidate(dataaction::Unload, true))
                writeBound();
        });
    }
}

bool DataControl::raiseValidate(int action, bool changed)
{
    int act = action;
    int save = changed ? -1 : 0;
    if (validate)
        validate(act, save);
    return act != dataaction::Cancel;
}

void DataControl::raiseReposition()
{
    // Filled before the handler runs, so Reposition code reads the new row's values from the
    // controls.
    updateControls();
    if (reposition)
        reposition();
    emit repositioned();
}

bool DataControl::boundChanged() const
{
    for (const Binding& b : m_bindings)
        if (b.control && boundText(b.control) != b.shown)
            return true;
    return false;
}

bool DataControl::postRow()
{
    // With no grid attached there is nothing to post, which counts as success.
    return !m_post || m_post();
}

bool DataControl::beforeMove(int action)
{
    recordset(); // raises 91 before the first refresh
    // The bound grid's row being typed, and what was typed beside it on its new-row line, is stored
    // before the row changes.
    return postRow() && leaveRow(action);
}

// Validate for the row about to be left, then what was typed into the bound controls is written.
bool DataControl::leaveRow(int action)
{
    jet::Recordset& rs = recordset();
    const bool onRow = !m_newRow && !rs.Eof() && !rs.Bof();
    // Taken before Validate runs, so text the handler itself puts into an unchanged control does
    // not cause a write. With save set to 0 the move still goes on, but what was typed is not
    // written.
    const bool changed = onRow && boundChanged();
    int act = action;
    int save = changed ? -1 : 0;
    if (validate)
        validate(act, save);
    if (act == dataaction::Cancel)
        return false;
    if (changed && save)
        writeBound();
    return true;
}

void DataControl::fillBound(jet::Recordset& rs)
{
    for (const Binding& b : m_bindings) {
        if (!b.control)
            continue;
        const QString text = boundText(b.control);
        // A tick box gives "0", "1" or "2": "0" is stored as False, ticked and greyed both as
        // True. In the other controls an empty text is stored as Null, not as an empty string.
        if (dynamic_cast<CheckBox*>(b.control.data()))
            rs.SetField(b.field, vb::Variant(text != QLatin1String("0")));
        else
            rs.SetField(b.field, text.isEmpty() ? vb::Variant(vb::Null) : vb::Variant(text));
    }
}

void DataControl::writeBound()
{
    jet::Recordset& rs = recordset();
    if (m_newRow) {
        postRow(); // the grid adds the row with what was typed beside it
        return;
    }
    if (m_bindings.isEmpty() || rs.Eof() || rs.Bof())
        return;
    // A row already being edited or added keeps its pending fields; Edit is called only when no
    // edit is open.
    if (rs.editMode() == jet::EditMode::None)
        rs.Edit();
    fillBound(rs);
    rs.Update();
    // What was written becomes the new measure, or the next move would write the same values
    // again.
    for (Binding& b : m_bindings)
        if (b.control)
            b.shown = boundText(b.control);
}

void DataControl::updateRecord()
{
    if (m_recordset.isOpen() && boundChanged())
        writeBound();
}

bool DataControl::enterNewRow()
{
    if (m_newRow)
        return true;
    // What was typed while no row was current is the new row's already.
    const bool keepTyped = forNewRow();
    // keepTyped had to be read before m_newRow is set, since forNewRow gives true from then on. If
    // Validate cancels, the flag and the controls are left alone.
    if (m_recordset.isOpen() && !leaveRow(dataaction::AddNew))
        return false;
    m_newRow = true;
    if (!keepTyped)
        updateControls();
    return true;
}

void DataControl::newRowStored()
{
    m_newRow = false;
    for (Binding& b : m_bindings)
        if (b.control)
            b.shown = boundText(b.control);
}

void DataControl::updateControls()
{
    const bool onRow = m_recordset.isOpen() && !m_newRow && !m_recordset.Eof() && !m_recordset.Bof();
    for (Binding& b : m_bindings) {
        if (!b.control)
            continue;
        // With no current row each control gets Null: boxes go empty and ticks clear. The text is
        // then read back from the control, as a mask or a list may show something other than the
        // field's value, which must not count as typing.
        setBoundText(b.control, onRow ? m_recordset.Field(b.field) : vb::Variant(vb::Null));
        b.shown = boundText(b.control);
    }
}

void DataControl::bindControl(QWidget* control, const QString& field)
{
    m_bindings.append({control, field, boundText(control)});
    if (m_recordset.isOpen())
        updateControls();
}

namespace {
// The beforeMove call passed as `allowed` is evaluated before this body runs, so the old row is
// stored before `step` moves off it. newRowStored must clear m_newRow before raiseReposition, or
// updateControls would show an empty row.
template <class Step> bool moveWith(DataControl& data, bool allowed, Step step)
{
    if (!allowed)
        return false;
    step(data.recordset());
    data.newRowStored(); // another row is current: the new-row line is left
    data.raiseReposition();
    return true;
}
} // namespace

bool DataControl::moveFirst()
{
    return moveWith(*this, beforeMove(dataaction::MoveFirst), [](jet::Recordset& rs) { rs.MoveFirst(); });
}

bool DataControl::moveLast()
{
    return moveWith(*this, beforeMove(dataaction::MoveLast), [](jet::Recordset& rs) { rs.MoveLast(); });
}

bool DataControl::moveNext()
{
    return moveWith(*this, beforeMove(dataaction::MoveNext), [](jet::Recordset& rs) { rs.MoveNext(); });
}

bool DataControl::movePrevious()
{
    return moveWith(*this, beforeMove(dataaction::MovePrevious),
                    [](jet::Recordset& rs) { rs.MovePrevious(); });
}

bool DataControl::findFirst(const QString& criteria, const jet::Params& params)
{
    if (!beforeMove(dataaction::Find))
        return false;
    jet::Recordset& rs = recordset();
    rs.FindFirst(criteria, params);
    // Without a match no Reposition runs and m_newRow stays, though beforeMove has already stored
    // what was typed. False therefore means either a cancelled move or nothing found.
    if (!rs.NoMatch()) {
        m_newRow = false;
        raiseReposition();
    }
    return !rs.NoMatch();
}

bool DataControl::setBookmark(const jet::Bookmark& bookmark)
{
    return moveWith(*this, beforeMove(dataaction::Bookmark),
                    [&bookmark](jet::Recordset& rs) { rs.SetBookmark(bookmark); });
}

} // namespace forms
