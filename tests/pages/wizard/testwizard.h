// A test wizard over small tables of the tests: TEST_ITEMS (the person's items per copy, with a
// Yes/No column shown on the second tab only) and TEST_PAGE (a page per copy whose box columns T1
// and T3 take the sums of those codes). Its transfer fails while `failures` is above 0, after it
// has written its first box.
#pragma once

#include "pages/wizard/wizardbase.h"
#include "wizard/wizardtest.h"

#include <QStringList>

namespace wizardtest {

class TestWizard : public wizard::WizardBase
{
public:
    explicit TestWizard(QWidget* parent = nullptr);

    // Transfers still to fail, and each hook call with the copy current then ("leaving 2").
    static inline int failures = 0;
    static inline QStringList hookCalls;

protected:
    TestWizard(const wizard::WizardDef& def, QWidget* parent);
    wizard::TransferOutcome transfer(const wizard::TransferProgress& progress) override;
    bool leavingCopy() override;
    void copyShown() override;
};

// The same wizard registered as the interest wizard's kind, without copies.
class KindWizard : public TestWizard
{
public:
    KindWizard();
};

// A wizard whose two tabs list named owners (TEST_OWNERS) above their lines (TEST_LINES, a table
// of its own per tab): the lines of the owner current in the list above.
class MasterWizard : public wizard::WizardBase
{
public:
    MasterWizard();

protected:
    wizard::TransferOutcome transfer(const wizard::TransferProgress&) override { return {}; }
};

// A wizard without tabs or selection: a grid of assets (TEST_ASSETS) and the boxes of the asset in
// view under it.
class DetailWizard : public wizard::WizardBase
{
public:
    DetailWizard();

protected:
    wizard::TransferOutcome transfer(const wizard::TransferProgress&) override { return {}; }
};

inline const QString TestCaption = QStringLiteral("Test Wizard - Copy");

class TestWizardTest : public testwizard::WizardTest
{
protected:
    void SetUp() override;

    // A person with `copies` copies (EP_NUM; Null for none), made current.
    std::int32_t addTestPerson(const vb::Variant& copies = vb::Variant(2));
    void addItem(std::int32_t person, int copy, const char* code, const char* description,
                 const vb::Variant& amount = vb::Null, const vb::Variant& date = vb::Null);
    int items(const QString& where, const jet::Params& params);
    vb::Variant box(std::int32_t person, int copy, const QString& column);
    // An owner of the master wizard's lists and one of its lines; the owner's number.
    std::int32_t addOwner(std::int32_t person, const char* group, const char* name, const char* notes = "");
    void addLine(std::int32_t person, std::int32_t owner, const char* code, const char* description);
    // The test wizard shown modal on the current person and copy, titled for `copy`.
    void withTestWizard(int copy, const std::function<void(TestWizard&)>& body);
};

// The descriptions a grid lists, top to bottom.
QStringList testShownDescriptions(wizard::WizardBase& wizard, int tab);

} // namespace wizardtest
