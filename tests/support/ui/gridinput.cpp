/*
 * Sends mouse and key events to the table view inside a data grid and runs the event loop after
 * each, so that the grid has reacted before the next step. Deleting a row with an answer sets up
 * its script first, since the question is asked before deleteRowByKey returns. The checks are
 * fatal assertions, which leave only the helper they stand in: a caller goes on after one.
 */
#include "ui/gridinput.h"

#include "forms/datacontrol.h"
#include "forms/datagrid.h"
#include "forms/msgbox.h"
#include "ui/messagescript.h"
#include "ui/modalscript.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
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

void deleteRowByKey(forms::DataGrid* grid, int row)
{
    QTableView* view = grid->view();
    QHeaderView* selectors = view->verticalHeader();
    ASSERT_TRUE(selectors->isVisible()) << "the grid shows no record selectors";
    // The position is relative to the viewport, so the row must already be in view; one that
    // starts at 40 and is 20 high is clicked at y 50.
    const QPoint place(selectors->width() / 2, selectors->sectionViewportPosition(row) + selectors->sectionSize(row) / 2);
    QTest::mouseClick(selectors->viewport(), Qt::LeftButton, Qt::NoModifier, place);
    QCoreApplication::processEvents();
    ASSERT_TRUE(view->selectionModel()->isRowSelected(row, {})) << "row " << row << " is not selected";
    QWidget* focus = QApplication::focusWidget();
    // The key is sent to the widget that really holds the focus, which may be a child of the view.
    ASSERT_TRUE(focus == view || view->isAncestorOf(focus)) << "the grid does not have the focus";
    QTest::keyClick(focus, Qt::Key_Delete);
    QCoreApplication::processEvents();
}

void deleteRowAnswering(forms::DataGrid* grid, int row, const QString& title, const QString& question,
                        DeleteAnswer answer)
{
    if (answer == DeleteAnswer::Enter) {
        ModalScript box;
        box.expect(title, [&](QWidget* shown) { pressEnterIn(shown, question); });
        deleteRowByKey(grid, row);
        return;
    }
    MessageScript messages;
    // The whole style is compared, so a box with another default button fails.
    messages.expect(title, question, answer == DeleteAnswer::Yes ? forms::answer::Yes : forms::answer::No,
                    forms::mb::YesNo + forms::mb::Question + forms::mb::DefaultButton2);
    deleteRowByKey(grid, row);
}

} // namespace testui
