/*
 * Turns each typed key into one ini lookup, with number keys passing through text on the way in
 * and out.
 */
#include "shell/settings.h"

#include "shell/inifile.h"
#include "vb/text.h"
#include "vb/variant.h"

namespace settings {

QString read(const TextKey& key)
{
    return kelbase::sReadIniFile(IniFile, key.section, key.key, key.defaultValue);
}

QString read(const NumberKey& key)
{
    return kelbase::sReadIniFile(IniFile, key.section, key.key, key.defaultValue);
}

std::int16_t readNumber(const NumberKey& key)
{
    return vb::Variant(read(key)).toInteger();
}

bool readOnUnlessZero(const NumberKey& key)
{
    // Compares text instead of converting it, so "00" or "no" counts as on and raises no error.
    return vb::trim(read(key)) != QLatin1String("0");
}

void write(const NumberKey& key, std::int16_t value)
{
    kelbase::KZW_WriteIniFile(IniFile, key.section, key.key, vb::str(double(value)));
}

} // namespace settings
