/*
 * Checks the two routines that fill lists from the COLLATE_ITEMS table: LoadLookupList for a combo
 * box and LoadValueItems for a grid column. The fixture builds a temporary installation, replaces
 * its EMP groups with three known rows and makes it the tax database that both routines read. The
 * same rows serve both, and the routines treat the group "EMP1 " with its blank differently.
 */
#include "db/testdb.h"
#include "forms/datacontrol.h"
#include "forms/datagrid.h"
#include "forms/lists.h"
#include "shell/kelbase.h"
#include "shell/lookups.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

using namespace kelbase;

namespace {

class Lookups : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each row is group, item and name. "Zeta  " has blanks to be trimmed, EMP2 must stay out
        // of the EMP1 lists, and Zeta stands before Alpha so that table order differs from name
        // order.
        const QList<QStringList> rows = {
            {QStringLiteral("EMP1"), QStringLiteral("10_1"), QStringLiteral("Zeta  ")},
            {QStringLiteral("EMP2"), QStringLiteral("1_8"), QStringLiteral("Other")},
            {QStringLiteral("EMP1 "), QStringLiteral("3_16"), QStringLiteral("Alpha")}};
        // The lists of these groups are the test's own, not the shipped ones.
        m_install.db().Execute(QStringLiteral("delete from COLLATE_ITEMS where FORM_GROUP like 'EMP%'"));
        for (const QStringList& r : rows)
            m_install.db().Execute(
                QStringLiteral("insert into COLLATE_ITEMS (FORM_GROUP, ITEM, \"DESC\") values (?, ?, ?)"),
                {r[0], r[1], r[2]});
        setTaxDatabase(m_install.db());
    }
    // Runs before m_install is destroyed, so the shell lets go of the database while it still
    // exists.
    void TearDown() override { closeTaxDatabase(); }

    testdb::TempInstallation m_install;
};

QStringList entries(const forms::ComboBox& list)
{
    QStringList texts;
    for (int i = 0; i < list.listCount(); ++i)
        texts.append(list.itemText(i));
    return texts;
}

} // namespace

TEST_F(Lookups, TheDropDownListIsInOrderOfTheNames)
{
    testui::MessageScript none;
    forms::ComboBox list;
    // Must be gone after loading, which shows that the list is emptied before it is filled.
    list.addItem(QStringLiteral("stale"));
    // The blanks around the argument are trimmed, so the row stored as EMP1 is found. Its entry is
    // the trimmed name, a semicolon and the item.
    LoadLookupList(list, QStringLiteral(" EMP1 "));
    // The group is compared as stored: "EMP1 " with its blank is not the group EMP1.
    EXPECT_EQ(entries(list), QStringList{QStringLiteral("Zeta;10_1")});
    EXPECT_EQ(giBusyCount, 0);
}

TEST_F(Lookups, UnknownOrHostileGroupsLoadNothing)
{
    testui::MessageScript none;
    forms::ComboBox list;
    // The second group must be compared as one plain value. Pasted into the SQL text, its
    // condition '1'='1' would hold for all rows and fill the list.
    for (const QString& group : {QStringLiteral("NONE"), QStringLiteral("EMP1' or '1'='1")}) {
        LoadLookupList(list, group);
        EXPECT_TRUE(entries(list).isEmpty()) << group.toStdString();
    }
}

TEST_F(Lookups, TheGridValueListKeepsTheTableOrder)
{
    testui::MessageScript none;
    forms::DataGrid grid;
    const int type = grid.addColumn(QStringLiteral("Type"), QStringLiteral("ITEM"));
    LoadValueItems(grid, QStringLiteral("Type"), QStringLiteral("EMP1"));
    using Item = std::pair<QString, QString>;
    // Unlike the drop-down list, this one also takes the row stored under "EMP1 ", so both Zeta
    // and Alpha are expected, as pairs of item and name.
    EXPECT_EQ(grid.column(type).valueItems, (QList<Item>{{QStringLiteral("10_1"), QStringLiteral("Zeta")},
                                                         {QStringLiteral("3_16"), QStringLiteral("Alpha")}}));
    EXPECT_TRUE(grid.column(type).translate);
    // An unknown group clears the items loaded before; it does not leave them in place.
    LoadValueItems(grid, QStringLiteral("Type"), QStringLiteral("NONE"));
    EXPECT_TRUE(grid.column(type).valueItems.isEmpty());
}
