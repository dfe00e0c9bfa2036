/*
 * Checks the register of open windows, where FormOpened and FormClosed keep what IsFormOpen
 * reports for each kind and page forms are also counted in giPageFormCount. Registering has side
 * effects that are tested too: the window gets its kind's help id, the main window becomes known,
 * and a calculator may cause the standard one to be loaded. The last tests cover where
 * PlacePageForm puts a page and what happens when a page outlives its frame. The register is
 * global, so each test has to leave it as it found it.
 */
#include "fakemain.h"
#include "forms/form.h"
#include "shell/formlist.h"
#include "shell/helpids.h"
#include "shell/kelbase.h"
#include "vb/error.h"
#include "ui/ui.h"

#include <QMdiSubWindow>
#include <memory>

#include <gtest/gtest.h>

using namespace kelbase;

namespace {

// Resets the page form count, the page form flag and the calculator loader, which would otherwise
// carry over from one test to the next.
class Register : public ::testing::Test
{
protected:
    void SetUp() override { giPageFormCount = 0; }
    void TearDown() override
    {
        // The count is zeroed first because closing clears the flag only when no page form
        // remains: from a left-over 2 it would go to 1 and the flag would stay. From 0 it goes to
        // -1 and clears the flag, so the count is zeroed once more.
        giPageFormCount = 0;
        FormClosed(kind::PageForm);
        giPageFormCount = 0;
        // The loader set by a test refers to that test's locals and must not outlive them.
        setStandardCalculatorLoader({});
    }
};

} // namespace

TEST_F(Register, PageFormsAreCounted)
{
    FormOpened(kind::PageForm);
    FormOpened(kind::PageForm);
    FormClosed(kind::PageForm);
    EXPECT_TRUE(IsFormOpen(kind::PageForm));
    EXPECT_EQ(giPageFormCount, 1);
    FormClosed(kind::PageForm);
    EXPECT_FALSE(IsFormOpen(kind::PageForm));
    EXPECT_EQ(giPageFormCount, 0);
}

TEST_F(Register, ClosingBelowZeroIsNotHeldAndTheNextOpenSetsTheFlag)
{
    // A close with nothing open takes the count to -1 instead of stopping at 0. The next open
    // brings it to 0 and still sets the flag, so after an unmatched close the flag and the count
    // disagree.
    FormClosed(kind::PageForm);
    EXPECT_EQ(giPageFormCount, -1);
    EXPECT_FALSE(IsFormOpen(kind::PageForm));
    FormOpened(kind::PageForm);
    EXPECT_EQ(giPageFormCount, 0);
    EXPECT_TRUE(IsFormOpen(kind::PageForm));
}

namespace {

// An id of 0 marks a kind whose window is left without a help id.
struct IdCase
{
    std::int16_t kind;
    int id;
};

class HelpIds : public ::testing::TestWithParam<IdCase>
{
};

} // namespace

TEST_P(HelpIds, TheRegisteringWindowGetsItsKindsId)
{
    const IdCase& c = GetParam();
    forms::Form window;
    FormOpened(c.kind, &window);
    EXPECT_EQ(window.helpContextId(), c.id);
    EXPECT_TRUE(IsFormOpen(c.kind));
    // This suite does not use the Register fixture, so the close is what puts the register back.
    // For the PageForm case it also takes the count back down by one.
    FormClosed(c.kind);
    EXPECT_FALSE(IsFormOpen(c.kind));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HelpIds,
    ::testing::Values(IdCase{kind::Password, 548}, IdCase{kind::Config, 549}, IdCase{kind::Disclaim, 0},
                      IdCase{kind::About, 0}, IdCase{kind::People, 528}, IdCase{kind::Attach, 537},
                      IdCase{kind::CreateNew, 526}, IdCase{kind::Gains, 555}, IdCase{kind::TaxCoder, 533},
                      IdCase{kind::Interest, 554}, IdCase{kind::Foreign, 560}, IdCase{kind::Employment, 552},
                      IdCase{kind::PageForm, helpid::PageForm}, IdCase{kind::Diary, 566}, IdCase{kind::Shares, 564},
                      IdCase{kind::RPI, 565}, IdCase{kind::Guide, 0}, IdCase{kind::Forms, 0}));

TEST_F(Register, TheMainWindowGetsItsIdAndIsKnownWhileOpen)
{
    EXPECT_EQ(registeredMainWindow(), nullptr);
    {
        // The constructor registers the window and the destructor closes it, so the end of this
        // block is what the checks after it rely on.
        FakeMain main;
        EXPECT_EQ(main.helpContextId(), helpid::mdiMain);
        EXPECT_TRUE(IsFormOpen(kind::Main));
        EXPECT_EQ(registeredMainWindow(), &main);
    }
    EXPECT_FALSE(IsFormOpen(kind::Main));
    EXPECT_EQ(registeredMainWindow(), nullptr);
}

TEST_F(Register, AnotherCalculatorLoadsTheStandardOneHiddenWithTheId)
{
    forms::Form taxCalc;
    taxCalc.setObjectName(QStringLiteral("frmTaxCalc"));
    int loads = 0;
    // Counts its calls and loads the window without showing it, so a visible taxCalc later on
    // would be the register's doing.
    setStandardCalculatorLoader([&] {
        ++loads;
        taxCalc.load();
        return &taxCalc;
    });
    forms::Form taxLump;
    taxLump.setObjectName(QStringLiteral("frmTaxLump"));
    // taxLump has the calculator's kind but is not the standard calculator. The loader therefore
    // runs once, the help id goes to taxCalc, and taxLump keeps 0.
    FormOpened(kind::TaxCalc, &taxLump);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(taxCalc.helpContextId(), helpid::frmTaxCalc);
    EXPECT_FALSE(taxCalc.isVisible());
    EXPECT_EQ(taxLump.helpContextId(), 0);
    FormClosed(kind::TaxCalc);

    // The standard calculator registering itself must not call the loader again, so loads stays at
    // 1.
    FormOpened(kind::TaxCalc, &taxCalc);
    EXPECT_EQ(loads, 1);
    FormClosed(kind::TaxCalc);
}

TEST_F(Register, KindsOutsideTheTableAreAProgrammingError)
{
    // The value -1 lies just below kind 0, the main window's. Both values must raise error 9,
    // subscript out of range, and not read past the table.
    for (std::int16_t bad : {std::int16_t(-1), std::int16_t(26)}) {
        try {
            IsFormOpen(bad);
            FAIL() << bad;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), 9);
        }
    }
}

TEST_F(Register, PageFormsTakeTheirPlaceAndTheSectionListRepaints)
{
    // Must exist before the page is placed, since it is the registered main window that records
    // the repaint.
    FakeMain main;
    forms::Form page;
    PlacePageForm(&page);
    EXPECT_EQ(page.top(), 30);
    EXPECT_EQ(page.left(), 30);
    EXPECT_EQ(page.formHeight(), 4695);
    EXPECT_EQ(page.formWidth(), 9450);
    // Placing a page changes no section: the list is repainted, its rows are not read again.
    EXPECT_EQ(main.gridRepaints, 1);
    EXPECT_EQ(main.gridRefreshes, 0);
}

// A page left open goes down with the program's window: its frame and the page send their last
// events while they are destroyed, and the watch over them takes them as what they still are.
// A page opened in the next window is not maximised from a frame that was destroyed.
TEST_F(Register, APageLeftOpenGoesDownWithTheProgramsWindow)
{
    // The program's window takes down the page's frame and hands the page back to its owner.
    auto page = std::make_unique<forms::Form>();
    {
        // Declared inside the block so that it is destroyed before the page, which the unique_ptr
        // outside still owns.
        forms::MdiForm frame;
        frame.load();
        frame.resize(900, 700);
        testui::activate(&frame);
        page->setMdiChild(true);
        PlacePageForm(page.get());
        page->showForm();
        testui::settle();
        // Once shown as an MDI child, the page has its sub-window frame as parent widget.
        auto* sub = qobject_cast<QMdiSubWindow*>(page->parentWidget());
        ASSERT_NE(sub, nullptr);
        // Maximising and restoring makes the frame pass through both states while it is being
        // watched, before it is destroyed.
        sub->showMaximized();
        testui::settle();
        sub->showNormal();
        testui::settle();
    }
    // The page goes only now, after its frame, and must not reach back to it.
    page.reset();
    forms::MdiForm next;
    next.load();
    next.resize(900, 700);
    testui::activate(&next);
    forms::Form nextPage;
    nextPage.setMdiChild(true);
    PlacePageForm(&nextPage);
    nextPage.showForm();
    testui::settle();
    auto* sub = qobject_cast<QMdiSubWindow*>(nextPage.parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_FALSE(sub->isMaximized());
    nextPage.unload();
}
