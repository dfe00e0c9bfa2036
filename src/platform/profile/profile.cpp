/*
 * Reads and writes single keys of INI files, and works out the folder that holds the settings.
 * Reading and writing both split the raw bytes into lines and let find locate the key. Reading
 * then drops quotes and cuts the value to the buffer size; writing changes or inserts one line,
 * joins the lines again and replaces the file. Nothing is cached, so each call works from the file
 * as it stands on disk.
 */
#include "profile/profile.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace profile {

namespace {

// One line of the file as it stands on disk, with its line ending.
struct Line
{
    QByteArray text;
    QByteArray ending;
};

struct Entry
{
    QString name;
    QString value;
    // An index into the untrimmed line, so that writeString can keep the key's indentation and
    // spelling: for "  Name = x" it is 7.
    qsizetype keyEnd; // where the key (with its blanks) ends, at the "="
};

// Joining each text and ending again gives back the same bytes. "a\r\nb" becomes "a" with "\r\n"
// and "b" with no ending; empty input gives no lines, and a final line break adds no empty line.
QList<Line> splitLines(const QByteArray& bytes)
{
    QList<Line> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        Line line;
        if (end < 0) {
            line.text = bytes.mid(start);
            start = bytes.size();
        } else {
            line.text = bytes.mid(start, end - start);
            line.ending = "\n";
            start = end + 1;
        }
        if (line.text.endsWith('\r')) {
            line.text.chop(1);
            line.ending.prepend('\r');
        }
        lines.append(line);
    }
    return lines;
}

// Drops a byte order mark from the file's first line, where it would otherwise hide a section
// header from sectionOf.
QString decoded(const QByteArray& text, bool first)
{
    QString s = QString::fromUtf8(text);
    if (first && s.startsWith(QChar(0xFEFF)))
        s.remove(0, 1);
    return s;
}

// The section name when the line is a "[name]" header.
std::optional<QString> sectionOf(const QString& line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    // Text after the first closing bracket is ignored, so "[Main] x" names the section Main.
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

// Splits at the first "=", so "a=b=c" has the key "a" and the value "b=c". A semicolon marks a
// comment only at the start of a line; later on it is part of the value.
std::optional<Entry> entryOf(const QString& line)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return std::nullopt;
    return Entry{line.left(eq).trimmed(), line.mid(eq + 1).trimmed(), eq};
}

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Where a key stands in a file: the line of the first matching entry, and the line after the last
// entry of the first section of that name (where a new key goes).
struct Place
{
    qsizetype entry = -1;
    // Stays -1 while no section of the name has been seen; find also uses that to recognise the
    // first one.
    qsizetype insertAt = -1;
    QString value;
};

// Looks for the key in all sections of the name, but moves insertAt only in the first. With the
// lines "[A]", "x=1", ";c", "[A]", "y=2", looking for y gives entry 4 and insertAt 2, just after
// "x=1".
Place find(const QList<Line>& lines, const QString& section, const QString& key)
{
    Place place;
    bool inSection = false;
    bool firstSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = decoded(lines[i].text, i == 0);
        if (const auto name = sectionOf(line)) {
            inSection = same(*name, section);
            firstSection = inSection && place.insertAt < 0;
            if (firstSection)
                place.insertAt = i + 1;
            continue;
        }
        if (!inSection)
            continue;
        const auto entry = entryOf(line);
        if (!entry)
            continue;
        if (firstSection)
            place.insertAt = i + 1;
        if (place.entry < 0 && same(entry->name, key)) {
            place.entry = i;
            place.value = entry->value;
        }
    }
    return place;
}

QString unquoted(const QString& value)
{
    // The length check keeps a lone quote mark from being taken as both ends of a pair.
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

QString withoutTrailingBlanks(QString text)
{
    while (text.endsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char('\t')))
        text.chop(1);
    return text;
}

QString homeFolder()
{
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty())
        return home;
    // Without HOME, the user's entry in the password database names the folder.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir)
        return QFile::decodeName(pw->pw_dir);
    return QString();
}

// A line break in a name or value would be read back as separate lines, so writeString refuses it.
bool fitsOnOneLine(const QString& text)
{
    return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
}

} // namespace

QString windowsDirectory()
{
    const QString own = qEnvironmentVariable("KELODGE_WINDIR");
    if (!own.isEmpty())
        return QDir::cleanPath(own);
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored and the home folder is used instead.
    if (!config.isEmpty() && QDir::isAbsolutePath(config))
        return QDir::cleanPath(config + QStringLiteral("/kelodge"));
    const QString home = homeFolder();
    if (home.isEmpty())
        return QString();
    return QDir::cleanPath(home + QStringLiteral("/.config/kelodge"));
}

QString readString(const QString& path, const QString& section, const QString& key,
                   const QString& defaultValue, int bufferSize)
{
    if (bufferSize <= 0)
        return QString();
    // Only the default is stripped here. A stored value was trimmed before its quotes come off, so
    // blanks inside the quotes survive.
    QString result = withoutTrailingBlanks(defaultValue);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const Place place = find(splitLines(file.readAll()), section.trimmed(), key.trimmed());
        // An entry with nothing after the "=" gives an empty string, not the default.
        if (place.entry >= 0)
            result = unquoted(place.value);
    }
    // One place is kept for the NUL: a size of 5 turns "Kelodge" into "Kelo".
    return result.left(bufferSize - 1);
}

bool writeString(const QString& path, const QString& section, const QString& key, const QString& value)
{
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    if (sectionName.isEmpty() || keyName.isEmpty() || !fitsOnOneLine(sectionName) ||
        !fitsOnOneLine(keyName) || !fitsOnOneLine(value) || keyName.contains(QLatin1Char('=')) ||
        sectionName.contains(QLatin1Char(']')))
        return false;

    QByteArray bytes;
    QFile existing(path);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            return false; // never replace a file we could not read
        bytes = existing.readAll();
        existing.close();
    }
    QList<Line> lines = splitLines(bytes);
    // New lines take the ending of the file's first line, so a file with "\r\n" endings stays
    // uniform.
    const QByteArray newline =
        lines.isEmpty() || lines.front().ending.isEmpty() ? QByteArray("\n") : lines.front().ending;
    const Place place = find(lines, sectionName, keyName);
    if (place.entry >= 0) {
        Line& line = lines[place.entry];
        const QString text = QString::fromUtf8(line.text); // an entry is never the first line
        // find accepted this line through entryOf, so there is an entry to read. Everything after
        // the "=" is replaced, including any quotes.
        const QString keyPart = text.left(entryOf(text)->keyEnd);
        line.text = (keyPart + QLatin1Char('=') + value).toUtf8();
    } else {
        qsizetype at = place.insertAt;
        if (at < 0) {
            // The last line is ended first, and a blank line set before the new header. Adding y=2
            // in section B to "[A]\nx=1" gives "[A]\nx=1\n\n[B]\ny=2\n".
            if (!lines.isEmpty() && lines.back().ending.isEmpty())
                lines.back().ending = newline;
            if (!lines.isEmpty() && !lines.back().text.trimmed().isEmpty())
                lines.append({QByteArray(), newline});
            lines.append({(QLatin1Char('[') + sectionName + QLatin1Char(']')).toUtf8(), newline});
            at = lines.size();
        } else if (lines[at - 1].ending.isEmpty()) {
            // Without this ending the new key would be joined to the text of the line before it.
            lines[at - 1].ending = newline;
        }
        lines.insert(at, {(keyName + QLatin1Char('=') + value).toUtf8(), newline});
    }

    // The folder must exist before QSaveFile opens, because its temporary file is made beside the
    // target.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    QByteArray content;
    for (const Line& line : lines)
        content += line.text + line.ending;
    // Every write is checked before the commit: a write that failed (a full disk) must not put a
    // short or empty file in the place of the old one.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (out.write(content) != content.size() || !out.flush() || out.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

} // namespace profile
