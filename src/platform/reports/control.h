// The report control: properties set by the caller, then run. It loads the template from the
// Reports folder, selects the rows of the data file that the selection formula asks for (under the
// given workgroup user name and password), lays them out, and shows a preview window or prints on
// the default printer. Every failure is a vb::Error with the engine's number (reports/errors.h).
#pragma once

#include "reports/preview.h"
#include "reports/source.h"

#include <QPointer>
#include <QString>
#include <QStringList>

namespace reports {

// Destination values.
namespace destination {
inline constexpr int Window = 0;
inline constexpr int Printer = 1;
} // namespace destination

// Action values.
namespace action {
inline constexpr int Run = 1;
} // namespace action

class ReportControl
{
public:
    // The template's path; its file name is matched without regard to letter case.
    void setReportFileName(const QString& path) { m_reportFileName = path; }
    QString reportFileName() const { return m_reportFileName; }

    // Data file `index` (0 upwards): the database each table of the template is read from. The
    // reports of this program read every table from one file, the first one set.
    void setDataFiles(int index, const QString& path);
    QString dataFiles(int index) const { return m_dataFiles.value(index); }

    // The workgroup file; by default Kelodge.mdw beside the data file.
    void setWorkgroupFile(const QString& path) { m_workgroupFile = path; }

    void setUserName(const QString& user) { m_user = user; }
    void setPassword(const QString& password) { m_password = password; }

    void setWindowTitle(const QString& title) { m_windowTitle = title; }
    QString windowTitle() const { return m_windowTitle; }

    void setSelectionFormula(const QString& formula) { m_selectionFormula = formula; }
    QString selectionFormula() const { return m_selectionFormula; }

    // destination::Window or destination::Printer (380 for any other value).
    void setDestination(int destination);
    int destination() const { return m_destination; }

    // Reads rows from this source instead of opening the data file (not owned).
    void setDataSource(DataSource* source) { m_source = source; }

    // Action = 1 runs the report (380 for any other value).
    void setAction(int action);
    void run();

    // The preview window of the last run to the window, while it is open.
    PreviewWindow* previewWindow() const { return m_preview.data(); }
    // The PDF file of the last run to the printer when printing goes to PDF files.
    QString lastPrintFile() const { return m_lastPrintFile; }

private:
    QString m_reportFileName;
    QStringList m_dataFiles;
    QString m_workgroupFile;
    QString m_user;
    QString m_password;
    QString m_windowTitle;
    QString m_selectionFormula;
    int m_destination = destination::Window;
    DataSource* m_source = nullptr;
    QPointer<PreviewWindow> m_preview;
    QString m_lastPrintFile;
};

} // namespace reports
