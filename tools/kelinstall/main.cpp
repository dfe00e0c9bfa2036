// Makes a default installation: the folders, the shipped files, the database with its workgroup
// and credentials files, and the settings file.
#include "install/install.h"

#include <QCoreApplication>
#include <QTextStream>

#include <sys/stat.h>

int main(int argc, char** argv)
{
    // Tax returns are for their owner's eyes only: whatever the program makes (databases and their
    // logs, printed pages, settings) is made owner-only.
    ::umask(S_IRWXG | S_IRWXO);
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const auto option = [&](const QString& name) {
        const qsizetype i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
    };
    const QString data = option(QStringLiteral("--data"));
    const QString home = option(QStringLiteral("--home"));
    const QString windir = option(QStringLiteral("--windir"));
    if (data.isEmpty() || home.isEmpty() || windir.isEmpty()) {
        QTextStream(stderr) << "usage: kelinstall --data DIR --home DIR --windir DIR\n";
        return 2;
    }
    try {
        install::makeInstallation(data, home, windir);
    } catch (const vb::Error& e) {
        QTextStream(stderr) << "kelinstall: error " << e.number() << ": " << e.description() << '\n';
        return 1;
    }
    return 0;
}
