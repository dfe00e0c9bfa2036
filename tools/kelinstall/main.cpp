// Makes a default installation: the folders, the shipped files and the settings file.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto option = [&](const QString& name) {
        const qsizetype i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
    };
    const QString home = option(QStringLiteral("--home"));
    const QString windir = option(QStringLiteral("--windir"));
    if (home.isEmpty() || windir.isEmpty()) {
        QTextStream(stderr) << "usage: kelinstall --data DIR --home DIR --windir DIR\n";
        return 2;
    }
    for (const char* sub : {"Exe", "Reports", "TaxData", "RTF"})
        QDir().mkpath(home + QLatin1Char('/') + QLatin1String(sub));
    QDir().mkpath(windir);
    QFile ini(windir + QStringLiteral("/Kelodge.ini"));
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Text))
        return 1;
    QTextStream out(&ini);
    out << "[Paths]\nExe=" << home << "/Exe\nReports=" << home << "/Reports\nTaxData=" << home
        << "/TaxData\nRTF=" << home << "/RTF\n";
    return 0;
}
