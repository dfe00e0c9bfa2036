// Every key of Kelodge.ini, once, with its section and its default. Read and written only through
// sReadIniFile and KZW_WriteIniFile.
#pragma once

#include <QLatin1StringView>
#include <QString>
#include <cstdint>

namespace settings {

inline constexpr QLatin1StringView IniFile{"Kelodge.ini"};

// A key whose value is a folder or other text.
struct TextKey
{
    QLatin1StringView section;
    QLatin1StringView key;
    QLatin1StringView defaultValue;
};

// A key whose value is a decimal whole number ("0", "1", "2", "3").
struct NumberKey
{
    QLatin1StringView section;
    QLatin1StringView key;
    QLatin1StringView defaultValue;
};

inline constexpr QLatin1StringView Paths{"Paths"};
inline constexpr QLatin1StringView Config{"Config"};

// [Paths]: folders of the installation, read once at start-up, never written by the program.
inline constexpr TextKey Exe{Paths, QLatin1StringView("Exe"), QLatin1StringView("")};
inline constexpr TextKey Reports{Paths, QLatin1StringView("Reports"), QLatin1StringView("")};
inline constexpr TextKey TaxData{Paths, QLatin1StringView("TaxData"), QLatin1StringView("")};
inline constexpr TextKey RTF{Paths, QLatin1StringView("RTF"), QLatin1StringView("")};

// [Config]: the user's options.
inline constexpr NumberKey PlaySounds{Config, QLatin1StringView("PlaySounds"), QLatin1StringView("1")};
inline constexpr NumberKey ShowStartHelper{Config, QLatin1StringView("ShowStartHelper"),
                                           QLatin1StringView("1")};
inline constexpr NumberKey MaximizeOnLoad{Config, QLatin1StringView("MaximizeOnLoad"),
                                          QLatin1StringView("1")};
inline constexpr NumberKey SectionView{Config, QLatin1StringView("SectionView"), QLatin1StringView("1")};
inline constexpr NumberKey UserLevel{Config, QLatin1StringView("UserLevel"), QLatin1StringView("1")};
// The main window's position and size in twips, used when MaximizeOnLoad is "0"; nothing writes them.
inline constexpr NumberKey Top{Config, QLatin1StringView("Top"), QLatin1StringView("375")};
inline constexpr NumberKey Left{Config, QLatin1StringView("Left"), QLatin1StringView("375")};
inline constexpr NumberKey Height{Config, QLatin1StringView("Height"), QLatin1StringView("6810")};
inline constexpr NumberKey Width{Config, QLatin1StringView("Width"), QLatin1StringView("9615")};

// The value as stored (at most 127 characters), or the key's default.
QString read(const TextKey& key);
QString read(const NumberKey& key);
// The value converted to a whole number, as the start-up and the windows convert it: a value that
// is not a number raises error 13.
std::int16_t readNumber(const NumberKey& key);
// True unless the trimmed value is exactly "0" (ShowStartHelper, MaximizeOnLoad).
bool readOnUnlessZero(const NumberKey& key);
// Stores the number without blanks ("0", "1").
void write(const NumberKey& key, std::int16_t value);

} // namespace settings
