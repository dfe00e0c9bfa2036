// A temporary installation with the main window loaded on it, the test page registered for every
// page of the return, and one-call builders for a person's return.
#pragma once

#include "pages/pagefixture.h"
#include "testpage.h"

namespace mainwin {

// One section of a return: its part, page, copy and status.
struct Section
{
    const char* form;
    std::int16_t page;
    std::int16_t copy = 1;
    std::int16_t status = 1;
};

// The FORMORDER of a part's page.
std::int16_t formOrder(const QString& form, std::int16_t page);

class MainWindowTest : public testpages::PageFixture
{
protected:
    void registerPages() override;
    void TearDown() override;

    // Adds a person with these sections (in any order) and the page row of each.
    std::int32_t addReturn(const QString& name, const QList<Section>& sections);
    // STATUS of the person (sectionStatus gives a section's).
    int personStatus(std::int32_t person);

    // The page open now (nullptr with none).
    TestPage* openPage() const;
    // Unloads the open page as CancelSection does, without any question.
    void closeWithoutSaving();
    // Opens the section of the list at this row (0-based), as a double-click does.
    void openRow(int row);
};

} // namespace mainwin
