// Small fixtures of the report engine's tests: the template folder, a data source that answers from
// a fixed schema and canned rows and remembers the query it was given, and reading PDF text.
#pragma once

#include "pdftext.h"
#include "reports/render.h"
#include "reports/source.h"
#include "vb/error.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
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

using testsupport::pdfText;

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

using testsupport::havePdfToText;

} // namespace fixtures
