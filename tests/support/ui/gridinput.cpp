#include "ui/gridinput.h"

#include "forms/datacontrol.h"
#include "forms/datagrid.h"

#include <QCoreApplication>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace testui {

void clickCell(forms::DataGrid* grid, int row, int column)
{
    QTableView* view = grid->view();
    const QModelIndex cell = view->model()->index(row, column);
    ASSERT_TRUE(cell.isValid()) << "no cell " << row << ", " << column;
    view->scrollTo(cell);
    const QRect place = view->visualRect(cell);
    ASSERT_FALSE(place.isEmpty()) << "cell " << row << ", " << column << " is not shown";
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
    QCoreApplication::processEvents();
}

} // namespace testui
