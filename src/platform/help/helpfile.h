// Help files: a small text format of our own (data/help/FORMAT.md). A file holds topics, each with a
// name, an optional context id, a title, keywords for the index and a body in a light markup with
// links to other topics. This part reads files and answers look-ups; the viewer shows them.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace help {

struct Topic
{
    QString name;
    int contextId = 0; // 0 when the topic has none
    QString title;
    QStringList keywords;
    QString body; // the markup as written
};

// One entry of the keyword index: a keyword and the topic it leads to.
struct IndexEntry
{
    QString keyword;
    qsizetype topic = 0;
};

class HelpFile
{
public:
    // Reads a file's text; on a fault gives nothing and sets `error` to a text naming the line.
    static std::optional<HelpFile> parse(const QString& text, const QString& fileName, QString* error);
    // Reads the file at `path` (its file name matched without regard to letter case).
    static std::optional<HelpFile> load(const QString& path, QString* error);

    QString fileName() const { return m_fileName; }
    // The file's absolute path when it was loaded from one.
    QString path() const { return m_path; }
    QString title() const { return m_title; }
    const QList<Topic>& topics() const { return m_topics; }
    qsizetype contentsTopic() const { return m_contents; }

    // The topic of that name (not case sensitive) or context id; -1 when there is none.
    qsizetype topicByName(const QString& name) const;
    qsizetype topicById(int contextId) const;

    // Every keyword with its topic, sorted without regard to letter case and with the numbers in them
    // by their value ("11.2" before "11.10").
    const QList<IndexEntry>& index() const { return m_index; }
    // The index entry of that keyword, or else the nearest one: the first that sorts at or after it
    // (the last entry when none does), as an index list moves while a keyword is typed.
    // -1 when the index is empty. `exact` tells whether the keyword itself was found.
    qsizetype findKeyword(const QString& keyword, bool* exact = nullptr) const;

    // The topic's body as HTML for the viewer, its links as "topic:NAME" addresses.
    QString html(qsizetype topic) const;

private:
    QString blockHtml(const QStringList& lines) const;

    QString m_path;
    QString m_fileName;
    QString m_title;
    QList<Topic> m_topics;
    qsizetype m_contents = 0;
    QList<IndexEntry> m_index;
};

// The existing file of that path, matching its file name without regard to letter case; empty when
// there is none.
QString findHelpFile(const QString& path);

} // namespace help
