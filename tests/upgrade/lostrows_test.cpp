// A return whose page rows a repair could not recover while its section list still holds the pages:
// the open makes each row again as creating the return makes it and names, person by person, the
// pages that lost their figures; the page then keeps what is typed; a calculator or the tax code
// checker meeting a page without its row names the page instead of working the return without it.
#include "calc/windows/frmtaxcalc.h"
#include "coder/window/frmtaxcoder.h"
#include "forms/msgbox.h"
#include "pages/employment/registration.h"
#include "pages/income/registration.h"
#include "pages/pagefixture.h"
#include "persons/returns.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"
#include "ui/messagescript.h"
#include "ui/modalscript.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each row pairs a menu command with the title of the window it opens. openEachCalculator clicks
// the first and waits for the second, and TearDown unregisters by the first, so a calculator left
// out here is neither tried nor taken off again.
const char* const Calculators[][2] = {
    {"mnuToolsAssessStandard", "Tax Calculator"},
    {"mnuToolsAssessGains", "Tax Calculator (with Gains)"},
    {"mnuToolsAssessLump", "Tax Calculator (with Lump Sums)"},
    {"mnuToolsAssessBoth", "Tax Calculator (with Lump Sums/Gains)"},
};

class LostPageRows : public testpages::PageFixture
{
protected:
    void registerPages() override
    {
        // The calculator and coder windows registered here are held outside the fixture object, so
        // TearDown has to take them back.
        pages::registerIncomePages();
        pages::registerEmploymentPages();
        calcwindows::registerCalculatorWindows();
        registerCoderWindow();
    }
    void TearDown() override
    {
        // Passing an empty value replaces what registerPages set, so a later test in the same
        // process does not find these windows still registered.
        for (const auto& calculator : Calculators)
            menucommands::setWindow(QString::fromLatin1(calculator[0]), {});
        menucommands::setWindow(QStringLiteral("frmTaxCoder"), {});
        kelbase::setStandardCalculatorLoader({});
        testpages::PageFixture::TearDown();
    }
    // Ann's return as a repair left it: page 4 (ticked complete) and her second employment's page 1
    // lost their rows; page 3 and the first employment kept theirs.
    std::int32_t addRepairedReturn()
    {
        // An entry with withRow false gets its place in the section list but no row in the page's
        // table. The two lost pages start at status 3 and 2, neither of them 1, so a reset to 1
        // can be seen on both.
        return addReturn(
            {{.form = "TR", .page = 1},
             {.form = "TR", .page = 3, .values = {{QStringLiteral("10_1"), QStringLiteral("200")}}},
             {.form = "TR", .page = 4, .status = 3, .withRow = false},
             {.form = "EP", .page = 1, .copy = 1, .status = 3},
             {.form = "EP", .page = 1, .copy = 2, .status = 2, .withRow = false}});
    }
    // Counts all copies of a page together. For _EP1, where Ann has two copies, a test has to add
    // its own condition on COPY.
    int rows(const QString& table, std::int32_t person)
    {
        return testdb::countRows(db(), table, QStringLiteral("PERSONNO = ?"), {vb::Variant(person)});
    }
    // Opens each calculator from the Tools menu and closes it again, answering what it says.
    void openEachCalculator(const std::function<void(testui::MessageScript&)>& expect)
    {
        // Each pass has fresh message and modal scripts, so the counts checked at its end belong
        // to one calculator.
        for (const auto& calculator : Calculators) {
            SCOPED_TRACE(calculator[1]);
            testui::MessageScript messages;
            expect(messages);
            testui::ModalScript modal;
            // The steps are set up before the menu is clicked because they run while the window is
            // open, inside clickMenu. Their click on cmdClose is what lets that call return.
            modal.expect(QString::fromLatin1(calculator[1]), [](QWidget* window) {
                (void)QTest::qWaitFor([window] { return forms::Form::activeForm() == window; }, 2000);
                testui::settle();
                // With no calculation worked out there is nothing to save, so the button must be
                // hidden.
                EXPECT_FALSE(testui::child<QWidget>(window, QStringLiteral("cmdSave"))->isVisible());
                testui::click(testui::child<QWidget>(window, QStringLiteral("cmdClose")));
            });
            testui::clickMenu(m_main.get(), {"mnuTools", "mnuToolsAssess", calculator[0]});
            // No pending step means the window did open. The count of one message also rules out a
            // second one after the one expected.
            EXPECT_EQ(modal.pending(), 0);
            EXPECT_EQ(messages.pending(), 0);
            EXPECT_EQ(messages.shown().size(), 1);
        }
    }
};

TEST_F(LostPageRows, AreMadeAgainAtOpenAndNamedPersonByPerson)
{
    // Bob's page 4 has its row and a figure. He shows that a person who lost nothing is left out
    // of the text and that a row still there is not overwritten.
    const std::int32_t bob =
        addReturn({{.form = "TR", .page = 4, .values = {{QStringLiteral("11_1"), QStringLiteral("100")}}}},
                  QStringLiteral("Bob Jones"));
    const std::int32_t ann = addRepairedReturn();

    const QList<kelbase::SectionWithoutRow> lost = persons::makeLostPageRows(db());

    ASSERT_EQ(lost.size(), 2);
    // Pages are grouped under their person, and EP comes before TR although addRepairedReturn
    // lists TR page 4 first. The copy is named for the second employment, while TR page 4 carries
    // none.
    EXPECT_EQ(persons::lostPagesText(lost),
              QStringLiteral(
                  "The figures of these pages were lost from the database (a repair could not recover "
                  "them):\n\nAnn Smith: EP page 1 (Copy 2), TR page 4\n\nThe pages are there again, "
                  "empty, and show as not started in the section list. Please type their figures in again."));
    EXPECT_EQ(rows(QStringLiteral("_TR4"), ann), 1);
    // The kept first copy is in _EP1 too, so counting by person alone would give 2 even when all
    // is well.
    EXPECT_EQ(testdb::countRows(db(), QStringLiteral("_EP1"), QStringLiteral("PERSONNO = ? and COPY = 2"),
                                {vb::Variant(ann)}),
              1);
    // Page 4 falls from 3 and the second employment from 2, both to 1, which is the "not started"
    // of the text above.
    EXPECT_EQ(sectionStatus(ann, QStringLiteral("TR"), 4), 1);
    EXPECT_EQ(sectionStatus(ann, QStringLiteral("EP"), 1, 2), 1);
    // What was kept stays as it was.
    EXPECT_EQ(sectionStatus(ann, QStringLiteral("EP"), 1, 1), 3);
    EXPECT_EQ(column(QStringLiteral("_TR3"), ann, QStringLiteral("10_1")).toString(), QStringLiteral("200"));
    EXPECT_EQ(rows(QStringLiteral("_TR4"), bob), 1);
    EXPECT_EQ(column(QStringLiteral("_TR4"), bob, QStringLiteral("11_1")).toString(), QStringLiteral("100"));
    // The next open finds every row there and tells nothing.
    EXPECT_TRUE(persons::makeLostPageRows(db()).isEmpty());
}

TEST_F(LostPageRows, ThePageMadeAgainKeepsWhatIsTyped)
{
    const std::int32_t ann = addRepairedReturn();
    persons::restoreLostPageRows(db());
    {
        // This script covers the opening alone: once its row is back, the page must open without a
        // message.
        testui::MessageScript none;
        ASSERT_NE(openPage(QStringLiteral("TR"), 4), nullptr);
        EXPECT_TRUE(none.shown().isEmpty());
    }
    // The focus moves on to mtxAmount(1) so that the first box is left with its figure before the
    // save. That figure belongs to column 11_1.
    typeAndLeave(QStringLiteral("mtxAmount(0)"), QStringLiteral("3500"), QStringLiteral("mtxAmount(1)"));
    saveByNext();
    EXPECT_EQ(column(QStringLiteral("_TR4"), ann, QStringLiteral("11_1")).toString(), QStringLiteral("3500"));
    // The status climbs back from the 1 of a remade page to 3 once the page is filled in and
    // saved.
    EXPECT_EQ(sectionStatus(ann, QStringLiteral("TR"), 4), 3);
}

TEST_F(LostPageRows, ACalculatorNamesThePagesWithoutTheirRowAndWorksNothingOut)
{
    // The rows are not restored here, so the calculators meet the return with both pages still
    // missing.
    const std::int32_t ann = addRepairedReturn();
    openEachCalculator([](testui::MessageScript& messages) {
        // The message has the same title and text for all four calculators, even where the
        // window's own title adds gains or lump sums.
        messages.expect(
            QStringLiteral("Tax Calculator"),
            QStringLiteral("The tax cannot be calculated: the database holds nothing for these pages of "
                           "the return, not even an empty page:\n\nEP page 1 (Copy 2)\nTR page 4\n\n"
                           "Close Lodgeon and start it again: it makes the pages again, empty, and says "
                           "whose figures to type in again."),
            forms::answer::OK);
    });
    // The count has no person in its condition, so one result row for anybody in these tables
    // would fail the test.
    for (const char* table : {"TAXCALC", "TAXGAIN", "TAXLUMP", "TAXBOTH"})
        EXPECT_EQ(testdb::countRows(db(), QString::fromLatin1(table)), 0) << table;
    (void)ann;
}

TEST_F(LostPageRows, TheTaxCodeCheckerNamesThePagesWithoutTheirRowAndShowsNoCode)
{
    addRepairedReturn();
    testui::MessageScript messages;
    // The pages are listed in the same order and with the same advice as in the calculators'
    // message. What differs is the title and the opening words.
    messages.expect(QStringLiteral("Tax Code Checker"),
                    QStringLiteral("The tax code cannot be checked: the database holds nothing for these pages "
                                   "of the return, not even an empty page:\n\nEP page 1 (Copy 2)\nTR page 4\n\n"
                                   "Close Lodgeon and start it again: it makes the pages again, empty, and says "
                                   "whose figures to type in again."),
                    forms::answer::OK);
    testui::ModalScript modal;
    modal.expect(QStringLiteral("Tax Code Checker"), [](QWidget* window) {
        (void)QTest::qWaitFor([window] { return forms::Form::activeForm() == window; }, 2000);
        testui::settle();
        // An empty box is the proof that no code was worked out from the incomplete return.
        EXPECT_EQ(testui::child<QLineEdit>(window, QStringLiteral("txtCode"))->text(), QString());
        testui::click(testui::child<QWidget>(window, QStringLiteral("cmdClose")));
    });
    testui::clickMenu(m_main.get(), {"mnuTools", "mnuToolsCode"});
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(messages.shown().size(), 1);
}

} // namespace
