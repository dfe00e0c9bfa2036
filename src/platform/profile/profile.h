// Private-profile (INI) files, read and written one key at a time as the old platform's calls did,
// and the settings folder that stands in for the Windows directory.
//
// A file is lines of "[section]" headers and "key=value" entries. Section and key names are matched
// without regard to letter case and to blanks around them; the first matching entry in the file
// wins, whichever of several sections of the same name holds it. Lines that are neither (blank
// lines, ";" comments, text without "=") are no entries and are kept as they are.
#pragma once

#include <QString>

namespace profile {

// The settings folder: $KELODGE_WINDIR when set, else $XDG_CONFIG_HOME/kelodge (when absolute),
// else ~/.config/kelodge. Empty when none of them can be found (no home folder).
QString windowsDirectory();

// GetPrivateProfileString: the value of `key` in `section` of the file at `path`, or `defaultValue`
// (without its trailing blanks) when the file, the section or the key is missing. Blanks around the
// value and one pair of matching quotes around it are dropped. As the old call filled a buffer of
// `bufferSize` characters ending in a NUL, at most bufferSize - 1 characters come back (nothing for
// a size of 0 or less); the count of characters copied is the size of the text returned.
QString readString(const QString& path, const QString& section, const QString& key,
                   const QString& defaultValue, int bufferSize);

// WritePrivateProfileString: sets `key` in `section` to `value`, creating the folder, the file, the
// section (at the end of the file) or the key (after the section's last entry) as needed. Every
// other line keeps its bytes and its line ending; the file is replaced atomically, so a failure
// leaves it as it was. Refuses (false, nothing written) a name or value that cannot stand on one
// line: a line break in any of them, "=" in the key, "]" in the section, an empty section or key,
// and a file that exists but cannot be read.
bool writeString(const QString& path, const QString& section, const QString& key, const QString& value);

} // namespace profile
