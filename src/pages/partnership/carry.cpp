/*
 * Brings the carrying pages of every stored partnership up to date in one pass. The carried
 * figures are first gathered into maps by person and copy, then each carrying row is reworked with
 * rules built from the entries under its own key. The changes of both tables are worked out before
 * either is stored, so they go into one transaction together.
 */
#include "pages/partnership/carry.h"

#include "jet/database.h"
#include "jet/recordset.h"
#include "pages/partnership/pages.h"
#include "pages/main/storedrow.h"
#include "shell/core/checks.h"

#include <map>

namespace partnership {

namespace {

using pages::RowKey;
using pages::RowRules;

const QString ShortPage1 = QStringLiteral("_PS1");
const QString ShortPage2 = QStringLiteral("_PS2");
const QString FullPage1 = QStringLiteral("_PF1");
const QString FullPage2 = QStringLiteral("_PF2");
const QString FullPage3 = QStringLiteral("_PF3");
const QString Total = QStringLiteral("4_19");

RowRules shortPage2Rules(const vb::Variant& page1Total)
{
    // The text is made here and captured by value, because the rules run after this function has
    // returned and must not hold on to its reference argument.
    const QString shown = kelbase::vNullToText(page1Total);
    return [shown](pages::BoxRow& row) { applyShortPage2Rules(row, shown); };
}

RowRules fullPage3Rules(const FullPage3Carried& carried)
{
    return [carried](pages::BoxRow& row) { applyFullPage3Rules(row, carried); };
}

// Full page 2's carried columns, by their names.
struct Page2Figures
{
    vb::Variant box4_39;
    vb::Variant box4_47;
    vb::Variant box4_51;
};

Page2Figures page2Figures(const jet::Recordset& rs)
{
    return {rs.Field(QStringLiteral("4_39")), rs.Field(QStringLiteral("4_47")), rs.Field(QStringLiteral("4_51"))};
}

FullPage3Carried carried(const vb::Variant& page1Total, const Page2Figures& page2)
{
    // The four figures have one type, so a wrong order would compile. 4.51 must stay last: it
    // alone is rounded to whole pounds before adding. With 4.39 and 4.47 at 10.50 each and 4.51 at
    // 100.50, the sum is 21 + 100 = 121.
    return fullPage3Carried(page1Total, page2.box4_39, page2.box4_47, page2.box4_51);
}

} // namespace

bool carryStoredRows(const jet::Database& db)
{
    try {
        const std::map<RowKey, vb::Variant> shortTotals = pages::columnByRow(db, ShortPage1, Total);
        const auto shortPage2 =
            pages::reworkTable(db, ShortPage2, shortPage2Boxes(), [&](const RowKey& key) -> std::optional<RowRules> {
                const auto total = shortTotals.find(key);
                // Only a missing page 1 row means no rules. A row whose 4.19 is Null is found, and
                // carries an empty text.
                if (total == shortTotals.end())
                    return std::nullopt;
                return shortPage2Rules(total->second);
            });
        const std::map<RowKey, vb::Variant> fullTotals = pages::columnByRow(db, FullPage1, Total);
        std::map<RowKey, Page2Figures> fullPage2;
        jet::Recordset page2 = db.OpenRecordset(QStringLiteral("select * from _PF2"), jet::RecordsetType::Snapshot);
        for (; !page2.Eof(); page2.MoveNext())
            fullPage2[{page2.Field(QStringLiteral("PERSONNO")).toLong(),
                       std::int16_t(page2.Field(QStringLiteral("COPY")).toInteger())}] = page2Figures(page2);
        page2.Close();
        const auto fullPage3 =
            pages::reworkTable(db, FullPage3, fullPage3Boxes(), [&](const RowKey& key) -> std::optional<RowRules> {
                const auto total = fullTotals.find(key);
                const auto figures = fullPage2.find(key);
                // Both rows of the same person and copy are needed, the same condition
                // workOutPage3 sets.
                if (total == fullTotals.end() || figures == fullPage2.end())
                    return std::nullopt;
                return fullPage3Rules(carried(total->second, figures->second));
            });
        return pages::storeInOneTransaction(db, {{ShortPage2, shortPage2}, {FullPage3, fullPage3}});
    } catch (const vb::Error&) {
        // False therefore covers a failure as well as a database that needed no change; the caller
        // cannot tell them apart.
        return false;
    }
}

} // namespace partnership
