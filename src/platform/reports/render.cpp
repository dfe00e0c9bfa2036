/*
 * Turns the draw steps of a document into paint on a screen, a printer or a PDF. paintPage is the
 * shared core: it maps paper units onto a target rectangle and runs the steps in order.
 * printDocument picks the destination, a PDF folder ahead of any printer, and both paths go
 * through paintAll, which pages the device and raises PrintFailed when it refuses. The PDF folder
 * and the chosen printer are held for the whole process.
 */
#include "reports/render.h"

#include "reports/errors.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace reports {

namespace {

// When empty, the environment variable decides instead.
QString g_pdfFolder;
QString g_chosenPrinter;

// Later steps cover earlier ones: a Frame fills its inside with white and a Fill is solid, so a
// text that belongs in a box must come after it.
void drawStep(QPainter& painter, const DrawStep& step)
{
    const QColor ink(step.grey, step.grey, step.grey);
    switch (step.kind) {
    case DrawStep::Kind::Text:
        painter.setFont(reportFont(step.font, step.scale));
        painter.setPen(ink);
        painter.drawText(step.rect, step.flags, step.text);
        break;
    case DrawStep::Kind::Frame:
        painter.setPen(QPen(ink, step.width));
        painter.setBrush(Qt::white);
        painter.drawRect(step.rect);
        break;
    case DrawStep::Kind::Fill:
        painter.fillRect(step.rect, ink);
        break;
    case DrawStep::Kind::Line:
        painter.setPen(QPen(ink, step.width));
        painter.drawLine(step.rect.topLeft(), step.rect.bottomRight());
        break;
    }
}

// The sheet is A4 in either case; only the shape of the paper decides the orientation, so 2970 x
// 2100 gives landscape. Zero margins let the layout's coordinates cover the full sheet.
QPageLayout pageLayout(const Document& document)
{
    const bool landscape = document.paper.width() > document.paper.height();
    return QPageLayout(QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

// Paints every page on a device that starts on its first page. A device that refuses a page or
// the end of the job raises, so a failed print never passes for a printed one.
void paintAll(QPagedPaintDevice& device, const Document& document)
{
    QPainter painter;
    if (!painter.begin(&device))
        err::raise(err::PrintFailed, QStringLiteral("The printer did not accept the job."));
    for (qsizetype i = 0; i < document.pages.size(); ++i) {
        // Beginning the painter already opened the first page, so a new one is asked for from the
        // second on; asking at index 0 would put a blank sheet in front.
        if (i > 0 && !device.newPage()) {
            painter.end();
            err::raise(err::PrintFailed, QStringLiteral("The printer did not accept page %1.").arg(i + 1));
        }
        const QRect full = painter.viewport();
        paintPage(painter, document, i, QRectF(full));
    }
    if (!painter.end())
        err::raise(err::PrintFailed, QStringLiteral("The printer did not finish the job."));
}

// Goes one past the highest number in use and does not fill gaps: print-0001.pdf and
// print-0007.pdf lead to print-0008.pdf, an empty folder to print-0001.pdf. The numbers are
// compared as integers, so 10000 follows 9999 although the padding is four digits. Names such as
// print-old.pdf match the wildcard but not the pattern and are passed over.
QString nextPdfName(const QDir& folder)
{
    static const QRegularExpression pattern(QStringLiteral("^print-(\\d+)\\.pdf$"));
    int last = 0;
    for (const QString& name : folder.entryList({QStringLiteral("print-*.pdf")}, QDir::Files)) {
        const auto match = pattern.match(name);
        if (match.hasMatch())
            last = qMax(last, match.captured(1).toInt());
    }
    return folder.filePath(QStringLiteral("print-%1.pdf").arg(last + 1, 4, 10, QLatin1Char('0')));
}

} // namespace

// The index must be a valid page and the paper must have a size, since the scale divides by it.
// The painter's state is saved and restored, so the caller can go on to the next page with the
// same painter.
void paintPage(QPainter& painter, const Document& document, qsizetype index, const QRectF& target)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(target, Qt::white);
    // Move first, then scale, so that the offset stays in device pixels. With a target at x 100
    // and 794 wide, the middle of a 2100 wide paper, 1050, lands at 100 + 397 = 497.
    painter.translate(target.topLeft());
    painter.scale(target.width() / document.paper.width(), target.height() / document.paper.height());
    for (const DrawStep& step : document.pages.at(index).steps)
        drawStep(painter, step);
    painter.restore();
}

QString printToPdfFolder()
{
    if (!g_pdfFolder.isEmpty())
        return g_pdfFolder;
    return qEnvironmentVariable("KELODGE_PRINT_TO_PDF");
}

void setPrintToPdfFolder(const QString& folder)
{
    g_pdfFolder = folder;
}

void writePdf(const Document& document, const QString& path)
{
    // The writer reports no failed write, so the pages are made in memory and the file is written
    // with every write checked; a file that could not be written whole is not left behind.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The writer lives in its own block so that it is finished and gone before the buffer is
        // read.
        QPdfWriter writer(&pdf);
        writer.setResolution(600);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("Kelodge"));
        writer.setPageLayout(pageLayout(document));
        paintAll(writer, document);
    }
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failure leaves an
    // earlier file of that name as it was.
    QSaveFile out(path);
    // The chain stops at the first failure; comparing the count with the full size also catches a
    // write that was cut short.
    const bool written = out.open(QIODevice::WriteOnly) && out.write(pdf.data()) == pdf.data().size() &&
                         out.flush() && out.error() == QFileDevice::NoError;
    if (!written || !out.commit()) {
        const QString reason = out.errorString();
        out.cancelWriting();
        err::raise(err::PrintFailed, QStringLiteral("The file %1 could not be written: %2.").arg(path, reason));
    }
}

QString chosenPrinter()
{
    return g_chosenPrinter;
}

void setChosenPrinter(const QString& name)
{
    g_chosenPrinter = name;
}

QString printDocument(const Document& document)
{
    const QString folder = printToPdfFolder();
    if (!folder.isEmpty()) {
        QDir dir(folder);
        // Makes the folder along with missing parents, and succeeds when it is there already.
        if (!dir.mkpath(QStringLiteral(".")))
            err::raise(err::PrintFailed, QStringLiteral("The folder %1 cannot be made.").arg(folder));
        const QString path = nextPdfName(dir);
        writePdf(document, path);
        return path;
    }
    const QString chosen = chosenPrinter();
    // A chosen printer that has gone is an error, not a reason to fall back to the default: the
    // job would come out on a printer nobody picked.
    const QPrinterInfo info =
        chosen.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(chosen);
    if (info.isNull() && chosen.isEmpty())
        err::raise(err::NoDefaultPrinter);
    if (info.isNull())
        err::raise(err::PrintFailed, QStringLiteral("The printer %1 is not available.").arg(chosen));
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(document.title);
    // Puts the origin at the corner of the paper instead of the printable area, to match the zero
    // margins of the page layout.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(document));
    paintAll(printer, document);
    // An empty path tells the caller that the job went to a printer and not to a file.
    return QString();
}

} // namespace reports
