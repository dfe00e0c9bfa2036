// Pictures of the start-up for looking at the windows: written as PNG files into the folder that
// KELODGE_SCREENSHOTS names, and skipped without it. Under a display server the whole screen is
// taken, so the welcome screen shows over the main window.
#include "fixture.h"

#include "forms/msgbox.h"
#include "persons/frmcreatenew.h"
#include "shell/frmabout.h"
#include "shell/frmconfig.h"
#include "shell/frmdisclaim.h"
#include "shell/frmpassword.h"
#include "shell/frmstartup.h"
#include "shell/kelbase.h"
#include "shell/settings.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTabBar>
#include <QTest>

using namespace startuptest;

namespace {

// A null window asks for the whole screen; a given one has its own contents grabbed instead,
// whatever lies over it. The offscreen platform takes no screen picture, so there the pixmap stays
// null and a null window falls back to the main window. Pending events are settled first so that
// the picture shows the finished state.
void picture(const QString& name, QWidget* window)
{
    const QString folder = qEnvironmentVariable("KELODGE_SCREENSHOTS");
    testui::settle();
    QPixmap pixmap;
    if (QGuiApplication::platformName() != s("offscreen"))
        pixmap = QGuiApplication::primaryScreen()->grabWindow(0);
    if (pixmap.isNull() || window)
        pixmap = (window ? window : mdiMain::instance())->grab();
    EXPECT_TRUE(pixmap.save(QDir(folder).filePath(name + s(".png"))));
}

class ScreenshotTest : public StartupTest
{
protected:
    // The skip returns before the base set-up runs, so without a folder no installation is
    // prepared. UserLevel=1 brings the Create Form question, which a run with UserLevel=0 does not
    // ask.
    void SetUp() override
    {
        if (qEnvironmentVariable("KELODGE_SCREENSHOTS").isEmpty())
            GTEST_SKIP() << "KELODGE_SCREENSHOTS names no folder";
        QDir().mkpath(qEnvironmentVariable("KELODGE_SCREENSHOTS"));
        StartupTest::SetUp();
        appendIni("UserLevel=1\nMaximizeOnLoad=0\nWidth=12000\nHeight=8000\n");
    }
};

} // namespace

// Both scripts are filled before runMain, because each dialog holds the start-up until its
// scripted action closes it. The disclaimer and the welcome screen carry the same title, so only
// the order of the expectations tells them apart. Each action takes its picture before the click
// that ends its dialog.
TEST_F(ScreenshotTest, FromTheDisclaimerToPageTwoOfANewReturn)
{
    testui::MessageScript messages;
    messages
        .expect(s("Create Form"),
                s("You are about to create a SA100 form for Jane Smith. Are you sure this is correct ?"),
                forms::answer::Yes)
        .expect(s("Tax Form Details"), s("Your Tax Return details have been updated."));
    testui::ModalScript modal;
    modal
        .expect(s("Kestrane Lodgeon"),
                [](QWidget* w) {
                    picture(s("1-disclaimer"), nullptr);
                    auto* d = dynamic_cast<frmDisclaim*>(w);
                    testui::click(d->chkDisclaim);
                    testui::click(d->cmdOK);
                })
        .expect(s("Kestrane Lodgeon"),
                [](QWidget* w) {
                    picture(s("2-welcome-over-main"), nullptr);
                    picture(s("2-welcome"), w);
                    testui::click(dynamic_cast<frmStartup*>(w)->cmdWizard[1]);
                })
        .expect(s("Tax Form Details"), [](QWidget* w) {
            auto* d = dynamic_cast<frmCreateNew*>(w);
            testui::activate(d);
            testui::typeInto(d->mtxName, s("Jane Smith"));
            testui::press(Qt::Key_Return);
            testui::typeInto(d->mtxDate[0], s("12051950"));
            testui::press(Qt::Key_Return);
            picture(s("3-return-details"), w);
            testui::click(d->cmdNext);
            picture(s("3b-cover-details"), nullptr);
            testui::click(d->cmdNext);
            picture(s("3c-forms"), w);
            // Back to the first tab by its tab, and on again.
            QTabBar* bar = d->tabMain->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(0).center());
            testui::settle();
            picture(s("3d-back-on-tab-one"), w);
            // Index 2 is the third tab, so this click jumps straight past the second one.
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(2).center());
            testui::settle();
            testui::click(d->cmdSave);
        });
    EXPECT_FALSE(runMain());
    EXPECT_EQ(modal.pending(), 0);
    // Taken after runMain has returned, so it relies on the main window staying open until the
    // fixture closes it.
    picture(s("4-page-two"), nullptr);
}

TEST_F(ScreenshotTest, TheStartHelpOverTheWelcomeScreen)
{
    // With the disclaimer already accepted, the welcome screen is the first modal window, and one
    // expectation is enough.
    setCompany(s("DISCLAIMER"), vb::Variant(true));
    settings::write(settings::ShowStartHelper, std::int16_t(1));
    testui::ModalScript modal;
    modal.expect(s("Kestrane Lodgeon"), [](QWidget* w) {
        QTest::qWait(1000); // the window manager maps and paints the windows first
        picture(s("8-help-over-welcome"), nullptr);
        testui::ModalScript::dismiss(w);
    });
    EXPECT_FALSE(runMain());
}

TEST_F(ScreenshotTest, AMessageBoxShowsItsWholeTitle)
{
    // No start-up runs here, so the main window is opened by hand; the picture falls back to it
    // when no screen can be taken.
    openMainWindow();
    testui::ModalScript modal;
    modal.expect(s("Record Locking Control"), [](QWidget* w) {
        picture(s("9-message-box"), nullptr);
        testui::ModalScript::dismiss(w);
    });
    forms::msgBox(s("Record Locked By Another User."), forms::mb::RetryCancel + forms::mb::Exclamation,
                  s("Record Locking Control"));
    EXPECT_EQ(modal.pending(), 0);
}

// The dialogs are shown without a modal loop, so no script has to close them. Each stays open
// behind the next until the test ends, which does not matter because picture is given the dialog
// itself.
TEST_F(ScreenshotTest, TheOptionsPasswordAndAboutDialogs)
{
    openMainWindow();
    frmConfig config;
    config.load();
    config.show();
    picture(s("5-options"), &config);
    frmPassword password;
    password.load();
    password.show();
    picture(s("6-password"), &password);
    frmAbout about;
    about.load();
    about.show();
    picture(s("7-about"), &about);
}
