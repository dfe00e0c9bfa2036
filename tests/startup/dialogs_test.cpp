// The options dialog, the welcome screen and the About box.
#include "fixture.h"

#include "forms/msgbox.h"
#include "persons/frmcreatenew.h"
#include "persons/frmpeople.h"
#include "shell/currentperson.h"
#include "shell/frmabout.h"
#include "shell/frmconfig.h"
#include "shell/frmstartup.h"
#include "shell/inifile.h"
#include "shell/kelbase.h"
#include "shell/settings.h"

#include <QFile>

using namespace startuptest;

namespace {

// Lets a test decide exactly which options the dialog finds when it loads.
class ConfigTest : public StartupTest
{
protected:
    // The [Config] section holds only these lines.
    void setConfig(const QByteArray& lines)
    {
        // Everything before the first [Config] heading is kept and everything from it on is
        // replaced, including the lines the fixture's SetUp appended. After
        // setConfig("UserLevel=1\n") the file ends with the heading and that one line.
        QFile ini(QDir(installation().windir()).filePath(s("Kelodge.ini")));
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        QByteArray text = ini.readAll();
        ini.close();
        text = text.left(text.indexOf("[Config]"));
        // The old text is already in memory, which it must be, because opening with Truncate
        // empties the file.
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(text + "[Config]\n" + lines);
    }
};

} // namespace

TEST_F(ConfigTest, WithNoOptionsStoredShowsTheDefaultsAndOKWritesAllFive)
{
    // This removes the fixture's ShowStartHelper=0 as well, so none of the five keys is stored and
    // the dialog has to supply each value itself.
    setConfig("");
    // Starting from 0 makes the 1 expected at the end proof that OK set the level.
    kelbase::giUserLevel = 0;
    frmConfig dialog;
    dialog.load();
    EXPECT_EQ(dialog.cboUserLev->text(), s("Beginner"));
    EXPECT_EQ(dialog.cboView->text(), s("Small Icon"));
    for (forms::CheckBox* tick : {dialog.chkSound, dialog.chkMaxLoad, dialog.chkStartHelp})
        EXPECT_EQ(tick->value(), 1) << tick->objectName().toStdString();
    testui::click(dialog.cmdOK);
    // The keys are read with "none" as the fallback, so one that OK failed to write shows up as
    // "none" and cannot pass for its default.
    for (const settings::NumberKey* key :
         {&settings::ShowStartHelper, &settings::MaximizeOnLoad, &settings::SectionView, &settings::UserLevel,
          &settings::PlaySounds})
        EXPECT_EQ(kelbase::sReadIniFile(s("Kelodge.ini"), s("Config"), QString(key->key), s("none")), s("1"));
    EXPECT_EQ(kelbase::giUserLevel, 1);
}

TEST_F(ConfigTest, OKWritesWhatWasChosenAndTheUserLevelHoldsAtOnceCancelWritesNothing)
{
    setConfig("UserLevel=1\nSectionView=1\n");
    kelbase::giUserLevel = 1;
    {
        // The cancelled dialog has a block of its own so that it is gone before the next one
        // loads. Its choices must reach neither the file nor giUserLevel.
        frmConfig dialog;
        dialog.load();
        dialog.cboUserLev->setListIndex(0);
        dialog.cboView->setListIndex(3);
        testui::click(dialog.cmdCancel);
    }
    EXPECT_EQ(settings::read(settings::UserLevel), s("1"));
    EXPECT_EQ(kelbase::giUserLevel, 1);
    frmConfig dialog;
    dialog.load();
    // The position in the list is the number stored: entry 0 gives UserLevel=0 and entry 3 gives
    // SectionView=3.
    dialog.cboUserLev->setListIndex(0);
    dialog.cboView->setListIndex(3);
    // PlaySounds is not in the file, so the box loads ticked and one click clears it, which OK
    // writes as 0. The untouched chkMaxLoad keeps its default and is written as 1.
    testui::click(dialog.chkSound);
    testui::click(dialog.cmdOK);
    EXPECT_EQ(kelbase::giUserLevel, 0);
    EXPECT_EQ(settings::read(settings::UserLevel), s("0"));
    EXPECT_EQ(settings::read(settings::SectionView), s("3"));
    EXPECT_EQ(settings::read(settings::PlaySounds), s("0"));
    EXPECT_EQ(settings::read(settings::MaximizeOnLoad), s("1"));
}

TEST_F(ConfigTest, StoredValuesThatNameNoEntryLeaveTheFirst)
{
    struct Case
    {
        QByteArray lines;
        const char* view;
        const char* level;
        int startHelp;
    };
    // A number beyond the list and a text that is no number both select entry 0, so SectionView=7
    // gives Icon and UserLevel=x gives Expert. That differs from a missing key, which gives entry
    // 1, Small Icon or Beginner. For the tick box an empty value counts as ticked, and the spaces
    // around 0 are ignored.
    const Case cases[] = {
        {"SectionView=7\nUserLevel=x\nShowStartHelper=\n", "Icon", "Expert", 1},
        {"SectionView=abc\nUserLevel=5\nShowStartHelper= 0 \n", "Icon", "Expert", 0},
        {"SectionView=2\nUserLevel=0\nShowStartHelper=0\n", "List", "Expert", 0},
    };
    for (const Case& c : cases) {
        setConfig(c.lines);
        frmConfig dialog;
        dialog.load();
        EXPECT_EQ(dialog.cboView->text(), s(c.view)) << c.lines.constData();
        EXPECT_EQ(dialog.cboUserLev->text(), s(c.level)) << c.lines.constData();
        EXPECT_EQ(dialog.chkStartHelp->value(), c.startHelp) << c.lines.constData();
        // Unloaded before the next round rewrites the file and loads a new dialog from it.
        dialog.unload();
    }
}

TEST_F(StartupTest, TheAboutBoxShowsTheVersion)
{
    frmAbout box;
    box.load();
    EXPECT_EQ(box.lblVersion->caption(), s("Version = 3.1.2"));
    EXPECT_EQ(box.caption(), s("About Lodgeon"));
    EXPECT_EQ(box.lblAbout->caption(), s("Kestrane Lodgeon"));
}

TEST_F(StartupTest, TheWelcomeScreensTooltipsFollowTheUserLevelAndItsTickBoxWritesAtOnce)
{
    // Level 0 is Expert, whose tooltips must be empty, and level 1 is Beginner, whose tooltips
    // must have text. The level is set before the screen is loaded.
    for (std::int16_t level : {0, 1}) {
        kelbase::giUserLevel = level;
        frmStartup screen;
        screen.load();
        for (int index : {0, 1, 2, 4})
            EXPECT_EQ(screen.cmdWizard[index]->toolTip().isEmpty(), level == 0) << index;
        EXPECT_EQ(screen.chkHelp->value(), 0); // the fixture's ShowStartHelper=0
        // There is no OK on this screen, so the file is read after each click. The second click
        // brings back 0, which the next round expects to find when it loads the screen.
        testui::click(screen.chkHelp);
        EXPECT_EQ(settings::read(settings::ShowStartHelper), s("1"));
        testui::click(screen.chkHelp);
        EXPECT_EQ(settings::read(settings::ShowStartHelper), s("0"));
    }
}

TEST_F(StartupTest, AmendWithNobodyShowsThePersonsWindowThenSaysSoAndTheWelcomeScreenAgain)
{
    // No return has been saved, so the persons window has nobody to offer.
    openMainWindow();
    testui::MessageScript messages;
    messages.expect(s("Amend Forms"), s("No forms exist. Press the Create button to create a new form."),
                    forms::answer::OK, 16);
    testui::ModalScript modal;
    int depth = 0;
    modal
        .expect(s("Kestrane Lodgeon"),
                [](QWidget* w) { testui::click(dynamic_cast<frmStartup*>(w)->cmdWizard[2]); })
        .expect(s("Open Tax Form"),
                [&](QWidget* w) {
                    // The welcome screen must be out of sight while the persons window is up.
                    EXPECT_FALSE(frmStartup::instance()->isVisible());
                    // Kept for comparison with the second showing. If the persons window runs at
                    // depth 2, the welcome screen must come back at depth 1; opened from inside
                    // the first showing it would be deeper.
                    depth = forms::modalDepth();
                    testui::ModalScript::dismiss(w);
                })
        .expect(s("Kestrane Lodgeon"), [&](QWidget* w) {
            // Shown again after the first showing ended, not inside it.
            EXPECT_EQ(forms::modalDepth(), depth - 1);
            // The button pressed in the first showing must be usable again in this one.
            EXPECT_TRUE(dynamic_cast<frmStartup*>(w)->cmdWizard[2]->isEnabled());
            testui::ModalScript::dismiss(w);
        });
    frmStartup::run();
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(messages.pending(), 0);
}

TEST_F(StartupTest, TheCloseBoxAsksAndNoKeepsTheWelcomeScreen)
{
    frmStartup screen;
    screen.load();
    screen.show();
    testui::MessageScript messages;
    messages.expect(s("Exit Lodgeon"), s("Are you sure ?"), forms::answer::No, 36);
    // No makes unload return false, and the form stays loaded.
    EXPECT_FALSE(screen.unload(forms::UnloadMode::ControlMenu));
    EXPECT_TRUE(screen.isLoaded());
    messages.expect(s("Exit Lodgeon"), s("Are you sure ?"), forms::answer::Yes, 36);
    // Ending the program arrives as an exception thrown through unload, which is how the test
    // process survives it.
    EXPECT_THROW(screen.unload(forms::UnloadMode::ControlMenu), forms::ProcessEnded);
    // No third question is scripted, because the Exit button ends the program without asking.
    EXPECT_THROW(screen.cmdWizard_Click(frmStartup::Exit), forms::ProcessEnded);
}
