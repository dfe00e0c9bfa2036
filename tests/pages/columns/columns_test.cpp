// Every column that a page or a wizard of the program reads or writes is in the database as it is
// freshly made from the shipped schema; no test adds a column to a table the schema defines.
#include "app/wiring.h"
#include "db/testdb.h"
#include "help/helpfile.h"
#include "pages/income/frminterest.h"
#include "pages/land/frmland.h"
#include "pages/main/pagebase.h"
#include "shell/helpids.h"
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

// Makes every page form the program registers, in the order of the return, and hands it to `check`;
// gives how many there were.
int forEachRegisteredPage(const std::function<void(const pages::PageBase& page)>& check)
{
    app::wireProgram();
    int pages = 0;
    for (const char* code : ColumnsFormCodes) {
        const QString form = QString::fromLatin1(code);
        for (std::int16_t page = 1; kelbase::isKnownPage(form, page); ++page) {
            if (!kelbase::isPageFormRegistered(form, page))
                continue;
            std::unique_ptr<kelbase::PageFormProtocol> made(kelbase::pageFactory(form, page)());
            const auto* base = dynamic_cast<const pages::PageBase*>(made.get());
            EXPECT_NE(base, nullptr) << code << page;
            if (!base)
                continue;
            check(*base);
            ++pages;
        }
    }
    return pages;
}

TEST(ShippedColumns, EveryRegisteredPageFindsTheColumnOfEachOfItsBoxes)
{
    testdb::TempInstallation install;
    const int pages = forEachRegisteredPage([&](const pages::PageBase& base) {
        const QString table = base.definition().table.toString();
        const QStringList have = columnsOf(install.db(), table);
        EXPECT_TRUE(have.contains(QStringLiteral("PERSONNO"))) << table.toStdString();
        for (const pages::BoxDef& box : base.boxes()) {
            if (box.holdsBox()) {
                EXPECT_TRUE(have.contains(base.columnOf(box).toString()))
                    << table.toStdString() << " has no column " << base.columnOf(box).chars;
            }
        }
    });
    // The main return's eight pages at least.
    EXPECT_GE(pages, 8);
}

// F1 on any page of the return, and on the wizards that do not register, opens a topic of its own in
// the shipped main help file, titled as the window is.
TEST(PageHelp, EveryPageHasATopicOfItsOwnTitledAsThePage)
{
    QString error;
    const std::optional<help::HelpFile> file =
        help::HelpFile::load(QStringLiteral(KELODGE_SOURCE_DIR "/data/help/Kelodge.hlp"), &error);
    ASSERT_TRUE(file.has_value()) << error.toStdString();
    testdb::TempInstallation install;
    const int pages = forEachRegisteredPage([&](const pages::PageBase& base) {
        const std::string name = base.objectName().toStdString();
        const int id = helpid::pageForm(base.objectName());
        EXPECT_NE(id, helpid::PageForm) << name;
        const qsizetype topic = file->topicById(id);
        ASSERT_GE(topic, 0) << name << " id " << id;
        EXPECT_EQ(file->topics()[topic].title, pages::text(base.definition().caption)) << name;
        // The topic speaks of the page itself, not only its title.
        EXPECT_GT(file->html(topic).size(), 200) << name;
    });
    EXPECT_EQ(pages, 34);
    for (const helpid::PageFormTopic& wizard : helpid::WizardTopics)
        EXPECT_GE(file->topicById(wizard.id), 0) << wizard.form.data();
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
