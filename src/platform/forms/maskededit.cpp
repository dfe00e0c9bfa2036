#include "forms/maskededit.h"

#include "vb/error.h"
#include "vb/text.h"
#include "vb/variant.h"

#include <QMouseEvent>

#include <algorithm>

namespace forms {

namespace {

// The Qt input mask for a mask of the old control, and the literal (or a null char) at each place.
QString qtMaskOf(const QString& mask, QString* literals, QString* kinds)
{
    kinds->clear();
    static const QString qtMeta = QStringLiteral("AaNnXx90DdHhBb#><![]{}\\;");
    QString out;
    literals->clear();
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        QChar qt;
        switch (c.unicode()) {
        case '#':
        case '9':
            qt = QLatin1Char('0');
            break;
        case '?':
            qt = QLatin1Char('a');
            break;
        case 'A':
        case 'a':
            qt = QLatin1Char('n');
            break;
        case '&':
        case 'C':
            qt = QLatin1Char('x');
            break;
        case '>':
        case '<':
            out += c;
            continue;
        default:
            break;
        }
        if (!qt.isNull()) {
            out += qt;
            literals->append(QChar());
            kinds->append(c);
            continue;
        }
        QChar literal = c;
        if (c == QLatin1Char('\\') && i + 1 < mask.size())
            literal = mask.at(++i);
        if (qtMeta.contains(literal))
            out += QLatin1Char('\\');
        out += literal;
        literals->append(literal);
        kinds->append(QChar());
    }
    return out;
}

} // namespace

MaskedEdit::MaskedEdit(QWidget* parent) : Kit<QLineEdit>(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_quiet && change)
            change();
    });
    // A text longer than the limit that the user shortens is held to the limit from then on.
    connect(this, &QLineEdit::textEdited, this, [this] {
        m_typed = true;
        dropControlCharacters();
        holdWhole(QLineEdit::text());
    });
}

void MaskedEdit::dropControlCharacters()
{
    const QString shown = QLineEdit::text();
    const auto isControl = [](QChar c) { return c.category() == QChar::Other_Control; };
    if (std::none_of(shown.cbegin(), shown.cend(), isControl))
        return;
    // The cursor stays after the same character it followed.
    const int cursor = cursorPosition();
    const QString before = shown.left(cursor);
    const int dropped = int(std::count_if(before.cbegin(), before.cend(), isControl));
    QString kept = shown;
    kept.removeIf(isControl);
    QLineEdit::setText(kept);
    setCursorPosition(cursor - dropped);
}

// Changing the limit sets the text again, which would put the cursor at its end in the middle of
// typing; the limit changes only when it must, and the cursor stays where it was.
void MaskedEdit::holdWhole(const QString& shown)
{
    const int limit = std::max(m_limit, int(shown.size()));
    if (QLineEdit::maxLength() == limit)
        return;
    const int cursor = cursorPosition();
    QLineEdit::setMaxLength(limit);
    setCursorPosition(cursor);
}

void MaskedEdit::setMask(const QString& mask)
{
    m_mask = mask;
    m_quiet = true;
    if (mask.isEmpty()) {
        m_literals.clear();
        m_kinds.clear();
        setInputMask(QString());
    } else {
        setInputMask(qtMaskOf(mask, &m_literals, &m_kinds) + QLatin1Char(';') + m_prompt);
    }
    m_quiet = false;
}

void MaskedEdit::setPromptChar(QChar prompt)
{
    m_prompt = prompt;
    if (!m_mask.isEmpty())
        setMask(m_mask);
}

void MaskedEdit::setFormat(const QString& format)
{
    m_format = format;
    if (!hasFocus())
        showFormatted();
}

QString MaskedEdit::text() const
{
    if (m_showingFormat)
        return m_raw;
    return m_mask.isEmpty() ? QLineEdit::text() : displayText();
}

bool MaskedEdit::fitsMask(const QString& text) const
{
    if (text.size() != m_literals.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QChar literal = m_literals.at(i);
        if (!literal.isNull()) {
            if (c != literal)
                return false;
            continue;
        }
        if (c == m_prompt || (c == QLatin1Char(' ') && m_kinds.at(i) != QLatin1Char('#')))
            continue;
        switch (m_kinds.at(i).unicode()) {
        case '#':
        case '9':
            if (!c.isDigit())
                return false;
            break;
        case '?':
            if (!c.isLetter())
                return false;
            break;
        case 'A':
        case 'a':
            if (!c.isLetterOrNumber())
                return false;
            break;
        default:
            break;
        }
    }
    return true;
}

void MaskedEdit::setText(const QString& value)
{
    if (!m_mask.isEmpty() && !value.isEmpty() && !fitsMask(value))
        vb::raise(vb::err::InvalidPropertyValue);
    QString shown = value;
    if (!m_mask.isEmpty())
        shown.replace(m_prompt, QLatin1Char(' '));
    const bool formatted = m_showingFormat;
    m_typed = false;
    m_raw = value;
    if (m_mask.isEmpty() && !m_format.isEmpty() && (formatted || !hasFocus())) {
        // The box goes on showing its format: the formatted text goes in at once, as one change,
        // rather than the text and then its format (each laid out anew). Change runs when the text
        // differs from what the box showed, as it would have for the text set first.
        const bool changes = QLineEdit::text() != shown;
        m_showingFormat = true;
        const QString display = formattedText();
        m_quiet = true;
        holdWhole(display);
        QLineEdit::setText(display);
        m_quiet = false;
        if (changes && change)
            change();
    } else {
        m_showingFormat = false;
        holdWhole(shown);
        QLineEdit::setText(shown);
    }
    if (!hasFocus())
        setCursorPosition(0);
}

QString MaskedEdit::clipText() const
{
    const QString all = text();
    if (m_mask.isEmpty())
        return all;
    QString out;
    for (qsizetype i = 0; i < all.size() && i < m_literals.size(); ++i)
        if (m_literals.at(i).isNull() && all.at(i) != m_prompt)
            out += all.at(i);
    return out;
}

QString MaskedEdit::formattedText() const
{
    const QString raw = text();
    if (m_format.isEmpty() || !m_mask.isEmpty() || raw.isEmpty())
        return raw;
    if (formatter)
        return formatter(raw);
    return vb::format(vb::Variant(raw), m_format);
}

void MaskedEdit::setMaxLength(int length)
{
    m_limit = length > 0 ? length : NoLimit;
    holdWhole(QLineEdit::text());
}

int MaskedEdit::selStart() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void MaskedEdit::setSelStart(int start)
{
    setCursorPosition(start);
}

int MaskedEdit::selLength() const
{
    return int(selectedText().size());
}

void MaskedEdit::setSelLength(int length)
{
    const int start = selStart();
    setSelection(start, length);
}

void MaskedEdit::selectForEntry()
{
    if (!m_mask.isEmpty() && clipText().isEmpty()) {
        const qsizetype first = m_literals.indexOf(QChar());
        setCursorPosition(first < 0 ? 0 : int(first));
        return;
    }
    setSelection(0, int(text().size()));
}

void MaskedEdit::showFormatted()
{
    if (m_format.isEmpty() || !m_mask.isEmpty() || m_showingFormat)
        return;
    m_raw = QLineEdit::text();
    const QString shown = formattedText();
    m_showingFormat = true;
    m_quiet = true;
    holdWhole(shown);
    // An empty box shows nothing either way (a box being made gets its format here).
    if (!shown.isEmpty() || !m_raw.isEmpty())
        QLineEdit::setText(shown);
    m_quiet = false;
}

void MaskedEdit::showRaw()
{
    if (!m_showingFormat)
        return;
    m_showingFormat = false;
    m_quiet = true;
    holdWhole(m_raw);
    QLineEdit::setText(m_raw);
    m_quiet = false;
}

void MaskedEdit::focusInEvent(QFocusEvent* event)
{
    showRaw();
    m_mouseEntry = event->reason() == Qt::MouseFocusReason;
    Kit<QLineEdit>::focusInEvent(event);
}

bool MaskedEdit::startsAfresh() const
{
    if (!m_mask.isEmpty())
        return clipText().isEmpty();
    double value = 0;
    return !m_showingFormat && vb::parseNumber(QLineEdit::text(), &value) && value == 0;
}

void MaskedEdit::holdClick(QMouseEvent* event)
{
    m_holdingClick = true;
    event->accept();
}

void MaskedEdit::mousePressEvent(QMouseEvent* event)
{
    // What the entry selected stays selected, as does the start of a box with nothing of the
    // user's in it. Otherwise the click places the cursor as usual.
    const bool entering = m_mouseEntry;
    m_mouseEntry = false;
    if (event->button() == Qt::LeftButton && hasFocus()) {
        if (startsAfresh()) {
            selectForEntry();
            holdClick(event);
            return;
        }
        if (entering && hasSelectedText()) {
            holdClick(event);
            return;
        }
    }
    Kit<QLineEdit>::mousePressEvent(event);
}

void MaskedEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && hasFocus() && startsAfresh()) {
        selectForEntry();
        holdClick(event);
        return;
    }
    Kit<QLineEdit>::mouseDoubleClickEvent(event);
}

void MaskedEdit::mouseMoveEvent(QMouseEvent* event)
{
    if (m_holdingClick) {
        event->accept();
        return;
    }
    Kit<QLineEdit>::mouseMoveEvent(event);
}

void MaskedEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_holdingClick) {
        m_holdingClick = false;
        event->accept();
        return;
    }
    Kit<QLineEdit>::mouseReleaseEvent(event);
}

void MaskedEdit::focusOutEvent(QFocusEvent* event)
{
    QPointer<QWidget> guard(this);
    Kit<QLineEdit>::focusOutEvent(event);
    if (guard && !hasFocus()) {
        m_mouseEntry = false;
        m_holdingClick = false;
        showFormatted();
        // A text longer than the box shows from its start, as it was typed, not from where typing
        // stopped.
        setCursorPosition(0);
    }
}

} // namespace forms
