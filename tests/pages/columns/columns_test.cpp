// Every column that a page or a wizard of the program reads or writes is in the database as it is
// freshly made from the shipped schema; no test adds a column to a table the schema defines.
#include "app/wiring.h"
#include "db/testdb.h"
#include "pages/income/frminterest.h"
#include "pages/land/frmland.h"
#include "pages/main/pagebase.h"
#include "shell/pageregistry.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

const char* const ColumnsFormCodes[] = {"TR", "EP", "SS", "SE", "PS", "PF", "LP", "FR", "TS", "CG", "NR"};

QStringList columnsOf(const jet::Database& db, const QString& table)
{
    return db.OpenRecordset(table, jet::RecordsetType::Table).FieldNames();
}

TEST(ShippedColumns, EveryRegisteredPageFindsTheColumnOfEachOfItsBoxes)
{
    testdb::TempInstallation install;
    app::wireProgram();
    int pages = 0;
    for (const char* code : ColumnsFormCodes) {
        const QString form = QString::fromLatin1(code);
        for (std::int16_t page = 1; kelbase::isKnownPage(form, page); ++page) {
            if (!kelbase::isPageFormRegistered(form, page))
                continue;
            std::unique_ptr<kelbase::PageFormProtocol> made(kelbase::pageFactory(form, page)());
            const auto* base = dynamic_cast<const pages::PageBase*>(made.get());
            ASSERT_NE(base, nullptr) << code << page;
            const QString table = base->definition().table.toString();
            const QStringList have = columnsOf(install.db(), table);
            EXPECT_TRUE(have.contains(QStringLiteral("PERSONNO"))) << table.toStdString();
            for (const pages::BoxDef& box : base->boxes())
                if (box.holdsBox()) {
                    EXPECT_TRUE(have.contains(base->columnOf(box).toString()))
                        << table.toStdString() << " has no column " << base->columnOf(box).chars;
                }
            ++pages;
        }
    }
    // The main return's eight pages at least.
    EXPECT_GE(pages, 8);
}

using ColumnsWizardMaker = std::function<std::unique_ptr<wizard::WizardBase>()>;

const struct
{
    const char* name;
    ColumnsWizardMaker make;
} ColumnsWizards[] = {
    {"frmInterest", [] { return std::make_unique<income::frmInterest>(); }},
    {"frmLand", [] { return std::make_unique<land::frmLand>(); }},
};

TEST(ShippedColumns, EveryWizardFindsTheColumnOfEachOfItsGridColumns)
{
    testdb::TempInstallation install;
    for (const auto& w : ColumnsWizards) {
        const std::unique_ptr<wizard::WizardBase> made = w.make();
        const wizard::WizardDef& def = made->definition();
        const QStringList have = columnsOf(install.db(), QString::fromUtf8(def.table));
        EXPECT_TRUE(have.contains(QStringLiteral("PERSONNO"))) << w.name;
        for (const wizard::TabDef& tab : def.tabs)
            for (const wizard::ColumnDef& column : tab.columns)
                EXPECT_TRUE(have.contains(QString::fromUtf8(column.field)))
                    << w.name << ": " << def.table << " has no column " << column.field;
    }
}

} // namespace
