// The interest and dividends wizard on a fixture return: the income pages' fixture, a person
// whose return has pages 3 to 7 (and foreign page 2 on request), and builders for item rows.
#pragma once

#include "fixture.h"
#include "pages/income/frminterest.h"

#include <functional>

namespace incometest {

struct Item
{
    const char* code;
    const char* description;
    vb::Variant gross = vb::Null;
    vb::Variant tax = vb::Null;
    vb::Variant net = vb::Null;
    vb::Variant years = vb::Null;
    vb::Variant date = vb::Null;
};

class WizardTest : public IncomeTest
{
protected:
    void SetUp() override;

    // Adds a return (pages 3 to 7, and foreign page 2 with `foreign`) and makes the person current.
    std::int32_t addWizardReturn(bool foreign = true);
    void addItem(std::int32_t person, const Item& item);

    // Opens the wizard modal and runs `body` while it is up; the body closes it (or the test fails
    // and it is closed for it).
    void withWizard(const std::function<void(income::frmInterest&)>& body);

    int itemRows(std::int32_t person, const QString& where = QString(), const jet::Params& params = {});
    vb::Variant foreignColumn(std::int32_t person, const QString& name);
};

// The Cancel question's answer given, and the window gone.
void cancelWizard(income::frmInterest& wizard, int answer = forms::answer::Yes);

vb::Currency money(const char* text);

} // namespace incometest
