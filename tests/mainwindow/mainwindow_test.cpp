// The main window: load and placement, the section list of the chosen person, the completion bar,
// the gated Wizards and Reports items, a return without sections, and creating a return.
#include "fixture.h"
#include "forms/twips.h"
#include "profile/profile.h"
#include "shell/currentperson.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "ui/ui.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

namespace mainwin {
namespace {

// Reads the list through the main window's own recordset, so the tests see the rows and the order
// the window works with, not those of a separate query.
class MainListTest : public MainWindowTest
{
protected:
    // The list's rows as "FORM PAGE COPY".
    QStringList listed()
    {
        QStringList rows;
        jet::Recordset* rs = m_main->sectionRecordset();
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            rows << QStringLiteral("%1 %2 %3")
                        .arg(rs->Field(QStringLiteral("FORM")).toString())
                        .arg(rs->Field(QStringLiteral("PAGE")).toInteger())
                        .arg(rs->Field(QStringLiteral("COPY")).toInteger());
        // The walk ends past the last row. The window uses this same recordset, so it is put back
        // on the first row and a test can go on after reading the list.
        rs->MoveFirst();
        return rows;
    }
};

TEST_F(MainListTest, ChoosingAPersonListsItsSectionsInReturnOrder)
{
    // A second return holding the same TR pages: a list that was not limited to the chosen person
    // would show extra rows.
    addReturn(QStringLiteral("Other"), {{"TR", 1}, {"TR", 2}});
    // The third number is the copy, 1 when left out. The sections go in out of order, and the
    // expected list is neither alphabetical nor the order of insertion: TR 1 and 2, then EP by
    // copy and by page within the copy, then CG, then TR 3 and 8.
    const std::int32_t person = addReturn(QStringLiteral("Ann Smith"), {{"TR", 8},
                                                                        {"TR", 3},
                                                                        {"EP", 2, 2},
                                                                        {"CG", 1},
                                                                        {"TR", 1},
                                                                        {"EP", 1, 2},
                                                                        {"EP", 2, 1},
                                                                        {"TR", 2},
                                                                        {"EP", 1, 1}});
    choose(person);
    EXPECT_EQ(listed(),
              (QStringList{QStringLiteral("TR 1 1"), QStringLiteral("TR 2 1"), QStringLiteral("EP 1 1"),
                           QStringLiteral("EP 2 1"), QStringLiteral("EP 1 2"), QStringLiteral("EP 2 2"),
                           QStringLiteral("CG 1 1"), QStringLiteral("TR 3 1"), QStringLiteral("TR 8 1")}));
    EXPECT_EQ(m_main->lblName->text(), u"Ann Smith");
    EXPECT_TRUE(m_main->prgStatus->isVisible());
    EXPECT_EQ(kelbase::giCurrentCopy, 1);
}

TEST_F(MainListTest, TheCompletionBarCountsStartedAndCompleteSections)
{
    struct Case
    {
        std::int16_t first, second;
        int value, maximum;
    };
    // The last number of each section is its status. The maximum is two per section, and a section
    // adds its status less one: statuses 2 and 3 give 1 + 2 = 3 of 4, while two untouched sections
    // at 1 give 0.
    for (const Case c : {Case{1, 1, 0, 4}, Case{2, 3, 3, 4}, Case{3, 3, 4, 4}}) {
        SCOPED_TRACE(c.value);
        choose(addReturn(QStringLiteral("P"), {{"TR", 1, 1, c.first}, {"TR", 2, 1, c.second}}));
        EXPECT_EQ(m_main->prgStatus->value(), c.value);
        EXPECT_EQ(m_main->prgStatus->maximum(), c.maximum);
    }
}

TEST_F(MainListTest, WizardsAndReportsItemsFollowTheReturnsParts)
{
    // CG is present with page 2 only, which is enough to turn the gains items on. PS is present
    // too, but turns on none of the items in the table.
    choose(addReturn(QStringLiteral("Ann"), {{"TR", 1}, {"EP", 1}, {"CG", 2}, {"PS", 1}}));
    const std::pair<QAction*, bool> expected[] = {
        {m_main->mnuWizEmployment, true},   {m_main->mnuReportsEmployment, true},
        {m_main->mnuWizGains, true},        {m_main->mnuReportsGains, true},
        {m_main->mnuWizShares, false},      {m_main->mnuWizSelfEmployment, false},
        {m_main->mnuReportsSelf, false},    {m_main->mnuWizLand, false},
        {m_main->mnuReportsLand, false},    {m_main->mnuWizForeign, false},
        {m_main->mnuReportsForeign, false},
    };
    // The object name goes into the failure text, since two differing booleans would not tell
    // which item was wrong.
    for (const auto& [item, enabled] : expected)
        EXPECT_EQ(item->isEnabled(), enabled) << item->objectName().toStdString();

    // Another person's return sets them afresh.
    choose(addReturn(QStringLiteral("Bob"), {{"TR", 1}, {"SS", 1}}));
    // Both directions matter: SS turns an item on that was off for Ann, and the missing EP turns
    // one off that was on.
    EXPECT_TRUE(m_main->mnuWizShares->isEnabled());
    EXPECT_FALSE(m_main->mnuWizEmployment->isEnabled());
}

TEST_F(MainListTest, AReturnWithoutSectionsIsReportedAndOfferedForDeletion)
{
    int deletes = 0;
    // The handler only counts its calls, so the test sees that the answer was followed up without
    // a real deletion.
    m_main->setFormDeleteHandler([&] { ++deletes; });
    const std::int32_t person = addReturn(QStringLiteral("Broken"), {});
    // The script has to stand before the person is chosen, because choosing is what raises the
    // message.
    testui::MessageScript messages;
    messages.expect(QStringLiteral("Refresh Sections"),
                    QStringLiteral("Form not created correctly. Press OK to delete."), forms::answer::OK,
                    forms::mb::OKOnly | forms::mb::Critical);
    choose(person);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(deletes, 1);
}

TEST_F(MainListTest, WithoutAPersonTheCommandsDoNothing)
{
    m_main->RefreshSections();
    m_main->cmdMain_Click(1);
    m_main->cmdMain_Click(0);
    m_main->cmdMain_Click(3);
    m_main->FormEdit();
    m_main->SwapLists();
    EXPECT_EQ(openPage(), nullptr);
    // The name is in angle brackets here, while the freshly loaded window in PlacementTest shows
    // it without them.
    EXPECT_EQ(m_main->lblName->text(), u"<Nobody>");
    EXPECT_TRUE(m_main->isSectionListVisible());
}

TEST_F(MainListTest, NextWithNoPageOpenOpensTheFirstUnfinishedSection)
{
    // Page 1 is complete (3) and is passed over. Page 2 is only started (2), which still counts as
    // unfinished, so it opens before the untouched page 3.
    choose(addReturn(QStringLiteral("Ann"), {{"TR", 1, 1, 3}, {"TR", 2, 1, 2}, {"TR", 3}}));
    m_main->cmdMain_Click(1);
    ASSERT_NE(openPage(), nullptr);
    EXPECT_EQ(openPage()->page(), 2);
}

TEST_F(MainListTest, PagesSetTheBackAndNextTooltips)
{
    // The host's button numbers are the indexes of cmdMain. Button 6 is not set here and must keep
    // the text it already has.
    kelbase::sectionHost()->setToolbarTooltip(0, QStringLiteral("Go to Start"));
    kelbase::sectionHost()->setToolbarTooltip(1, QStringLiteral("Move to next form"));
    EXPECT_EQ(m_main->cmdMain[0]->toolTip(), u"Go to Start");
    EXPECT_EQ(m_main->cmdMain[1]->toolTip(), u"Move to next form");
    EXPECT_EQ(m_main->cmdMain[6]->toolTip(), u"Load the Wizard for this form");
}

TEST_F(MainListTest, FormAddOpensPageTwoOfTheListedPersonEvenWhenTheDialogIsCancelled)
{
    choose(addReturn(QStringLiteral("Ann"), {{"TR", 1}, {"TR", 2}, {"TR", 3}}));
    int shown = 0;
    // The handler returns without creating anything, as a cancelled dialog would. The create mode
    // is checked inside it because that is the moment the dialog would read it.
    m_main->setReturnDetailsDialog([&] {
        ++shown;
        EXPECT_EQ(kelbase::giCreateMode, 0);
    });
    m_main->FormAdd();
    EXPECT_EQ(shown, 1);
    // The page that opens belongs to the return already listed, so an open page after FormAdd does
    // not show that a new return was made.
    ASSERT_NE(openPage(), nullptr);
    EXPECT_EQ(openPage()->page(), 2);
}

TEST_F(MainListTest, ClosingTheWindowAsksTheExitQuestion)
{
    testui::MessageScript messages;
    messages.expect(QStringLiteral("Exit Lodgeon"), QStringLiteral("Are you sure ?"), forms::answer::No);
    // A false result means the close was refused, so the window must still be loaded afterwards.
    EXPECT_FALSE(m_main->unload(forms::UnloadMode::ControlMenu));
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_TRUE(m_main->isLoaded());
}

class PlacementTest : public MainWindowTest
{
protected:
    // Left empty on purpose: the window reads its settings while it loads, so the base SetUp must
    // wait until load has written them. A test must call load before it touches m_main.
    void SetUp() override {}
    void load(const QList<std::pair<const char*, const char*>>& config)
    {
        const QString ini = installation().windir() + QStringLiteral("/Kelodge.ini");
        for (const auto& [key, value] : config)
            profile::writeString(ini, QStringLiteral("Config"), QString::fromLatin1(key),
                                 QString::fromLatin1(value));
        // Set before the base SetUp runs, since the tests below check the user level that came
        // from the ini file.
        m_keepUserLevel = true;
        MainWindowTest::SetUp();
    }
};

TEST_F(PlacementTest, MaximizeOnLoadZeroWithBlanksSizesTheWindowFromTheSettings)
{
    // The blanks around the 0 do not stop it from counting as zero. The width is not a number, so
    // 9615 is expected in its place, while the height is taken as written.
    load({{"MaximizeOnLoad", " 0 "}, {"Width", "x"}, {"Height", "7200"}, {"UserLevel", "0"}});
    EXPECT_NE(m_main->windowStateValue(), forms::windowstate::Maximized);
    // The desktop's frame may add a few pixels.
    EXPECT_NEAR(m_main->formWidth(), 9615, 60);
    EXPECT_NEAR(m_main->formHeight(), 7200, 60);
    EXPECT_EQ(kelbase::giUserLevel, 0);
}

TEST_F(PlacementTest, AWidthWiderThanTheScreenIsIgnored)
{
    // One pixel too wide at 96 dpi. The array is a named variable because load takes bare
    // character pointers, which must stay valid until the setting is written.
    const QByteArray wide = QByteArray::number(forms::screenWidth() + 15);
    load({{"MaximizeOnLoad", "0"}, {"Width", wide.constData()}, {"Height", "6810"}});
    EXPECT_LE(m_main->formWidth(), forms::screenWidth());
}

TEST_F(PlacementTest, OtherwiseTheWindowOpensMaximised)
{
    // MaximizeOnLoad is not written at all here, so this covers the missing key rather than a
    // value other than zero.
    load({{"UserLevel", "1"}});
    EXPECT_EQ(m_main->windowStateValue(), forms::windowstate::Maximized);
    EXPECT_EQ(kelbase::giUserLevel, 1);
    EXPECT_EQ(m_main->lblName->text(), u"Nobody");
    EXPECT_FALSE(m_main->prgStatus->isVisible());
}

} // namespace
} // namespace mainwin
