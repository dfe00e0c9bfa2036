// The text of a PDF file through pdftotext (poppler-utils), for tests of what prints. Tests that
// need it skip when the tool is missing.
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace testsupport {

inline bool havePdfToText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The text laid out as on the page; empty when the file cannot be read.
inline QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace testsupport
