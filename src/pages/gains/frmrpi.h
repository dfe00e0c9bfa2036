// The price index viewer frmRPI ("Retail Price Index (RPI)"): the table RPI in a grid, newest month
// first, where the user corrects a month's index, adds a month or deletes one; the capital gains
// wizard's indexation reads whatever the table then holds.
//
// A month is stored as the first of its month, and the table holds one row a month: a second row
// for a month, a row without its month or index, and an index of 0 or less are refused with a
// message and the grid keeps what was typed. Deleting a month asks first. Close and the close box
// store the row being edited; a row that cannot be stored keeps the viewer open. Once the index has
// changed, closing works out every person's assets in the capital gains wizard's rows again on it
// and names the returns whose capital gains pages still hold gains of the old index.
#pragma once

#include "forms/buttons.h"
#include "forms/datacontrol.h"
#include "forms/datagrid.h"
#include "forms/form.h"
#include "jet/recordset.h"

#include <QFrame>
#include <QStringList>

namespace gains {

// Shows the viewer modal (Tools > Retail Price Index).
void showPriceIndex();

} // namespace gains

class frmRPI : public forms::Form
{
public:
    explicit frmRPI(QWidget* parent = nullptr);

    forms::DataControl* datRPI = nullptr;
    forms::DataGrid* dbgRPI = nullptr;
    QFrame* picToolbar = nullptr;
    forms::PictureButton* cmdClose = nullptr;

protected:
    void formLoad() override;
    void formActivate() override;
    void formQueryUnload(bool& cancel, forms::UnloadMode mode) override;
    void formUnload(bool& cancel) override;

private:
    void LoadRPI();
    void cmdClose_Click();
    void datRPI_Reposition();
    void datRPI_Validate(int& action, int& save);
    void dbgRPI_BeforeColUpdate(int column, const vb::Variant& oldValue, bool& cancel);
    void dbgRPI_BeforeDelete(bool& cancel);
    // The row being stored, checked and its month made the first of the month; false after a message.
    bool checkRow(jet::Recordset& rs);
    bool monthTaken(jet::Recordset& rs, const vb::Date& month);
    void refuse(const QString& text);

    // After the index changed: every person's assets worked out on it again, and the returns whose
    // pages keep gains of the old index named.
    void bringGainsUp();

    // The index as the table held it when the viewer opened.
    QStringList m_indexAtOpen;
    bool m_indexRead = false;
    // The current row as stored, for telling a row's own month from another row's.
    jet::Bookmark m_storedRow;
    vb::Variant m_storedDate;
};
