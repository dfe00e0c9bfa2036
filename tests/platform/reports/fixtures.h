// Small fixtures of the report engine's tests: the template folder, a data source that answers from
// a fixed schema and canned rows and remembers the query it was given, and reading PDF text.
#pragma once

#include "reports/render.h"
#include "reports/source.h"
#include "vb/error.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

namespace fixtures {

inline QString templatesDir()
{
    return QStringLiteral(KELODGE_SOURCE_DIR "/tests/platform/reports/templates");
}

class FakeSource : public reports::DataSource
{
public:
    QHash<QString, QStringList> tables{
        {QStringLiteral("_TR3"),
         {QStringLiteral("PERSONNO"), QStringLiteral("Q10"), QStringLiteral("10_1"), QStringLiteral("10_2"),
          QStringLiteral("10_3"), QStringLiteral("10_4"), QStringLiteral("10_5"), QStringLiteral("10_6"),
          QStringLiteral("10_7"), QStringLiteral("DEPOSITED"), QStringLiteral("Q11")}},
        {QStringLiteral("PERSONS"),
         {QStringLiteral("REFNO"), QStringLiteral("SURNAME"), QStringLiteral("TaxRef")}},
        {QStringLiteral("WIZ_EMPR"),
         {QStringLiteral("PERSONNO"), QStringLiteral("COPY"), QStringLiteral("ITEMNO"),
          QStringLiteral("DESCRIPTION"), QStringLiteral("AMOUNT"), QStringLiteral("MADEGOOD")}},
    };
    QList<QList<vb::Variant>> rows;
    QString lastSql;
    QList<vb::Variant> lastValues;

    QStringList columns(const QString& table) override { return tables.value(table); }

    QList<QList<vb::Variant>> select(const QString& sql, const QList<vb::Variant>& values) override
    {
        lastSql = sql;
        lastValues = values;
        return rows;
    }
};

// Makes the default printer write PDF files into a temporary folder while the object lives.
class PdfPrinter
{
public:
    PdfPrinter() { reports::setPrintToPdfFolder(m_dir.path()); }
    ~PdfPrinter() { reports::setPrintToPdfFolder(QString()); }

    QString path() const { return m_dir.path(); }
    bool printedNothing() const { return QDir(m_dir.path()).isEmpty(); }

private:
    QTemporaryDir m_dir;
};

// The text of a PDF file as pdftotext gives it (layout kept), or empty when it cannot be read.
inline QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The number of the error the action raises (0 for none), its text in `text`.
inline int errorOf(const std::function<void()>& action, QString* text = nullptr)
{
    try {
        action();
    } catch (const vb::Error& error) {
        if (text)
            *text = error.description();
        return error.number();
    }
    return 0;
}

inline bool havePdfToText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

} // namespace fixtures
