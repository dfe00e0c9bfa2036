// A temporary installation on which the program starts as it does for the user: Sub Main with the
// disclaimer, the password check, the main window with its menus and the welcome screen, and the
// persons window, the return details dialog and the pages of the main return joined to the main
// window as the program joins them.
#pragma once

#include "db/testdb.h"
#include "shell/mdimain.h"
#include "ui/ui.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace startuptest {

inline QString s(const char* text)
{
    return QString::fromUtf8(text);
}

class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    const jet::Database& db() { return m_install.db(); }
    testdb::TempInstallation& installation() { return m_install; }

    // Runs Sub Main to its end; true when the program ended on the way.
    bool runMain();
    // Closes what Sub Main opened, so that the program can start again.
    void closeProgram();

    // The COMPANY row.
    vb::Variant company(const QString& column);
    void setCompany(const QString& column, const vb::Variant& value);

    // The main window loaded and shown on the installation without Sub Main.
    mdiMain& openMainWindow();
    // Makes the person current and lists its sections, as choosing it in the persons window does.
    void choose(std::int32_t person);

    // A line appended to Kelodge.ini.
    void appendIni(const QByteArray& text);

    QPointer<mdiMain> m_main;

private:
    testdb::TempInstallation m_install;
    testui::EndTrap m_end;
};

} // namespace startuptest
