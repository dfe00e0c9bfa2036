// Reading and writing single keys of a settings file ("Kelodge.ini") in the settings folder, the
// program's stand-in for the Windows directory. Every settings access goes through these two.
#pragma once

#include <QString>

namespace kelbase {

// The value of the key in that section of the named file of the settings folder, or the default
// when the file or the key is missing; at most 127 characters. The section and key are matched
// trimmed; the default comes back as given. Busy text "Reading INI file...". When the settings
// folder cannot be found, raises error 5 and leaves its busy step open, as callers expect.
QString sReadIniFile(const QString& file, const QString& section, const QString& key,
                     const QString& defaultValue);

// Writes the key with the value (all three trimmed, so " 1" is stored as "1") into that section of
// the named file, creating the file, the section or the key. A failed write is silent. Busy text
// "Writing INI file...".
void KZW_WriteIniFile(const QString& file, const QString& section, const QString& key, const QString& value);

} // namespace kelbase
