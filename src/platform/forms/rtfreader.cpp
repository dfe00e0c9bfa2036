/*
 * Turns RTF bytes into formatted text in a QTextDocument in one forward pass. run() splits the
 * input into braces, control words and plain bytes; characters gather in m_text, and flush()
 * inserts them with the format of the current state. That state is saved at an opening brace and
 * restored at the closing one. A change of look must come after a flush, or text already read
 * would take the new look. Groups that hold no body text set a skip flag, under which characters
 * and paragraph breaks are dropped.
 */
#include "forms/rtfreader.h"

#include <QList>
#include <QSet>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <cctype>

namespace forms {

namespace {

// Windows-1252 for the bytes 0x80 to 0x9F; the rest is Latin-1.
QChar fromCodePage(unsigned char byte)
{
    // Indexed by the byte less 0x80: 0x93 takes entry 19, the left double quote 0x201C. Unassigned
    // bytes such as 0x81 map to themselves.
    static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(high[byte - 0x80]);
    return QChar(char16_t(byte));
}

// What a brace group can change and its end undoes. Paragraph alignment is not part of it, so it
// outlasts the group.
struct CharState
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // Half points, as \fs counts them: 24 is 12 pt, and \fs21 gives 10.5 pt.
    int halfPoints = 24;
    bool skip = false;
    int unicodeSkip = 1;
};

class Reader
{
public:
    Reader(const QByteArray& rtf, QTextDocument* document) : m_rtf(rtf), m_cursor(document)
    {
        document->clear();
        m_cursor = QTextCursor(document);
    }

    void run()
    {
        while (m_pos < m_rtf.size()) {
            const char c = m_rtf.at(m_pos++);
            if (c == '{') {
                flush();
                m_stack.append(m_state);
            } else if (c == '}') {
                flush();
                // takeLast() needs a non-empty list, so a closing brace without a partner keeps
                // the current state.
                if (!m_stack.isEmpty())
                    m_state = m_stack.takeLast();
            } else if (c == '\\') {
                controlWord();
            } else if (c != '\r' && c != '\n') {
                // Bare line ends in the source are not text; paragraphs break at control words
                // such as \par.
                addChar(fromCodePage(static_cast<unsigned char>(c)));
            }
        }
        flush();
    }

private:
    void addChar(QChar c)
    {
        // Fallback characters are counted off here because plain bytes and \'xx codes both pass
        // through, and each counts as one.
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            return;
        }
        if (!m_state.skip)
            m_text += c;
    }

    void flush()
    {
        if (m_text.isEmpty())
            return;
        QTextCharFormat format;
        format.setFontWeight(m_state.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(m_state.italic);
        format.setFontUnderline(m_state.underline);
        format.setFontPointSize(m_state.halfPoints / 2.0);
        m_cursor.insertText(m_text, format);
        m_text.clear();
    }

    void paragraph()
    {
        flush();
        // The new block takes over the alignment, which holds until \pard or another alignment
        // word.
        if (!m_state.skip)
            m_cursor.insertBlock(m_cursor.blockFormat());
    }

    void align(Qt::Alignment alignment)
    {
        // Acts on the whole block the cursor is in, including text inserted before the control
        // word.
        QTextBlockFormat format = m_cursor.blockFormat();
        format.setAlignment(alignment);
        m_cursor.setBlockFormat(format);
    }

    void controlSymbol(char c)
    {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            addChar(QLatin1Char(c));
            break;
        case '~':
            addChar(QChar(0x00A0));
            break;
        case '_':
            addChar(QLatin1Char('-'));
            break;
        case '*':
            // Marks a group that a reader may ignore if it does not know it; all such groups are
            // dropped, up to their closing brace.
            m_state.skip = true;
            break;
        case '\n':
        case '\r':
            paragraph();
            break;
        case '\'': {
            bool ok = false;
            // For \'e9 the two digits give 233, an e with acute accent. Digits that do not parse
            // are stepped over without output. Near the end of the input m_pos may pass the size,
            // which run() takes as the end.
            const int byte = m_rtf.mid(m_pos, 2).toInt(&ok, 16);
            m_pos += 2;
            if (ok)
                addChar(fromCodePage(static_cast<unsigned char>(byte)));
            break;
        }
        default:
            break; // \- optional hyphen, \| and the rest show nothing
        }
    }

    void controlWord()
    {
        if (m_pos >= m_rtf.size())
            return;
        if (!std::isalpha(static_cast<unsigned char>(m_rtf.at(m_pos)))) {
            controlSymbol(m_rtf.at(m_pos++));
            return;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_rtf.size() && std::isalpha(static_cast<unsigned char>(m_rtf.at(m_pos))))
            ++m_pos;
        const QByteArray word = m_rtf.mid(start, m_pos - start);
        // The optional number follows the letters directly: \fs28 splits into "fs" and 28, \b0
        // into "b" and 0.
        const qsizetype numberStart = m_pos;
        if (m_pos < m_rtf.size() && m_rtf.at(m_pos) == '-')
            ++m_pos;
        while (m_pos < m_rtf.size() && std::isdigit(static_cast<unsigned char>(m_rtf.at(m_pos))))
            ++m_pos;
        const bool hasNumber = m_pos > numberStart;
        const int number = hasNumber ? m_rtf.mid(numberStart, m_pos - numberStart).toInt() : 0;
        // A single space ends the control word and belongs to it; a second one is text.
        if (m_pos < m_rtf.size() && m_rtf.at(m_pos) == ' ')
            ++m_pos;
        apply(word, hasNumber, number);
    }

    void setCharacter(bool CharState::*flag, bool on)
    {
        flush();
        m_state.*flag = on;
    }

    void apply(const QByteArray& word, bool hasNumber, int number)
    {
        static const QSet<QByteArray> skipped = {
            "fonttbl",      "colortbl",  "stylesheet", "info",
            "pict",         "object",    "header",     "footer",
            "headerl",      "headerr",   "footerl",    "footerr",
            "footnote",     "fldinst",   "listtable",  "listoverridetable",
            "rsidtbl",      "generator", "themedata",  "colorschememapping",
            "latentstyles", "datastore", "xmlnstbl",   "filetbl",
            "revtbl",       "pgdsctbl",  "bkmkstart",  "bkmkend"};
        // \b and \b1 switch bold on, \b0 switches it off.
        const bool on = !hasNumber || number != 0;
        if (skipped.contains(word)) {
            flush();
            // No word clears this flag; the state restored at the group's closing brace does.
            m_state.skip = true;
        } else if (word == "par" || word == "page" || word == "sect") {
            paragraph();
        } else if (word == "line") {
            addChar(QChar(QChar::LineSeparator));
        } else if (word == "tab") {
            addChar(QLatin1Char('\t'));
        } else if (word == "b") {
            setCharacter(&CharState::bold, on);
        } else if (word == "i") {
            setCharacter(&CharState::italic, on);
        } else if (word == "ul") {
            setCharacter(&CharState::underline, on);
        } else if (word == "ulnone") {
            setCharacter(&CharState::underline, false);
        } else if (word == "fs") {
            flush();
            m_state.halfPoints = hasNumber && number > 0 ? number : 24;
        } else if (word == "plain") {
            flush();
            // Both survive the reset: without skip, a \plain inside a dropped group would let its
            // text into the document.
            const bool skip = m_state.skip;
            const int unicodeSkip = m_state.unicodeSkip;
            m_state = CharState{};
            m_state.skip = skip;
            m_state.unicodeSkip = unicodeSkip;
        } else if (word == "pard") {
            flush();
            align(Qt::AlignLeft);
        } else if (word == "qc" || word == "qr" || word == "qj" || word == "ql") {
            flush();
            align(word == "qc"   ? Qt::AlignHCenter
                  : word == "qr" ? Qt::AlignRight
                  : word == "qj" ? Qt::AlignJustify
                                 : Qt::AlignLeft);
        } else if (word == "uc") {
            m_state.unicodeSkip = number;
        } else if (word == "u") {
            // The number is a signed 16-bit value, so -3913 stands for 61623 (0xF0B7). The skip
            // count is set after addChar(), which would otherwise swallow this very character.
            addChar(QChar(char16_t(number < 0 ? number + 65536 : number)));
            m_pendingSkip = m_state.unicodeSkip;
        } else {
            special(word);
        }
    }

    void special(const QByteArray& word)
    {
        static const QList<std::pair<QByteArray, char16_t>> table = {
            {"emdash", 0x2014}, {"endash", 0x2013},    {"lquote", 0x2018},
            {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
            {"bullet", 0x2022}, {"emspace", 0x2003},   {"enspace", 0x2002}};
        // A word not found here adds nothing, and the text after it is still read.
        for (const auto& [name, code] : table)
            if (word == name)
                addChar(QChar(code));
    }

    // Held by reference, so the bytes must outlive the reader.
    const QByteArray& m_rtf;
    qsizetype m_pos = 0;
    QTextCursor m_cursor;
    CharState m_state;
    QList<CharState> m_stack;
    QString m_text;
    int m_pendingSkip = 0;
};

} // namespace

// The old content goes first, so empty input leaves an empty document.
void readRtf(const QByteArray& rtf, QTextDocument* document)
{
    Reader reader(rtf, document);
    reader.run();
}

} // namespace forms
