// A fixture return on a temporary installation, with the main window loaded and the main return's
// page forms registered: a person with pages 1, 2 and 8 and their rows, made current.
#pragma once

#include "db/testdb.h"
#include "pages/main/boxcontrols.h"
#include "pages/main/pagebase.h"
#include "shell/mdimain.h"
#include "ui/ui.h"

#include <gtest/gtest.h>
#include <memory>

namespace pagestest {

class PagesTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    const jet::Database& db() { return m_install.db(); }
    testdb::TempInstallation& installation() { return m_install; }

    // Adds a person whose return has main return pages 1, 2 and 8, with a row in each page table
    // holding the values given (a table left out gets an empty row, one named with `missing` none).
    std::int32_t addReturn(const testdb::Values& tr1 = {}, const testdb::Values& tr2 = {},
                           const testdb::Values& tr8 = {}, const QString& missing = QString());
    void choose(std::int32_t person);

    // Opens the section at this row of the list (0 page 1, 1 page 2, 2 page 8), as a double-click.
    pages::PageBase* openRow(int row);
    pages::PageBase* openPage() const;

    // A column of the person's row of a page table.
    vb::Variant column(const QString& table, std::int32_t person, const QString& name);
    // A control of the open page by name ("chkMain(3)").
    QWidget* control(const QString& name) const;

    // The toolbar's Back and Next tooltips.
    QString backTip() const;
    QString nextTip() const;

    std::unique_ptr<mdiMain> m_main;

private:
    testdb::TempInstallation m_install;
    jet::Recordset m_persons;
};

// Page 8's closing message.
extern const QString Completed;

// Closes the open page without questions.
void closeQuietly(pages::PageBase* page);

} // namespace pagestest
