// The page's row: reading it into the boxes, writing the boxes back, printing the page and the
// page's wizard.
#include "pages/main/pagebase.h"
#include "pages/main/pageservices.h"

#include "forms/msgbox.h"
#include "jet/database.h"
#include "shell/busy.h"
#include "shell/currentperson.h"
#include "shell/errorhandler.h"
#include "shell/kelbase.h"
#include "vb/text.h"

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

} // namespace

void PageBase::ReadFormData()
{
    m_rowFound = false;
    bool found = false;
    vb::Trap trap(text(m_def.readLocation), kelbase::errorReporter());
    trap.step(10, [&] {
        m_rsPage.Close();
        jet::Database* db = kelbase::gdbTax();
        if (!db)
            vb::raise(91);
        m_rsPage = db->OpenRecordset(m_def.table.toString(), jet::RecordsetType::Table);
    });
    trap.step(20, [&] {
        const bool perCopy = m_def.rows == Rows::PerCopy;
        m_rsPage.SetIndex(perCopy ? QStringLiteral("COPY") : QStringLiteral("PERSONNO"));
        jet::Params keys{vb::Variant(currentPerson())};
        if (perCopy)
            keys.append(vb::Variant(currentCopy()));
        m_rsPage.Seek(QStringLiteral("="), keys);
        found = !m_rsPage.NoMatch();
    });
    if (!trap.running())
        return;
    if (!found) {
        kelbase::gsMsgText = QStringLiteral("An error has occured");
        kelbase::giMsgStyle = forms::mb::OKOnly;
        kelbase::gsMsgTitle.clear();
        kelbase::ShowMessage();
        return;
    }
    int line = 30;
    for (const BoxDef& box : m_def.boxes) {
        if (!box.holdsBox())
            continue;
        trap.step(line++, [&] {
            const vb::Variant column = m_rsPage.Field(box.column.toString());
            BoxValue shown = shownValue(box, column);
            if (box.kind == BoxKind::Number)
                shown.text = numberText(box, column);
            setValue(box, shown);
        });
    }
    // A read the user aborted half way is not written back over the row.
    m_rowFound = trap.running();
}

QString PageBase::numberText(const BoxDef& box, const vb::Variant& column) const
{
    return shownValue(box, column).text;
}

bool PageBase::WriteFormData()
{
    if (!m_rowFound || !m_rsPage.isOpen())
        return false;
    bool written = false;
    vb::Trap trap(text(m_def.writeLocation), kelbase::errorReporter());
    trap.step(10, [&] {
        if (!editRow(m_rsPage))
            trap.leave();
    });
    int line = 20;
    for (const BoxDef& box : m_def.boxes) {
        if (!box.holdsBox())
            continue;
        trap.step(line++, [&] { m_rsPage.SetField(box.column.toString(), storedValue(box, value(box))); });
    }
    trap.step(line, [&] { written = updateRow(m_rsPage); });
    if (written) {
        m_rsPage.Close();
        return true;
    }
    // The row keeps its old values; the page keeps what the user typed and may try again.
    if (m_rsPage.isOpen() && m_rsPage.editMode() != jet::EditMode::None)
        m_rsPage.CancelUpdate();
    return false;
}

void PageBase::FormPrint()
{
    kelbase::gsSQL = QLatin1Char('{') + m_def.table.toString() + QStringLiteral(".PERSONNO} =") +
                     vb::str(vb::Variant(currentPerson()));
    printReport(text(m_def.report), text(m_def.caption), kelbase::gsSQL);
}

void PageBase::Wizard()
{
    vb::Trap trap(QString(), kelbase::errorReporter());
    if (m_def.wizard == WizardShape::None) {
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
}

} // namespace pages
