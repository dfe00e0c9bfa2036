// Help context ids of the windows in the main help file Kelodge.hlp (the topic F1 opens).
#pragma once

#include <QLatin1StringView>

namespace helpid {

inline constexpr int None = 0;
inline constexpr int mdiMain = 505;
inline constexpr int frmCreateNew = 526;
inline constexpr int frmPeople = 528;
inline constexpr int frmTaxCoder = 533;
inline constexpr int frmTaxCalc = 534;
inline constexpr int frmAttach = 537;
inline constexpr int frmPassword = 548;
inline constexpr int frmConfig = 549;
inline constexpr int frmEmployment = 552;
inline constexpr int frmInterest = 554;
inline constexpr int frmGains = 555;
inline constexpr int frmForeign = 560;
inline constexpr int frmShares = 564;
inline constexpr int frmRPI = 565;
inline constexpr int frmDiary = 566;

} // namespace helpid

// The help files of the program folder.
namespace helpfile {
inline constexpr QLatin1StringView Main{"Kelodge.hlp"};
inline constexpr QLatin1StringView Hints{"Kelhints.hlp"};
inline constexpr QLatin1StringView Boxes{"Kelboxes.hlp"};
inline constexpr QLatin1StringView Notes{"Kelnotes.hlp"};
} // namespace helpfile
