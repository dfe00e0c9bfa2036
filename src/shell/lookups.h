// The item types of the data-gathering wizards, one group of COLLATE_ITEMS per wizard tab or page:
// into a drop-down list of names, or into the value list of a grid column.
#pragma once

#include <QString>
#include <cstdint>

namespace forms {
class ComboBox;
class DataGrid;
} // namespace forms

namespace kelbase {

// Empties the list and fills it with the group's entries "DESC;ITEM" (each part trimmed), ordered by
// name. The group is bound into the query. Busy text "Loading lookup item...". Errors go to the
// caller.
void LoadLookupList(forms::ComboBox& list, const QString& group);

// Replaces the value list of the grid's column of that caption with the group's entries (stored
// ITEM, shown DESC) in the table's order; the cell shows the name and takes only names of the list.
// Traps its errors with an empty location. The result is not used.
std::int16_t LoadValueItems(forms::DataGrid& grid, const QString& column, const QString& group);

} // namespace kelbase
