// The masked edit box (mtx, msk). With a mask such as "##/##/####" every place the user may type
// shows the prompt character ("__/__/____" when empty) and Text gives the places not typed as
// prompt characters, as the checks read it. Without a mask it is a plain box whose Format (such as
// "#,##0") shows the value while the box does not have the focus; Text stays what was typed.
//
// Mask characters: # 9 digit, ? letter, A a letter or digit, & C any character, \ the next character
// as it stands, > < upper or lower case from there; everything else is a literal.
#pragma once

#include "forms/control.h"

#include <QLineEdit>

namespace forms {

class MaskedEdit : public Kit<QLineEdit>
{
public:
    explicit MaskedEdit(QWidget* parent = nullptr);

    QString mask() const { return m_mask; }
    void setMask(const QString& mask);
    QChar promptChar() const { return m_prompt; }
    void setPromptChar(QChar prompt);
    QString format() const { return m_format; }
    void setFormat(const QString& format);

    // Text: with a mask, the places not typed show the prompt character. Setting a text that does
    // not fit the mask raises error 380 and leaves the box as it was; an empty text clears it.
    QString text() const;
    void setText(const QString& text);
    // ClipText: the typed characters only, without literals and prompt characters.
    QString clipText() const;
    // FormattedText: what the box shows while it does not have the focus.
    QString formattedText() const;

    // MaxLength: the most characters the user may type. A text set from code is shown and given
    // back whole, however long; once the user has shortened it, the limit holds again.
    int maxLength() const { return m_limit; }
    void setMaxLength(int length);

    int selStart() const;
    void setSelStart(int start);
    int selLength() const;
    void setSelLength(int length);
    QString selText() const { return selectedText(); }
    // The selection of a box entered: the whole text, so that typing replaces it; in a masked box
    // with nothing typed, the cursor at the first place to type.
    void selectForEntry();

    // True when the user has typed into the box since its text was last set from code.
    bool typed() const { return m_typed; }

    // How the text shows without the focus, when the box's own Format is not the whole story (a
    // whole-pound figure rounded as the program's sums round it); empty: Format alone.
    std::function<QString(const QString& text)> formatter;

    // Change: the text changed, by typing or from code.
    std::function<void()> change;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // A click that enters the box keeps the selection its entry made, as Tab does: the press
    // neither places the cursor nor starts a selection. A box with nothing of the user's in it (an
    // empty masked box, a zero figure) takes typing from its start however often it is clicked.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool fitsMask(const QString& text) const;
    // Nothing typed in a masked box, or a figure of nought: a click starts the box afresh.
    bool startsAfresh() const;
    // Takes the press (and the moves and release that follow it) from the line edit, leaving the
    // selection as the box set it.
    void holdClick(QMouseEvent* event);
    // A one-line box holds no control characters: what the user typed or pasted loses them.
    void dropControlCharacters();
    void holdWhole(const QString& shown);
    void showFormatted();
    void showRaw();

    QString m_mask;
    // Per place of the shown text: the literal (null for a typing place), and the mask character of
    // a typing place (null for a literal).
    QString m_literals;
    QString m_kinds;
    QChar m_prompt = QLatin1Char('_');
    QString m_format;
    QString m_raw;
    bool m_showingFormat = false;
    bool m_quiet = false;
    bool m_typed = false;
    // Set when a mouse press gives the box the focus, until that press arrives.
    bool m_mouseEntry = false;
    // Set while a press the box took is held, until its button is released.
    bool m_holdingClick = false;
    static constexpr int NoLimit = 32767;
    int m_limit = NoLimit;
};

} // namespace forms
