/*
 * Fills a text edit from a file, choosing by its first bytes between readRtf() and plain Latin-1
 * text.
 */
#include "forms/richtext.h"

#include "forms/rtfreader.h"
#include "vb/error.h"

#include <QFile>

namespace forms {

RichTextBox::RichTextBox(QWidget* parent) : Kit<QTextEdit>(parent)
{
    // This limits what the user pastes; readRtf() writes to the document directly, so its
    // formatting stays.
    setAcceptRichText(false);
    setTabChangesFocus(true);
}

void RichTextBox::loadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw vb::Error(vb::err::PathFileAccessError);
    const QByteArray contents = file.readAll();
    if (contents.startsWith("{\\rtf"))
        setRtf(contents);
    else
        setPlainText(QString::fromLatin1(contents));
}

void RichTextBox::setRtf(const QByteArray& rtf)
{
    readRtf(rtf, document());
}

} // namespace forms
