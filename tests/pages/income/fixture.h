// A fixture return on a temporary installation with the main window loaded and main return pages
// 3 to 7 registered: a person with those five sections and a row in each page table, made current.
#pragma once

#include "db/testdb.h"
#include "pages/main/pagebase.h"
#include "shell/mdimain.h"
#include "ui/ui.h"

#include <gtest/gtest.h>
#include <memory>

namespace incometest {

class IncomeTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    const jet::Database& db() { return m_install.db(); }
    testdb::TempInstallation& installation() { return m_install; }

    // Adds a person with pages 3 to 7, the row of `page` holding `values` (the other rows empty),
    // makes the person current and returns the number.
    std::int32_t addReturn(int page = 0, const testdb::Values& values = {});
    // Opens main return page 3 to 7 of the current person, as a double-click on its section.
    pages::PageBase* openPage(int page);
    pages::PageBase* openedPage() const;

    // A column of the person's row of a page table.
    vb::Variant column(int page, std::int32_t person, const QString& name);
    // A control of the open page by name ("mtxAmount(3)").
    QWidget* control(const QString& name) const;
    QString text(const QString& name) const;
    int tick(const QString& name) const;

    // Types into a box and leaves it for `next`, as a user would with the mouse.
    void typeAndLeave(const QString& box, const QString& typed, const QString& next);
    // Saves the open page with Next past its last part, answering that the section is complete.
    void saveByNext();

    std::unique_ptr<mdiMain> m_main;

private:
    testdb::TempInstallation m_install;
    jet::Recordset m_persons;
};

// Closes the open page without questions.
void closeQuietly(pages::PageBase* page);

// Counts beeps while it lives.
class BeepCounter
{
public:
    BeepCounter();
    ~BeepCounter();
    int count = 0;
};

} // namespace incometest
