/*
 * Fills combo boxes and grid columns with the COLLATE_ITEMS rows of one group. LoadLookupList
 * leaves filtering and sorting to the query, while LoadValueItems walks the whole table under an
 * error trap and filters in its loop.
 */
#include "shell/lookups.h"

#include "forms/datacontrol.h" // before the grid, whose header needs it
#include "forms/datagrid.h"
#include "forms/lists.h"
#include "jet/recordset.h"
#include "shell/busy.h"
#include "shell/checks.h"
#include "shell/errorhandler.h"
#include "shell/kelbase.h"
#include "vb/text.h"
#include "vb/trap.h"

namespace kelbase {

void LoadLookupList(forms::ComboBox& list, const QString& group)
{
    ShowStatus(QStringLiteral("Loading lookup item..."));
    gsSQL = QStringLiteral("select * from COLLATE_ITEMS where FORM_GROUP = ? order by [DESC]");
    // The group goes in as a parameter, so a quote in it cannot break the SQL.
    jet::Recordset rs = gdbTax()->OpenRecordset(gsSQL, {vb::trim(group)});
    list.clear();
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString item = vNullToText(rs.Field(QStringLiteral("ITEM")));
        // DESC "Bank" with ITEM "B1" is listed as "Bank;B1", with "B1" passed along as the item's
        // own value.
        list.addItem(vb::trim(vNullToText(rs.Field(QStringLiteral("DESC"))) + QLatin1Char(';') + item), item);
    }
    rs.Close();
    ClearStatus();
}

std::int16_t LoadValueItems(forms::DataGrid& grid, const QString& column, const QString& group)
{
    vb::Trap trap(QString(), errorReporter());
    jet::Recordset rs;
    int index = -1;
    QList<std::pair<QString, QString>> items;
    trap.step(
        1, [&] { rs = gdbTax()->OpenRecordset(QStringLiteral("COLLATE_ITEMS"), jet::RecordsetType::Table); });
    trap.step(2, [&] {
        // An unknown column raises before anything in the grid is cleared.
        index = grid.columnIndex(column);
        if (index < 0)
            vb::raise(vb::err::SubscriptOutOfRange);
        grid.clearValueItems(index);
    });
    trap.step(3, [&] {
        for (; !rs.Eof(); rs.MoveNext())
            if (vb::trim(vNullToText(rs.Field(QStringLiteral("FORM_GROUP")))) == group)
                items.append({vNullToText(rs.Field(QStringLiteral("ITEM"))),
                              vNullToText(rs.Field(QStringLiteral("DESC")))});
        grid.setValueItems(index, items, true);
    });
    // Declared outside the steps so that it can be closed here even when one of them failed.
    if (rs.isOpen())
        rs.Close();
    return 0;
}

} // namespace kelbase
