// Painting laid-out pages, and sending a whole document to the default printer.
#pragma once

#include "reports/document.h"

#include <QRectF>
#include <QString>

class QPainter;

namespace reports {

// Paints page `index` scaled into `target` (device coordinates of the painter).
void paintPage(QPainter& painter, const Document& document, qsizetype index, const QRectF& target);

// The folder where the "default printer" writes PDF files instead of printing: the one set by
// setPrintToPdfFolder, else $KELODGE_PRINT_TO_PDF; empty for the real default printer.
QString printToPdfFolder();
void setPrintToPdfFolder(const QString& folder);

// The printer chosen in the program's printer setup, which printing uses instead of the system's
// default from then on; empty for the default.
QString chosenPrinter();
void setChosenPrinter(const QString& name);

// Prints every page on the chosen printer (else the default printer), as one job titled with the document's
// title. With a PDF folder in force, writes the next numbered file there (print-0001.pdf, print-0002.pdf,
// ...) and returns its path. Raises NoDefaultPrinter when the system has none, PrintFailed when the chosen
// printer is not there any more, or the printer or the file refuses the job.
QString printDocument(const Document& document);

// Writes the document to one PDF file; raises PrintFailed when the file cannot be written.
void writePdf(const Document& document, const QString& path);

} // namespace reports
