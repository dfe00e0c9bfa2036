// The code checker's window driven as a user meets it: opened from its Tools item, the figures and
// the code read off the boxes, closed with its button.
#include "coder/income/check.h"
#include "coder/window/frmtaxcoder.h"
#include "../coderows.h"
#include "forms/bars.h"
#include "forms/maskededit.h"
#include "shell/currentperson.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"
#include "ui/input.h"
#include "ui/messagescript.h"
#include "ui/modalscript.h"

#include <QDir>
#include <QLineEdit>
#include <gtest/gtest.h>

using codertest::row;

namespace {

QString coderWindowText(const char* text)
{
    return QString::fromUtf8(text);
}

// Gives each test a temporary installation and connects it to the program's shared state: the tax
// database, the window registered for the Tools item and the current person. That state outlives a
// test, so whatever SetUp and makeCurrent connect is disconnected again in TearDown.
class CoderWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kelbase::setTaxDatabase(inst.db());
        registerCoderWindow();
    }
    void TearDown() override
    {
        // An empty entry replaces the registered window, so a later test does not inherit it.
        menucommands::setWindow(coderWindowText("frmTaxCoder"), {});
        // The current person holds a pointer to m_persons, which is destroyed with the fixture, so
        // it has to be detached here. The database is closed last, while inst still exists.
        kelbase::CurrentPerson::instance().attach(nullptr);
        kelbase::closeTaxDatabase();
    }
    // Selects a person as the persons window would. The recordset is kept in a member because
    // attach receives its address, which must stay valid as long as the checker may read it.
    // Calling this again replaces the rows behind the same address.
    void makeCurrent(std::int32_t person)
    {
        m_persons = inst.db().OpenRecordset(coderWindowText("select * from PERSONS where REFNO = ?"), {person});
        kelbase::CurrentPerson::instance().attach(&m_persons);
    }

    // Opens the checker as its Tools item does and hands the shown window to `look`, then closes it
    // with its Close button.
    void openChecker(const std::function<void(QWidget*)>& look)
    {
        // The handler must be in place before showWindow, because it is what closes the window
        // that call puts up. It runs while openChecker is still active, so capturing look by
        // reference is sound.
        testui::ModalScript modal;
        modal.expect(coderWindowText("Tax Code Checker"), [&](QWidget* window) {
            testui::settle();
            look(window);
            testui::click(testui::child<QWidget>(window, coderWindowText("cmdClose")));
        });
        EXPECT_TRUE(menucommands::showWindow(coderWindowText("frmTaxCoder")));
        // Nothing pending means that the window really came up and look was run; without this
        // check a window that never opened would skip the expectations inside look unnoticed.
        EXPECT_EQ(modal.pending(), 0);
    }

    // Declared before m_persons so that it is destroyed after it: members go in reverse order, and
    // the recordset must not outlive its database.
    testdb::TempInstallation inst;
    jet::Recordset m_persons;
};

QString shown(QWidget* window, const QString& name)
{
    return testui::shownText(testui::child<QWidget>(window, name));
}

// Formats a figure as the boxes show it, 5220 as "5,220". The locale is fixed to English so that
// the expected text does not depend on the machine running the test.
QString money(std::int32_t value)
{
    return QLocale(QLocale::English).toString(value);
}

// The six results are kept as the exact text of the boxes, separators and sign included, so the
// formatting is tested along with the sums.
struct CoderWindowCase
{
    const char* name;
    testdb::Values person;
    QList<taxcase::Row> rows;
    // Hand-worked: total allowances, total tax allowances, benefits, restriction, net allowances, code.
    const char* allowances;
    const char* taxAllowances;
    const char* benefits;
    const char* restriction;
    const char* net;
    const char* code;
};

void PrintTo(const CoderWindowCase& c, std::ostream* out)
{
    *out << c.name;
}

// The cases cover each way the parts can combine: allowances given as tax with a restriction, such
// an allowance with no personal allowance beside it, benefits that reduce the allowances, and
// benefits that exceed them. In the first three the code is the net figure without its last digit,
// so 7297 gives 729, 326 gives 32 and 2545 gives 254; a negative net turns into a K code.
const CoderWindowCase CoderWindowTable[] = {
    // 4045 + 1175 age; MCA 1830 + 1355 = 3185; taxable 12000 - 5220 = 6780, so 23%: the restriction
    // 3185 x (23 - 15) / 23 = 1107.8, 1108; 3185 + 5220 - 1108 = 7297.
    {"Married at 68",
     {{coderWindowText("DOB"), vb::Date::fromYmd(1930, 1, 1)},
      {coderWindowText("WIFEDOB"), vb::Date::fromYmd(1938, 1, 1)},
      {coderWindowText("MARRIED"), true}},
     {row("_EP1", 1, {{"1_8", "12000"}}), row("_TR6", 0, {})},
     "5,220", "3,185", "0", "1,108", "7,297", "729V"},
    // Not resident without the claim: no allowance at all, only the maintenance 500 given as tax;
    // taxable 12000, 23%: 500 x 8 / 23 = 173.9, 174; 500 - 174 = 326.
    {"Not resident at 68",
     {{coderWindowText("DOB"), vb::Date::fromYmd(1930, 1, 1)},
      {coderWindowText("WIFEDOB"), vb::Date::fromYmd(1938, 1, 1)},
      {coderWindowText("MARRIED"), true}},
     {row("_EP1", 1, {{"1_8", "12000"}}), row("_TR6", 0, {}), row("_TR5", 0, {{"15_4", "500"}}),
      {.table = coderWindowText("_NR1"), .values = {{coderWindowText("9_2"), true}}}},
     "0", "500", "0", "174", "326", "32V"},
    // Under 65, a company car and its fuel: the car 6000 x 35% = 2100, a third of it at 20,000
    // business miles = 700; petrol of 1400 cc 800. 4045 - 1500 = 2545, 254L.
    {"Company car and fuel",
     {{coderWindowText("DOB"), vb::Date::fromYmd(1960, 6, 1)}},
     {row("_EP1", 1, {{"1_8", "15000"}}),
      {.table = coderWindowText("WIZ_VEH"),
       .copy = 1,
       .values = {{coderWindowText("VEHICLE"), coderWindowText("Hatchback")},
                  {coderWindowText("VEH_VALUE"), vb::Currency(6000)},
                  {coderWindowText("MILES"), 20000},
                  {coderWindowText("VEH_AGE"), 1},
                  {coderWindowText("AVAILABLE"), 365},
                  {coderWindowText("ENGINE"), 1400},
                  {coderWindowText("PETROL"), true}}}},
     "4,045", "0", "1,500", "0", "2,545", "254L"},
    // Benefits 3000 + 1200 above the allowance 4045: 4045 - 4200 = -155, K16.
    {"Benefits over allowances",
     {},
     {row("_EP1", 1, {{"1_8", "10000"}, {"1_14", "1200"}}), row("_TR4", 0, {{"11_1", "3000"}}),
      row("_TR5", 0, {{"15_3", "200"}})},
     "4,045", "0", "4,200", "0", "-155", "K16"},
};

// Takes its parameter through WithParamInterface because CoderWindowTest already derives from
// ::testing::Test; TestWithParam would bring in that base a second time and make it ambiguous.
class CoderWindowCases : public CoderWindowTest, public ::testing::WithParamInterface<CoderWindowCase>
{
};

} // namespace

TEST_P(CoderWindowCases, ShowsEveryFigureOfTheEstimateAndTheCode)
{
    const CoderWindowCase& c = GetParam();
    const std::int32_t person = testdb::addPerson(inst.db(), coderWindowText(c.name), c.person);
    codertest::addRows(inst.db(), person, c.rows);
    makeCurrent(person);
    // Taken after the person and the rows are written and before anything is calculated, so the
    // comparison at the end covers both the direct estimate and the window.
    const QByteArray before = taxcase::databaseHash(inst.databasePath());
    // The single boxes are compared with this direct estimate, which shows that each figure lands
    // in its own box. The totals and the code are compared with the hand-worked texts, so a
    // mistake in the estimate itself does not pass just because the window repeats it.
    const coder::CodeValues v = coder::estimate(inst.db(), person).values;
    openChecker([&](QWidget* window) {
        EXPECT_EQ(shown(window, coderWindowText("mskAllow(5)")), coderWindowText(c.allowances));
        EXPECT_EQ(shown(window, coderWindowText("mskAllTax(6)")), coderWindowText(c.taxAllowances));
        EXPECT_EQ(shown(window, coderWindowText("mtxBenefit(5)")), coderWindowText(c.benefits));
        EXPECT_EQ(shown(window, coderWindowText("mtxRestriction")), coderWindowText(c.restriction));
        EXPECT_EQ(shown(window, coderWindowText("mtxNetAllowance")), coderWindowText(c.net));
        EXPECT_EQ(shown(window, coderWindowText("txtCode")), coderWindowText(c.code));
        // Pairs each control index with its field. The indexes left out, mskAllow(5), mskAllTax(6)
        // and mtxBenefit(5), are the totals already checked above. A swapped pair shows only where
        // the two figures differ.
        const std::pair<const char*, std::int32_t> boxes[] = {
            {"mskAllow(0)", v.lPersonalAllowance},    {"mskAllow(1)", v.lAgeAllowance},
            {"mskAllow(2)", v.lBlindAllowance},       {"mskAllow(3)", v.lTransitionalAllowance},
            {"mskAllow(4)", v.lBlindSurplus},         {"mskAllTax(0)", v.lMarriedAllowance},
            {"mskAllTax(1)", v.lMarriedSurplus},      {"mskAllTax(2)", v.lAddPersonalAllowance},
            {"mskAllTax(3)", v.lWidowsBereavement},   {"mskAllTax(4)", v.lLoanInterest},
            {"mskAllTax(5)", v.lMaintenance},         {"mtxBenefit(0)", v.lStatePension},
            {"mtxBenefit(1)", v.lVehicleBenefits},    {"mtxBenefit(2)", v.lFuelBenefits},
            {"mtxBenefit(3)", v.lOtherBenefits},      {"mtxBenefit(4)", v.lPriorYear},
        };
        for (const auto& [name, value] : boxes)
            EXPECT_EQ(shown(window, coderWindowText(name)), money(value)) << name;
        auto* bar = testui::child<forms::ProgressBar>(window, coderWindowText("prgStatus"));
        // The bar has to finish exactly at its maximum, so a change to the number of progress
        // steps in the working must be matched here.
        EXPECT_EQ(bar->value(), 22);
        EXPECT_EQ(bar->max(), 22);
        EXPECT_EQ(static_cast<forms::Form*>(window)->helpContextId(), 533);
        // With the variable unset or empty no picture is taken, and the test runs the same either
        // way.
        const QString folder = qEnvironmentVariable("KELODGE_SCREENSHOTS");
        if (!folder.isEmpty())
            window->grab().save(QDir(folder).filePath(coderWindowText("frmTaxCoder.png")));
    });
    EXPECT_EQ(taxcase::databaseHash(inst.databasePath()), before) << "the checker changed the file";
}

INSTANTIATE_TEST_SUITE_P(Cases, CoderWindowCases, ::testing::ValuesIn(CoderWindowTable));

TEST_F(CoderWindowTest, APersonWithoutARowGetsTheMessageOnceAndNoFigures)
{
    // The persons window still names a person whose row has gone.
    testdb::addPerson(inst.db());
    // The query yields the constant once for each row of PERSONS, so the person added above is
    // needed for it to return a row at all. That gives a current person whose number matches no
    // record.
    m_persons = inst.db().OpenRecordset(coderWindowText("select 424242 as REFNO from PERSONS"));
    kelbase::CurrentPerson::instance().attach(&m_persons);
    testui::MessageScript messages;
    messages.expect(coderWindowText("Tax Code Checker"), coderWindowText("Person record,not found."),
                    forms::answer::OK, 48);
    openChecker([](QWidget* window) {
        // Empty text, not "0": a box showing 0 would pass for a calculated figure.
        EXPECT_EQ(shown(window, coderWindowText("mskAllow(0)")), QString());
        EXPECT_EQ(shown(window, coderWindowText("txtCode")), QString());
        EXPECT_EQ(testui::child<forms::ProgressBar>(window, coderWindowText("prgStatus"))->value(), 0);
    });
    EXPECT_EQ(messages.pending(), 0);
    // pending() shows that the expected message came, and the count shows that nothing else was
    // reported, such as the same message a second time.
    EXPECT_EQ(messages.shown().size(), 1);
}

// No person is attached here, so the check for one has to stop the window before it opens.
TEST_F(CoderWindowTest, WithNoPersonAtAllTheCheckerDoesNotOpen)
{
    testui::MessageScript messages;
    messages.expect(coderWindowText("Tax Code Checker"),
                    coderWindowText("There is no tax return to check. Please choose a person first."));
    testui::ModalScript modal;
    // The command still returns true although no window appears; the empty list from the modal
    // script is what proves that it stayed closed.
    EXPECT_TRUE(menucommands::showWindow(coderWindowText("frmTaxCoder")));
    EXPECT_TRUE(modal.shown().isEmpty());
    EXPECT_EQ(messages.pending(), 0);
}

// Sums past the range of the working are told once, naming what is too large; the window stays
// usable and shows no code.
TEST_F(CoderWindowTest, AFigureTooLargeIsToldOnceAndTheWindowStaysUsable)
{
    // Both cases pass 2147483647, the largest 32-bit value, at different places. Three boxes of
    // 999999999 make 2999999997 within one employment, while 2147483647 and 1 fit on their own and
    // overflow only when the two employments are added.
    const struct
    {
        const char* name;
        QList<std::pair<int, testdb::Values>> employments; // copy and boxes of _EP1
        const char* message;
    } cases[] = {
        {"three pay boxes of one employment",
         {{1, {{coderWindowText("1_8"), "999999999"}, {coderWindowText("1_9"), "999999999"}, {coderWindowText("1_10"), "999999999"}}}},
         "The total of employment income is too large to calculate."},
        {"pay of two employments",
         {{1, {{coderWindowText("1_8"), "2147483647"}}}, {2, {{coderWindowText("1_8"), "1"}}}},
         "The total of employment income is too large to calculate."},
    };
    // The cases share one database, so each adds a person of its own and makes it current; the
    // rows of the case before belong to another person and do not enter the sum.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t person = testdb::addPerson(inst.db());
        for (const auto& [copy, boxes] : c.employments)
            testdb::addPageRow(inst.db(), coderWindowText("_EP1"), person, copy, boxes);
        makeCurrent(person);
        // Created anew for each case so that the count of messages starts from zero, and before
        // the window opens so that the expected answer is ready.
        testui::MessageScript messages;
        messages.expect(coderWindowText("Tax Code Checker"), coderWindowText(c.message), forms::answer::OK,
                        forms::mb::OKOnly | forms::mb::Exclamation);
        openChecker([](QWidget* window) {
            EXPECT_TRUE(window->isVisible());
            EXPECT_TRUE(testui::child<QWidget>(window, coderWindowText("cmdClose"))->isEnabled());
            EXPECT_EQ(testui::shownText(testui::child<QWidget>(window, coderWindowText("txtCode"))), QString());
        });
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(messages.shown().size(), 1);
    }
}
