// Sections whose page has no row: a page table row that was lost (a repair could not read it, or
// another program deleted it) while the return still lists the page. A page without its row cannot
// keep what is typed into it, and a calculation without it would work the return without that page.
#pragma once

#include "jet/database.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace kelbase {

struct SectionWithoutRow
{
    std::int32_t personNo = 0;
    QString personName;
    QString form; // the form code, trimmed
    std::int16_t page = 0;
    std::int16_t copy = 1;
    std::int16_t formOrder = 0; // the section list's order of the parts
    bool perCopy = false;       // the page table keeps a row per copy
    QString pageName;           // as the section list names the page ("Tax Return Page 4")
    QString description;        // the section's copy column ("Copy 2", a blank for a page kept once)
};

// Every section of one person, or of every person, whose page table holds no row for it (for a page
// kept per copy, none of that copy), in the order of the persons and of their section lists. The
// page tables are those of the file's own schema named "_" + form + page; a section of a page table
// the file does not have counts as without a row.
QList<SectionWithoutRow> sectionsWithoutRow(const jet::Database& db,
                                            std::optional<std::int32_t> personNo = {});

// The page as a message names it: "Tax Return Page 4", "Employment Page 1 (Copy 2)" (the section's
// copy column, or the copy when that is blank).
QString pageInWords(const SectionWithoutRow& section);

// What a window working the person's return out says when pages of it have no row: `refusal` ("The
// tax cannot be calculated"), the pages named one a line, and how to have them made again; empty
// when every page has its row.
QString pagesWithoutRowMessage(const jet::Database& db, std::int32_t personNo, const QString& refusal);

} // namespace kelbase
