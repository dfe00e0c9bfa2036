/*
 * Makes a user name and password from random bytes, saves them as two key=value lines, and parses
 * those lines back. No state is kept between calls: the file is the only link between
 * writeCredentialsFile and installationCredentials, so both must agree on the key names and on one
 * pair a line.
 */
#include "jet/credentials.h"

#include "vb/error.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <sodium.h>

#include <fcntl.h>
#include <unistd.h>

namespace jet {
namespace {

// Unpadded Base64url turns 3 bytes into 4 characters, so 6 bytes give 8 and 24 give 32. Its
// alphabet has no equals sign or line break, which keeps the result on one key=value line.
QString randomText(int bytes)
{
    // A repeated call is harmless: sodium_init returns 1 then, and a negative number only on
    // failure.
    if (sodium_init() < 0)
        vb::raise(vb::err::OutOfMemory);
    QByteArray raw(bytes, Qt::Uninitialized);
    randombytes_buf(raw.data(), size_t(raw.size()));
    return QString::fromLatin1(raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString filePath(const QString& taxDataPath)
{
    return QDir(taxDataPath).filePath(credentialsFileName());
}

} // namespace

QString credentialsFileName()
{
    return QStringLiteral("Kelodge.key");
}

Credentials newCredentials()
{
    return Credentials{QStringLiteral("kelodge-") + randomText(6), randomText(24)};
}

void writeCredentialsFile(const QString& taxDataPath, const Credentials& credentials)
{
    const QByteArray path = QFile::encodeName(filePath(taxDataPath));
    // Created owner-only from the start, so the password is never readable by others.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        vb::raise(errno == EEXIST ? vb::err::FileAlreadyExists : vb::err::PermissionDenied);
    const QByteArray text = (QStringLiteral("user=") + credentials.user + QStringLiteral("\npassword=") +
                             credentials.password + QLatin1Char('\n'))
                                .toUtf8();
    // A short write counts as a failure, as does data that cannot be flushed to disk.
    const bool ok = ::write(fd, text.constData(), size_t(text.size())) == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
        // Left in place, a partial file would make the next attempt fail on O_EXCL.
        QFile::remove(QString::fromUtf8(path));
        vb::raise(vb::err::DeviceIoError);
    }
}

Credentials installationCredentials(const QString& taxDataPath)
{
    QFile file(filePath(taxDataPath));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        vb::raise(vb::err::FileNotFound);
    Credentials c;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        // Splits at the first equals sign, so a value may contain more of them; lines without one
        // are skipped.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        if (key == u"user")
            c.user = line.mid(eq + 1).trimmed();
        else if (key == u"password")
            c.password = line.mid(eq + 1);
    }
    if (c.user.isEmpty())
        vb::raise(vb::err::FileNotFound);
    return c;
}

} // namespace jet
