// A share event is one copy of share schemes page 2 as the share options wizard shows it: the
// event (1 grant, 2 exercise, 3 cancellation or release, 4 acquired), the scheme type, the
// acquisition kind, the company, the class of share, the amounts and the dates. It is read from
// the copy's _SS2 row and its line of page 1, and written back into both in one transaction.
//
// Page 1 keeps one event per line: a grant on the unapproved grant line whatever its scheme, an
// exercise or a cancellation on the line of its scheme type, an acquisition on the line of its
// kind. An acquired event keeps its kind in TYPE, since a scheme type means nothing for it.
#pragma once

#include "jet/database.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace pages::shares {

namespace event {
inline constexpr int Grant = 1;
inline constexpr int Exercise = 2;
inline constexpr int Cancellation = 3;
inline constexpr int Acquired = 4;
} // namespace event

// The amount boxes of the wizard by their index.
namespace amount {
inline constexpr int MarketValue = 0;   // per share, at the exercise
inline constexpr int Shares = 1;        // number of shares
inline constexpr int TotalValue = 2;    // derived
inline constexpr int OptionPrice = 3;   // per share
inline constexpr int TotalPrice = 4;    // derived
inline constexpr int Received = 5;
inline constexpr int PaidForOption = 6;
inline constexpr int Taxable = 7;       // derived
inline constexpr int GrantValue = 8;    // market value per share at the grant
inline constexpr int Count = 9;
} // namespace amount

// The line of page 1 (0 to 9) an event belongs on; -1 for none.
int page1LineOf(int eventCode, int type, int acquired);
// "2.1 to 2.3" for line 0.
QString page1LineName(int line);

// What the wizard shows of one share event.
struct ShareEvent
{
    int eventCode = event::Grant;
    int type = 1;
    int acquired = 1;
    QString company;
    QString shareClass;
    std::array<QString, amount::Count> amounts{};
    std::array<QString, 4> dates{}; // granted (grant, exercise, cancellation), exercised
    int unquoted = 0;
};

// The event, type and kind a copy was shown with when it was loaded.
struct Loaded
{
    int eventCode = event::Grant;
    int type = 1;
    int acquired = 1;
};

// An event read from the database. Without a _SS2 row for the copy nothing is read; without a
// page-1 row the company stays the copy's own and the tick is not known.
struct StoredEvent
{
    bool found = false;
    ShareEvent values{};
    std::optional<int> unquoted{}; // the tick of the event's page-1 line
    bool companyFromLine = false;
};

// Reads copy `copy` of the person: the event, the scheme type (or the acquisition kind of an
// acquired event), the class, the six stored amounts as plain numbers, the dates, and the company
// of the copy's own 2.32, or of the event's page-1 line when 2.32 is empty, with the line's tick.
// `current` gives what the window shows, for the parts the database does not hold.
StoredEvent loadShareEvent(const jet::Database& db, std::int32_t person, std::int16_t copy, const ShareEvent& current);

// What a save did besides writing: the line it wrote now holds this event only, where it held
// another copy's event before (that copy's number), and nothing at all when the copy has no row.
struct SaveOutcome
{
    bool written = false;
    int line = -1;
    std::optional<int> replacedCopy;
};

// Writes the event into copy `copy`'s _SS2 row and onto its line of page 1, blanks the line the
// copy was loaded on when the event moved away from it and that line still holds this copy's
// event, and works out page 1's totals again. A copy without a _SS2 row writes nothing. Raises a
// vb::Error when the database refuses; the caller runs it inside a transaction.
SaveOutcome saveShareEvent(const jet::Database& db, std::int32_t person, std::int16_t copy, const ShareEvent& shown,
                           const Loaded& loaded);

// Before a share event copy is deleted (the person has more than one): the page-1 line its stored
// event belongs on is blanked when it still holds that event, and the totals worked out again.
void blankLineOfDeletedCopy(const jet::Database& db, std::int32_t person, std::int16_t copy);

// Plain text of a value: no currency sign, no separators, no trailing zeros, "0" for zero.
QString plainMoney(const QString& text);

} // namespace pages::shares
