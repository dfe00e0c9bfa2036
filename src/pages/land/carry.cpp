/*
 * Brings stored page 2 rows into line with page 1 in two passes: page 1 is read whole into a map
 * by person, then page 2 is reworked row by row with the figures found there. Only then is
 * anything written.
 */
#include "pages/land/carry.h"

#include "jet/database.h"
#include "jet/recordset.h"
#include "pages/land/pages.h"
#include "pages/main/storedrow.h"
#include "shell/core/checks.h"

#include <map>
#include <optional>

namespace land {

namespace {

using pages::RowKey;
using pages::RowRules;

const QString Page1 = QStringLiteral("_LP1");
const QString Page2 = QStringLiteral("_LP2");

// Page 1's columns that page 2 shows.
struct Page1Figures
{
    QString profit;
    QString losses;
};

Page1Figures page1Figures(const jet::Recordset& rs)
{
    return {kelbase::vNullToText(rs.Field(QStringLiteral("5_14"))),
            kelbase::vNullToText(rs.Field(QStringLiteral("5_18")))};
}

RowRules page2Rules(const Page1Figures& page1)
{
    // The rule holds its own copy of the figures, so it does not depend on the reference passed
    // in.
    return [page1](pages::BoxRow& row) { applyPage2Rules(row, page1.profit, page1.losses); };
}

} // namespace

bool carryStoredRows(const jet::Database& db)
{
    try {
        std::map<RowKey, Page1Figures> page1;
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("select * from _LP1"), jet::RecordsetType::Snapshot);
        // The second part of the key is 0, and the lookup below needs a page 2 key of the same
        // form to match.
        for (; !rs.Eof(); rs.MoveNext())
            page1[{rs.Field(QStringLiteral("PERSONNO")).toLong(), 0}] = page1Figures(rs);
        rs.Close();
        const auto page2 =
            pages::reworkTable(db, Page2, page2Boxes(), [&](const RowKey& key) -> std::optional<RowRules> {
                const auto figures = page1.find(key);
                // A person without a page 1 row gets no rules, as there are no figures to carry.
                if (figures == page1.end())
                    return std::nullopt;
                return page2Rules(figures->second);
            });
        return pages::storeInOneTransaction(db, {{Page2, page2}});
    } catch (const vb::Error&) {
        return false;
    }
}

} // namespace land
