// A reader for the rich text of the guide files: paragraphs and line breaks, bold, italic,
// underline, font sizes, paragraph alignment, tabs and the special characters (\'hh in the Windows
// code page, \u, dashes, quotes, bullets, non-breaking spaces). Font and colour tables, pictures and
// other destinations are skipped. Unknown control words are ignored, so any RTF file gives its text.
#pragma once

#include <QByteArray>

class QTextDocument;

namespace forms {

// Replaces the document's contents with the text of `rtf`.
void readRtf(const QByteArray& rtf, QTextDocument* document);

} // namespace forms
