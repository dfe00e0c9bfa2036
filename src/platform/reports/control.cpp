/*
 * Turns the control's stored properties into a finished report. The setters mostly just store
 * values; setting the action to Run starts the work, which goes in one pass from template and
 * formula through the selected records to a laid-out document, then to the printer or a preview
 * window. Errors raised on the way reach the caller of setAction or run.
 */
#include "reports/control.h"

#include "forms/modal.h"
#include "reports/document.h"
#include "reports/errors.h"
#include "reports/formula.h"
#include "reports/jetsource.h"
#include "reports/preview.h"
#include "reports/render.h"
#include "vb/date.h"
#include "vb/dates.h"
#include "vb/error.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace reports {

void ReportControl::setDataFiles(int index, const QString& path)
{
    if (index < 0 || index > 999)
        vb::raise(vb::err::SubscriptOutOfRange);
    // Gaps are filled with empty paths, which run skips: setting index 2 first makes three
    // entries.
    while (m_dataFiles.size() <= index)
        m_dataFiles.append(QString());
    m_dataFiles[index] = path;
}

void ReportControl::setDestination(int destination)
{
    if (destination != destination::Window && destination != destination::Printer)
        vb::raise(vb::err::InvalidPropertyValue);
    m_destination = destination;
}

void ReportControl::setAction(int action)
{
    if (action != action::Run)
        vb::raise(vb::err::InvalidPropertyValue);
    run();
}

void ReportControl::run()
{
    // The template and formula are loaded before the data is opened, so an error in either ends
    // the run without opening a database.
    const ReportTemplate report = loadTemplate(m_reportFileName);
    const std::unique_ptr<Formula> formula = parseFormula(m_selectionFormula);

    // Declared outside the block below because source points into it until the records are read.
    std::optional<JetSource> opened;
    DataSource* source = m_source;
    if (!source) {
        QString dataFile;
        for (const QString& path : m_dataFiles) {
            if (!path.trimmed().isEmpty()) {
                dataFile = path;
                break;
            }
        }
        if (dataFile.isEmpty())
            err::raise(err::DatabaseError, QStringLiteral("No data file is set."));
        const QString workgroup = m_workgroupFile.isEmpty()
                                      ? QFileInfo(dataFile).dir().filePath(QStringLiteral("Kelodge.mdw"))
                                      : m_workgroupFile;
        opened.emplace(JetSource::open(dataFile, workgroup, {m_user, m_password}));
        source = &*opened;
    }

    const QList<Record> records = readRecords(report, formula.get(), *source);
    const QString today = vb::formatDate(vb::Date::today(), QStringLiteral("dd/mm/yyyy"));
    Document document = layoutReport(report, records, m_windowTitle, today);

    // A print run leaves m_preview alone, so a preview opened earlier can still be reached.
    if (m_destination == destination::Printer) {
        m_lastPrintFile = printDocument(document);
        return;
    }
    auto* preview = new PreviewWindow(std::move(document));
    // Opened from a modal window (a wizard's Print, the print dialog's Preview), the preview stands
    // in front of it and takes clicks.
    forms::showModeless(preview);
    // The QPointer does not own the window and becomes null when it is destroyed.
    m_preview = preview;
}

} // namespace reports
