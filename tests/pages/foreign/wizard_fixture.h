// The foreign wizard on a fixture return: a current person with the foreign supplement (pages 1 to
// 3 once, page 4 once per property), the wizard's item rows added in one call, and the wizard shown
// modal and driven while it is up.
#pragma once

#include "pages/foreign/property/frmforeign.h"
#include "wizard/wizardtest.h"

namespace foreigntest {

class ForeignWizardTest : public testwizard::WizardTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A current person with `properties` foreign property pages (PROPERTIES and one _FR4 row each,
    // the address "Property n"), and rows of _FR1 and _FR2.
    std::int32_t addForeignPerson(int properties);
    void addSaving(std::int32_t person, const char* item, const testdb::Values& values = {});
    void addPropertyItem(std::int32_t person, int copy, const char* item, const char* amount,
                         const char* description = "");
    vb::Variant page(int number, std::int32_t person, const QString& column, int copy = 1);
    // Every column of every page row and wizard row of the person, for comparing before and after.
    QStringList everything(std::int32_t person);
    // Shows the wizard; it opens with the caption of the savings tab and the copy shown.
    void withForeign(int copy, const std::function<void(foreign::frmForeign&)>& body);
    QStringList shownColumn(foreign::frmForeign& wizard, int tab, int column);
};

} // namespace foreigntest
