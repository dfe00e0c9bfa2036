/*
 * Turns the text of a report template into a ReportTemplate and tells which tables and fields it
 * reads. loadTemplate finds the file on disk and hands its text to parseTemplate, where one Parser
 * walks the lines and lets the current section decide how each is read. Fields written without a
 * table stay open until the last line, because only then are the main table and its links known;
 * resolveAll fills them in. A broken rule ends in fail, which raises, so a caller gets a full
 * template or none. tables and fields then work on the finished result.
 */
#include "reports/template.h"

#include "reports/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace reports {

namespace {

// Captures the text between braces. Braces cannot nest: "{A{B}}" yields only "B", and "{}" matches
// with an empty capture.
const QRegularExpression& placeholderPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\{([^{}]*)\\}"));
    return pattern;
}

// Plain ASCII letters, digits and underscores, at least one of them. A name may start with a
// digit, as box codes like 10_1 do.
const QRegularExpression& namePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_]+$"));
    return pattern;
}

// Reads one template, keeping the file name and line number for its error texts.
class Parser
{
public:
    Parser(const QString& fileName) : m_fileName(fileName) { m_result.fileName = fileName; }

    // Meant for one call per Parser: the section and the result are not cleared, so a second call
    // would add to the first template.
    ReportTemplate run(const QString& text);

private:
    // Being noreturn lets field and format end in a call to fail with no return value after it.
    [[noreturn]] void fail(const QString& what) const
    {
        err::raise(err::InvalidReport,
                   QStringLiteral("%1, line %2: %3").arg(m_fileName).arg(m_line).arg(what));
    }

    void reportKey(const QString& key, const QString& value);
    Item item(const QStringList& parts);
    Box box(const QString& boxText);
    Column column(const QStringList& parts);
    void groupLine(const QString& line);
    void groupWhere(Group& group, const QString& value);
    FieldRef field(const QString& text);
    FieldFormat format(const QString& text);
    double number(const QString& text);
    void resolve(FieldRef& ref);
    void resolveAll();

    QString m_fileName;
    // Counts from 1 while lines are read; 0 marks an error that concerns the whole template.
    int m_line = 0;
    // Lower-case name without its brackets; empty until the first section header.
    QString m_section;
    ReportTemplate m_result;
};

ReportTemplate Parser::run(const QString& text)
{
    // Splitting at the line feed alone is enough, since the trim below also takes off the carriage
    // return of a Windows line end.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        // Counted before blank lines and remarks are skipped, so that the number in an error
        // matches the one in an editor.
        ++m_line;
        const QString line = raw.trimmed();
        // A remark takes a whole line. A ';' or '#' further along stays part of the value.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            m_section = line.mid(1, line.size() - 2).trimmed().toLower();
            if (m_section != QLatin1String("report") && m_section != QLatin1String("header") &&
                m_section != QLatin1String("body") && m_section != QLatin1String("footer") &&
                m_section != QLatin1String("columns") && m_section != QLatin1String("group"))
                fail(QStringLiteral("unknown section [%1]").arg(m_section));
            // Each [Group] header starts a new group, so the section can be repeated for a listing
            // in several parts. Repeating another section goes on filling the same lists.
            if (m_section == QLatin1String("group"))
                m_result.groups.append(Group{});
            continue;
        }
        if (m_section.isEmpty())
            fail(QStringLiteral("a line before the first section"));
        if (m_section == QLatin1String("report")) {
            // Cuts at the first '=' only, because a Link value holds one of its own: "Link = A.B =
            // C" gives the key "link" and the value "A.B = C".
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq < 0)
                fail(QStringLiteral("expected Key = Value"));
            reportKey(line.left(eq).trimmed().toLower(), line.mid(eq + 1).trimmed());
            continue;
        }
        // Taken before the split at '|', because a group mixes column lines with Key = Value
        // lines.
        if (m_section == QLatin1String("group")) {
            groupLine(line);
            continue;
        }
        // Empty parts are kept, so that a part's position fixes its meaning: "text | | Page 1" has
        // an empty left text and "Page 1" on the right.
        QStringList parts = line.split(QLatin1Char('|'));
        for (QString& part : parts)
            part = part.trimmed();
        if (m_section == QLatin1String("columns"))
            m_result.columns.append(column(parts));
        else if (m_section == QLatin1String("header"))
            m_result.header.append(item(parts));
        else if (m_section == QLatin1String("body"))
            m_result.body.append(item(parts));
        else
            m_result.footer.append(item(parts));
    }
    m_line = 0;
    if (m_result.table.isEmpty())
        fail(QStringLiteral("the [Report] section names no Table"));
    // Groups bring their own columns, so a listing made of groups needs no [Columns].
    if (m_result.layout == Layout::Listing && m_result.columns.isEmpty() && m_result.groups.isEmpty())
        fail(QStringLiteral("a listing needs a [Columns] section"));
    // field never returns an empty column name, so an empty one here means that the group had no
    // Where line.
    for (const Group& group : m_result.groups) {
        if (group.field.column.isEmpty())
            fail(QStringLiteral("a [Group] needs a Where line"));
        if (group.columns.isEmpty())
            fail(QStringLiteral("a [Group] needs its columns"));
    }
    // Has to come last: sections may stand in any order, and a field can be checked only when
    // Table and every Link have been read.
    resolveAll();
    return m_result;
}

// The key comes in trimmed and lower case; the value keeps its case. Link adds to its list on each
// use, so a template joins several tables with several Link lines.
void Parser::reportKey(const QString& key, const QString& value)
{
    if (key == QLatin1String("title")) {
        m_result.title = value;
    } else if (key == QLatin1String("layout")) {
        if (value.compare(QLatin1String("page"), Qt::CaseInsensitive) == 0)
            m_result.layout = Layout::Page;
        else if (value.compare(QLatin1String("listing"), Qt::CaseInsensitive) == 0)
            m_result.layout = Layout::Listing;
        else
            fail(QStringLiteral("Layout is Page or Listing, not \"%1\"").arg(value));
    } else if (key == QLatin1String("table")) {
        // Names are stored in upper case throughout, which lets resolve compare them exactly
        // whatever case the template used.
        if (!namePattern().match(value).hasMatch())
            fail(QStringLiteral("\"%1\" is not a table name").arg(value));
        m_result.table = value.toUpper();
    } else if (key == QLatin1String("link")) {
        // Link = TABLE.COLUMN = MAINCOLUMN
        const QStringList sides = value.split(QLatin1Char('='));
        // The '=' after the key is already gone, so exactly one must remain. "lines.id = mainid"
        // is stored as LINES, ID and MAINID.
        if (sides.size() != 2)
            fail(QStringLiteral("Link is TABLE.COLUMN = COLUMN"));
        const QStringList left = sides[0].trimmed().split(QLatin1Char('.'));
        const QString right = sides[1].trimmed();
        if (left.size() != 2 || !namePattern().match(left[0]).hasMatch() ||
            !namePattern().match(left[1]).hasMatch() || !namePattern().match(right).hasMatch())
            fail(QStringLiteral("Link is TABLE.COLUMN = COLUMN"));
        m_result.links.append({left[0].toUpper(), left[1].toUpper(), right.toUpper()});
    } else if (key == QLatin1String("order")) {
        // Only entries with no characters at all are skipped: "A,,B" reads as A and B, but "A, ,B"
        // leaves a blank that field refuses.
        for (const QString& name : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
            m_result.order.append(field(name.trimmed()));
    } else if (key == QLatin1String("paper")) {
        if (value.compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0)
            m_result.landscape = true;
        else if (value.compare(QLatin1String("portrait"), Qt::CaseInsensitive) != 0)
            fail(QStringLiteral("Paper is Portrait or Landscape"));
    } else if (key == QLatin1String("slots")) {
        bool ok = false;
        // box checks each @SLOT against the count held at that moment, so Slots must come before
        // the lines that use a slot above the default of 3.
        m_result.slotCount = value.toInt(&ok);
        if (!ok || m_result.slotCount < 1 || m_result.slotCount > 6)
            fail(QStringLiteral("Slots is a number from 1 to 6"));
    } else {
        fail(QStringLiteral("unknown key \"%1\"").arg(key));
    }
}

// The first part selects the kind, and the rest are read by position. A split gives at least one
// part, so parts[0] exists even for odd lines.
Item Parser::item(const QStringList& parts)
{
    const QString kind = parts[0].toLower();
    // The limits include the kind itself: want(3, 8) for "line" means a label and one to six
    // boxes.
    const auto want = [&](qsizetype least, qsizetype most) {
        if (parts.size() < least || parts.size() > most)
            fail(QStringLiteral("wrong number of fields for \"%1\"").arg(kind));
    };
    Item result;
    if (kind == QLatin1String("title") || kind == QLatin1String("band") || kind == QLatin1String("note")) {
        want(2, 2);
        result.kind = kind == QLatin1String("title")  ? ItemKind::Title
                      : kind == QLatin1String("band") ? ItemKind::Band
                                                      : ItemKind::Note;
        result.text = parts[1];
    } else if (kind == QLatin1String("text")) {
        want(2, 3);
        result.kind = ItemKind::Text;
        result.text = parts[1];
        // value gives an empty string when the third part is absent, so the right-hand text needs
        // no test of its own.
        result.right = parts.value(2);
    } else if (kind == QLatin1String("question")) {
        want(3, 4);
        result.kind = ItemKind::Question;
        result.number = parts[1];
        result.text = parts[2];
        // An answer box has no number and slot 0. Its format is given outright, since a Box would
        // otherwise print as Whole.
        if (parts.size() == 4)
            result.boxes.append({QString(), field(parts[3]), FieldFormat::Tick, 0});
    } else if (kind == QLatin1String("line")) {
        want(3, 8);
        result.kind = ItemKind::Line;
        result.text = parts[1];
        for (qsizetype i = 2; i < parts.size(); ++i)
            result.boxes.append(box(parts[i]));
    } else if (kind == QLatin1String("field")) {
        want(3, 4);
        result.kind = ItemKind::Field;
        result.text = parts[1];
        // With no format named, a field prints as Text, unlike the boxes of a "line", which fall
        // back to Whole.
        result.boxes.append(
            {QString(), field(parts[2]), parts.size() == 4 ? format(parts[3]) : FieldFormat::Text, 0});
    } else if (kind == QLatin1String("space")) {
        want(2, 2);
        result.kind = ItemKind::Space;
        result.size = number(parts[1]);
    } else if (kind == QLatin1String("rule")) {
        want(1, 1);
        result.kind = ItemKind::Rule;
    } else {
        fail(QStringLiteral("unknown line kind \"%1\"").arg(parts[0]));
    }
    return result;
}

// "10.1 10_1 amount @2": box number ("-" for none), field, format, slot.
Box Parser::box(const QString& boxText)
{
    // Runs of spaces count as one. For "10.1 10_1 amount @2" the slot 2 is taken off first,
    // leaving three words: number 10.1, field 10_1 and format amount. "- 10_1" gives an empty
    // number, the format Whole and slot 0.
    QStringList words = boxText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    Box result;
    // Removed before the words are counted, so that two or three words remain whether or not a
    // slot is given.
    if (!words.isEmpty() && words.last().startsWith(QLatin1Char('@'))) {
        bool ok = false;
        result.slot = words.takeLast().mid(1).toInt(&ok);
        // Slot 0 is refused when written out; a box gets it only by leaving the "@" off.
        if (!ok || result.slot < 1 || result.slot > m_result.slotCount)
            fail(QStringLiteral("box slot out of range in \"%1\"").arg(boxText));
    }
    if (words.size() < 2 || words.size() > 3)
        fail(QStringLiteral("a box is NUMBER FIELD [FORMAT] [@SLOT], not \"%1\"").arg(boxText));
    result.number = words[0] == QLatin1String("-") ? QString() : words[0];
    result.field = field(words[1]);
    if (words.size() == 3)
        result.format = format(words[2]);
    return result;
}

// "Heading | FIELD | format | width [| total]"
Column Parser::column(const QStringList& parts)
{
    // The width is required even though Column has a default for it.
    if (parts.size() < 4 || parts.size() > 5)
        fail(QStringLiteral("a column is Heading | FIELD | format | width [| total]"));
    Column result;
    result.heading = parts[0];
    result.field = field(parts[1]);
    result.format = format(parts[2]);
    result.width = number(parts[3]);
    if (parts.size() == 5) {
        // Another word here is an error, so that a misspelt "total" is reported and does not just
        // leave the column without its sum.
        if (parts[4].compare(QLatin1String("total"), Qt::CaseInsensitive) != 0)
            fail(QStringLiteral("the fifth field of a column can only be \"total\""));
        result.total = true;
    }
    return result;
}

// A column line ("Heading | FIELD | format | width [| total]") or "Heading = ..." or
// "Where = FIELD = value, value" ("<>" for a field that holds none of the values).
void Parser::groupLine(const QString& line)
{
    // The section header has already appended a group, so the list is not empty. The reference
    // holds because nothing is added to the list during this call.
    Group& group = m_result.groups.last();
    // Tested before '=', so a column heading may contain an equals sign. In turn, a Heading or
    // Where value cannot contain '|'.
    if (line.contains(QLatin1Char('|'))) {
        QStringList parts = line.split(QLatin1Char('|'));
        for (QString& part : parts)
            part = part.trimmed();
        group.columns.append(column(parts));
        return;
    }
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        fail(QStringLiteral("expected Heading = text, Where = FIELD = values or a column"));
    const QString key = line.left(eq).trimmed().toLower();
    const QString value = line.mid(eq + 1).trimmed();
    if (key == QLatin1String("heading"))
        group.heading = value;
    else if (key == QLatin1String("where"))
        groupWhere(group, value);
    else
        fail(QStringLiteral("unknown key \"%1\"").arg(key));
}

void Parser::groupWhere(Group& group, const QString& value)
{
    // The field part cannot hold '=', '<' or '>', so the first operator ends it. "STATE <> A, B"
    // gives the field STATE, among false and the values A and B.
    static const QRegularExpression pattern(QStringLiteral("^([^=<>]+?)\\s*(=|<>)\\s*(.+)$"));
    const QRegularExpressionMatch match = pattern.match(value);
    if (!match.hasMatch())
        fail(QStringLiteral("Where is FIELD = value, value or FIELD <> value, value"));
    group.field = field(match.captured(1).trimmed());
    group.among = match.captured(2) == QLatin1String("=");
    // Blank entries are dropped here, so "A, , B" gives two values. Values keep their case, unlike
    // field names.
    for (const QString& one : match.captured(3).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!one.trimmed().isEmpty())
            group.values.append(one.trimmed());
}

// A single name leaves the table empty for resolve to fill in; "lines.amount" becomes LINES and
// AMOUNT.
FieldRef Parser::field(const QString& text)
{
    const QStringList names = text.split(QLatin1Char('.'));
    // Empty parts survive the split and fail the pattern, so "A." and ".B" are refused here.
    for (const QString& name : names) {
        if (!namePattern().match(name).hasMatch())
            fail(QStringLiteral("\"%1\" is not a field name").arg(text));
    }
    if (names.size() == 1)
        return {QString(), names[0].toUpper()};
    if (names.size() == 2)
        return {names[0].toUpper(), names[1].toUpper()};
    fail(QStringLiteral("\"%1\" is not a field name").arg(text));
}

FieldFormat Parser::format(const QString& text)
{
    // The only link between the words of a template and the enum: a new FieldFormat cannot be
    // chosen in a template until it is listed here.
    static const QList<std::pair<QLatin1String, FieldFormat>> names = {
        {QLatin1String("text"), FieldFormat::Text},   {QLatin1String("amount"), FieldFormat::Amount},
        {QLatin1String("money"), FieldFormat::Money}, {QLatin1String("date"), FieldFormat::Date},
        {QLatin1String("tick"), FieldFormat::Tick},   {QLatin1String("number"), FieldFormat::Number},
        {QLatin1String("box"), FieldFormat::Box},     {QLatin1String("brackets"), FieldFormat::Brackets},
        {QLatin1String("whole"), FieldFormat::Whole},
    };
    for (const auto& [name, value] : names) {
        if (text.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    fail(QStringLiteral("unknown format \"%1\"").arg(text));
}

// Accepts both ends, 0 and 300. The decimal sign is a point whatever the desktop's locale, so
// "12.5" is read and "12,5" is refused.
double Parser::number(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || value < 0 || value > 300)
        fail(QStringLiteral("\"%1\" is not a size in millimetres").arg(text));
    return value;
}

// Changes the reference in place, so that later readers find a full TABLE.COLUMN. It checks the
// table alone, not whether that table has such a column.
void Parser::resolve(FieldRef& ref)
{
    if (ref.table.isEmpty())
        ref.table = m_result.table;
    if (!m_result.tables().contains(ref.table))
        fail(QStringLiteral("the field %1 belongs to a table the report does not read").arg(ref.key()));
}

void Parser::resolveAll()
{
    for (FieldRef& ref : m_result.order)
        resolve(ref);
    // Pointers to the three lists, so that the boxes are changed in the result itself and not in
    // copies.
    for (QList<Item>* items : {&m_result.header, &m_result.body, &m_result.footer}) {
        for (Item& item : *items) {
            for (Box& box : item.boxes)
                resolve(box.field);
            // Placeholders are only checked: the reference made from one is dropped and the text
            // stays as written.
            for (const QString* text : {&item.text, &item.right}) {
                auto it = placeholderPattern().globalMatch(*text);
                while (it.hasNext()) {
                    const QString name = it.next().captured(1);
                    // Names without a dot, such as {PAGE}, are not taken as fields and pass
                    // unchecked.
                    if (!name.contains(QLatin1Char('.')))
                        continue;
                    FieldRef ref = field(name);
                    resolve(ref);
                }
            }
        }
    }
    for (Column& column : m_result.columns)
        resolve(column.field);
    for (Group& group : m_result.groups) {
        resolve(group.field);
        for (Column& column : group.columns)
            resolve(column.field);
    }
}

// A linear search, which keeps the order of first use. Two references are equal when both table
// and column match.
void addField(QList<FieldRef>& list, const FieldRef& ref)
{
    if (!list.contains(ref))
        list.append(ref);
}

} // namespace

// One entry for each link, so a table linked twice appears twice.
QStringList ReportTemplate::tables() const
{
    QStringList result{table};
    for (const Link& link : links)
        result.append(link.table);
    return result;
}

// Expects references that resolveAll has completed. Order fields and link columns are not
// included; they are in order and links.
QList<FieldRef> ReportTemplate::fields() const
{
    QList<FieldRef> result;
    for (const QList<Item>* items : {&header, &body, &footer}) {
        for (const Item& item : *items) {
            for (const Box& box : item.boxes)
                addField(result, box.field);
            for (const QString* text : {&item.text, &item.right}) {
                auto it = placeholderPattern().globalMatch(*text);
                while (it.hasNext()) {
                    // Item texts keep the case of the template, so the name is raised to upper
                    // case here. Otherwise "{main.name}" would be listed beside a box's MAIN.NAME
                    // as a second field.
                    const QStringList names = it.next().captured(1).toUpper().split(QLatin1Char('.'));
                    if (names.size() == 2)
                        addField(result, {names[0], names[1]});
                }
            }
        }
    }
    for (const Column& column : columns)
        addField(result, column.field);
    for (const Group& group : groups) {
        addField(result, group.field);
        for (const Column& column : group.columns)
            addField(result, column.field);
    }
    return result;
}

ReportTemplate parseTemplate(const QString& text, const QString& fileName)
{
    return Parser(fileName).run(text);
}

QString findReportFile(const QString& path)
{
    const QFileInfo info(path);
    // An exact match wins, and the folder is listed only when there is none.
    if (info.isFile())
        return info.filePath();
    // Just the last part of the path is matched loosely; the folder must be spelt as it is on
    // disk. A folder that does not exist lists no names, which leads to the empty result.
    const QDir folder = info.dir();
    const QStringList names = folder.entryList(QDir::Files);
    for (const QString& name : names) {
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    }
    return QString();
}

ReportTemplate loadTemplate(const QString& path)
{
    const QString found = findReportFile(path);
    if (found.isEmpty())
        err::raise(err::InvalidFileName, QStringLiteral("The report file %1 was not found.").arg(path));
    // Opened under the name found on disk, which may differ in case from the path asked for.
    QFile file(found);
    if (!file.open(QIODevice::ReadOnly))
        err::raise(err::InvalidFileName, QStringLiteral("The report file %1 cannot be read.").arg(found));
    // The parser gets the bare file name, so its errors do not show the folder.
    return parseTemplate(QString::fromUtf8(file.readAll()), QFileInfo(found).fileName());
}

} // namespace reports
