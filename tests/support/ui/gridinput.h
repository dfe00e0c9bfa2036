// Driving a data grid as a user would: a mouse click on a cell (the new-row line is row rowCount()).
#pragma once

class QString;

namespace forms {
class DataGrid;
}

namespace testui {

// A left click in the middle of the cell, after scrolling it into view.
void clickCell(forms::DataGrid* grid, int row, int column);

// A left click on the row's record selector (which selects the whole row), then Delete, as a user
// deletes a row.
void deleteRowByKey(forms::DataGrid* grid, int row);

// Deletes the row by key and answers the question it asks (Yes and No, No the default): No, Yes, or
// Enter in the box as it is shown.
enum class DeleteAnswer { No, Yes, Enter };
void deleteRowAnswering(forms::DataGrid* grid, int row, const QString& title, const QString& question,
                        DeleteAnswer answer);

} // namespace testui
