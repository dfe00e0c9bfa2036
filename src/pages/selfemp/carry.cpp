#include "pages/selfemp/carry.h"

#include "jet/database.h"
#include "jet/recordset.h"
#include "pages/selfemp/businessrules.h"
#include "pages/main/rework.h"
#include "pages/main/storedrow.h"
#include "shell/core/checks.h"

#include <map>

namespace selfemp {

namespace {

using pages::RowKey;
using pages::RowRules;

const QString Page1 = QStringLiteral("_SE1");
const QString Page2 = QStringLiteral("_SE2");
const QString Page3 = QStringLiteral("_SE3");
const QString Page4 = QStringLiteral("_SE4");

// A carried figure as the pages read it: empty or not a number counts as 0.
std::int64_t carriedPounds(const vb::Variant& value)
{
    return pages::poundsOf(kelbase::vNullToText(value));
}

RowRules page3Rules(std::int64_t page1Profit, std::int64_t page2Profit)
{
    return [=](pages::BoxRow& row) { applyPage3Rules(row, page1Profit, page2Profit); };
}

RowRules page4Rules(std::int64_t taxableProfit, bool single)
{
    return [=](pages::BoxRow& row) { applyPage4Rules(row, taxableProfit, single); };
}

} // namespace

void carryFrom(const jet::Database& db, const QString& table, std::int32_t person, std::int16_t copy)
{
    pages::reworkPerson(db, person, {{table, copy}});
}

bool carryStoredRows(const jet::Database& db)
{
    try {
        const std::map<RowKey, vb::Variant> page1 = pages::columnByRow(db, Page1, QStringLiteral("3_13"));
        const std::map<RowKey, vb::Variant> page2 = pages::columnByRow(db, Page2, QStringLiteral("3_57"));
        std::map<std::int32_t, bool> single;
        jet::Recordset persons =
            db.OpenRecordset(QStringLiteral("select REFNO, SE_NUM from PERSONS"), jet::RecordsetType::Snapshot);
        for (; !persons.Eof(); persons.MoveNext())
            single[persons.Field(QStringLiteral("REFNO")).toLong()] = oneBusiness(persons.Field(QStringLiteral("SE_NUM")));
        persons.Close();

        // Page 3's taxable profits as page 4 is to read them: reworked where page 3 is, else stored.
        std::map<RowKey, std::int64_t> taxable;
        const auto page3 = pages::reworkTable(
            db, Page3, page3Boxes(),
            [&](const RowKey& key) -> std::optional<RowRules> {
                const auto one = page1.find(key);
                const auto two = page2.find(key);
                if (one == page1.end() || two == page2.end())
                    return std::nullopt;
                return page3Rules(carriedPounds(one->second), carriedPounds(two->second));
            },
            [&](const RowKey& key, const pages::BoxRow& row) {
                taxable[key] = pages::poundsOf(pages::columnText(row, page3Boxes(), QStringLiteral("3_89")));
            });
        const auto page4 = pages::reworkTable(db, Page4, page4Boxes(), [&](const RowKey& key) -> std::optional<RowRules> {
            const auto profit = taxable.find(key);
            const auto count = single.find(key.first);
            return page4Rules(profit != taxable.end() ? profit->second : 0, count != single.end() && count->second);
        });
        return pages::storeInOneTransaction(db, {{Page3, page3}, {Page4, page4}});
    } catch (const vb::Error&) {
        return false;
    }
}

} // namespace selfemp
