// Makes Kelodge.mdb and Kelodge.mdw in a folder from data/schema and data/rows, with a new
// credentials file (Kelodge.key) beside them that holds the workgroup user and its random password.
#include "install/install.h"
#include "jet/credentials.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const auto option = [&](const QString& name) {
        const qsizetype i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
    };
    const QString data = option(QStringLiteral("--data"));
    const QString out = option(QStringLiteral("--out"));
    if (data.isEmpty() || out.isEmpty()) {
        QTextStream(stderr) << "usage: mkdb --data DIR --out DIR\n";
        return 2;
    }
    try {
        if (!QDir().mkpath(out))
            throw vb::Error(vb::err::PathNotFound);
        const jet::Credentials credentials = jet::newCredentials();
        jet::writeCredentialsFile(out, credentials);
        try {
            install::makeDatabase(data, out, credentials);
        } catch (...) {
            QFile::remove(QDir(out).filePath(jet::credentialsFileName()));
            throw;
        }
    } catch (const vb::Error& e) {
        QTextStream(stderr) << "mkdb: error " << e.number() << ": " << e.description() << '\n';
        return 1;
    }
    return 0;
}
