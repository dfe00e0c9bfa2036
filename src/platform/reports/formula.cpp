/*
 * Reads a selection formula by recursive descent, straight from the text with no separate token
 * pass. parseFormula hands the text to a FormulaParser, whose methods share one read position:
 * orExpression calls andExpression, which calls term, so "and" binds tighter than "or", and a
 * bracketed term starts again at orExpression. Each method leaves the position just behind what it
 * took. Whatever cannot be read ends the whole parse through fail, so no partial tree gets out.
 */
#include "reports/formula.h"

#include "reports/errors.h"

#include <QRegularExpression>

namespace reports {

namespace {

class FormulaParser
{
public:
    explicit FormulaParser(const QString& text) : m_text(text) {}

    // Parses from the current position and never rewinds, so a parser serves for one run. Text
    // left over is an error: in "{A.X} = 1 2" the 2 would otherwise be dropped silently and the
    // report would select on half a formula.
    Formula run()
    {
        Formula result = orExpression();
        skipBlanks();
        if (m_pos < m_text.size())
            fail(QStringLiteral("unexpected text"));
        return result;
    }

private:
    [[noreturn]] void fail(const QString& what) const
    {
        // m_pos counts from 0, the message from 1.
        err::raise(err::FormulaError,
                   QStringLiteral("%1 at character %2 of \"%3\".").arg(what).arg(m_pos + 1).arg(m_text));
    }

    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }

    // Takes `word` ("and", "or") when it stands next, as a whole word, in any letter case.
    bool takeWord(QLatin1String word)
    {
        skipBlanks();
        if (m_text.mid(m_pos, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        // The character behind the word decides whether it is whole: "or(" is taken, "order" and
        // "or_" are not, and the position then stays where the blanks ended.
        const qsizetype end = m_pos + word.size();
        if (end < m_text.size() && (m_text[end].isLetterOrNumber() || m_text[end] == QLatin1Char('_')))
            return false;
        m_pos = end;
        return true;
    }

    bool take(QChar c)
    {
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    // With no `word` behind it, `first` comes back unwrapped, so an And or Or node has at least
    // two operands. A chain stays flat: "a or b or c" becomes one Or node with three operands, not
    // a nested pair.
    Formula combine(Formula::Kind kind, Formula first, Formula (FormulaParser::*next)(), QLatin1String word)
    {
        if (!takeWord(word))
            return first;
        Formula result{kind, {}, {}, {}};
        result.operands.push_back(std::move(first));
        do
            result.operands.push_back((this->*next)());
        while (takeWord(word));
        return result;
    }

    Formula orExpression()
    {
        return combine(Formula::Kind::Or, andExpression(), &FormulaParser::andExpression,
                       QLatin1String("or"));
    }

    Formula andExpression()
    {
        return combine(Formula::Kind::And, term(), &FormulaParser::term, QLatin1String("and"));
    }

    Formula term()
    {
        if (take(QLatin1Char('('))) {
            // Brackets nest by recursion: a bound keeps a hostile formula from exhausting the stack.
            if (++m_depth > MaxDepth)
                fail(QStringLiteral("brackets are nested too deeply"));
            Formula inner = orExpression();
            if (!take(QLatin1Char(')')))
                fail(QStringLiteral("a closing bracket is missing"));
            // The depth counts brackets open at the moment, so groups side by side do not add up;
            // only the 65th bracket inside 64 open ones fails.
            --m_depth;
            return inner;
        }
        Formula result;
        result.field = fieldName();
        if (!take(QLatin1Char('=')))
            fail(QStringLiteral("\"=\" is expected"));
        result.value = value();
        return result;
    }

    // Gives both names in upper case, so "{ _tr3.personno }" becomes _TR3 and PERSONNO. Blanks may
    // stand inside the braces but not around the dot.
    FieldRef fieldName()
    {
        static const QRegularExpression pattern(
            QStringLiteral("\\G\\{\\s*([A-Za-z0-9_]+)\\.([A-Za-z0-9_]+)\\s*\\}"));
        skipBlanks();
        const auto match = pattern.match(m_text, m_pos, QRegularExpression::NormalMatch,
                                         QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch())
            fail(QStringLiteral("a field such as {TABLE.COLUMN} is expected"));
        m_pos = match.capturedEnd();
        return {match.captured(1).toUpper(), match.captured(2).toUpper()};
    }

    vb::Variant value()
    {
        skipBlanks();
        if (m_pos < m_text.size() &&
            (m_text[m_pos] == QLatin1Char('"') || m_text[m_pos] == QLatin1Char('\'')))
            return quoted(m_text[m_pos]);
        static const QRegularExpression pattern(QStringLiteral("\\G-?\\s*[0-9]+(\\.[0-9]+)?"));
        const auto match = pattern.match(m_text, m_pos, QRegularExpression::NormalMatch,
                                         QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch())
            fail(QStringLiteral("a number or a quoted text is expected"));
        m_pos = match.capturedEnd();
        QString digits = match.captured(0);
        digits.remove(QLatin1Char(' '));
        const double number = digits.toDouble();
        // A whole number within 32 bits becomes a Long, anything else a Double: 7 is a Long, while
        // 7.0 (it has a fraction part) and 3000000000 (too large) are Doubles.
        if (match.captured(1).isEmpty() && number >= -2147483648.0 && number <= 2147483647.0)
            return vb::Variant(static_cast<std::int32_t>(number));
        return vb::Variant(number);
    }

    // A text between quotes; a doubled quote stands for one.
    vb::Variant quoted(QChar quote)
    {
        QString result;
        // Steps over the opening quote. From here only the same quote character can end the text;
        // the other kind is ordinary text.
        ++m_pos;
        while (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos++];
            if (c != quote) {
                // 'O''Brien' gives O'Brien: at the first inner quote the next character is a quote
                // too, so one is kept and both are passed.
                result += c;
            } else if (m_pos < m_text.size() && m_text[m_pos] == quote) {
                result += c;
                ++m_pos;
            } else {
                return vb::Variant(result);
            }
        }
        fail(QStringLiteral("a closing quote is missing"));
    }

    static constexpr int MaxDepth = 64;

    QString m_text;
    qsizetype m_pos = 0;
    int m_depth = 0;
};

// Walks depth first and left to right, which gives the written order; a field compared twice is
// listed twice.
void collectFields(const Formula& node, QList<FieldRef>& out)
{
    if (node.kind == Formula::Kind::Equals) {
        out.append(node.field);
        return;
    }
    for (const Formula& operand : node.operands)
        collectFields(operand, out);
}

} // namespace

QList<FieldRef> Formula::fields() const
{
    QList<FieldRef> result;
    collectFields(*this, result);
    return result;
}

std::unique_ptr<Formula> parseFormula(const QString& text)
{
    if (text.trimmed().isEmpty())
        return nullptr;
    return std::make_unique<Formula>(FormulaParser(text).run());
}

} // namespace reports
