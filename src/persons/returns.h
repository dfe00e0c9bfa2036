// The data side of a person's return: writing the person, the sections of each part with their
// empty page rows, the page-2 answers, the front page and the diary when the return details dialog
// finishes; removing the supplements the user dropped and the surplus copies of pages that exist
// once; deleting a whole return; deleting one copy of a supplement and renumbering the copies
// above it. Each operation is one transaction: it all stands, or the database is left exactly as
// it was and the failure is handed back. Every value is bound; only the program's own table and
// column names, and table names read from the database's own schema, appear in SQL texts.
#pragma once

#include "persons/parts.h"
#include "shell/rows/pagerows.h"
#include "vb/variant.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace jet {
class Database;
}

namespace persons {

// iSuppleState of a part in the return details dialog.
namespace supple {
inline constexpr std::int16_t NotHeld = 0;
inline constexpr std::int16_t RemovalConfirmed = 1;
inline constexpr std::int16_t Held = 2;
inline constexpr std::int16_t CountRaised = 3;
} // namespace supple

// What the return details dialog hands over when it finishes: its boxes and tick values as the user
// left them, and the state of its forms tab.
struct ReturnDetails
{
    bool editMode = false;
    std::int32_t personNo = 0; // edit mode: the person whose return is amended
    QString name;
    QString birthDate;       // mtxDate(0) as typed
    QString spouseBirthDate; // mtxDate(1) as typed
    int female = 0;          // tick values 0 or 1
    int married = 0;
    std::array<int, PartCount> ticks{}; // chkSupple values: 0 clear, 1 ticked, 2 greyed (ticked)
    std::array<QString, NumberBoxCount> numberTexts;
    std::array<QString, PagesBoxCount> pagesTexts;
    std::array<std::int16_t, PartCount> suppleState{};
    // The counts the return held when the dialog opened (0 for a part it did not hold).
    std::array<std::int16_t, NumberBoxCount> numberHeld{};
    std::array<std::int16_t, PagesBoxCount> pagesHeld{};
    std::array<QString, FrontPageBoxCount> frontPage; // mtxTR1(0..18); box 3 as typed
};

// The result of one operation. On failure nothing was changed; error and description say why.
struct Outcome
{
    bool ok = false;
    std::int32_t personNo = 0; // the person written (finishing the dialog)
    int error = 0;
    QString description;
};

// The PERSONS row of a person as the dialog shows it in edit mode.
struct StoredPerson
{
    QString name;
    vb::Variant birthDate;
    vb::Variant spouseBirthDate;
    // A stored date that is no date of the range dates have (another program wrote it): read as
    // Null, and marked here.
    bool birthDateUnreadable = false;
    bool spouseBirthDateUnreadable = false;
    bool female = false;
    bool married = false;
    std::array<bool, PartCount> ticks{}; // index 0 (the main return) always false here
    std::array<vb::Variant, NumberBoxCount> numberCounts;
    std::array<vb::Variant, PagesBoxCount> pagesCounts;
};

// The most copies a part can have: the largest copy number the page tables' COPY column holds.
inline constexpr int MaxCopies = 32767;

// The highest copy of a part among the person's sections: the copies the return holds (0 for none).
int copiesInSections(const jet::Database& db, std::int32_t personNo, const Part& part);

// A count box's text as stored: 0 for an empty text, else the text as a whole number (CLng; error
// 13 when it is not a number).
std::int32_t countOf(const QString& text);
// The copies a part gets when the dialog finishes: none for an unticked part or one whose removal
// was confirmed; else those after the `copiesHeld` the return holds already (edit mode; none in
// create mode) up to the count asked, or copy 1 of a part without a count. From `first` to `last`
// (none when first > last), so the copies held always run 1 to the count without gaps. A count
// above MaxCopies gets copies up to MaxCopies.
struct CopyRange
{
    int first = 1;
    int last = 0;
};
CopyRange copiesToAdd(const ReturnDetails& details, const Part& part, int copiesHeld);

// Finishing the return details dialog, in one transaction and in this order: WritePersonAndSections,
// DeleteForms, DeleteExtraCopies, SeedDiary. `progress` gets the progress bar's value after each
// part (9, 18, ... 99). On success the person's number is in the outcome.
Outcome saveReturn(const jet::Database& db, const ReturnDetails& details,
                   const std::function<void(int)>& progress = {});

// The steps of saveReturn, for a caller inside its own transaction; errors are raised as vb::Error.
// WritePersonAndSections returns the person number written.
std::int32_t WritePersonAndSections(const jet::Database& db, const ReturnDetails& details,
                                    const std::function<void(int)>& progress = {});
void DeleteForms(const jet::Database& db, std::int32_t personNo, const ReturnDetails& details);
void DeleteExtraCopies(const jet::Database& db, std::int32_t personNo);
// Gives a person without diary rows every event of the DIARY template, not complete.
void SeedDiary(const jet::Database& db, std::int32_t personNo);

// The person's PERSONS row; nothing when there is none.
std::optional<StoredPerson> readPerson(const jet::Database& db, std::int32_t personNo);
// Fills the dialog's front-page boxes from the person's _TR1 row (box 3 as "dd/mm/yyyy" or the
// empty mask, a Null as an empty box); false when the person has no row. An error while reading
// is raised with the boxes read so far filled.
bool readFrontPage(const jet::Database& db, std::int32_t personNo,
                   std::array<QString, FrontPageBoxCount>& boxes);

// Deletes a person's whole return in one transaction: the rows carrying the person's number in
// every table of the database that has a PERSONNO or PERSON_NO column (sections, page rows, wizard
// items, calculator results, attachments, diary), then the PERSONS row.
Outcome deleteReturn(const jet::Database& db, std::int32_t personNo);

// Deletes copy `copy` of the supplement `form` of a person in one transaction: its sections, its
// page rows and its wizard item rows, then moves every later copy down by one in all of them,
// relabels the sections still labelled "Copy n", and lowers the person's count of copies. The
// main return cannot be deleted this way (error 5).
Outcome DeleteSupplement(const jet::Database& db, std::int32_t personNo, const QString& form,
                         std::int16_t copy);

// The copy DeleteSupplement is about to delete: the person, the form code, the copy and the number
// of copies the person holds before the deletion.
struct CopyDeletion
{
    std::int32_t personNo = 0;
    QString form;
    std::int16_t copy = 0;
    std::int32_t copies = 0;
};
// Work of a page library on rows that stand for a copy by their position on another page. Each
// hook runs inside DeleteSupplement's transaction before the copy's rows are deleted, so it can
// still read them; a vb::Error it raises rolls the whole deletion back.
using CopyDeletionHook = std::function<void(const jet::Database& db, const CopyDeletion& deletion)>;
// Adds a hook (the program installs the page libraries' hooks at start); hooks run in the order
// added. clearCopyDeletionHooks removes them all (tests).
void addCopyDeletionHook(CopyDeletionHook hook);
void clearCopyDeletionHooks();

// Commands of the main window over these operations, with their questions and messages. Each
// works on the current person; afterwards the caller re-reads whatever it shows of that person
// (the persons window's rows, the section list, the name), since the rows changed on disk.

// File > Delete Form's own work: with a current person, asks "You are about to delete the tax
// form for <NAME>." / "Are you sure you want to do this ?" (title "Delete Form") and on Yes deletes
// the whole return (busy text "Deleting form..."). A failure says so and changes nothing. Returns
// whether the return was deleted; nobody else becomes current here.
bool FormDeleteCurrentPerson(const jet::Database& db);

// Edit > Delete Supplement (title "Delete Form Supplement"): refused while a page form is open or
// on a main return section; otherwise asks and on Yes deletes the copy of the section list's
// current row (busy text "Deleting supplement..."), then runs `refreshSections`. A failure says so
// and changes nothing. Nothing happens when the section list has no current row.
void mnuEditDelete_Click(const jet::Database& db, const std::function<void()>& refreshSections);

// The pages of the returns whose row the page table lost (a repair could not read it) while the
// section list still holds them: each gets its empty row as creating the return makes it, and its
// section shows as not started again, all in one transaction. Gives those pages, persons in
// number order; nothing is written when none is missing.
QList<kelbase::SectionWithoutRow> makeLostPageRows(const jet::Database& db);
// The message naming, person by person, the pages that lost their figures.
QString lostPagesText(const QList<kelbase::SectionWithoutRow>& lost);
// The program's step at open: makeLostPageRows, and the user is told once the start is through
// (kelbase::tellWhenStarted) which pages lost their figures, or that they could not be made.
void restoreLostPageRows(const jet::Database& db);

// The tables of the database that have a column of this name (compared without regard to case),
// in name order.
QStringList tablesWithColumn(const jet::Database& db, const QString& column);

} // namespace persons
