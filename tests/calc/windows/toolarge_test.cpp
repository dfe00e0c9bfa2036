// A return whose figures leave the sheet's whole-number range: each calculator tells once what is
// too large, with only an OK button, offers nothing to save and leaves the database as it was.
#include "calcdrive.h"

#include "calc/windows/frmtaxcalc.h"
#include "forms/buttons.h"
#include "forms/form.h"
#include "forms/msgbox.h"
#include "pages/employment/registration.h"
#include "pages/pagefixture.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"
#include "ui/input.h"
#include "ui/messagescript.h"
#include "ui/modalscript.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

QString largeText(const char* text)
{
    return QString::fromUtf8(text);
}

// The same person serves every case, with no wife's birth date, so the rows alone decide which
// total or box is named.
const taxcase::Person LargePerson = {.dob = vb::Date::fromYmd(1960, 6, 1), .wifeDob = {}};

struct LargeCase
{
    const char* name;
    // The boxes stored for the return, exactly as text, so a case can hold what typing into a page
    // might not produce, such as 1e10.
    QList<taxcase::Row> rows;
    // The whole text of the expected message. It is the same for every calculator, though each
    // works from a sheet of its own.
    const char* message;
};

// Shared by the stored cases and by the test that types its figures, so both expect the same
// wording.
const char* const Employment = "The total of employment income is too large to calculate.";

// The list is built at the first call and then kept, so the references the test takes to its cases
// stay valid throughout the loop.
const QList<LargeCase>& largeCases()
{
    // The cases go past the range in different ways: by a sum inside one employment, by a sum
    // across employments, by a single stored box, and by a total of sources. The second case goes
    // just one past 2147483647, the top of a signed 32-bit whole number; the last reaches
    // 2,200,000,000 from two boxes that each fit.
    static const QList<LargeCase> cases = {
        // Each box fits; 2,999,999,997 does not.
        {"three pay boxes of one employment",
         {taxcase::boxRow("_EP1", 1, {{"1_8", "999999999"}, {"1_9", "999999999"}, {"1_10", "999,999,999"}})},
         Employment},
        {"pay of two employments",
         {taxcase::boxRow("_EP1", 1, {{"1_8", "2147483647"}}), taxcase::boxRow("_EP1", 2, {{"1_8", "1"}})},
         Employment},
        // Texts another program stored, which the page shows as the numbers they are: 5,000,000,000,
        // 10,000,000,000 and a number of 21 figures beyond the range of money.
        {"a stored box beyond the range", {taxcase::boxRow("_EP1", 1, {{"1_8", "5000000000"}})}, Employment},
        {"a stored box in exponent form", {taxcase::boxRow("_EP1", 1, {{"1_8", "1e10"}})}, Employment},
        {"a stored box beyond the range of money", {taxcase::boxRow("_EP1", 1, {{"1_9", "1e20"}})}, Employment},
        {"tax deducted from two employments",
         {taxcase::boxRow("_EP1", 1, {{"1_8", "100"}, {"1_11", "2000000000"}}),
          taxcase::boxRow("_EP1", 2, {{"1_11", "2000000000"}})},
         "The total of tax deducted from employment income is too large to calculate."},
        // A box of page 7 that the tax account reads as it stands.
        {"box 18.1 beyond the range", {taxcase::boxRow("_TR7", 0, {{"18_1", "5000000000"}})},
         "Box 18.1 on page 7 is too large to calculate."},
        // Each source fits; their total does not.
        {"employment and UK savings",
         {taxcase::boxRow("_EP1", 1, {{"1_8", "2000000000"}}), taxcase::boxRow("_TR3", 0, {{"10_4", "200000000"}})},
         "The total of all income is too large to calculate."},
    };
    return cases;
}

class TooLargeTest : public calcdrive::CalculatorTest
{
};

} // namespace

// Each case adds one return and then runs every calculator on it in turn, so a calculator also has
// to cope with what the ones before it left behind.
TEST_F(TooLargeTest, EachCalculatorSaysWhatIsTooLargeOnceAndSavesNothing)
{
    for (const LargeCase& c : largeCases()) {
        addReturn(LargePerson, c.rows);
        // Taken after the return is stored, so that only a write by a calculator can change it.
        // One hash serves all the calculators of a case.
        const QByteArray before = taxcase::databaseHash(inst.databasePath());
        for (const calcdrive::CalculatorItem& calculator : calcdrive::CalculatorItems) {
            SCOPED_TRACE(std::string(c.name) + " / " + calculator.command);
            // A new script for each calculator keeps the count of shown messages from carrying
            // over. It has to be in place before the window opens, because the calculation runs
            // during opening.
            testui::MessageScript messages;
            messages.expect(largeText("Tax Calculator"), largeText(c.message), forms::answer::OK,
                            forms::mb::OKOnly | forms::mb::Exclamation);
            // The buttons are checked while the window is still open.
            open(calculator.command, calculator.caption, [](calcwindows::CalcWindow* window) {
                EXPECT_TRUE(window->cmdNext->isVisible());
                EXPECT_FALSE(window->cmdSave->isVisible());
                EXPECT_FALSE(window->cmdPrint->isEnabled());
                // Print cannot be reached: a click on it saves nothing.
                testui::click(window->cmdPrint);
            });
            // Both counts are needed: nothing pending means the message did come, and one shown
            // means it did not come a second time, for instance after the click on Print.
            EXPECT_EQ(messages.pending(), 0);
            EXPECT_EQ(messages.shown().size(), 1);
            // Compared once the window has closed, so a write made on closing would be caught too.
            EXPECT_EQ(taxcase::databaseHash(inst.databasePath()), before);
        }
    }
}

namespace {

// Takes the longer way to the same message: figures typed into a page, saved from the File menu
// and calculated from the Tools menu, instead of rows put straight into the database.
class TooLargeTypedTest : public testpages::PageFixture
{
protected:
    // The test needs both registrations: the employment pages to type into, and the calculator
    // windows for the Tools items to open.
    void registerPages() override
    {
        pages::registerEmploymentPages();
        calcwindows::registerCalculatorWindows();
    }
    void TearDown() override
    {
        // The window registrations are held outside the fixture and would outlast this test, so
        // each one is replaced by an empty one before the base class takes the rest down.
        for (const calcdrive::CalculatorItem& calculator : calcdrive::CalculatorItems)
            menucommands::setWindow(largeText(calculator.command), {});
        kelbase::setStandardCalculatorLoader({});
        testpages::PageFixture::TearDown();
    }
};

} // namespace

// The pay boxes of page 1 of the employment pages each take 999,999,999, and the page saves them.
TEST_F(TooLargeTypedTest, PayTypedIntoThePageAndSavedIsToldTooLargeByEveryCalculator)
{
    const std::int32_t person = addReturn({{.form = "TR", .page = 1}, {.form = "EP", .page = 1}});
    ASSERT_NE(openPage(largeText("EP"), 1), nullptr);
    // Box 0 is left for box 1, and so on up to box 3. Moving on is what makes the page take in the
    // typed text. The three boxes add up to 2,999,999,997.
    for (int box = 0; box < 3; ++box)
        typeAndLeave(largeText("mtxAmount(%1)").arg(box), largeText("999999999"), largeText("mtxAmount(%1)").arg(box + 1));
    {
        // The inner block ends this script before the calculators' own scripts begin.
        testui::MessageScript messages;
        messages.expect(largeText("Save Section"), largeText("Is this section complete ?"), forms::answer::Yes);
        testui::clickMenu(m_main.get(), {"mnuFile", "mnuFileSave"});
        EXPECT_EQ(messages.pending(), 0);
    }
    // Stops here if the save failed, since the calculators would then have nothing too large to
    // find and their failures would mislead.
    for (const char* box : {"1_8", "1_9", "1_10"})
        ASSERT_EQ(column(largeText("_EP1"), person, largeText(box), 1).toString(), largeText("999999999")) << box;
    for (const calcdrive::CalculatorItem& tool : calcdrive::CalculatorItems) {
        SCOPED_TRACE(tool.tool);
        testui::MessageScript messages;
        messages.expect(largeText("Tax Calculator"), largeText(Employment), forms::answer::OK,
                        forms::mb::OKOnly | forms::mb::Exclamation);
        // Queued before the menu click, because the window opens during that click and the script
        // has to close it again.
        testui::ModalScript modal;
        modal.expect(largeText(tool.caption), [](QWidget* window) {
            (void)QTest::qWaitFor([window] { return forms::Form::activeForm() == window; }, 2000);
            testui::settle();
            EXPECT_FALSE(testui::child<QWidget>(window, largeText("cmdSave"))->isVisible());
            testui::click(testui::child<QWidget>(window, largeText("cmdClose")));
        });
        testui::clickMenu(m_main.get(), {"mnuTools", "mnuToolsAssess", tool.tool});
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(messages.shown().size(), 1);
    }
    // No calculator may leave a row in any of the result tables.
    for (const char* table : {"TAXCALC", "TAXGAIN", "TAXLUMP", "TAXBOTH"})
        EXPECT_EQ(testdb::countRows(db(), largeText(table)), 0) << table;
    // The person's own TAXCALC field is looked at separately, as it could be filled while the
    // tables stay empty.
    EXPECT_TRUE(db().OpenRecordset(largeText("select TAXCALC from PERSONS where REFNO = ?"), {person})
                    .Field(largeText("TAXCALC"))
                    .isNull());
}
