/*
 * Reads and writes single keys of a settings file; both calls build the path with iniPath, trim
 * the section and key, and show a busy text around the access.
 */
#include "shell/inifile.h"

#include "profile/profile.h"
#include "shell/busy.h"
#include "vb/error.h"
#include "vb/text.h"

namespace kelbase {

namespace {

// The old call filled a buffer of 128 characters, one of them the terminating NUL.
constexpr int ValueBufferSize = 128;

QString iniPath(const QString& file)
{
    const QString folder = vb::trim(profile::windowsDirectory());
    // Without this test an empty folder would give a path such as "/Kelodge.ini", in the root of
    // the file system.
    if (folder.isEmpty())
        vb::raise(vb::err::InvalidProcedureCall);
    return folder + QLatin1Char('/') + file;
}

} // namespace

QString sReadIniFile(const QString& file, const QString& section, const QString& key,
                     const QString& defaultValue)
{
    ShowStatus(QStringLiteral("Reading INI file..."));
    const QString path = iniPath(file);
    const QString value =
        profile::readString(path, vb::trim(section), vb::trim(key), defaultValue, ValueBufferSize);
    ClearStatus();
    return value;
}

void KZW_WriteIniFile(const QString& file, const QString& section, const QString& key, const QString& value)
{
    ShowStatus(QStringLiteral("Writing INI file..."));
    const QString path = iniPath(file);
    profile::writeString(path, vb::trim(section), vb::trim(key), vb::trim(value));
    ClearStatus();
}

} // namespace kelbase
