// Driving a data grid as a user would: a mouse click on a cell (the new-row line is row rowCount()).
#pragma once

namespace forms {
class DataGrid;
}

namespace testui {

// A left click in the middle of the cell, after scrolling it into view.
void clickCell(forms::DataGrid* grid, int row, int column);

} // namespace testui
