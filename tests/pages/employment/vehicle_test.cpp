// The vehicle benefits wizard's window: the copy's vehicles with the details of the one in view,
// Next calculating, Finish and a copy move writing boxes 1.16 to 1.18 of the copy's page 1.
#include "wizard_fixture.h"

#include "forms/bars.h"
#include "forms/buttons.h"
#include "forms/datagrid.h"
#include "forms/maskededit.h"
#include "jet/errors.h"
#include "pages/employment/frmvehicle.h"
#include "pages/wizard/copyscroller.h"
#include "shell/core/checks.h"
#include "shell/kelbase.h"
#include "ui/gridinput.h"
#include "wizard/wizardtest.h"

#include <QDir>
#include <QTableView>
#include <QTest>

namespace employmenttest {
namespace {

using namespace Qt::StringLiterals;
using employment::frmVehicle;

// The tests hand these texts to the message scripts as the window's message title and wording, so
// a change of wording in the window has to be made here too.
const QString VehicleTitle = QStringLiteral("Vehicle Wizard");
const QString VehicleDone =
    QStringLiteral("Vehicle benefit information has been entered into your employment form.");
const QString Warning = QStringLiteral("Your contribition to the vehicle is greater than its value.");

// One row of WIZ_VEH as a test wants it. The defaults describe a car that earns no reduction: a
// whole year, two years old, few miles, no tick set. A test therefore names only what it is about,
// in the order of the fields, as designated initializers demand. At a value of 20,000 such a car
// comes to the full 7,000.
struct VehicleRow
{
    int copy = 1;
    const char* name = "Saloon";
    // Null stands for a box never filled in, which the window has to cope with as well as with a
    // number. A van needs no value: the vans below leave it Null and still get their benefit.
    vb::Variant value = vb::Null;
    vb::Variant contribution = vb::Null;
    vb::Variant available = vb::Variant(365);
    vb::Variant age = vb::Variant(2);
    vb::Variant miles = vb::Variant(1000);
    // Ticks are stored as 16-bit whole numbers, 0 for clear and -1 for set; some tests pass Null
    // for a tick nobody has touched.
    vb::Variant van = vb::Variant(std::int16_t(0));
    vb::Variant second = vb::Variant(std::int16_t(0));
    vb::Variant petrol = vb::Variant(std::int16_t(0));
    vb::Variant engine = vb::Null;
};

// Finds a control by its name. Members of a control array carry their index in the name, as in
// mtxNumber(2), so the text must match to the bracket.
QWidget* part(frmVehicle& wizard, const char* name)
{
    return testui::child<QWidget>(&wizard, QString::fromUtf8(name));
}

// Asks whether the control would be seen if the wizard itself were, so the answer depends on what
// the wizard has hidden and not on whether its window is on the screen.
bool showing(frmVehicle& wizard, const char* name)
{
    return part(wizard, name)->isVisibleTo(&wizard);
}

// Each test puts rows into WIZ_VEH, opens the window on a copy, works it as a user would and then
// reads page 1 or WIZ_VEH back from the database. Reading back after the window is gone proves
// what was stored, not just what was shown.
class VehicleWindowTest : public EmploymentWizardTest
{
protected:
    // Writes the row straight into the table, past the window's own checks, so that a test can
    // start from empty ticks or a missing name. FUEL_CONTRIB is not among the columns; a test that
    // needs it sets it with its own update.
    void addVehicle(std::int32_t person, const VehicleRow& v)
    {
        testwizard::addItemRow(db(), QStringLiteral("WIZ_VEH"),
                               {{QStringLiteral("PERSONNO"), vb::Variant(person)},
                                {QStringLiteral("COPY"), vb::Variant(std::int16_t(v.copy))},
                                {QStringLiteral("VEHICLE"), vb::Variant(v.name)},
                                {QStringLiteral("VEH_VALUE"), v.value},
                                {QStringLiteral("VEH_CONTRIB"), v.contribution},
                                {QStringLiteral("AVAILABLE"), v.available},
                                {QStringLiteral("VEH_AGE"), v.age},
                                {QStringLiteral("MILES"), v.miles},
                                {QStringLiteral("VAN"), v.van},
                                {QStringLiteral("SECOND"), v.second},
                                {QStringLiteral("PETROL"), v.petrol},
                                {QStringLiteral("ENGINE"), v.engine}});
    }
    void withVehicles(int copy, const std::function<void(frmVehicle&)>& body)
    {
        // The current copy is a global shared with the window, so it is set before the window
        // opens and must agree with the copy in the title passed on the next line. A copy move
        // inside the window changes it.
        kelbase::giCurrentCopy = std::int16_t(copy);
        testwizard::withWizard<frmVehicle>(QStringLiteral("Vehicle Wizard - Employment Copy %1").arg(copy),
                                           body);
    }
    // Next and Finish take each other's place: cmdSave shows only while the totals are up to date.
    // Pressing Next only when cmdSave is hidden lets a test call this before the first
    // calculation, after it, or after an edit that has brought Next back.
    void finish(frmVehicle& wizard)
    {
        if (!showing(wizard, "cmdSave"))
            testui::click(part(wizard, "cmdNext"));
        testui::click(part(wizard, "cmdSave"));
    }
    // The boxes come in the order car, fuel, van, as text. A box that was never written reads as
    // an empty string, which keeps it apart from a calculated nought, "0".
    QStringList benefitBoxes(std::int32_t person, int copy)
    {
        return {box(1, person, "1_16", copy), box(1, person, "1_17", copy), box(1, person, "1_18", copy)};
    }
};

TEST_F(VehicleWindowTest, FinishWithoutVehiclesWritesNoughtsAndTellsABeginner)
{
    // Level 1 is the beginner, who gets a tooltip on Next and a message at the end; level 0 gets
    // neither. Each pass has a person of its own, so the second cannot pass on boxes written by
    // the first.
    for (const int level : {1, 0}) {
        SCOPED_TRACE(level);
        kelbase::giUserLevel = std::int16_t(level);
        const std::int32_t person = addWizardPerson();
        withVehicles(1, [&](frmVehicle& wizard) {
            EXPECT_EQ(testui::shownText(&wizard), QStringLiteral("Vehicle Wizard - Employment Copy 1"));
            EXPECT_EQ(part(wizard, "cmdNext")->toolTip(), level == 1 ? u"Calculate benefits" : u"");
            testui::MessageScript messages;
            if (level == 1)
                messages.expect(VehicleTitle, VehicleDone);
            finish(wizard);
            EXPECT_EQ(messages.pending(), 0);
            EXPECT_FALSE(wizard.isLoaded());
        });
        // Noughts and not empty strings: Finish writes all three boxes even when there is nothing
        // to add up.
        EXPECT_EQ(benefitBoxes(person, 1), (QStringList{u"0"_s, u"0"_s, u"0"_s}));
    }
}

TEST_F(VehicleWindowTest, BenefitsAreStoredInPoundsAndPenceAndShownInPounds)
{
    // The same totals are rounded twice in different ways: 233.3333 is shown as 233 but stored as
    // 233.33, and 273.9726 is shown as 274 but stored as 273.97. Storing what the boxes show would
    // lose the pence.
    const std::int32_t person = addWizardPerson();
    // 1,000 x 0.35 = 350, two thirds for its age: 233.3333.
    addVehicle(person, {.name = "Old runabout", .value = vb::Variant("1000"), .age = vb::Variant(3)});
    // A van of 200 days: 500 x 200 / 365 = 273.9726. Its row holds no tick for SECOND.
    addVehicle(person, {.name = "Transit",
                        .available = vb::Variant(200),
                        .van = vb::Variant(std::int16_t(-1)),
                        .second = vb::Null});
    withVehicles(1, [&](frmVehicle& wizard) {
        // Next calculates and shows but is not the end of the work; the test looks at the totals
        // here before Finish closes the window.
        testui::click(part(wizard, "cmdNext"));
        EXPECT_TRUE(showing(wizard, "cmdSave"));
        EXPECT_FALSE(showing(wizard, "cmdNext"));
        EXPECT_EQ(testui::shownText(part(wizard, "mtxVehicle")), u"233");
        EXPECT_EQ(testui::shownText(part(wizard, "mtxFuel")), u"0");
        EXPECT_EQ(testui::shownText(part(wizard, "mtxVan")), u"274");
        finish(wizard);
    });
    EXPECT_EQ(benefitBoxes(person, 1), (QStringList{u"233.33"_s, u"0"_s, u"273.97"_s}));
}

TEST_F(VehicleWindowTest, EmptyTicksMakeAFirstCarAndARowWithoutAMakeIsNoVehicle)
{
    // The order of the steps matters to the figure. Taking the contribution off before the cap
    // gives 80,000 and 18,666.67; capping first and then taking off 5,000 would give 75,000 x 0.35
    // x 2/3 = 17,500.
    const std::int32_t person = addWizardPerson();
    // 90,000 less 5,000, capped at 80,000, x 0.35 = 28,000, two thirds for 10,000 miles as a first
    // car: 18,666.6667; petrol at 1,800 cc: 890.
    addVehicle(person, {.name = "Executive",
                        .value = vb::Variant("90000"),
                        .contribution = vb::Variant("6000"),
                        .miles = vb::Variant(10000),
                        .van = vb::Null,
                        .second = vb::Null,
                        .petrol = vb::Variant(std::int16_t(-1)),
                        .engine = vb::Variant(1800)});
    // Were this row counted, its 50,000 would add 17,500 to box 1.16. An empty name is what keeps
    // it out, whatever else the row holds.
    addVehicle(person, {.name = "", .value = vb::Variant("50000"), .van = vb::Null});
    withVehicles(1, [&](frmVehicle& wizard) { finish(wizard); });
    EXPECT_EQ(benefitBoxes(person, 1), (QStringList{u"18666.67"_s, u"890"_s, u"0"_s}));
}

// Days available never filled in count as the whole year, for the car, its fuel and a van; 0 days
// typed leave the car nothing.
TEST_F(VehicleWindowTest, DaysLeftEmptyCountTheWholeYear)
{
    // The car has two expected texts because the window shows it with a thousands comma, "7,000",
    // while page 1 stores "7000". The fuel figure reads the same either way, so boxes[1] serves
    // for both.
    const struct
    {
        const char* name;
        vb::Variant days;
        const char* shownCar;
        QStringList boxes;
    } cases[] = {
        // 20,000 x 0.35 = 7,000; petrol at 1,800 cc 890; a van of age 2 500.
        {"empty", vb::Null, "7,000", {u"7000"_s, u"890"_s, u"500"_s}},
        {"0 days", vb::Variant(0), "0", {u"0"_s, u"0"_s, u"0"_s}},
        {"365 days", vb::Variant(365), "7,000", {u"7000"_s, u"890"_s, u"500"_s}},
    };
    // Null and 365 must end in the same boxes, and 0 must not be taken for Null: all three
    // benefits fall to nought with it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t person = addWizardPerson();
        addVehicle(person, {.name = "Saloon",
                            .value = vb::Variant("20000"),
                            .available = c.days,
                            .petrol = vb::Variant(std::int16_t(-1)),
                            .engine = vb::Variant(1800)});
        addVehicle(person, {.name = "Transit", .available = c.days, .van = vb::Variant(std::int16_t(-1))});
        // The totals are checked on the screen after Next and again in the database after Finish,
        // so that a wrong share of the year shows up at whichever step makes it.
        withVehicles(1, [&](frmVehicle& wizard) {
            testui::click(part(wizard, "cmdNext"));
            EXPECT_EQ(testui::shownText(part(wizard, "mtxVehicle")), QString::fromLatin1(c.shownCar));
            EXPECT_EQ(testui::shownText(part(wizard, "mtxFuel")), c.boxes[1]);
            finish(wizard);
        });
        EXPECT_EQ(benefitBoxes(person, 1), c.boxes);
    }
}

TEST_F(VehicleWindowTest, AnEditAfterNextBringsNextBack)
{
    // Totals on show must never be older than the details beside them. The test goes through the
    // ways of making them so, each time looking at which of the two buttons is visible.
    const std::int32_t person = addWizardPerson();
    addVehicle(person, {.name = "Saloon", .value = vb::Variant("20000")});
    withVehicles(1, [&](frmVehicle& wizard) {
        auto* petrol = testui::child<forms::CheckBox>(&wizard, QStringLiteral("chkPetrol"));
        testui::click(part(wizard, "cmdNext"));
        ASSERT_TRUE(showing(wizard, "cmdSave"));
        // Ticking the box is an edit by itself, with no need to leave the control. The tick stays
        // set, and the petrol benefit at the end rests on it.
        testui::click(petrol);
        EXPECT_TRUE(showing(wizard, "cmdNext"));
        EXPECT_FALSE(showing(wizard, "cmdSave"));
        testui::click(part(wizard, "cmdNext"));
        ASSERT_TRUE(showing(wizard, "cmdSave"));
        // Nothing is typed here: going from one detail box to another is enough to bring Next
        // back.
        testui::focus(part(wizard, "mtxNumber(3)"));
        testui::focus(part(wizard, "mtxNumber(1)"));
        EXPECT_TRUE(showing(wizard, "cmdNext"));
        // Finish works the totals again from what was typed since.
        testui::typeInto(part(wizard, "mtxNumber(0)"), QStringLiteral("1300"));
        // The focus leaves the box just typed into, so the 1300 is no longer an edit in progress
        // when Finish is worked.
        testui::focus(part(wizard, "mtxNumber(2)"));
        finish(wizard);
    });
    // 20,000 x 0.35 = 7,000; petrol up to 1,400 cc: 710.
    EXPECT_EQ(benefitBoxes(person, 1), (QStringList{u"7000"_s, u"710"_s, u"0"_s}));
}

// The list highlights the vehicle whose details the boxes show: after a vehicle is added, after a
// click on another, and after Next; what is typed then goes into that vehicle's row.
TEST_F(VehicleWindowTest, TheBoxesShowAndWriteTheHighlightedVehicle)
{
    const std::int32_t person = addWizardPerson();
    // The click puts the focus in the box and Ctrl+A selects what it holds, so the typed text
    // replaces the old figure instead of being added to it.
    const auto typeAt = [&](frmVehicle& wizard, const char* name, const QString& text) {
        QWidget* target = part(wizard, name);
        testui::click(target);
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        testui::type(text);
    };
    // Tells whose details the boxes show by looking up the engine size in the table, with the
    // thousands comma removed: "4,000" finds the row holding 4000. The Transit has no engine yet,
    // so an empty box finds it. Two matches would be joined with a bar and equal no single name,
    // so the test needs the sizes to differ.
    const auto vehicleOfBoxes = [&](frmVehicle& wizard) {
        const QString engine = testui::shownText(part(wizard, "mtxNumber(0)"));
        jet::Recordset rs = db().OpenRecordset(
            QStringLiteral("select VEHICLE, ENGINE from WIZ_VEH where PERSONNO = ?"), {vb::Variant(person)});
        QStringList matching;
        for (; !rs.Eof(); rs.MoveNext())
            if (kelbase::vNullToText(rs.Field(QStringLiteral("ENGINE"))) == QString(engine).remove(u','))
                matching.append(rs.Field(QStringLiteral("VEHICLE")).toString());
        return matching.join(u'|');
    };
    QString highlighted;
    withVehicles(1, [&](frmVehicle& wizard) {
        forms::DataGrid* grid = wizard.grid(1);
        testui::clickCell(grid, 0, 0);
        testui::type(QStringLiteral("Jaguar XJ6"));
        testui::press(Qt::Key_Return);
        EXPECT_EQ(grid->columnText(0), u"Jaguar XJ6");
        typeAt(wizard, "mtxNumber(0)", QStringLiteral("4000"));
        typeAt(wizard, "mtxNumber(1)", QStringLiteral("2"));
        typeAt(wizard, "mtxNumber(2)", QStringLiteral("365"));
        typeAt(wizard, "mtxAmount(0)", QStringLiteral("30000"));
        // The row index equal to the row count is the blank line below the last vehicle. Going
        // there must empty the detail boxes, or the Jaguar's 4000 would seem to belong to the new
        // vehicle.
        testui::clickCell(grid, grid->rowCount(), 0);
        EXPECT_EQ(testui::shownText(part(wizard, "mtxNumber(0)")), QString());
        testui::type(QStringLiteral("Ford Transit"));
        testui::press(Qt::Key_Return);
        testui::clickCell(grid, 1, 0);
        ASSERT_EQ(grid->columnText(0), u"Ford Transit");
        typeAt(wizard, "mtxNumber(1)", QStringLiteral("3"));
        typeAt(wizard, "mtxNumber(2)", QStringLiteral("200"));
        testui::click(part(wizard, "chkVan"));
        testui::click(part(wizard, "cmdNext"));
        // Which vehicle is in view after Next is left open; the test only demands that list and
        // boxes agree. So the name is noted here and used for the checks further down.
        highlighted = grid->columnText(0);
        EXPECT_EQ(vehicleOfBoxes(wizard), highlighted);
        // The figure typed after Next is the real trial: if the highlight and the row behind the
        // boxes had parted, 2500 would land in the other vehicle's row.
        typeAt(wizard, "mtxNumber(0)", QStringLiteral("2500"));
        testui::press(Qt::Key_Tab);
        testui::click(part(wizard, "cmdNext"));
        EXPECT_EQ(grid->columnText(0), highlighted);
        EXPECT_EQ(vehicleOfBoxes(wizard), highlighted);
        // Cancelling only keeps the totals off page 1. The vehicles themselves stay in WIZ_VEH,
        // which is why the rows can be counted afterwards.
        testwizard::cancelWizard(wizard);
    });
    // The condition is joined into the SQL as it stands, while the person is bound as a parameter.
    // The names used in it must therefore hold no single quote.
    const auto count = [&](const char* where) {
        return testdb::countRows(db(), QStringLiteral("WIZ_VEH"),
                                 QStringLiteral("PERSONNO = ? and ") + QString::fromUtf8(where), {vb::Variant(person)});
    };
    // The age, days and van tick typed after the click on the second row have to be in that row,
    // and the Jaguar's figures untouched: the van tick must not have strayed to it.
    EXPECT_EQ(count("VEHICLE = 'Ford Transit' and VEH_AGE = 3 and AVAILABLE = 200 and VAN <> 0"), 1);
    EXPECT_EQ(count("VEHICLE = 'Jaguar XJ6' and VEH_AGE = 2 and AVAILABLE = 365 and VEH_VALUE = 30000 and VAN = 0"),
              1);
    ASSERT_FALSE(highlighted.isEmpty());
    EXPECT_EQ(count(qPrintable(QStringLiteral("VEHICLE = '%1' and ENGINE = 2500").arg(highlighted))), 1);
    const QString other = highlighted == u"Jaguar XJ6" ? QStringLiteral("Ford Transit") : QStringLiteral("Jaguar XJ6");
    // Checking the other vehicle as well catches a figure written to both rows, which the count
    // above would let through.
    EXPECT_EQ(count(qPrintable(QStringLiteral("VEHICLE = '%1' and ENGINE = 2500").arg(other))), 0);
}

// Delete on a vehicle's record selector asks, No (and Enter) keeping it; a yes takes it out of the
// totals shown at once, and Finish writes the totals shown.
TEST_F(VehicleWindowTest, DeletingAVehicleAsksAndTheTotalsLeaveItOut)
{
    // The van is the row to be deleted, so its 500 has to go from the van total while the car's
    // 233 stays put.
    const std::int32_t person = addWizardPerson();
    // 1,000 x 0.35 = 350, two thirds for its age: 233.3333; a van of the whole year: 500.
    addVehicle(person, {.name = "Old runabout", .value = vb::Variant("1000"), .age = vb::Variant(3)});
    addVehicle(person, {.name = "Transit", .van = vb::Variant(std::int16_t(-1))});
    const QString question = QStringLiteral("Delete this vehicle?");
    withVehicles(1, [&](frmVehicle& wizard) {
        forms::DataGrid* grid = wizard.grid(1);
        testui::click(part(wizard, "cmdNext"));
        ASSERT_EQ(testui::shownText(part(wizard, "mtxVan")), u"500");
        ASSERT_EQ(grid->rowCount(), 2);
        // Enter is tried on its own because it takes the question's default button, which has to
        // be No. After either answer both the list and the totals must be as before.
        for (const auto answer : {testui::DeleteAnswer::No, testui::DeleteAnswer::Enter}) {
            testui::deleteRowAnswering(grid, 1, VehicleTitle, question, answer);
            EXPECT_EQ(grid->rowCount(), 2);
            EXPECT_EQ(testui::shownText(part(wizard, "mtxVan")), u"500");
        }
        // No Next is pressed after the yes: the totals must have been worked out again by the
        // deletion itself.
        testui::deleteRowAnswering(grid, 1, VehicleTitle, question, testui::DeleteAnswer::Yes);
        EXPECT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(testui::shownText(part(wizard, "mtxVehicle")), u"233");
        EXPECT_EQ(testui::shownText(part(wizard, "mtxVan")), u"0");
        finish(wizard);
    });
    EXPECT_EQ(testdb::countRows(db(), QStringLiteral("WIZ_VEH"), QStringLiteral("PERSONNO = ?"), {vb::Variant(person)}),
              1);
    EXPECT_EQ(benefitBoxes(person, 1), (QStringList{u"233.33"_s, u"0"_s, u"0"_s}));
}

TEST_F(VehicleWindowTest, MovingToAnotherCopyWritesTheCopyLeftOnly)
{
    // The 40 is already in box 1.18 of copy 2. The van on that copy would come to 500 if
    // calculated, so a 40 that survives shows that the copy was only looked at.
    const std::int32_t person = addWizardPerson(2, {{QStringLiteral("1_18"), vb::Variant("40")}});
    addVehicle(person, {.copy = 1, .name = "Saloon", .value = vb::Variant("10000")});
    addVehicle(person, {.copy = 2, .name = "Van", .van = vb::Variant(std::int16_t(-1))});
    withVehicles(1, [&](frmVehicle& wizard) {
        // Opening writes nothing, and shows what the page holds (nothing yet counts 0).
        EXPECT_TRUE(stored(1, person, "1_16", 1).isNull());
        EXPECT_EQ(testui::shownText(part(wizard, "mtxVehicle")), u"0");
        // The arrow is pressed without Next before it, so the move has to calculate copy 1 on its
        // own before it writes it: 10,000 x 0.35 = 3,500.
        clickCopyArrow(wizard, +1);
        EXPECT_EQ(testui::shownText(&wizard), QStringLiteral("Vehicle Wizard - Employment Copy 2"));
        EXPECT_EQ(kelbase::giCurrentCopy, 2);
        // On arrival the window shows what page 1 of the new copy holds, not a fresh calculation.
        EXPECT_EQ(testui::shownText(part(wizard, "mtxVan")), u"40");
        EXPECT_EQ(wizard.grid(1)->rowCount(), 1);
        wizard.grid(1)->setCurrentCell(0, 0);
        EXPECT_EQ(wizard.grid(1)->columnText(0), u"Van");
        // Cancelling on copy 2 leaves its page alone, but does not undo what the move has already
        // written for copy 1.
        testwizard::cancelWizard(wizard);
    });
    EXPECT_EQ(benefitBoxes(person, 1), (QStringList{u"3500"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(benefitBoxes(person, 2), (QStringList{u""_s, u""_s, u"40"_s}));
}

TEST_F(VehicleWindowTest, AVehicleTypedInTakesThePersonAndTheCopy)
{
    // The person starts without vehicles and the window opens on copy 2, so the person number and
    // the copy in the new row can only have come from the window; the user types neither.
    const std::int32_t person = addWizardPerson();
    withVehicles(2, [&](frmVehicle& wizard) {
        forms::DataGrid* grid = wizard.grid(1);
        testui::focus(grid->view());
        EXPECT_EQ(testui::shownText(part(wizard, "lblHelp")),
                  u"Enter the make and model of vehicle provided by this employer.");
        grid->setCurrentCell(0, 0);
        testui::type(QStringLiteral("Ford Escort"));
        // Moving down leaves the new row, and the test then returns to it so that the detail boxes
        // belong to the Ford Escort before anything is typed into them.
        testui::press(Qt::Key_Down);
        grid->setCurrentCell(0, 0);
        testui::typeInto(part(wizard, "mtxNumber(0)"), QStringLiteral("1600"));
        EXPECT_EQ(testui::shownText(part(wizard, "lblHelp")),
                  u"Enter the engine size of the vehicle in cubic centimeters (cc).");
        testui::typeInto(part(wizard, "mtxAmount(0)"), QStringLiteral("12000"));
        testui::focus(part(wizard, "mtxNumber(1)"));
        testui::click(part(wizard, "cmdNext"));
        EXPECT_EQ(
            testdb::countRows(db(), QStringLiteral("WIZ_VEH"),
                              QStringLiteral("PERSONNO = ? and COPY = 2 and VEHICLE = 'Ford Escort' and "
                                             "ENGINE = 1600 and VEH_VALUE = 12000"),
                              {vb::Variant(person)}),
            1);
        // Deleted in the grid, on the user's yes.
        testui::MessageScript messages;
        // The deletion is called on the grid directly here, and the question must still come
        // before the row goes.
        messages.expect(VehicleTitle, QStringLiteral("Delete this vehicle?"), forms::answer::Yes);
        EXPECT_TRUE(grid->deleteRow(0));
        EXPECT_EQ(testdb::countRows(db(), QStringLiteral("WIZ_VEH"), QStringLiteral("PERSONNO = ?"),
                                    {vb::Variant(person)}),
                  0);
        testwizard::cancelWizard(wizard);
    });
}

// On a copy without vehicles, a figure typed into a box before the vehicle's name is the new
// vehicle's.
TEST_F(VehicleWindowTest, AFigureTypedBeforeTheNameOfTheFirstVehicleIsItsOwn)
{
    const std::int32_t person = addWizardPerson();
    // This vehicle stands on copy 1 only. It gives the window a row in view before the move to the
    // empty copy 2, where the 250 must not find its way back to it.
    addVehicle(person, {.copy = 1, .name = "Saloon", .value = vb::Variant("10000")});
    withVehicles(1, [&](frmVehicle& wizard) {
        // The focus is already in the detail box when the copy changes, so the user can type there
        // without first visiting the list.
        testui::focus(part(wizard, "mtxAmount(2)"));
        clickCopyArrow(wizard, +1);
        ASSERT_EQ(kelbase::giCurrentCopy, 2);
        ASSERT_EQ(wizard.grid(1)->rowCount(), 0);
        testui::typeInto(part(wizard, "mtxAmount(2)"), QStringLiteral("250"));
        testui::clickCell(wizard.grid(1), 0, 0);
        testui::type(QStringLiteral("Estate"));
        testui::press(Qt::Key_Down);
        testwizard::cancelWizard(wizard);
    });
    // The 250 ends up in FUEL_CONTRIB of the row that was named only after it was typed, and that
    // row carries copy 2.
    EXPECT_EQ(testdb::countRows(db(), QStringLiteral("WIZ_VEH"),
                                QStringLiteral("PERSONNO = ? and COPY = 2 and VEHICLE = 'Estate' and FUEL_CONTRIB = 250"),
                                {vb::Variant(person)}),
              1);
}

TEST_F(VehicleWindowTest, DaysAboveAYearAreRefused)
{
    const std::int32_t person = addWizardPerson();
    addVehicle(person, {.name = "Saloon"});
    withVehicles(1, [&](frmVehicle& wizard) {
        QWidget* days = part(wizard, "mtxNumber(2)");
        {
            // The limit is checked as the focus leaves the box. The inner block ends this script
            // before the next one starts, so that the refusal of 366 is kept apart from the values
            // that must pass in silence.
            testui::MessageScript messages;
            messages.expect(QStringLiteral("Check Number"), QStringLiteral("Number too large."));
            testui::typeInto(days, QStringLiteral("366"));
            testui::focus(part(wizard, "mtxNumber(3)"));
            EXPECT_EQ(messages.pending(), 0);
        }
        EXPECT_EQ(testui::focused(), days);
        testui::MessageScript none;
        // The two ends of the range, 0 and 365, are both allowed, and the focus is free to move
        // on.
        for (const char* passes : {"365", "0"}) {
            testui::typeInto(days, QString::fromUtf8(passes));
            testui::focus(part(wizard, "mtxNumber(3)"));
            EXPECT_EQ(testui::focused(), part(wizard, "mtxNumber(3)")) << passes;
        }
        EXPECT_TRUE(none.shown().isEmpty());
        testwizard::cancelWizard(wizard);
    });
}

TEST_F(VehicleWindowTest, AContributionAboveTheValueIsWarnedOfAndStands)
{
    const std::int32_t person = addWizardPerson();
    addVehicle(person, {.name = "Saloon"});
    withVehicles(1, [&](frmVehicle& wizard) {
        // Unlike a refusal, the warning lets the focus go and the figure stay. It comes on leaving
        // either of the two boxes: first the contribution of 6,000 against 5,000, then the value.
        QWidget* value = part(wizard, "mtxAmount(0)");
        QWidget* contribution = part(wizard, "mtxAmount(1)");
        testui::typeInto(value, QStringLiteral("5000"));
        {
            testui::MessageScript messages;
            messages.expect(VehicleTitle, Warning, forms::answer::OK, forms::mb::Exclamation);
            testui::typeInto(contribution, QStringLiteral("6000"));
            testui::focus(value);
            messages.expect(VehicleTitle, Warning, forms::answer::OK, forms::mb::Exclamation);
            testui::focus(part(wizard, "mtxAmount(2)"));
            EXPECT_EQ(messages.pending(), 0);
        }
        EXPECT_EQ(testui::focused(), part(wizard, "mtxAmount(2)"));
        testui::MessageScript none;
        // A contribution equal to the value, 6,000 and 6,000, is not above it, so leaving either
        // box now says nothing.
        testui::typeInto(value, QStringLiteral("6000"));
        testui::focus(contribution);
        testui::focus(value);
        EXPECT_TRUE(none.shown().isEmpty());
        testwizard::cancelWizard(wizard);
    });
}

// An amount typed into a detail box that is no figure, or too long, is refused with the pages'
// message however the user goes on: the box keeps it and the focus, the window stays, and the row
// keeps what it held. "-0" and an emptied box are taken as the pages' boxes take them: as 0.
TEST_F(VehicleWindowTest, AnAmountBoxRefusesWhatIsNoFigureAndStoresNothingOfIt)
{
    const QString notValid = QStringLiteral("Data entered is not a valid amount.");
    const QString tooLong = QStringLiteral("Data entered too long.");
    const QString cancelText = QStringLiteral(
        "Data will not be transferred to your employment pages. Are you sure you want to cancel ?");
    // The first two entries have the letter O where a nought belongs, one with a thousands comma
    // and one without. A null message pointer marks an entry that is taken, and steers both the
    // script and the checks below.
    const struct
    {
        const char* typed;
        const QString* message; // nullptr: taken
    } cases[] = {
        {"1O00", &notValid}, {"1,O00", &notValid}, {"abc", &notValid}, {"12345678901234", &tooLong},
        {"-0", nullptr},     {"", nullptr},
    };
    // The three ways out reach the check by different paths: by key and then by click, by click
    // alone, and by closing, where the focus never leaves the box.
    enum Way { TabThenNext, Next, CloseBox };
    for (const auto& c : cases) {
        for (const Way way : {TabThenNext, Next, CloseBox}) {
            SCOPED_TRACE(std::string(c.typed) + " way " + std::to_string(way));
            const std::int32_t person = addWizardPerson();
            addVehicle(person, {.name = "Saloon", .value = vb::Variant("10000")});
            // The row starts with 250, so that "kept what it held" can be told from 0 and from an
            // emptied field.
            db().Execute(QStringLiteral("update WIZ_VEH set FUEL_CONTRIB = 250 where PERSONNO = ?"),
                         {vb::Variant(person)});
            const auto storedContribution = [&] {
                jet::Recordset rs = db().OpenRecordset(
                    QStringLiteral("select FUEL_CONTRIB from WIZ_VEH where PERSONNO = ?"), {vb::Variant(person)});
                return rs.Field(QStringLiteral("FUEL_CONTRIB")).toString();
            };
            withVehicles(1, [&](frmVehicle& wizard) {
                QWidget* box = part(wizard, "mtxAmount(2)");
                testui::focus(box);
                testui::type(QString::fromLatin1(c.typed));
                // Typing an empty text presses no key, so the box has to be emptied with Delete
                // for the last entry.
                if (!*c.typed)
                    testui::press(Qt::Key_Delete);
                testui::MessageScript messages;
                // The close box asks first, and leaves no box: what the box holds is checked as the
                // window stores its row.
                if (way == CloseBox)
                    messages.expect(VehicleTitle, cancelText, forms::answer::Yes);
                if (c.message) {
                    messages.expect(QStringLiteral("Check Currency"), *c.message);
                    // Leaving by Tab is refused, and so is the click on Next that leaves the box again.
                    if (way == TabThenNext)
                        messages.expect(QStringLiteral("Check Currency"), *c.message);
                }
                switch (way) {
                case TabThenNext:
                    testui::press(Qt::Key_Tab);
                    testui::click(part(wizard, "cmdNext"));
                    break;
                case Next:
                    testui::click(part(wizard, "cmdNext"));
                    break;
                case CloseBox:
                    wizard.close();
                    break;
                }
                testui::settle();
                EXPECT_EQ(messages.pending(), 0);
                // For an entry that is taken, closing has already ended the window while the other
                // two ways leave it open. The return leaves only this function; the stored figure
                // is still checked after it.
                if (!c.message) {
                    if (wizard.isLoaded())
                        testwizard::cancelWizard(wizard);
                    return;
                }
                EXPECT_TRUE(wizard.isLoaded());
                EXPECT_EQ(testui::focused(), box);
                EXPECT_EQ(testui::shownText(box), QString::fromLatin1(c.typed));
                // The refused text stands in the box, yet the row still has its old figure, and
                // Finish has not appeared because the calculation was not let through.
                EXPECT_EQ(storedContribution(), u"250");
                EXPECT_FALSE(showing(wizard, "cmdSave"));
                // Put right, the figure is taken.
                testui::press(Qt::Key_Home);
                // Home and then Shift+End select the whole refused text, so that 300 replaces it.
                testui::press(Qt::Key_End, Qt::ShiftModifier);
                testui::type(QStringLiteral("300"));
                testwizard::cancelWizard(wizard);
            });
            // Cancelling still stores the row being edited, so the corrected 300 is there. "-0"
            // and an emptied box both end as 0, not as Null and not as the old 250.
            EXPECT_EQ(storedContribution(), c.message ? u"300" : u"0");
        }
    }
}

TEST_F(VehicleWindowTest, CloseAsksOnceTheListHasMovedToARow)
{
    const std::int32_t person = addWizardPerson();
    // With no vehicles the list has no row to move to, and the window closes without a question.
    withVehicles(1, [&](frmVehicle& wizard) {
        testui::MessageScript none;
        testui::click(part(wizard, "cmdClose"));
        EXPECT_TRUE(none.shown().isEmpty());
        EXPECT_FALSE(wizard.isLoaded());
    });
    addVehicle(person, {.name = "Saloon", .value = vb::Variant("10000")});
    // Nothing is edited this time either: having a vehicle in the list is enough for the question
    // to come.
    withVehicles(1, [&](frmVehicle& wizard) {
        EXPECT_EQ(testui::shownText(part(wizard, "cmdClose")), u"&Close");
        testui::MessageScript messages;
        messages.expect(
            VehicleTitle,
            QStringLiteral("Data will not be transferred to your employment pages. Are you sure you want "
                           "to cancel ?"),
            forms::answer::Yes);
        testui::click(part(wizard, "cmdClose"));
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_FALSE(wizard.isLoaded());
    });
    // The vehicle would have given 3,500, so an empty box shows that a yes to the question drops
    // the totals.
    EXPECT_TRUE(stored(1, person, "1_16", 1).isNull());
}

TEST_F(VehicleWindowTest, AFailedWriteLeavesPageOneAsItWas)
{
    kelbase::giUserLevel = 1;
    // Box 1.16 starts at 99, because an empty box could not show whether an old figure survives a
    // failed write.
    const std::int32_t person = addWizardPerson(1, {{QStringLiteral("1_16"), vb::Variant("99")}});
    // The trigger makes the database abort any update of page 1's table, which stands in for a
    // write that fails at Finish. It is set up after the person, whose page has to hold the 99 by
    // then.
    db().Execute(QStringLiteral("CREATE TRIGGER ep1_refuses BEFORE UPDATE ON _EP1 BEGIN "
                                "SELECT RAISE(ABORT, 'refused'); END"));
    addVehicle(person, {.name = "Saloon", .value = vb::Variant("10000")});
    withVehicles(1, [&](frmVehicle& wizard) {
        testui::MessageScript messages;
        // The one message scripted is the error's, answered with Abort; the beginner's message of
        // success must not follow it. The window stays open, so the user loses nothing of the
        // work.
        messages.expect(QStringLiteral("Error in : frmVehicle:PutBenefits :  0"),
                        QStringLiteral("3022 - ") + jet::errorText(3022), forms::answer::Abort);
        finish(wizard);
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_TRUE(wizard.isLoaded());
        testwizard::cancelWizard(wizard);
    });
    EXPECT_EQ(benefitBoxes(person, 1), (QStringList{u"99"_s, u""_s, u""_s}));
}

TEST_F(VehicleWindowTest, TheEmploymentWizardsVehicleButtonOpensItOnTheSameCopy)
{
    addWizardPerson();
    withWizard(2, [&](employment::frmEmployment& employmentWizard) {
        // The vehicle window is modal, so the click below does not return until it is closed. What
        // is to be done in it has to be scripted beforehand, and the script must close it.
        testui::ModalScript modal;
        modal.expect(QStringLiteral("Vehicle Wizard - Employment Copy 2"), [](QWidget* window) {
            auto* vehicles = qobject_cast<frmVehicle*>(window);
            ASSERT_NE(vehicles, nullptr);
            testwizard::cancelWizard(*vehicles);
        });
        testui::click(testui::child<QWidget>(&employmentWizard, QStringLiteral("cmdVehicle")));
        EXPECT_EQ(modal.pending(), 0);
        cancelEmploymentWizard(employmentWizard);
    });
}

TEST_F(VehicleWindowTest, PrintListsTheVehiclesOfEveryCopy)
{
    const std::int32_t person = addWizardPerson();
    addVehicle(person, {.copy = 1, .name = "Saloon of copy one", .value = vb::Variant("10000")});
    addVehicle(person, {.copy = 2, .name = "Van of copy two", .van = vb::Variant(std::int16_t(-1))});
    // The second person's vehicle is there to show that the report is limited to one person. The
    // first person is then chosen again before the window opens.
    const std::int32_t other = addEmployments();
    addVehicle(other, {.name = "Not mine"});
    choose(person);
    withVehicles(1, [&](frmVehicle& wizard) {
        testui::MessageScript none;
        testui::click(part(wizard, "cmdPrint"));
        EXPECT_TRUE(none.shown().isEmpty());
        // The selection names the person but no copy, so the van of copy 2 belongs in the report
        // although the window stands on copy 1.
        const QStringList texts = printedReport(QStringLiteral("{WIZ_VEH.PERSONNO} = %1").arg(person),
                                                QStringLiteral("Vehicles Report"));
        EXPECT_TRUE(texts.contains(QStringLiteral("Saloon of copy one"))) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("Van of copy two")));
        EXPECT_FALSE(texts.contains(QStringLiteral("Not mine")));
        testwizard::cancelWizard(wizard);
    });
}

TEST_F(VehicleWindowTest, Screenshot)
{
    // Makes a picture for people to look at and runs only when the variable names a folder;
    // otherwise the test is skipped and not failed. The folder is created if need be.
    const QString folder = qEnvironmentVariable("KELODGE_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "KELODGE_SCREENSHOTS names no folder";
    QDir().mkpath(folder);
    const std::int32_t person = addWizardPerson();
    addVehicle(person, {.name = "Rover 620 SLi",
                        .value = vb::Variant("19500"),
                        .contribution = vb::Variant("1500"),
                        .miles = vb::Variant(12000),
                        .petrol = vb::Variant(std::int16_t(-1)),
                        .engine = vb::Variant(1997)});
    addVehicle(person, {.name = "Ford Transit", .age = vb::Variant(5), .van = vb::Variant(std::int16_t(-1))});
    withVehicles(1, [&](frmVehicle& wizard) {
        testui::click(part(wizard, "cmdNext"));
        // Pending events are let through first, so that the picture shows the window with the
        // totals already painted.
        testui::settle();
        EXPECT_TRUE(wizard.grab().save(QDir(folder).filePath(QStringLiteral("vehicle-wizard.png"))));
        testwizard::cancelWizard(wizard);
    });
}

} // namespace
} // namespace employmenttest
