/*
 * Answers questions about the parts of a return from two constant tables, without state or
 * database access. A caller first picks an entry by index, form code or count box, then hands it
 * to the helpers that work out table names, form order, labels and page ranges. Those answers
 * depend mainly on which pages repeat and on the page or copy number given. The references and
 * pointers returned lead into the constant tables, so they stay valid for the whole run.
 */
#include "persons/parts.h"

#include "vb/text.h"

namespace persons {

namespace {

using L = QLatin1StringView;

// The position of an entry must equal its index: part() picks by position, while the code that
// saves a return uses index to find the part's tick. A pair of countBox and countBoxIndex belongs
// to one part, Number 0 to 3 and Pages 0 to 2. Both partnership parts name the same question
// column.
constexpr std::array<Part, PartCount> kParts{{
    {.index = 0, .code = L("TR"), .caption = L("Tax Return"), .pages = 8, .colour = {0, 0, 128}},
    {.index = 1,
     .code = L("EP"),
     .caption = L("Employment"),
     .pages = 2,
     .tickColumn = L("EMPLOYMENT"),
     .countColumn = L("EP_NUM"),
     .countBox = CountBox::Number,
     .countBoxIndex = 0,
     .countLabel = 9,
     .countCaption = L("Employments"),
     .repeats = Repeats::AllPages,
     .pagesHaveCopy = true,
     .copyLabels = true,
     .namingPage = 1,
     .namingColumn = L("1_2"),
     .question = L("EMPLOY_FORM"),
     .colour = {255, 0, 255},
     .wizardTables = {L("WIZ_EMPR"), L("WIZ_VEH")}},
    {.index = 2,
     .code = L("SS"),
     .caption = L("Share Option Schemes"),
     .pages = 2,
     .tickColumn = L("SHARE_SCHEMES"),
     .countColumn = L("SHARES"),
     .countBox = CountBox::Pages,
     .countBoxIndex = 0,
     .countLabel = 10,
     .countCaption = L("Share Options"),
     .repeats = Repeats::OnePage,
     .repeatingPage = 2,
     .pagesHaveCopy = true,
     .copyLabels = true,
     .namingPage = 2,
     .namingColumn = L("2_32"),
     .question = L("SHARE_FORM"),
     .colour = {128, 0, 128}},
    {.index = 3,
     .code = L("SE"),
     .caption = L("Self-Employment"),
     .pages = 4,
     .tickColumn = L("SELF_EMPLOYMENT"),
     .countColumn = L("SE_NUM"),
     .countBox = CountBox::Number,
     .countBoxIndex = 1,
     .countLabel = 11,
     .countCaption = L("Self-employments"),
     .repeats = Repeats::AllPages,
     .pagesHaveCopy = true,
     .copyLabels = true,
     .namingPage = 1,
     .namingColumn = L("3_1"),
     .question = L("SELF_FORM"),
     .colour = {255, 0, 0},
     .wizardTables = {L("WIZ_SEMP")}},
    {.index = 4,
     .code = L("PS"),
     .caption = L("Partnership Short"),
     .pages = 2,
     .tickColumn = L("PART_SHORT"),
     .countColumn = L("PS_NUM"),
     .countBox = CountBox::Number,
     .countBoxIndex = 2,
     .countLabel = 12,
     .countCaption = L("Partnerships (short)"),
     .repeats = Repeats::AllPages,
     .pagesHaveCopy = true,
     .copyLabels = true,
     .namingPage = 1,
     .namingColumn = L("4_2"),
     .question = L("PART_FORM"),
     .colour = {0, 192, 192}},
    {.index = 5,
     .code = L("PF"),
     .caption = L("Partnership Long"),
     .pages = 4,
     .tickColumn = L("PART_FULL"),
     .countColumn = L("PF_NUM"),
     .countBox = CountBox::Number,
     .countBoxIndex = 3,
     .countLabel = 13,
     .countCaption = L("Partnerships (long)"),
     .repeats = Repeats::AllPages,
     .pagesHaveCopy = true,
     .copyLabels = true,
     .namingPage = 1,
     .namingColumn = L("4_2"),
     .question = L("PART_FORM"),
     .colour = {0, 192, 192}},
    {.index = 6,
     .code = L("LP"),
     .caption = L("Land && Property"),
     .pages = 2,
     .tickColumn = L("LAND_PROPERTY"),
     .question = L("LAND_FORM"),
     .colour = {128, 0, 0}},
    {.index = 7,
     .code = L("FR"),
     .caption = L("Foreign"),
     .pages = 4,
     .tickColumn = L("FOREIGN"),
     .countColumn = L("PROPERTIES"),
     .countBox = CountBox::Pages,
     .countBoxIndex = 1,
     .countLabel = 14,
     .countCaption = L("Foreign Properties"),
     .repeats = Repeats::OnePage,
     .repeatingPage = 4,
     .pagesHaveCopy = true,
     .copyLabels = true,
     .namingPage = 4,
     .namingColumn = L("AD1"),
     .question = L("FOREIGN_FORM"),
     .colour = {192, 192, 0},
     .wizardTables = {L("WIZ_FPROP")}},
    {.index = 8,
     .code = L("TS"),
     .caption = L("Trusts, etc"),
     .pages = 2,
     .tickColumn = L("TRUSTS"),
     .question = L("TRUSTS_FORM"),
     .colour = {64, 0, 0}},
    {.index = 9,
     .code = L("CG"),
     .caption = L("Capital Gains"),
     .pages = 2,
     .tickColumn = L("CAPITAL_GAINS"),
     .countColumn = L("ASSETS"),
     .countBox = CountBox::Pages,
     .countBoxIndex = 2,
     .countLabel = 15,
     .countCaption = L("Capital Gains Sheets"),
     .repeats = Repeats::OnePage,
     .repeatingPage = 2,
     .pagesHaveCopy = true,
     .copyLabels = true,
     .question = L("CAPITAL_FORM"),
     .colour = {0, 0, 255}},
    {.index = 10,
     .code = L("NR"),
     .caption = L("Non-Residence, etc"),
     .pages = 2,
     .tickColumn = L("NON_RESIDENCE"),
     .copyLabels = true,
     .question = L("NONRES_FORM"),
     .colour = {0, 128, 0}},
}};

// The order is the contract with the dialog: text i of the front page is stored in column i.
// ISS_DATE must stay at position 3, which FrontPageDateBox names, or another column would be
// converted as a date.
constexpr std::array<QLatin1StringView, FrontPageBoxCount> kFrontPage{
    L("OFF_USE"), L("TAX_REF"), L("EMP_REF"), L("ISS_DATE"),  L("ISS_BY"),  L("ISS_AD1"), L("ISS_AD2"),
    L("ISS_AD3"), L("ISS_AD4"), L("ISS_AD5"), L("TELEPHONE"), L("NAME"),    L("AD1"),     L("AD2"),
    L("AD3"),     L("AD4"),     L("AD5"),     L("PERS_REP"),  L("REP_REF"),
};

} // namespace

const std::array<Part, PartCount>& parts()
{
    return kParts;
}

const Part& part(int index)
{
    // at() throws std::out_of_range for an index of 11 or more, and for a negative one, which the
    // cast turns into a huge number.
    return kParts.at(static_cast<std::size_t>(index));
}

const Part* partByCode(const QString& code)
{
    // The codes in the table are in upper case, so a stored " ep " still finds EP.
    const QString wanted = code.trimmed().toUpper();
    for (const Part& p : kParts) {
        if (p.code == wanted)
            return &p;
    }
    return nullptr;
}

// Pages with index 1 gives Foreign. A pair that no part has, such as Number with index 4, gives
// the main return, so the caller gets a valid reference but no sign that nothing matched.
const Part& partOfCountBox(CountBox box, int index)
{
    for (const Part& p : kParts) {
        if (p.countBox == box && p.countBoxIndex == index)
            return p;
    }
    return kParts[0];
}

QString pageTable(const Part& part, int page)
{
    // The name is returned without quotes and the page is not compared with part.pages; code that
    // builds SQL from it adds the quotes.
    return QLatin1Char('_') + part.code + QString::number(page);
}

std::int16_t formOrder(const Part& part, int page)
{
    // The supplements take 1 to 10, so sorting on this value puts them between main return pages 2
    // and 3.
    if (part.index == 0)
        return page <= 2 ? 0 : 11;
    return static_cast<std::int16_t>(part.index);
}

bool pageRepeats(const Part& part, int page)
{
    // For Foreign this is true for page 4 and false for pages 1 to 3; for Employment it is true
    // for both pages.
    switch (part.repeats) {
    case Repeats::AllPages:
        return true;
    case Repeats::OnePage:
        return page == part.repeatingPage;
    case Repeats::None:
        break;
    }
    return false;
}

QString copyDescription(int copy)
{
    // The text must be reproducible from the number alone, because renumbering finds a label
    // nobody has changed by comparing it with this result.
    return QStringLiteral("Copy") + vb::str(copy);
}

QString initialDescription(const Part& part, int page, int copy)
{
    // Share Option Schemes gets a blank on page 1 and "Copy 1" on page 2. Non-Residence repeats no
    // page but has copyLabels set, so both its pages read "Copy 1".
    const bool labelled = part.copyLabels && (part.repeats != Repeats::OnePage || page == part.repeatingPage);
    return labelled ? copyDescription(copy) : QStringLiteral(" ");
}

PageRange pagesOfCopy(const Part& part, int copies)
{
    // With three copies of Capital Gains this gives page 2 alone, as page 1 is shared by the
    // copies; with one copy it gives pages 1 to 2. A count of 0 also gives the repeating page
    // alone. Employment gives pages 1 to 2 for any count.
    if (part.repeats == Repeats::OnePage && copies != 1)
        return {part.repeatingPage, part.repeatingPage};
    return {1, part.pages};
}

const std::array<QLatin1StringView, FrontPageBoxCount>& frontPageColumns()
{
    return kFrontPage;
}

} // namespace persons
