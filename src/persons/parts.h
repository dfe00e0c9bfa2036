// The parts of a return as data: the main return and its ten supplements, each with its form code,
// its pages, which of them repeat per copy, the PERSONS columns that record it, its place in the
// section list, its question on main return page 2 and its row of the return details dialog. The
// creating, amending and deleting of returns and copies is driven by this one table.
#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace persons {

// The count box of a part in the return details dialog: mtxNumber counts whole copies (every page
// repeats), mtxPages copies of the one page that repeats.
enum class CountBox { None, Number, Pages };

// Which pages of a part exist once per copy.
enum class Repeats { None, AllPages, OnePage };

struct Rgb
{
    int red = 0;
    int green = 0;
    int blue = 0;
};

struct Part
{
    int index = 0;                 // chkSupple index, and the form order of a supplement
    QLatin1StringView code{};      // form code: "TR", "EP", ...
    QLatin1StringView caption{};   // chkSupple caption as stored ("Land && Property")
    int pages = 0;                 // pages 1 to this
    QLatin1StringView tickColumn{};  // PERSONS tick column; empty for the main return
    QLatin1StringView countColumn{}; // PERSONS count column; empty for a part of one copy
    CountBox countBox = CountBox::None;
    int countBoxIndex = -1;         // index into mtxNumber or mtxPages
    int countLabel = -1;            // lblMain index of the count's label
    QLatin1StringView countCaption{}; // that label's caption
    Repeats repeats = Repeats::None;
    int repeatingPage = 0;      // the page that repeats, for Repeats::OnePage
    bool pagesHaveCopy = false; // its page tables carry COPY
    bool copyLabels = false;    // its sections start labelled "Copy n" (on the repeating page)
    // The page and column whose text names a copy: a save of that page labels the copy's sections
    // with it. Column empty for a part whose copies have no name.
    int namingPage = 0;
    QLatin1StringView namingColumn{};
    QLatin1StringView question{}; // _TR2 column of the page-2 question; empty for the main return
    Rgb colour{};
    // Wizard item tables whose rows carry this part's COPY.
    std::array<QLatin1StringView, 2> wizardTables{};
};

inline constexpr int PartCount = 11;
inline constexpr int NumberBoxCount = 4;
inline constexpr int PagesBoxCount = 3;
inline constexpr int FrontPageBoxCount = 19;

// The eleven parts in index order.
const std::array<Part, PartCount>& parts();
const Part& part(int index);
// The part of a form code (compared after trimming, in upper case); nullptr for an unknown code.
const Part* partByCode(const QString& code);
// The part counted by count box `index` of mtxNumber or mtxPages.
const Part& partOfCountBox(CountBox box, int index);

// The page table of a page: "_" + form code + page ("_EP1").
QString pageTable(const Part& part, int page);
// FORMORDER of a section: 0 for main return pages 1 and 2, 11 for pages 3 to 8, the part's index
// for a supplement.
std::int16_t formOrder(const Part& part, int page);
// Whether a page exists once per copy (false for a page that exists only as copy 1).
bool pageRepeats(const Part& part, int page);
// "Copy" and the copy number with its leading blank ("Copy 2"), as later renumbering expects.
QString copyDescription(int copy);
// DESCRIPTION of a new section: "Copy n" on the pages that repeat and on non-residence, a single
// blank elsewhere.
QString initialDescription(const Part& part, int page, int copy);

// The pages that go with one copy of a part holding `copies` copies: the repeating page alone when
// there are several copies and only one page repeats, else every page.
struct PageRange
{
    int first = 1;
    int last = 1;
};
PageRange pagesOfCopy(const Part& part, int copies);

// The nineteen front-page columns of _TR1, in the order of the dialog's boxes mtxTR1(0..18).
const std::array<QLatin1StringView, FrontPageBoxCount>& frontPageColumns();
// Box 3 of the front page holds the issue date.
inline constexpr int FrontPageDateBox = 3;

} // namespace persons
