/*
 * Turns the text of a help file into topics, a sorted keyword index and HTML. Loading finds the
 * file, and parsing runs a line reader over its text, then checks names, ids, links and the
 * contents topic against the full topic list before it builds the index. Topics are referred to by
 * their position in that list, so its order must not change afterwards. The HTML is made on
 * request from the stored markup, with links resolved by the same look-ups that checked them.
 */
#include "help/helpfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace help {

namespace {

// Matches [[target]] and [[target|text]]. Capture 1 is the target, capture 2 the text, empty when
// there is none: [[11|Box 11]] gives "11" and "Box 11".
const QRegularExpression& linkPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\[\\[([^\\]|]+)(?:\\|([^\\]]*))?\\]\\]"));
    return pattern;
}

// Reads a help file line by line, keeping the line number for its error texts.
class Reader
{
public:
    Reader(const QString& fileName, QString* error) : m_fileName(fileName), m_error(error) {}

    // Works in three states: file keys until the first topic, then that topic's header, then its
    // body. It stops at the first fault, so the output arguments may be half filled when it
    // returns false.
    bool run(const QString& text, QString& title, QString& contents, QList<Topic>& topics)
    {
        const QStringList lines = text.split(QLatin1Char('\n'));
        Topic* topic = nullptr;
        bool inHeader = false;
        for (const QString& raw : lines) {
            ++m_line;
            const QString line = raw.trimmed();
            // Tested before anything else, so a comment line may stand anywhere: it does not end a
            // header and leaves no trace in a body.
            if (line.startsWith(QLatin1Char(';')))
                continue;
            if (line.startsWith(QLatin1String("=="))) {
                topics.append(Topic{});
                // Appending may move the list's elements, so the pointer is taken anew after each
                // append.
                topic = &topics.last();
                topic->name = line.mid(2).trimmed();
                // Names go without blanks, and link targets are looked up by them.
                if (topic->name.isEmpty() || topic->name.contains(QLatin1Char(' ')))
                    return fail(QStringLiteral("a topic needs a name without blanks"));
                inHeader = true;
                continue;
            }
            if (!topic) {
                if (!line.isEmpty() && !fileKey(line, title, contents))
                    return false;
                continue;
            }
            // The blank line that ends the header is dropped; later ones belong to the body.
            if (inHeader && line.isEmpty()) {
                inHeader = false;
                continue;
            }
            if (inHeader) {
                if (!topicKey(line, *topic))
                    return false;
                continue;
            }
            // Trimming also removes the carriage return of Windows line ends and turns a line of
            // blanks into an empty one, so html() can split the blocks at two line feeds in a row.
            topic->body += raw.trimmed() + QLatin1Char('\n');
        }
        // Faults from here on concern the whole file. With the line at 0, fail() leaves out the
        // number, also when parse() calls it after this method has returned.
        m_line = 0;
        if (topics.isEmpty())
            return fail(QStringLiteral("the file has no topics"));
        return true;
    }

    // Returns false so that a caller can report and leave in one statement. The error pointer must
    // not be null; parse() sees to that.
    bool fail(const QString& what)
    {
        *m_error = m_line > 0 ? QStringLiteral("%1, line %2: %3").arg(m_fileName).arg(m_line).arg(what)
                              : QStringLiteral("%1: %2").arg(m_fileName, what);
        return false;
    }

private:
    // Splits at the first colon, so a value may hold more of them: "Title: Box 11: Wages" gives
    // the key "title" and the value "Box 11: Wages".
    static bool split(const QString& line, QString& key, QString& value)
    {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            return false;
        key = line.left(colon).trimmed().toLower();
        value = line.mid(colon + 1).trimmed();
        return true;
    }

    // A repeated key replaces the earlier value. The contents name is just stored here, since its
    // topic has not been read yet.
    bool fileKey(const QString& line, QString& title, QString& contents)
    {
        QString key, value;
        if (!split(line, key, value))
            return fail(QStringLiteral("expected \"title:\" or \"contents:\""));
        if (key == QLatin1String("title"))
            title = value;
        else if (key == QLatin1String("contents"))
            contents = value;
        else
            return fail(QStringLiteral("unknown key \"%1\"").arg(key));
        return true;
    }

    bool topicKey(const QString& line, Topic& topic)
    {
        QString key, value;
        if (!split(line, key, value))
            return fail(QStringLiteral("expected \"id:\", \"title:\" or \"keywords:\" (or a blank line)"));
        if (key == QLatin1String("id")) {
            bool ok = false;
            topic.contextId = value.toInt(&ok);
            // 0 is kept for topics without an id, so it is refused here along with negative
            // numbers and text.
            if (!ok || topic.contextId <= 0)
                return fail(QStringLiteral("a context id is a whole number above 0"));
        } else if (key == QLatin1String("title")) {
            topic.title = value;
        } else if (key == QLatin1String("keywords")) {
            // Keywords add up over several keyword lines, and empty parts are dropped: "wages; ;
            // tips" gives two.
            for (const QString& keyword : value.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                if (!keyword.trimmed().isEmpty())
                    topic.keywords.append(keyword.trimmed());
            }
        } else {
            return fail(QStringLiteral("unknown key \"%1\"").arg(key));
        }
        return true;
    }

    QString m_fileName;
    QString* m_error;
    // Counts from 1 while lines are read; 0 means that no single line is at fault.
    int m_line = 0;
};

// QChar::isDigit() would also accept the digits of other scripts, which the zero stripping and
// comparison below do not handle.
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The run of digits from `at`, without its leading zeros (a single "0" stays).
QStringView digitsFrom(const QString& text, qsizetype& at)
{
    const qsizetype start = at;
    while (at < text.size() && isAsciiDigit(text[at]))
        ++at;
    // The view points into the caller's text, which must outlive it. The position has already
    // moved past the whole run, leading zeros included.
    QStringView run = QStringView(text).mid(start, at - start);
    while (run.size() > 1 && run.front() == QLatin1Char('0'))
        run = run.mid(1);
    return run;
}

// The order of the keyword index: without regard to letter case, and numbers by their value, so
// that box 11.2 comes before box 11.10.
int compareKeywords(const QString& a, const QString& b)
{
    // Each text has its own position, because equal numbers can differ in length, as 7 and 007 do.
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isAsciiDigit(a[i]) && isAsciiDigit(b[j])) {
            const QStringView x = digitsFrom(a, i);
            const QStringView y = digitsFrom(b, j);
            // Without leading zeros the longer run is the larger number, and runs of equal length
            // compare digit by digit. Nothing is converted, so long numbers cannot overflow. For
            // "11.2" and "11.10" the runs 11 are equal, then "2" is shorter than "10" and sorts
            // first.
            if (x.size() != y.size())
                return x.size() < y.size() ? -1 : 1;
            if (const int c = x.compare(y); c != 0)
                return c < 0 ? -1 : 1;
            continue;
        }
        const char32_t x = a[i].toCaseFolded().unicode();
        const char32_t y = b[j].toCaseFolded().unicode();
        if (x != y)
            return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    // One text has run out: if both have, they are equal, otherwise the shorter one sorts first.
    const bool aLeft = i < a.size();
    const bool bLeft = j < b.size();
    return aLeft == bLeft ? 0 : (aLeft ? 1 : -1);
}

// Turns the markup within a line into HTML: the text between links is escaped and made bold piece
// by piece, and each link becomes an anchor.
QString inline_(const QString& text, const HelpFile& file)
{
    QString result;
    qsizetype last = 0;
    auto it = linkPattern().globalMatch(text);
    const auto plain = [](const QString& part) {
        // Escaping comes first, or it would also escape the bold tags added next. Each piece is
        // handled by itself, so bold must open and close on the same side of a link.
        QString escaped = part.toHtmlEscaped();
        static const QRegularExpression bold(QStringLiteral("\\*\\*(.+?)\\*\\*"));
        escaped.replace(bold, QStringLiteral("<b>\\1</b>"));
        return escaped;
    };
    while (it.hasNext()) {
        const auto match = it.next();
        result += plain(text.mid(last, match.capturedStart() - last));
        last = match.capturedEnd();
        const QString target = match.captured(1).trimmed();
        bool isId = false;
        const int id = target.toInt(&isId);
        // A target that reads as a whole number is always taken as a context id, never as a name;
        // parse() decides in the same way.
        const qsizetype topic = isId ? file.topicById(id) : file.topicByName(target);
        // A link without text of its own shows the title of its topic.
        const QString shown = match.captured(2).isEmpty() && topic >= 0 ? file.topics()[topic].title
                                                                        : match.captured(2).trimmed();
        if (topic < 0)
            result += plain(shown);
        else
            result +=
                QStringLiteral("<a href=\"topic:%1\">%2</a>").arg(file.topics()[topic].name, plain(shown));
    }
    return result + plain(text.mid(last));
}

} // namespace

std::optional<HelpFile> HelpFile::parse(const QString& text, const QString& fileName, QString* error)
{
    QString ignored;
    if (!error)
        error = &ignored;
    HelpFile file;
    file.m_fileName = fileName;
    QString contents;
    Reader reader(fileName, error);
    if (!reader.run(text, file.m_title, contents, file.m_topics))
        return std::nullopt;

    for (qsizetype i = 0; i < file.m_topics.size(); ++i) {
        const Topic& topic = file.m_topics[i];
        // The look-up gives the first match, so a later duplicate gets another position than its
        // own: with "Start" at 0 and "start" at 2, the check fails at 2.
        if (file.topicByName(topic.name) != i) {
            reader.fail(QStringLiteral("two topics are named %1").arg(topic.name));
            return std::nullopt;
        }
        if (topic.contextId > 0 && file.topicById(topic.contextId) != i) {
            reader.fail(QStringLiteral("two topics have the context id %1").arg(topic.contextId));
            return std::nullopt;
        }
    }
    // Links are checked once all topics are known, so a topic may link to one further down.
    for (const Topic& topic : file.m_topics) {
        auto it = linkPattern().globalMatch(topic.body);
        while (it.hasNext()) {
            const QString target = it.next().captured(1).trimmed();
            bool isId = false;
            const int id = target.toInt(&isId);
            if ((isId ? file.topicById(id) : file.topicByName(target)) < 0) {
                reader.fail(
                    QStringLiteral("the topic %1 links to %2, which does not exist").arg(topic.name, target));
                return std::nullopt;
            }
        }
    }
    // Without a contents key the position stays 0, the first topic, which exists because run()
    // refuses a file without topics.
    if (!contents.isEmpty()) {
        file.m_contents = file.topicByName(contents);
        if (file.m_contents < 0) {
            reader.fail(QStringLiteral("the contents topic %1 does not exist").arg(contents));
            return std::nullopt;
        }
    }
    for (qsizetype i = 0; i < file.m_topics.size(); ++i) {
        for (const QString& keyword : file.m_topics[i].keywords)
            file.m_index.append({keyword, i});
    }
    // The stable sort keeps entries that compare equal, such as one keyword used by two topics, in
    // file order.
    std::stable_sort(file.m_index.begin(), file.m_index.end(), [](const IndexEntry& a, const IndexEntry& b) {
        return compareKeywords(a.keyword, b.keyword) < 0;
    });
    return file;
}

std::optional<HelpFile> HelpFile::load(const QString& path, QString* error)
{
    const QString found = findHelpFile(path);
    QFile file(found);
    // A missing file and one that cannot be opened give the same message.
    if (found.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("The help file %1 cannot be found.").arg(QFileInfo(path).fileName());
        return std::nullopt;
    }
    std::optional<HelpFile> result =
        parse(QString::fromUtf8(file.readAll()), QFileInfo(found).fileName(), error);
    // The path is set just here, so a file made by parse() alone has an empty one.
    if (result)
        result->m_path = QFileInfo(found).absoluteFilePath();
    return result;
}

qsizetype HelpFile::topicByName(const QString& name) const
{
    for (qsizetype i = 0; i < m_topics.size(); ++i) {
        if (m_topics[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qsizetype HelpFile::topicById(int contextId) const
{
    for (qsizetype i = 0; i < m_topics.size(); ++i) {
        // The test for a positive id keeps a search for 0 from finding the first topic without
        // one.
        if (contextId > 0 && m_topics[i].contextId == contextId)
            return i;
    }
    return -1;
}

qsizetype HelpFile::findKeyword(const QString& keyword, bool* exact) const
{
    const QString wanted = keyword.trimmed();
    if (exact)
        *exact = false;
    if (m_index.isEmpty())
        return -1;
    // Must use the same order as the sort in parse(), or the binary search goes wrong. With "box
    // 11.2" and "box 11.10" in the index, "box 11.5" lands on "box 11.10".
    const auto at = std::lower_bound(m_index.begin(), m_index.end(), wanted,
                                     [](const IndexEntry& entry, const QString& key) {
                                         return compareKeywords(entry.keyword, key) < 0;
                                     });
    if (at == m_index.end())
        return m_index.size() - 1;
    // Stricter than the index order, which ignores leading zeros: "box 07" lands on "box 7" but
    // does not count as exact.
    if (exact)
        *exact = at->keyword.compare(wanted, Qt::CaseInsensitive) == 0;
    return at - m_index.begin();
}

// The index must be a valid topic position, so callers check a look-up's -1 first.
QString HelpFile::html(qsizetype index) const
{
    const Topic& topic = m_topics.at(index);
    QString result = QStringLiteral("<h2>%1</h2>\n").arg(topic.title.toHtmlEscaped());
    // An odd number of line feeds leaves one at the edge of a block; the trimming below removes
    // it, and a block left empty adds nothing.
    const QStringList blocks = topic.body.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
    for (const QString& block : blocks)
        result += blockHtml(block.trimmed().split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    return result;
}

// A block of lines: a heading line, then paragraph lines and list items in the order they stand, so
// a list that follows a heading or an opening line without a blank line between is still a list.
QString HelpFile::blockHtml(const QStringList& lines) const
{
    QString result;
    QStringList paragraph;
    QStringList items;
    // Writes out the lines gathered so far as one paragraph, joined by blanks, and starts afresh.
    const auto endParagraph = [&] {
        if (!paragraph.isEmpty())
            result += QStringLiteral("<p>%1</p>\n").arg(inline_(paragraph.join(QLatin1Char(' ')), *this));
        paragraph.clear();
    };
    const auto endList = [&] {
        if (items.isEmpty())
            return;
        result += QStringLiteral("<ul>\n");
        for (const QString& item : items)
            result += QStringLiteral("<li>%1</li>\n").arg(inline_(item, *this));
        result += QStringLiteral("</ul>\n");
        items.clear();
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // A heading counts just as the first line of its block; further down, the same mark is
        // ordinary text.
        if (i == 0 && line.startsWith(QLatin1String("= "))) {
            result += QStringLiteral("<h3>%1</h3>\n").arg(inline_(line.mid(2), *this));
        } else if (line.startsWith(QLatin1String("* "))) {
            // The text before a list must be written before the list. The lines "Intro", "* a",
            // "more", "* b" give the paragraph "Intro" and a list with the items "a more" and "b".
            endParagraph();
            items.append(line.mid(2));
        } else if (!items.isEmpty()) {
            // Once a list has begun, plain lines no longer start a paragraph; that takes a blank
            // line, which starts a new block.
            items.last() += QLatin1Char(' ') + line; // a list item goes on to the next line
        } else {
            paragraph.append(line);
        }
    }
    // At most one of the two still holds lines here, since a list item empties the paragraph and
    // later lines go to the list.
    endParagraph();
    endList();
    return result;
}

QString findHelpFile(const QString& path)
{
    const QFileInfo info(path);
    // The path as written wins over a name that differs in letter case.
    if (info.isFile())
        return info.filePath();
    const QDir folder = info.dir();
    // Just the file name is matched loosely; the folder must exist as the path gives it, and a
    // missing folder lists no files.
    for (const QString& name : folder.entryList(QDir::Files)) {
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    }
    return QString();
}

} // namespace help
