#include "coder/income/gathering.h"
#include "db/testdb.h"
#include "jet/recordset.h"

#include <gtest/gtest.h>

#include <set>

namespace {

QString codeColumnName(std::string_view name)
{
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

} // namespace

// Every amount the checker reads is a box the pages store, so it must be in the shipped schema.
TEST(CodeColumnContract, EveryColumnReadIsInAFreshDatabaseOnce)
{
    testdb::TempInstallation installation;
    std::set<std::pair<std::string_view, std::string_view>> seen;
    for (const calc::ColumnRead& column : coder::columnsRead()) {
        SCOPED_TRACE(std::string(column.table) + "." + std::string(column.column));
        EXPECT_TRUE(seen.emplace(column.table, column.column).second) << "declared twice";
        jet::Recordset rs =
            installation.db().OpenRecordset(codeColumnName(column.table), jet::RecordsetType::Table);
        ASSERT_TRUE(rs.FieldNames().contains(codeColumnName(column.column)));
        const jet::FieldType type = rs.fieldType(codeColumnName(column.column));
        EXPECT_TRUE(type == jet::FieldType::Text || type == jet::FieldType::Currency ||
                    type == jet::FieldType::Long);
        EXPECT_FALSE(column.feeds.empty());
    }
    EXPECT_FALSE(seen.empty());
}
