// The fixture of the page tests: a temporary installation with the main window loaded, the page
// forms of the test program registered, and a person whose return holds the sections and page rows
// a test asks for, as the return creator writes them. Pages open as a double-click on their
// section opens them, and are driven by keys and clicks.
#pragma once

#include "db/testdb.h"
#include "pages/main/boxcontrols.h"
#include "pages/main/pagebase.h"
#include "shell/mdimain.h"
#include "ui/ui.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <memory>

namespace testpages {

// One section of a return and the values of its page row, in the page's own table "_" + form +
// page unless `table` names another; no row at all when `withRow` is false.
struct Section
{
    const char* form = "TR";
    int page = 1;
    int copy = 1;
    testdb::Values values{};
    int status = 1;
    bool withRow = true;
    const char* table = nullptr;
};

class PageFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Registers the page forms the test program tests (every registration is cleared before).
    virtual void registerPages() = 0;

    const jet::Database& db() { return m_install.db(); }
    testdb::TempInstallation& installation() { return m_install; }

    // Adds a person with these sections (PERSONS_SECTIONS with the creator's FORMORDER) and their
    // page rows (with COPY on a part whose tables carry it), and makes the person current.
    std::int32_t addReturn(const QList<Section>& sections, const QString& name = QStringLiteral("Ann Smith"));
    // Makes a person current, as the persons window does when the user chooses it.
    void choose(std::int32_t person);

    // Opens the section of the current person's list for FORM, PAGE and COPY, as a double-click on it
    // does; nullptr when the list has no such section or no page opened.
    pages::PageBase* openPage(const QString& form, int page, int copy = 1);
    pages::PageBase* openedPage() const;

    // A control of the open page by name ("mtxAmount(3)"), failing the test when there is none.
    QWidget* control(const QString& name) const;
    QString text(const QString& name) const;
    int tick(const QString& name) const;
    // The question or box-number label of the open page that shows this text on the part in view;
    // nullptr when there is none.
    QWidget* visibleLabel(const QString& shown) const;
    // Shows the part that holds a control, as the user does before typing into it.
    void showPartOf(QWidget* control);
    // Types into a box and leaves it for `next`, as a user would with the mouse.
    void typeAndLeave(const QString& box, const QString& typed, const QString& next);
    // Saves the open page with Next past its last part, answering that the section is complete.
    void saveByNext();
    // The same while another process holds the person's row: the lock is reported and the user
    // answers Cancel.
    void saveByNextWhileRowLocked(std::int32_t person);

    // A column of the person's page row (of the copy, on a table with COPY).
    vb::Variant column(const QString& table, std::int32_t person, const QString& name, int copy = 0);
    // STATUS of the person's section.
    int sectionStatus(std::int32_t person, const QString& form, int page, int copy = 1);
    QString sectionDescription(std::int32_t person, const QString& form, int page, int copy = 1);

    // Prints the open page's report to a PDF file (as the default printer does under tests) and
    // gives the file's text; empty when pdftotext is missing.
    QString printedText();
    // The texts of the open page's printout that do not fit the place they are printed in (cut
    // off, or lines squeezed into a box too low for them).
    QStringList textsCutOffInPrint();

    // The toolbar's Back and Next tooltips.
    QString backTip() const;
    QString nextTip() const;

    // Saves a picture of the main window as <name>.png into the folder KELODGE_SCREENSHOTS names;
    // false (and nothing saved) without it.
    static bool screenshotsWanted();
    void screenshot(const QString& name);

    std::unique_ptr<mdiMain> m_main;
    // Set before SetUp: the user level the main window read from the settings stays; otherwise the
    // tests start as experts.
    bool m_keepUserLevel = false;

private:
    testdb::TempInstallation m_install;
    jet::Recordset m_persons;
};

// Closes the open page without questions.
void closeQuietly(pages::PageBase* page);

// Another process that holds the database's write lock until the object ends.
class LockHolder
{
public:
    LockHolder(const QString& taxData, std::int32_t person);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    bool locked() const { return m_locked; }

private:
    QProcess m_process;
    bool m_locked = false;
};

} // namespace testpages
