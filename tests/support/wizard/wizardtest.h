// Wizards on a fixture return: a temporary installation with the main window loaded and the tax
// database open, a person made current in one call, a wizard shown modal and driven while it is up,
// its Cancel question answered, and item rows added in one call.
#pragma once

#include "db/testdb.h"
#include "shell/mdimain.h"
#include "ui/ui.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace wizard {
class WizardBase;
}

namespace testwizard {

class WizardTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    const jet::Database& db() { return m_install.db(); }
    testdb::TempInstallation& installation() { return m_install; }
    mdiMain& mainWindow() { return *m_main; }

    // Adds a PERSONS row with the values given (EP_NUM, SE_NUM ...) and makes it current.
    std::int32_t addCurrentPerson(const testdb::Values& values = {});
    // Makes a person current, as the persons window would.
    void makeCurrent(std::int32_t person);

private:
    testdb::TempInstallation m_install;
    std::unique_ptr<mdiMain> m_main;
    jet::Recordset m_persons;
};

// Runs `show` (which shows a window modal) and `body` while the window titled `title` is up; the
// body closes it, or the test fails and it is closed for it.
void driveModal(const QString& title, const std::function<void()>& show,
                const std::function<void(QWidget* window)>& body);

// Shows a wizard of type W modal, made active, and runs `body` while it is up.
template <class W> void withWizard(const QString& title, const std::function<void(W&)>& body)
{
    driveModal(
        title,
        [] {
            W window;
            window.showModal();
        },
        [&](QWidget* window) {
            auto* wizard = dynamic_cast<W*>(window);
            ASSERT_NE(wizard, nullptr);
            testui::activate(wizard);
            body(*wizard);
        });
}

// Cancel, answering the wizard's question (when it asks) with `answer`.
void cancelWizard(wizard::WizardBase& wizard, int answer = forms::answer::Yes);

// Clicks the date cell of the new-row line on the wizard's tab (from 1) and gives the help line it
// shows then.
QString dateCellHelp(wizard::WizardBase& wizard, int tab);

// Adds a row to an item table with the values given.
void addItemRow(const jet::Database& db, const QString& table, const testdb::Values& values);

} // namespace testwizard
