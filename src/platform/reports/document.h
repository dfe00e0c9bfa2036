// A laid-out report: its pages as lists of simple drawing steps in tenths of a millimetre on the
// paper, so the preview, the printer and the PDF file all paint exactly the same thing.
#pragma once

#include "reports/source.h"
#include "reports/template.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace reports {

enum class FontRole { Title, Band, Normal, Label, BoxNumber, Note, Heading, Value, Bold };

// The font of a role, sized in tenths of a millimetre (its pixel size is that height), at a share
// of its size.
QFont reportFont(FontRole role, double scale = 1.0);

struct DrawStep
{
    enum class Kind { Text, Frame, Fill, Line };

    Kind kind = Kind::Text;
    QRectF rect; // Line: from the top-left to the bottom-right corner
    QString text;
    FontRole font = FontRole::Normal;
    int flags = 0;    // Qt alignment and word-wrap flags of a text
    int grey = 0;     // grey level of the ink or the fill: 0 black to 255 white
    double width = 2; // Frame, Line: the line width
    double scale = 1; // Text: the font's size as a share of its role's
};

struct Page
{
    QList<DrawStep> steps;

    // Every text of the page, in drawing order (for tests and searches).
    QStringList texts() const;
};

struct Document
{
    QString title;
    QSizeF paper; // tenths of a millimetre
    QList<Page> pages;
};

// The printed text of a value in a format ("1,234" for an amount, "X" for a true tick).
QString formatValue(const vb::Variant& value, FieldFormat format);

// Lays out the rows: one page (or more when the body overflows) per row for a page layout, one
// line per row with totals at the end for a listing. A page layout without rows gives one blank
// form; `printed` is the date shown by {DATE}.
Document layoutReport(const ReportTemplate& report, const QList<Record>& records, const QString& title,
                      const QString& printed);

} // namespace reports
