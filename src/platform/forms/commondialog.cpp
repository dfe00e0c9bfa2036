/*
 * Runs a file, printer or help request from the object's fields and puts a confirmed choice back
 * into them. setAction picks the Show method by number; both dialogs run through runModal and end
 * a refusal in cancelled(), which throws or gives false. Help opens no dialog here: the request
 * goes to the one handler that setHelpHandler keeps for the whole process.
 */
#include "forms/commondialog.h"

#include "forms/help.h"
#include "forms/modal.h"
#include "vb/error.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

namespace forms {

namespace {
HelpHandler& helpSlot()
{
    static HelpHandler handler;
    return handler;
}

// "Text|pattern|Text|pattern" to Qt's "Text (pattern);;Text (pattern)".
QString qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // "Data|*.mdb;*.bak" gives the parts "Data" and "*.mdb;*.bak" and becomes "Data (*.mdb
    // *.bak)", as Qt parts patterns by blanks. The bound i + 1 drops a last label that has no
    // pattern.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        // A label with its own parenthesis is kept whole, so Qt filters by the text in it, not by
        // the pattern part.
        if (!label.contains(QLatin1Char('(')))
            label += QStringLiteral(" (") + patterns + QLatin1Char(')');
        out.append(label);
    }
    return out.join(QStringLiteral(";;"));
}
} // namespace

HelpHandler setHelpHandler(HelpHandler handler)
{
    HelpHandler old = std::move(helpSlot());
    helpSlot() = std::move(handler);
    return old;
}

void showHelp(const HelpRequest& request)
{
    if (helpSlot())
        helpSlot()(request);
}

void CommonDialog::setAction(int action)
{
    switch (action) {
    case cdlaction::Open:
        showOpen();
        break;
    case cdlaction::Printer:
        showPrinter();
        break;
    case cdlaction::Help:
        showHelp();
        break;
    default:
        vb::raise(vb::err::InvalidPropertyValue);
    }
}

bool CommonDialog::cancelled()
{
    if (cancelError)
        throw vb::Error(CdlCancel, QStringLiteral("Cancel was selected."));
    return false;
}

bool CommonDialog::showOpen()
{
    QFileDialog dialog(m_owner, dialogTitle, initDir, qtFilter(filter));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (runModal(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return cancelled();
    fileName = dialog.selectedFiles().constFirst();
    return true;
}

bool CommonDialog::showPrinter()
{
    QPrinter printer;
    if (!printerName.isEmpty())
        printer.setPrinterName(printerName);
    QPrintDialog dialog(&printer, m_owner);
    if (runModal(&dialog) != QDialog::Accepted)
        return cancelled();
    printerName = printer.printerName();
    return true;
}

void CommonDialog::showHelp()
{
    // The qualifier is needed: inside the class, the member showHelp() hides the free function.
    forms::showHelp(HelpRequest{helpFile, helpCommand, helpKey, helpContext});
}

} // namespace forms
