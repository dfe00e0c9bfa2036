// Help context ids of the windows in the main help file Kelodge.hlp (the topic F1 opens).
#pragma once

#include <QLatin1StringView>
#include <QStringView>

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

// The page forms: a page that has a topic of its own opens it, any other the topic on filling in a
// page (never the main window's).
inline constexpr int PageForm = 600;

struct PageFormTopic
{
    QLatin1StringView form; // the page form's name
    int id;
};

inline constexpr PageFormTopic PageFormTopics[] = {
    {QLatin1StringView("frmTR1"), 601}, {QLatin1StringView("frmTR2"), 602},
    {QLatin1StringView("frmTR3"), 603}, {QLatin1StringView("frmTR4"), 604},
    {QLatin1StringView("frmTR5"), 605}, {QLatin1StringView("frmTR6"), 606},
    {QLatin1StringView("frmTR7"), 607}, {QLatin1StringView("frmTR8"), 608},
};

inline int pageForm(QStringView formName)
{
    for (const PageFormTopic& topic : PageFormTopics)
        if (formName == topic.form)
            return topic.id;
    return PageForm;
}

} // namespace helpid

// The help files of the program folder.
namespace helpfile {
inline constexpr QLatin1StringView Main{"Kelodge.hlp"};
inline constexpr QLatin1StringView Hints{"Kelhints.hlp"};
inline constexpr QLatin1StringView Boxes{"Kelboxes.hlp"};
inline constexpr QLatin1StringView Notes{"Kelnotes.hlp"};
} // namespace helpfile
