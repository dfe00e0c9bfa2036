// The employment wizard on a fixture return: a person with two employments (pages 1 and 2 of copies
// 1 and 2, EP_NUM 2), made current; item rows in one call; the wizard shown modal on a copy.
#pragma once

#include "fixture.h"
#include "pages/employment/frmemployment.h"

#include <functional>

namespace employmenttest {

struct EmploymentItem
{
    int copy = 1;
    const char* group = "EMP1";
    const char* code = "1_8";
    const char* description = "";
    vb::Variant amount = vb::Null;
    vb::Variant tax = vb::Null;
    vb::Variant date = vb::Null;
};

class EmploymentWizardTest : public EmploymentTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A person with two employments whose pages hold `page1` and `page2` in copy `copy`.
    std::int32_t addWizardPerson(int copy = 1, const testdb::Values& page1 = {},
                                 const testdb::Values& page2 = {});
    void addItem(std::int32_t person, const EmploymentItem& item);
    // The wizard shown modal on `copy` (giCurrentCopy), with `body` run while it is up.
    void withWizard(int copy, const std::function<void(employment::frmEmployment&)>& body);
    // A box's stored text; empty for Null.
    QString box(int page, std::int32_t person, const char* name, int copy)
    {
        const vb::Variant value = stored(page, person, name, copy);
        return value.isNull() ? QString() : value.toString();
    }
};

void cancelEmploymentWizard(employment::frmEmployment& wizard, int answer = forms::answer::Yes);

// A click on the copy scroller's arrow: -1 the left one (the copy before), +1 the right one.
void clickCopyArrow(wizard::WizardBase& wizard, int direction);

// The report preview that Print opened, checked for its selection formula and title: the texts of
// all its pages. It is printed to PDF (into the folder KELODGE_SCREENSHOTS names, when set) and closed.
QStringList printedReport(const QString& formula, const QString& title);

// The descriptions the grid of a tab lists, top to bottom.
QStringList listedItems(employment::frmEmployment& wizard, int tab);

} // namespace employmenttest
