// The persons window: the list of persons in its four views, the current person, choosing,
// renaming, adding with a cancelled creation, and the tooltips by user level.
#include "db/testdb.h"
#include "forms/services.h"
#include "persons/frmpeople.h"
#include "persons/returns.h"
#include "profile/profile.h"
#include "shell/currentperson.h"
#include "shell/kelbase.h"
#include "shell/mdimain.h"
#include "ui/ui.h"

#include <QAbstractItemView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Gives each test a temporary installation and a loaded main window. The persons window is a
// singleton that comes into being at the first frmPeople::instance(), so tests add their persons
// and settings before that call, or refresh the window after it.
class PeopleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The data path and the database are globals that must point at this test's installation
        // before the main window is created and loaded.
        kelbase::gsTaxDataPath = m_install.paths().taxData;
        kelbase::setTaxDatabase(m_install.db());
        // Reset here because the tooltip test changes this global.
        kelbase::giUserLevel = 0;
        persons::installPersonsWindow();
        m_main = std::make_unique<mdiMain>();
        m_main->setExitHandler([] { return true; });
        m_main->load();
    }
    void TearDown() override
    {
        // The persons window goes first, while the main window and the database still exist.
        // CurrentPerson outlives the test, so its loader is emptied to keep it from reaching into
        // a window that is gone.
        frmPeople::destroyInstance();
        kelbase::CurrentPerson::instance().setLoader({});
        m_main->unload();
        m_main.reset();
    }
    const jet::Database& db() { return m_install.db(); }
    // Takes text, so that values that are no view number can be stored too. An open window takes
    // up the new value only when SetListView is called.
    void setSectionView(const char* value)
    {
        profile::writeString(m_install.windir() + QStringLiteral("/Kelodge.ini"), QStringLiteral("Config"),
                             QStringLiteral("SectionView"), QString::fromLatin1(value));
    }
    // The rows differ only in person and page, so a test can tell whose sections the main window
    // holds by how many there are.
    void addSection(std::int32_t person, std::int16_t page)
    {
        db().Execute(
            QStringLiteral("insert into PERSONS_SECTIONS (PERSONNO, FORM, PAGE, COPY, STATUS, FORMORDER) "
                           "values (?, 'TR', ?, 1, 1, 0)"),
            {vb::Variant(person), vb::Variant(page)});
    }
    // The list's item of a person.
    int itemOf(std::int32_t person)
    {
        frmPeople& people = frmPeople::instance();
        // Items count from 1, which leaves 0 free to mean that the person is not listed. The key
        // is compared, not the text, because two persons may have the same name.
        for (int item = 1; item <= people.lstPersons->count(); ++item)
            if (people.lstPersons->itemKey(item) == QStringLiteral("REF%1").arg(person))
                return item;
        return 0;
    }
    // Sets the selection and calls the handler directly, with no mouse event. For a person not in
    // the list it passes item 0 and still runs the handler.
    void click(std::int32_t person)
    {
        frmPeople::instance().lstPersons->setSelectedItem(itemOf(person));
        frmPeople::instance().lstPersons_Click();
    }

    // Declared before the main window, so it is destroyed after it.
    testdb::TempInstallation m_install;
    std::unique_ptr<mdiMain> m_main;
};

TEST_F(PeopleTest, WithNoPersonsThereIsNoCurrentPersonAndOnlyAddIsOffered)
{
    kelbase::CurrentPerson& person = kelbase::CurrentPerson::instance();
    EXPECT_FALSE(person.hasPerson());
    EXPECT_EQ(person.refNo(), 0);
    EXPECT_TRUE(person.field(QStringLiteral("NAME")).isNull());
    frmPeople& people = frmPeople::instance();
    EXPECT_EQ(people.lstPersons->count(), 0);
    EXPECT_FALSE(people.cmdNext->isEnabled());
    EXPECT_FALSE(people.cmdDelete->isEnabled());
    EXPECT_FALSE(people.lstPersons->isEnabled());
    EXPECT_TRUE(people.cmdAdd->isEnabled());

    // A cancelled creation with still nobody brings the window back.
    int dialogs = 0;
    m_main->setReturnDetailsDialog([&] { ++dialogs; });
    testui::ModalScript modal;
    // Expected before the click, because the window comes up modal inside cmdAdd_Click and has to
    // be dismissed from there. Nothing pending afterwards proves that it did come back.
    modal.expect(QStringLiteral("Open Tax Form"),
                 [](QWidget* window) { testui::ModalScript::dismiss(window); });
    people.cmdAdd_Click();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(modal.pending(), 0);
    people.choosePerson(); // nothing to choose: nothing happens
    EXPECT_EQ(m_main->lblName->text(), u"Nobody");
}

TEST_F(PeopleTest, LoadingMakesTheLowestNumberCurrentWhileTheListIsInNameOrder)
{
    // Zoe is added first and so has the lowest number, yet comes last by name; this keeps the two
    // orders apart.
    const std::int32_t zoe = testdb::addPerson(db(), QStringLiteral("Zoe"));
    const std::int32_t adam = testdb::addPerson(db(), QStringLiteral("Adam"));
    const std::int32_t adam2 = testdb::addPerson(db(), QStringLiteral("Adam"));
    frmPeople& people = frmPeople::instance();
    EXPECT_EQ(kelbase::CurrentPerson::instance().refNo(), zoe);
    ASSERT_EQ(people.lstPersons->count(), 3);
    EXPECT_EQ(people.lstPersons->itemText(1), u"Adam");
    EXPECT_EQ(people.lstPersons->itemText(2), u"Adam");
    EXPECT_EQ(people.lstPersons->itemText(3), u"Zoe");
    // The two Adams look the same in the list, so only their keys can show that each has an item
    // of its own.
    EXPECT_NE(itemOf(adam), itemOf(adam2));
    EXPECT_EQ(people.lstPersons->itemKey(itemOf(zoe)), QStringLiteral("REF%1").arg(zoe));
}

// The first case shows that a Null status leaves the status text empty but has the same picture,
// 1, as a person not started.
TEST_F(PeopleTest, ItemsShowNameFormAndStatus)
{
    struct Case
    {
        vb::Variant name;
        vb::Variant status;
        const char* text;
        const char* statusText;
        int picture;
    };
    const Case cases[] = {
        {vb::Variant(vb::Null), vb::Variant(vb::Null), "", "", 1},
        {vb::Variant("Ann"), vb::Variant(std::int16_t(1)), "Ann", "not started", 1},
        {vb::Variant("Bob"), vb::Variant(std::int16_t(2)), "Bob", "started", 2},
        {vb::Variant("Cat"), vb::Variant(std::int16_t(3)), "Cat", "completed", 3},
    };
    QList<std::int32_t> numbers;
    // The name goes in through the field list and not the name argument, since only a variant can
    // carry the Null of the first case.
    for (const Case& c : cases)
        numbers.append(testdb::addPerson(
            db(), QString(), {{QStringLiteral("NAME"), c.name}, {QStringLiteral("STATUS"), c.status}}));
    frmPeople& people = frmPeople::instance();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(i);
        const int item = itemOf(numbers[i]);
        // Fatal, because the checks below would mean nothing for item 0.
        ASSERT_NE(item, 0);
        EXPECT_EQ(people.lstPersons->itemText(item), QString::fromLatin1(cases[i].text));
        EXPECT_EQ(people.lstPersons->subItem(item, 1), u"1");
        EXPECT_EQ(people.lstPersons->subItem(item, 2), QString::fromLatin1(cases[i].statusText));
        EXPECT_EQ(people.lstPersons->itemPicture(item), cases[i].picture);
    }
}

TEST_F(PeopleTest, ALongListShowsAndSelectsEntriesFarDownIt)
{
    // Numbers and names in opposite orders, more persons than the window shows at once.
    QList<std::int32_t> numbers;
    // Names run downwards while numbers run upwards: i = 0 gives "Person 119" and i = 4 gives
    // "Person 115". The padding to three digits makes the order by text equal the order by number.
    for (int i = 0; i < 120; ++i)
        numbers.append(testdb::addPerson(db(), QStringLiteral("Person %1").arg(119 - i, 3, 10, QLatin1Char('0'))));
    frmPeople& people = frmPeople::instance();
    people.show();
    testui::settle();
    ASSERT_EQ(people.lstPersons->count(), 120);
    people.selectPerson(numbers[4]); // "Person 115"
    const int selected = people.lstPersons->selectedItem();
    // The names 000 to 114 are 115 entries ahead of "Person 115", and items count from 1, hence
    // 116.
    EXPECT_EQ(selected, 116);
    EXPECT_EQ(people.lstPersons->itemText(selected), u"Person 115");
    EXPECT_EQ(people.lstPersons->itemKey(selected), QStringLiteral("REF%1").arg(numbers[4]));
    EXPECT_EQ(people.lstPersons->subItem(selected, 1), u"1");
}

// Ann has one section and Bob two, so the record count shows which person the main window has
// taken over.
TEST_F(PeopleTest, AClickMakesThePersonCurrentWithoutTellingTheMainWindow)
{
    const std::int32_t ann = testdb::addPerson(db(), QStringLiteral("Ann"));
    const std::int32_t bob = testdb::addPerson(db(), QStringLiteral("Bob"));
    addSection(ann, 1);
    addSection(bob, 1);
    addSection(bob, 2);
    frmPeople& people = frmPeople::instance();
    click(ann);
    people.choosePerson();
    EXPECT_EQ(m_main->lblName->text(), u"Ann");
    EXPECT_EQ(m_main->sectionRecordset()->RecordCount(), 1);

    click(bob);
    // Closing keeps Bob as the current person but does not pass him on, so the main window's label
    // still says Ann; only choosePerson brings the two together.
    people.cmdClose_Click();
    EXPECT_EQ(kelbase::CurrentPerson::instance().refNo(), bob);
    EXPECT_EQ(m_main->lblName->text(), u"Ann");

    people.choosePerson();
    EXPECT_EQ(m_main->lblName->text(), u"Bob");
    EXPECT_EQ(m_main->sectionRecordset()->RecordCount(), 2);
    EXPECT_FALSE(people.isVisible());
}

TEST_F(PeopleTest, APersonWhoseRowHasGoneIsNotFound)
{
    const std::int32_t ann = testdb::addPerson(db(), QStringLiteral("Ann"));
    const std::int32_t bob = testdb::addPerson(db(), QStringLiteral("Bob"));
    frmPeople& people = frmPeople::instance();
    // Deletes the row behind the window's back. Once the list is read again without Bob, itemOf
    // finds no item for him, and the click that follows ends in the message, with Ann still
    // current.
    db().Execute(QStringLiteral("delete from PERSONS where REFNO = ?"), {vb::Variant(bob)});
    people.RefreshPersons();
    testui::MessageScript messages;
    messages.expect(QStringLiteral("Find Person"), QStringLiteral("Person not found."), forms::answer::OK,
                    forms::mb::Exclamation);
    click(bob);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(kelbase::CurrentPerson::instance().refNo(), ann);
}

TEST_F(PeopleTest, ADeletedCurrentRowLeavesNoPersonUntilTheListIsRead)
{
    testdb::addPerson(db(), QStringLiteral("Ann"));
    const std::int32_t bob = testdb::addPerson(db(), QStringLiteral("Bob"));
    frmPeople& people = frmPeople::instance();
    // Ann has the lowest number and is therefore the current row, so this deletes her. The
    // recordset then stands on a deleted row, which must count as nobody.
    people.datPersons->recordset().Delete();
    kelbase::CurrentPerson& person = kelbase::CurrentPerson::instance();
    EXPECT_FALSE(person.hasPerson());
    EXPECT_EQ(person.refNo(), 0);
    m_main->SwapLists();
    m_main->RefreshSections();
    // The text differs from the plain "Nobody" that the label has before anyone is chosen: this
    // one comes from refreshing the sections without a current person.
    EXPECT_EQ(m_main->lblName->text(), u"<Nobody>");
    // Reading the list again moves to the lowest number left, which is Bob's.
    people.RefreshPersons();
    EXPECT_EQ(person.refNo(), bob);
}

TEST_F(PeopleTest, RenamingWritesTheNameOfTheCurrentPerson)
{
    testdb::addPerson(db(), QStringLiteral("Ann"));
    const std::int32_t bob = testdb::addPerson(db(), QStringLiteral("Bob"));
    frmPeople& people = frmPeople::instance();
    click(bob);
    bool cancel = false;
    // Calls the handler as the list would after an edit. It gets only the new text and no person,
    // so the name goes to whoever the click made current.
    people.lstPersons_AfterLabelEdit(cancel, QStringLiteral("Robert"));
    EXPECT_EQ(testdb::countRows(db(), QStringLiteral("PERSONS"),
                                QStringLiteral("REFNO = ? and NAME = 'Robert'"), {vb::Variant(bob)}),
              1);
    EXPECT_EQ(kelbase::CurrentPerson::instance().refNo(), bob);
}

TEST_F(PeopleTest, RenameDeleteAndChoosingActOnTheEntryTheArrowKeysSelected)
{
    const std::int32_t ann = testdb::addPerson(db(), QStringLiteral("Ann"));
    const std::int32_t bob = testdb::addPerson(db(), QStringLiteral("Bob"));
    addSection(ann, 1);
    addSection(bob, 1);
    setSectionView("3"); // the report view, one person a line
    frmPeople& people = frmPeople::instance();
    testui::activate(&people);
    // Fetched once the view is set, since the keys must go to the widget that shows the list in
    // that view.
    QWidget* list = people.lstPersons->currentView();
    // Makes Ann both selected and current, so that an action still tied to the last click would
    // hit her and not Bob.
    click(ann); // Ann, by the mouse
    testui::focus(list);
    testui::press(Qt::Key_Down); // Bob, by the keyboard
    ASSERT_EQ(people.lstPersons->selectedItem(), itemOf(bob));

    // F2, a new name and Enter rename Bob, and only rename him.
    testui::press(Qt::Key_F2);
    QWidget* editor = testui::focused();
    // The focus has moved from the list to an editor, so F2 did open the name for typing.
    ASSERT_NE(editor, list);
    testui::type(QStringLiteral("Carol Clark"));
    testui::press(Qt::Key_Return);
    testui::settle();
    const auto nameOf = [this](std::int32_t person) {
        jet::Recordset rs = db().OpenRecordset(QStringLiteral("select NAME from PERSONS where REFNO = ?"),
                                               {vb::Variant(person)});
        return rs.Field(QStringLiteral("NAME")).toString();
    };
    EXPECT_EQ(nameOf(bob), u"Carol Clark");
    EXPECT_EQ(nameOf(ann), u"Ann");
    // Enter also chooses a person when the list has the focus. The window still showing and the
    // label still on "Nobody" prove that the Enter which ended the edit was not taken for that.
    EXPECT_TRUE(people.isVisible());
    EXPECT_EQ(m_main->lblName->text(), u"Nobody");

    // Delete asks about the entry selected, whoever was current before.
    testui::focus(list);
    // Up to Ann and down again, so that the entry about to be deleted is once more one that the
    // arrow keys selected. Carol Clark still sorts after Ann.
    testui::press(Qt::Key_Up);
    testui::press(Qt::Key_Down);
    testui::MessageScript messages;
    // Answered with No, so that both persons are still there for the last step, where Up leads to
    // Ann.
    messages.expect(
        QStringLiteral("Delete Form"),
        QStringLiteral("You are about to delete the tax form for Carol Clark.\nAre you sure you want to "
                       "do this ?"),
        forms::answer::No);
    m_main->setFormDeleteHandler(persons::deleteCurrentReturn);
    testui::click(people.cmdDelete);
    EXPECT_EQ(messages.pending(), 0);

    // Up and Enter choose Ann.
    testui::focus(list);
    testui::press(Qt::Key_Up);
    testui::press(Qt::Key_Return);
    EXPECT_FALSE(people.isVisible());
    EXPECT_EQ(m_main->lblName->text(), u"Ann");
    EXPECT_EQ(kelbase::CurrentPerson::instance().refNo(), ann);
}

// After a deletion the entry that followed the deleted one (or the last) is selected, so Enter and
// Next choose at once.
TEST_F(PeopleTest, AfterADeletionTheNextEntryIsSelectedAndEnterAndNextChooseIt)
{
    const std::int32_t ann = testdb::addPerson(db(), QStringLiteral("Ann"));
    const std::int32_t bob = testdb::addPerson(db(), QStringLiteral("Bob"));
    const std::int32_t cal = testdb::addPerson(db(), QStringLiteral("Cal"));
    for (const std::int32_t person : {ann, bob, cal})
        addSection(person, 1);
    setSectionView("3");
    m_main->setFormDeleteHandler(persons::deleteCurrentReturn);
    frmPeople& people = frmPeople::instance();
    // Activates the window on each call, because the round before ended with a choice, which hid
    // it.
    const auto deleteByMouse = [&](std::int32_t person, const char* name) {
        testui::activate(&people);
        click(person);
        testui::MessageScript messages;
        messages.expect(QStringLiteral("Delete Form"),
                        QStringLiteral("You are about to delete the tax form for %1.\nAre you sure you want to "
                                       "do this ?")
                            .arg(QLatin1String(name)),
                        forms::answer::Yes);
        testui::click(people.cmdDelete);
        EXPECT_EQ(messages.pending(), 0);
    };
    // The cases build on each other: deleting Bob from Ann, Bob and Cal selects Cal, and deleting
    // Cal from the two left finds no entry after it and selects Ann. Their order cannot be
    // changed.
    const struct
    {
        std::int32_t deleted;
        const char* name;
        std::int32_t selected;
        bool byEnter; // else Next
    } cases[] = {
        {bob, "Bob", cal, true},  // the entry after it
        {cal, "Cal", ann, false}, // the last entry
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        deleteByMouse(c.deleted, c.name);
        testui::activate(&people);
        // Checked before Enter or Next, so a wrong selection stops the test here and not at the
        // person chosen.
        ASSERT_EQ(people.lstPersons->selectedItem(), itemOf(c.selected));
        if (c.byEnter) {
            // Enter where the focus is after the click on Delete.
            testui::press(Qt::Key_Return);
        } else {
            testui::click(people.cmdNext);
        }
        EXPECT_FALSE(people.isVisible());
        EXPECT_EQ(kelbase::CurrentPerson::instance().refNo(), c.selected);
    }
    EXPECT_EQ(m_main->lblName->text(), u"Ann");
}

TEST_F(PeopleTest, SectionViewChoosesTheViewAndOtherValuesKeepIt)
{
    setSectionView("3");
    frmPeople& people = frmPeople::instance();
    EXPECT_EQ(people.lstPersons->view(), forms::lvw::Report);
    EXPECT_EQ(people.lstPersons->columnCount(), 3);
    // Each value is tried from the report view, which the end of the loop restores; otherwise the
    // list view set by one value could hide that a later one was ignored.
    for (const char* value : {"4", "-1", "x", "", "2.5"}) {
        SCOPED_TRACE(value);
        setSectionView(value);
        people.SetListView();
        // 2.5 rounds to 2, a list; the others are ignored.
        EXPECT_EQ(people.lstPersons->view(),
                  QByteArray(value) == "2.5" ? forms::lvw::List : forms::lvw::Report);
        setSectionView("3");
        people.SetListView();
    }
}

TEST_F(PeopleTest, TooltipsShowAtTheBeginnerLevelOnly)
{
    for (const int level : {1, 0}) {
        SCOPED_TRACE(level);
        // Set before the window is created, and the window is destroyed at the end of the pass, so
        // each level is tried on a new window.
        kelbase::giUserLevel = std::int16_t(level);
        frmPeople& people = frmPeople::instance();
        EXPECT_EQ(people.cmdNext->toolTip(),
                  level == 1 ? QStringLiteral("Edit current tax form") : QString());
        EXPECT_EQ(people.cmdClose->toolTip(), level == 1 ? QStringLiteral("Close the form") : QString());
        frmPeople::destroyInstance();
    }
}

} // namespace

namespace {

// Opened with nobody clicked, the window has a person selected and the list has the focus, so that
// Enter (the main keyboard's or the keypad's) and Next choose at once.
TEST_F(PeopleTest, OpenedTheFirstPersonIsSelectedAndEnterChoosesIt)
{
    const std::int32_t ann = testdb::addPerson(db(), QStringLiteral("Ann"));
    addSection(ann, 1);
    frmPeople& people = frmPeople::instance();
    testui::activate(&people);
    EXPECT_EQ(people.lstPersons->selectedItem(), itemOf(ann));
    // Without the focus in the list, the Enter pressed next would not reach it.
    EXPECT_EQ(testui::focused(), people.lstPersons->currentView());
    testui::press(Qt::Key_Return);
    EXPECT_FALSE(people.isVisible());
    EXPECT_EQ(m_main->lblName->text(), u"Ann");
}

TEST_F(PeopleTest, TheKeypadsEnterChoosesTheSelectedPersonToo)
{
    const std::int32_t ann = testdb::addPerson(db(), QStringLiteral("Ann"));
    addSection(ann, 1);
    frmPeople& people = frmPeople::instance();
    testui::activate(&people);
    // Qt has two keys here: Key_Return on the main keyboard and Key_Enter on the keypad. The event
    // goes straight to the list's view, with the modifier that marks a keypad key.
    QTest::keyClick(people.lstPersons->currentView(), Qt::Key_Enter, Qt::KeypadModifier);
    testui::settle();
    EXPECT_FALSE(people.isVisible());
    EXPECT_EQ(m_main->lblName->text(), u"Ann");
}

} // namespace

namespace {

// However the window is closed, the person clicked stays current and a new name being typed in the
// list (F2) is stored; the window is hidden, not unloaded. Esc in the name drops what was typed
// there, and the old name shows again.
TEST_F(PeopleTest, EveryWayOfClosingKeepsTheCurrentPersonAndTheNameTyped)
{
    // One way of ending the edit: what to do while the new name is still being typed, the name
    // that Bob should have afterwards, and whether the window should be hidden by it.
    struct WayOut
    {
        const char* name;
        std::function<void(frmPeople&)> leave;
        const char* stored; // the name stored for Bob
        bool closes;
    };
    const WayOut ways[] = {
        {"the close box", [](frmPeople& p) { p.close(); }, "Robert", true},
        {"Cancel", [](frmPeople& p) { testui::click(p.cmdClose); }, "Robert", true},
        {"Enter in the name, then the close box",
         [](frmPeople& p) {
             // The first step ends the edit, so the window is closed with no editor open, unlike
             // in the first two cases.
             testui::press(Qt::Key_Return);
             p.close();
         },
         "Robert", true},
        {"Esc in the name", [](frmPeople&) { testui::press(Qt::Key_Escape); }, "Bob", false},
    };
    const std::int32_t ann = testdb::addPerson(db(), QStringLiteral("Ann"));
    const std::int32_t bob = testdb::addPerson(db(), QStringLiteral("Bob"));
    addSection(ann, 1);
    addSection(bob, 1);
    setSectionView("3");
    for (const WayOut& way : ways) {
        SCOPED_TRACE(way.name);
        // Puts back the name stored by the round before, and does so before the window is created,
        // so that the new list reads "Bob".
        db().Execute(QStringLiteral("update PERSONS set NAME = 'Bob' where REFNO = ?"), {vb::Variant(bob)});
        frmPeople& people = frmPeople::instance();
        testui::activate(&people);
        // Bob by the mouse (Ann, the lowest number, was current), then F2 and a new name.
        QAbstractItemView* list = people.lstPersons->currentView();
        // Items count from 1 and model rows from 0.
        const QModelIndex bobsEntry = list->model()->index(itemOf(bob) - 1, 0);
        // A real mouse event this time, not the fixture's click. It goes to the viewport, which is
        // where an item view receives the mouse and what visualRect's coordinates refer to.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(bobsEntry).center());
        testui::settle();
        ASSERT_EQ(kelbase::CurrentPerson::instance().refNo(), bob);
        testui::press(Qt::Key_F2);
        ASSERT_NE(testui::focused(), list);
        // Selects the whole old name, so that typing replaces it whatever the editor had selected.
        testui::press(Qt::Key_A, Qt::ControlModifier);
        testui::type(QStringLiteral("Robert"));
        way.leave(people);
        testui::settle();

        EXPECT_EQ(people.isVisible(), !way.closes);
        // A closed window is only hidden, so it must still count as loaded.
        EXPECT_TRUE(people.isLoaded());
        EXPECT_EQ(kelbase::CurrentPerson::instance().refNo(), bob);
        jet::Recordset rs = db().OpenRecordset(QStringLiteral("select NAME from PERSONS where REFNO = ?"),
                                               {vb::Variant(bob)});
        // The table and the list are checked separately: Esc must leave "Bob" in both, and the
        // other ways must bring "Robert" to both.
        EXPECT_EQ(rs.Field(QStringLiteral("NAME")).toString(), QString::fromLatin1(way.stored));
        EXPECT_EQ(people.lstPersons->itemText(itemOf(bob)), QString::fromLatin1(way.stored));
        // Ends the round with no window left, so the next one starts with a new window and with
        // Ann, the lowest number, as the current person.
        frmPeople::destroyInstance();
    }
}

} // namespace
