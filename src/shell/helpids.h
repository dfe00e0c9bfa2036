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

// The page forms: each page opens its own topic; a page without one the topic on filling in a page
// (never the main window's).
inline constexpr int PageForm = 600;

struct PageFormTopic
{
    QLatin1StringView form; // the page form's name
    int id;
};

inline constexpr PageFormTopic PageFormTopics[] = {
    {QLatin1StringView("frmTR1"), 601},
    {QLatin1StringView("frmTR2"), 602},
    {QLatin1StringView("frmTR3"), 603},
    {QLatin1StringView("frmTR4"), 604},
    {QLatin1StringView("frmTR5"), 605},
    {QLatin1StringView("frmTR6"), 606},
    {QLatin1StringView("frmTR7"), 607},
    {QLatin1StringView("frmTR8"), 608},
    {QLatin1StringView("frmEP1"), 611},
    {QLatin1StringView("frmEP2"), 612},
    {QLatin1StringView("frmSS1"), 621},
    {QLatin1StringView("frmSS2"), 622},
    {QLatin1StringView("frmSE1"), 631},
    {QLatin1StringView("frmSE2"), 632},
    {QLatin1StringView("frmSE3"), 633},
    {QLatin1StringView("frmSE4"), 634},
    {QLatin1StringView("frmPS1"), 641},
    {QLatin1StringView("frmPS2"), 642},
    {QLatin1StringView("frmPF1"), 651},
    {QLatin1StringView("frmPF2"), 652},
    {QLatin1StringView("frmPF3"), 653},
    {QLatin1StringView("frmPF4"), 654},
    {QLatin1StringView("frmLP1"), 661},
    {QLatin1StringView("frmLP2"), 662},
    {QLatin1StringView("frmFR1"), 671},
    {QLatin1StringView("frmFR2"), 672},
    {QLatin1StringView("frmFR3"), 673},
    {QLatin1StringView("frmFR4"), 674},
    {QLatin1StringView("frmTS1"), 681},
    {QLatin1StringView("frmTS2"), 682},
    {QLatin1StringView("frmCG1"), 691},
    {QLatin1StringView("frmCG2"), 692},
    {QLatin1StringView("frmNR1"), 701},
    {QLatin1StringView("frmNR2"), 702},
};

// The wizards that do not register with the form register take their topic by their name.
inline constexpr PageFormTopic WizardTopics[] = {
    {QLatin1StringView("frmVehicle"), 570},
    {QLatin1StringView("frmSelfEmp"), 571},
    {QLatin1StringView("frmLand"), 572},
};

inline int wizard(QStringView formName)
{
    for (const PageFormTopic& topic : WizardTopics)
        if (formName == topic.form)
            return topic.id;
    return None;
}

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
