/*
 * Checks that the columns the checker lists as read exist in a newly created database. Each entry
 * of coder::columnsRead is looked up in its table, its stored type is matched against its declared
 * kind by codeKindFits, and a pair of table and column may be listed only once.
 */
#include "coder/income/gathering.h"
#include "db/testdb.h"
#include "jet/recordset.h"

#include <gtest/gtest.h>

#include <set>

using jet::FieldType;

namespace {

QString codeColumnName(std::string_view name)
{
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// Text fits dates and amounts as well, because the pages store boxes as text; a tick must be a
// real Boolean.
bool codeKindFits(calc::ColumnKind kind, FieldType type)
{
    switch (kind) {
    case calc::ColumnKind::Tick:
        return type == FieldType::Boolean;
    case calc::ColumnKind::Text:
        return type == FieldType::Text;
    case calc::ColumnKind::Date:
        return type == FieldType::Date || type == FieldType::Text;
    case calc::ColumnKind::Amount:
    case calc::ColumnKind::Number:
        return type == FieldType::Text || type == FieldType::Currency || type == FieldType::Long ||
               type == FieldType::Integer;
    }
    return false;
}

} // namespace

// Every column the checker reads is one the pages and wizards store, so it must be in the shipped
// schema with a type its reader takes.
TEST(CodeColumnContract, EveryColumnReadIsInAFreshDatabaseOnce)
{
    testdb::TempInstallation installation;
    std::set<std::pair<std::string_view, std::string_view>> seen;
    for (const calc::ColumnRead& column : coder::columnsRead()) {
        SCOPED_TRACE(std::string(column.table) + "." + std::string(column.column));
        EXPECT_TRUE(seen.emplace(column.table, column.column).second) << "declared twice";
        jet::Recordset rs =
            installation.db().OpenRecordset(codeColumnName(column.table), jet::RecordsetType::Table);
        // Stops the test, since an absent column has no type to compare.
        ASSERT_TRUE(rs.FieldNames().contains(codeColumnName(column.column)));
        EXPECT_TRUE(codeKindFits(column.kind, rs.fieldType(codeColumnName(column.column))));
        EXPECT_FALSE(column.feeds.empty());
    }
    // With an empty list the loop would check nothing and still pass.
    EXPECT_FALSE(seen.empty());
}
