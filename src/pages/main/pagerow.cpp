// The page's row: reading it into the boxes, writing the boxes back, printing the page and the
// page's wizard.
#include "pages/main/pagebase.h"
#include "pages/main/pageservices.h"

#include "forms/msgbox.h"
#include "jet/database.h"
#include "persons/parts.h"
#include "shell/busy.h"
#include "shell/currentperson.h"
#include "shell/errorhandler.h"
#include "pages/main/boxcontrols.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"
#include "shell/sections.h"
#include "vb/text.h"

#include <QApplication>
#include <algorithm>

namespace pages {

namespace {

std::int16_t currentCopy()
{
    if (kelbase::SectionHost* sections = kelbase::sectionHost()) {
        const kelbase::SectionRow row = sections->currentSection();
        if (row.valid)
            return row.copy;
    }
    return kelbase::giCurrentCopy;
}

std::int32_t currentPerson()
{
    return kelbase::CurrentPerson::instance().refNo();
}

void sayRowMissing()
{
    kelbase::gsMsgText = QStringLiteral("An error has occured");
    kelbase::giMsgStyle = forms::mb::OKOnly;
    kelbase::gsMsgTitle.clear();
    kelbase::ShowMessage();
}

// A save of a page whose row another user deleted since the page read it (with its copy of the
// part): the page keeps what was typed, and nothing is written under the copy that took its number.
void sayRowDeleted()
{
    kelbase::gsMsgText = QStringLiteral("This page cannot be saved: another user deleted it from the return since "
                                        "it was opened. What you typed is still on the page and nothing of it "
                                        "was stored.");
    kelbase::giMsgStyle = forms::mb::Exclamation;
    kelbase::gsMsgTitle.clear();
    kelbase::ShowMessage();
}

// Opens a page table into rs and seeks the current person's row (and the current copy's, for rows
// per copy), as steps of the read's trap; true when the row is there.
bool seekRow(vb::Trap& trap, jet::Recordset& rs, Name table, Rows rows)
{
    bool found = false;
    trap.step(10, [&] {
        jet::Database* db = kelbase::gdbTax();
        if (!db)
            vb::raise(91);
        rs = db->OpenRecordset(table.toString(), jet::RecordsetType::Table);
    });
    trap.step(20, [&] {
        const bool perCopy = rows == Rows::PerCopy;
        rs.SetIndex(perCopy ? QStringLiteral("COPY") : QStringLiteral("PERSONNO"));
        jet::Params keys{vb::Variant(currentPerson())};
        if (perCopy)
            keys.append(vb::Variant(currentCopy()));
        rs.Seek(QStringLiteral("="), keys);
        found = !rs.NoMatch();
    });
    return found;
}

// Sets and clears a flag for the life of a scope.
class Raised
{
public:
    explicit Raised(bool& flag) : m_flag(flag) { m_flag = true; }
    ~Raised() { m_flag = false; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

private:
    bool& m_flag;
};

} // namespace

void PageBase::ReadFormData()
{
    m_rowFound = false;
    m_rsPage.Close();
    vb::Trap trap(text(m_def.readLocation), kelbase::errorReporter());
    const bool found = seekRow(trap, m_rsPage, m_def.table, m_def.rows);
    if (!trap.running())
        return;
    if (!found) {
        sayRowMissing();
        return;
    }
    const Raised filling(m_reading);
    // A read the user aborted half way is not written back over the row.
    if (!readBoxes(trap))
        return;
    // A page that could not read the other rows it shows is not written over its own.
    if (!afterRead()) {
        sayRowMissing();
        return;
    }
    m_rowFound = true;
}

std::optional<vb::Variant> PageBase::otherPageColumn(Name table, Name column)
{
    vb::Variant value;
    if (!readRowOf(table, [&](jet::Recordset& rs) { value = rs.Field(column.toString()); }))
        return std::nullopt;
    return value;
}

bool PageBase::readRowOf(Name table, const std::function<void(jet::Recordset&)>& read)
{
    jet::Recordset rs;
    vb::Trap trap(text(m_def.readLocation), kelbase::errorReporter());
    const bool found = seekRow(trap, rs, table, m_def.rows);
    if (found)
        trap.step(30, [&] { read(rs); });
    rs.Close();
    return found && trap.running();
}

bool PageBase::readBoxes(vb::Trap& trap)
{
    int line = 30;
    for (const BoxDef& box : m_boxes) {
        if (!box.holdsBox())
            continue;
        trap.step(line++, [&] {
            const vb::Variant column = m_rsPage.Field(columnOf(box).toString());
            BoxValue shown = shownValue(box, column);
            if (box.kind == BoxKind::Number)
                shown.text = numberText(box, column);
            setValue(box, shown);
        });
    }
    return trap.running();
}

QString PageBase::numberText(const BoxDef& box, const vb::Variant& column) const
{
    return shownValue(box, column).text;
}

BoxRow PageBase::shownRow() const
{
    BoxRow row;
    for (const Entry& entry : m_entries) {
        if (!entry.box)
            continue;
        if (entry.def->kind == BoxKind::Tick)
            row.setTick(entry.def->index, tickOf(entry.box), entry.def->array());
        else
            row.putText(entry.def->array(), entry.def->index, textOf(entry.box));
    }
    return row;
}

BoxRow PageBase::rowOf(const std::function<vb::Variant(const QString& column)>& field) const
{
    BoxRow row;
    for (const BoxDef& box : m_boxes) {
        if (!box.holdsBox())
            continue;
        const vb::Variant column = field(columnOf(box).toString());
        BoxValue shown = shownValue(box, column);
        if (box.kind == BoxKind::Number)
            shown.text = numberText(box, column);
        if (box.kind == BoxKind::Tick)
            row.setTick(box.index, shown.tick, box.array());
        else
            row.putText(box.array(), box.index, shown.text);
    }
    return row;
}

void PageBase::rules(BoxRow& row) const
{
    const QString table = m_def.table.toString();
    if (const jet::Database* db = kelbase::gdbTax())
        applyStoredRules(*db, table, currentPerson(), currentCopy(), row);
    else if (const PageRules* own = rulesOf(table))
        own->apply(row, noInputs());
}

void PageBase::workOut()
{
    showWorkedOut(false);
}

// Before a write, a worked-out box that is empty and works out to 0 stays empty: to every reader
// the two are the same figure, and a page saved as it opened stores no figure nobody typed.
void PageBase::showWorkedOut(bool writing)
{
    BoxRow row = shownRow();
    rules(row);
    showWorkedOut(row, writing);
}

void PageBase::showWorkedOut(const BoxRow& row, bool writing)
{
    for (const Entry& entry : m_entries) {
        if (!entry.box || entry.def->kind == BoxKind::Tick || !row.workedOut(entry.def->array(), entry.def->index))
            continue;
        const QString worked = row.text(entry.def->array(), entry.def->index);
        const QString shown = textOf(entry.box);
        if (writing && shown.trimmed().isEmpty() && wholePounds(worked) == 0)
            continue;
        if (shown != worked)
            setTextOf(entry.box, worked);
    }
}

// The box the user is in: the one with the focus, or, while a message or another window has
// taken the focus from the page, the page's own last focused box, unless it was left since with
// its check passed.
bool PageBase::settleEdit()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus)) {
        focus = focusWidget();
        if (focus && m_left == focus && textOf(focus) == m_leftText)
            return true;
    }
    if (!focus || !isAncestorOf(focus) || !focus->isVisible() || m_enteredForUser == focus)
        return true;
    if (m_settled == focus && textOf(focus) == m_settledText)
        return true;
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(), [focus](const Entry& e) { return e.box == focus; });
    if (entry == m_entries.end())
        return true;
    if (!checkBox(*entry->def, focus)) {
        focus->setFocus(Qt::OtherFocusReason);
        return false;
    }
    m_settled = focus;
    m_settledText = textOf(focus);
    return true;
}

bool PageBase::WriteFormData()
{
    if (!m_rowFound || !m_rsPage.isOpen())
        return false;
    // What the user is typing is checked and worked out as if the box were left, and every derived
    // box is worked out from the boxes as they stand, whichever box has the focus.
    if (!settleEdit())
        return false;
    bool written = false;
    vb::Trap trap(text(m_def.writeLocation), kelbase::errorReporter());
    trap.step(5, [&] { showWorkedOut(true); });
    trap.step(10, [&] {
        if (!editRow(m_rsPage))
            trap.leave();
    });
    int line = 20;
    for (const BoxDef& box : m_boxes) {
        if (!box.holdsBox())
            continue;
        trap.step(line++, [&] {
            const QString name = columnOf(box).toString();
            const vb::Variant stored = storedValue(box, value(box));
            // A box that shows its column as stored leaves it be: what another program stored
            // there (a text longer than the column) is no reason for the save to fail.
            if (stored != m_rsPage.Field(name))
                m_rsPage.SetField(name, stored);
        });
    }
    // The person's worked-out and carried figures follow the row in the same transaction, from the
    // rows as they stand under its lock. A lock that the transaction cannot take now is left to the
    // update, which reports it and lets the user retry; the figures are then worked out on their own
    // once the row is written.
    const jet::Database* db = kelbase::gdbTax();
    std::optional<jet::Transaction> together;
    std::optional<PersonReworked> reworked;
    // The copy the row is stored under once written: another user deleting a copy below it since
    // the page read it has moved it down a number.
    std::int16_t copy = currentCopy();
    const auto thisRow = [&] {
        return QList<kelbase::WrittenRows>{
            {m_def.table.toString(), m_def.rows == Rows::PerCopy ? std::optional(copy) : std::nullopt}};
    };
    bool updated = false;
    trap.step(line, [&] {
        if (!db)
            vb::raise(91);
        // A retry after the carry failed: the write was undone with it, and the page keeps what the
        // user typed for the next save.
        if (updated) {
            together.reset();
            trap.leave();
            return;
        }
        try {
            together.emplace(*db);
        } catch (const vb::Error&) {
            together.reset();
        }
        if (!m_rsPage.Stored()) {
            together.reset();
            sayRowDeleted();
            trap.leave();
            return;
        }
        written = updateRow(m_rsPage);
        if (written && m_def.rows == Rows::PerCopy)
            copy = m_rsPage.Field(QStringLiteral("COPY")).toInteger();
        if (!written || !together)
            return;
        updated = true;
        written = false;
        reworked = pages::reworkPerson(*db, currentPerson(), thisRow());
        together->commit();
        written = true;
    });
    if (written && !together)
        trap.step(line + 1, [&] { reworked = pages::reworkPerson(*db, currentPerson(), thisRow()); });
    together.reset();
    if (updated && !written) {
        // The update was undone with the carry: the row is read again as it now stands, so that the
        // next save does not take the undone values for another user's change.
        try {
            m_rsPage.SetBookmark(m_rsPage.GetBookmark());
        } catch (const vb::Error&) {
            // The row is gone: the next save reports it.
        }
    }
    if (written) {
        m_rsPage.Close();
        showStored(reworked, copy);
        describeSections(copy);
        return true;
    }
    // The row keeps its old values; the page keeps what the user typed and may try again.
    if (m_rsPage.isOpen() && m_rsPage.editMode() != jet::EditMode::None)
        m_rsPage.CancelUpdate();
    return false;
}

// The sheet prints what is stored: changes not yet saved are saved first on a yes, printed as
// stored on a no, and Cancel prints nothing. False when nothing is to be printed.
bool PageBase::savedForPrint()
{
    if (!m_rowFound || !m_rsPage.isOpen())
        return true;
    // The boxes as they stand, the one being typed in included; the save checks that one first.
    if (kelbase::dFormChecksum(checksumInputs()) == m_checksum)
        return true;
    kelbase::gsMsgText = QStringLiteral("Do you want to save changes first ?");
    kelbase::gsMsgTitle = QStringLiteral("Print");
    kelbase::giMsgStyle = forms::mb::YesNoCancel + forms::mb::Question;
    const int answer = kelbase::ShowMessage();
    if (answer == forms::answer::No)
        return true;
    if (answer != forms::answer::Yes || !WriteFormData())
        return false;
    ReadFormData();
    takeChecksum();
    return true;
}

void PageBase::FormPrint()
{
    if (!savedForPrint())
        return;
    kelbase::gsSQL = QLatin1Char('{') + m_def.table.toString() + QStringLiteral(".PERSONNO} =") +
                     vb::str(vb::Variant(currentPerson()));
    printReport(text(m_def.report), text(m_def.printTitle ? m_def.printTitle : m_def.caption), kelbase::gsSQL);
}

// After a write the page shows what its row now stores: a carried figure that another write
// changed since the page was read shows as worked out from the rows under the write's lock. A page
// that was untouched stays untouched.
void PageBase::showStored(const std::optional<PersonReworked>& reworked, std::int16_t copy)
{
    if (!reworked)
        return;
    const auto row = reworked->rows.find(
        {m_def.table.toString().toUpper(), m_def.rows == Rows::PerCopy ? copy : std::int16_t(0)});
    if (row == reworked->rows.end())
        return;
    const bool untouched = kelbase::dFormChecksum(checksumInputs()) == m_checksum;
    showWorkedOut(row->second, true);
    if (untouched)
        m_checksum = kelbase::dFormChecksum(checksumInputs());
}

// The copy's sections take the text of the page's naming box, once the row holds it. An empty box
// gives them back the label the copy started with ("Copy 2"), so that a save never leaves a copy
// without a label in the section list.
void PageBase::describeSections(std::int16_t copy)
{
    const SectionLabel& label = m_def.description;
    if (!label.form)
        return;
    const QWidget* box = control(label.control, label.index);
    QString name = box ? textOf(box) : QString();
    if (vb::trim(name).isEmpty()) {
        if (const persons::Part* part = persons::partByCode(text(label.form)))
            name = persons::initialDescription(*part, label.page, copy);
    }
    kelbase::SetSectionDescription(text(label.form), currentPerson(), copy, name, std::int16_t(label.page));
}

void PageBase::showWizard()
{
    // The wizard starts on the page's copy, whatever the write's refresh of the section list did.
    kelbase::giCurrentCopy = currentCopy();
    if (m_def.wizardWindow)
        menucommands::showWindow(text(m_def.wizardWindow));
}

void PageBase::Wizard()
{
    vb::Trap trap(QString(), kelbase::errorReporter());
    const bool none = m_def.wizard == WizardShape::None ||
                      (m_def.wizardWindow && !menucommands::hasWindow(text(m_def.wizardWindow)));
    if (none) {
        trap.step(10, [&] {
            kelbase::gsMsgText = QStringLiteral("No Wizard is available for this form");
            kelbase::giMsgStyle = forms::mb::Information;
            kelbase::gsMsgTitle = QStringLiteral("Wizards");
            kelbase::ShowMessage();
        });
        return;
    }
    trap.step(10, [&] { kelbase::SetHourglass(); });
    // The wizard writes into the row only once the page has written and closed it; a page that
    // could not write keeps what the user typed and opens no wizard over it.
    bool written = false;
    trap.step(20, [&] { written = WriteFormData(); });
    if (!written) {
        kelbase::ResetBusy();
        return;
    }
    trap.step(30, [&] { showWizard(); });
    trap.step(40, [&] { ReadFormData(); });
    // What the page shows now is what is stored: closing it untouched has nothing to save.
    trap.step(50, [&] { takeChecksum(); });
}

} // namespace pages
