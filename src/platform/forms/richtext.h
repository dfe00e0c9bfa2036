// Rich text box (rtb): shows a rich text file (the guide's texts) or plain text.
#pragma once

#include "forms/control.h"

#include <QTextEdit>

namespace forms {

class RichTextBox : public Kit<QTextEdit>
{
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // LoadFile: replaces the text with the file's. A file that starts as rich text ("{\rtf") is read
    // as such, any other as plain text. A file that cannot be read raises error 75 (path/file
    // access error) and keeps the text shown before.
    void loadFile(const QString& path);
    void setRtf(const QByteArray& rtf);

    QString text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }
    // Locked: the user can read and select but not change the text.
    bool locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }
};

} // namespace forms
