/*
 * Drives the help window through the calls a program makes: contents, context id, keyword and the
 * common dialog's help commands. All of them share one window, reached through help::viewer(),
 * which is null until a file has been opened and again after the window is deleted. The fixture
 * gives each test its own folder of help files and collects the messages that would otherwise wait
 * for an answer. The window's place is checked twice, as plain arithmetic on rectangles and with a
 * real main window.
 */
#include "forms/help.h"
#include "forms/msgbox.h"
#include "help/help.h"
#include "help/viewer.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

// The shipped help files copied to a temporary Exe folder, and every message answered and kept.
class HelpViewerTest : public ::testing::Test
{
protected:
    // A failed copy ends SetUp, and the test body is then not run.
    void SetUp() override
    {
        const QDir shipped(QStringLiteral(KELODGE_SOURCE_DIR "/data/help"));
        for (const QString& name : shipped.entryList({QStringLiteral("*.hlp")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(shipped.filePath(name), m_exe.filePath(name)));
        // The handler holds a pointer to this fixture, so TearDown must take it away before the
        // fixture is gone.
        forms::setMessageHandler([this](const forms::MessageRequest& request) {
            m_messages.append(request);
            return forms::answer::OK;
        });
    }

    void TearDown() override
    {
        // The window outlives a test unless it is deleted here, and the next test would start with
        // its file and history. Deleting null does nothing, so a test that opened no window needs
        // no special case.
        delete help::viewer();
        forms::setMessageHandler({});
        forms::setHelpHandler({});
    }

    QString file(const char* name) const { return m_exe.filePath(QLatin1String(name)); }

    // The key presses go straight to the widget, so it needs neither the focus nor an active
    // window. The key code is 0 and the character travels in the event's text, which is what a
    // line edit inserts.
    static void type(QWidget* widget, const QString& text)
    {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
        }
    }

    QTemporaryDir m_exe;
    QList<forms::MessageRequest> m_messages;
};

} // namespace

TEST_F(HelpViewerTest, OpensAtTheContentsAKeywordAndAContextId)
{
    // The file is named kelodge.hlp here and Kelodge.hlp below, so the case of a file name must
    // not matter.
    ASSERT_TRUE(help::showContents(file("kelodge.hlp")));
    help::HelpViewer* viewer = help::viewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Lodgeon Help"));
    EXPECT_EQ(viewer->currentTitle(), QStringLiteral("Lodgeon Help Contents"));

    ASSERT_TRUE(help::showContext(file("Kelodge.hlp"), 505));
    EXPECT_EQ(viewer->currentTitle(), QStringLiteral("The main window"));
    EXPECT_TRUE(viewer->topicView()->toPlainText().contains(QStringLiteral("Double-click a section")));

    // Another file opens in the same window.
    ASSERT_TRUE(help::showKeyword(file("Kelboxes.hlp"), QStringLiteral("10.2")));
    // The pointer taken before is still the window, so callers may keep it while files change.
    EXPECT_EQ(help::viewer(), viewer);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Lodgeon Notes on the Boxes"));
    EXPECT_EQ(viewer->selectedKeyword(), QStringLiteral("10.2"));
    EXPECT_TRUE(viewer->currentTitle().startsWith(QStringLiteral("Question 10")));
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(HelpViewerTest, AKeywordWithoutAnEntryOpensAtTheNearestOne)
{
    // "Tax c" is only the start of an entry. The nearest one is opened without a message, unlike
    // an unknown context id, which is reported.
    ASSERT_TRUE(help::showKeyword(file("Kelhints.hlp"), QStringLiteral("Tax c")));
    EXPECT_EQ(help::viewer()->selectedKeyword(), QStringLiteral("tax credit"));
    EXPECT_EQ(help::viewer()->currentTitle(), QStringLiteral("Tax credit"));
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(HelpViewerTest, TypingInTheIndexMovesToTheNearestKeyword)
{
    ASSERT_TRUE(help::showContents(file("Kelhints.hlp")));
    help::HelpViewer* viewer = help::viewer();
    viewer->showIndex();
    type(viewer->indexSearch(), QStringLiteral("ye"));
    EXPECT_EQ(viewer->selectedKeyword(), QStringLiteral("year of assessment"));
    // Without clearing, the second search would be for "yene" instead of "ne".
    viewer->indexSearch()->clear();
    type(viewer->indexSearch(), QStringLiteral("ne"));
    EXPECT_EQ(viewer->selectedKeyword(), QStringLiteral("net"));
    // Typing moves the selection; Return in the search field then opens the topic of the selected
    // keyword.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(viewer->indexSearch(), &enter);
    EXPECT_EQ(viewer->currentTitle(), QStringLiteral("Net"));
}

TEST_F(HelpViewerTest, LinksBackAndForward)
{
    ASSERT_TRUE(help::showContents(file("Kelhints.hlp")));
    help::HelpViewer* viewer = help::viewer();
    EXPECT_FALSE(viewer->canGoBack());
    // The signal is sent by hand in place of a mouse click on a link, so the test does not depend
    // on where the link is drawn.
    emit viewer->topicView()->anchorClicked(QUrl(QStringLiteral("topic:net")));
    EXPECT_EQ(viewer->currentTitle(), QStringLiteral("Net"));
    emit viewer->topicView()->anchorClicked(QUrl(QStringLiteral("topic:gross")));
    EXPECT_EQ(viewer->currentTitle(), QStringLiteral("Gross"));
    // The history is now contents, net, gross with gross shown. Two steps back reach the contents,
    // where nothing is left to go back to, and one step forward gives net.
    viewer->back();
    viewer->back();
    EXPECT_EQ(viewer->currentTitle(), QStringLiteral("Tax Glossary"));
    EXPECT_FALSE(viewer->canGoBack());
    viewer->forward();
    EXPECT_EQ(viewer->currentTitle(), QStringLiteral("Net"));
    // A new topic after going back drops the topics ahead.
    viewer->showTopic(viewer->file().topicByName(QStringLiteral("tax-year")));
    // The history was cut after net before tax-year was added, so gross can no longer be reached
    // and one step back gives net.
    EXPECT_FALSE(viewer->canGoForward());
    viewer->back();
    EXPECT_EQ(viewer->currentTitle(), QStringLiteral("Net"));
}

TEST_F(HelpViewerTest, TheFileShownKeepsItsHistoryAndAnotherCopyReplacesIt)
{
    ASSERT_TRUE(help::showContext(file("Kelodge.hlp"), 505));
    // The same file spelled in capitals must count as the one already shown. If it were loaded
    // anew, the history would be empty and the step back would not reach topic 505.
    ASSERT_TRUE(help::showContext(file("KELODGE.HLP"), 548));
    help::viewer()->back();
    EXPECT_EQ(help::viewer()->currentTitle(), QStringLiteral("The main window"));

    // A file of the same name in another folder is another file.
    QTemporaryDir other;
    QFile copy(other.filePath(QStringLiteral("Kelodge.hlp")));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    // This file also has a topic with the id 505, so only the title tells which of the two files
    // was opened. It has no contents line.
    copy.write("title: Other Help\n== start\nid: 505\ntitle: Elsewhere\n");
    // Closing writes out what is still buffered, so the help window reads the whole file.
    copy.close();
    ASSERT_TRUE(help::showContext(copy.fileName(), 505));
    EXPECT_EQ(help::viewer()->currentTitle(), QStringLiteral("Elsewhere"));
    // The history belongs to the file shown, and positions from the old file would mean other
    // topics in the new one.
    EXPECT_FALSE(help::viewer()->canGoBack());
}

TEST_F(HelpViewerTest, MissingFilesAndUnknownIdsAreReported)
{
    // A file that cannot be opened gives a message and the result false, and no empty window is
    // left behind.
    EXPECT_FALSE(help::showContents(file("Kelmissing.hlp")));
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages[0].title, QStringLiteral("Help"));
    EXPECT_TRUE(m_messages[0].text.contains(QStringLiteral("Kelmissing.hlp")));
    EXPECT_EQ(help::viewer(), nullptr);

    // An unknown id in a good file is also reported, but the call succeeds and the window opens at
    // the contents.
    ASSERT_TRUE(help::showContext(file("Kelodge.hlp"), 9999));
    ASSERT_EQ(m_messages.size(), 2);
    EXPECT_TRUE(m_messages[1].text.contains(QStringLiteral("9999")));
    EXPECT_EQ(help::viewer()->currentTitle(), QStringLiteral("Lodgeon Help Contents"));
}

TEST_F(HelpViewerTest, TheCommonDialogsHelpCallsComeHere)
{
    // From here on forms::showHelp leads to the help window. TearDown clears this handler again.
    help::install();
    forms::showHelp({file("Kelodge.hlp"), forms::helpcmd::Context, QString(), 566});
    ASSERT_NE(help::viewer(), nullptr);
    EXPECT_EQ(help::viewer()->currentTitle(), QStringLiteral("Self assessment diary"));
    forms::showHelp({file("Kelboxes.hlp"), forms::helpcmd::Key, QStringLiteral("10.3"), 0});
    EXPECT_TRUE(help::viewer()->currentTitle().startsWith(QStringLiteral("Question 10")));
    forms::showHelp({file("Kelodge.hlp"), forms::helpcmd::Contents, QString(), 0});
    EXPECT_EQ(help::viewer()->currentTitle(), QStringLiteral("Lodgeon Help Contents"));
    forms::showHelp({file("Kelodge.hlp"), forms::helpcmd::Quit, QString(), 0});
    // A deferred delete waits for the event loop, which this test does not run, so it is carried
    // out here before the window is asked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(help::viewer(), nullptr);
}

// A new help window opens beside the main window where the screen has room, else against the
// screen's right edge below the main window's menu and tool bars; it never leaves the screen.
TEST(HelpViewerPlace, BesideTheMainWindowOrBelowItsMenuBar)
{
    const QRect screen(0, 0, 1600, 1000);
    const QSize wanted(600, 500);
    // The first case fits on the right because 900 + 600 is within 1600. In the second only the
    // left has room, at 700 - 600 = 100. A main window filling the screen leaves neither, so the
    // help goes to 1600 - 600 = 1000, at workTop. A low window would put the bottom at 700 + 500 =
    // 1200, so the help moves up to 500. In the last case only 1000 - 700 = 300 of its height
    // remains.
    const struct
    {
        const char* name;
        QRect main;
        // A height on the screen, not within the main window.
        int workTop;
        QRect expected;
    } cases[] = {
        {"RoomOnTheRight", QRect(0, 100, 900, 700), 150, QRect(900, 100, 600, 500)},
        {"RoomOnTheLeftOnly", QRect(700, 50, 900, 700), 100, QRect(100, 50, 600, 500)},
        {"MaximisedMainWindow", QRect(0, 0, 1600, 1000), 60, QRect(1000, 60, 600, 500)},
        {"LowMainWindowKeepsTheHelpOnTheScreen", QRect(0, 700, 900, 300), 750, QRect(900, 500, 600, 500)},
        {"TallHelpBelowAMenuBarIsShortened", QRect(0, 0, 1600, 1000), 700, QRect(1000, 700, 600, 300)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(help::viewerPlace(c.main, c.workTop, screen, wanted), c.expected) << c.name;
}

TEST_F(HelpViewerTest, ANewHelpWindowStandsClearOfTheMainWindowsMenuBar)
{
    QWidget main;
    auto* layout = new QVBoxLayout(&main);
    auto* bar = new QMenuBar(&main);
    bar->addMenu(QStringLiteral("&File"));
    layout->setMenuBar(bar);
    layout->addWidget(new QLabel(QStringLiteral("work"), &main));
    // Filling the screen leaves no room on either side, so the help window has to overlap the main
    // window.
    main.setGeometry(main.screen()->availableGeometry());
    main.show();
    // The menu bar has its final place and size only after the pending layout and show events have
    // run.
    QApplication::processEvents();
    ASSERT_TRUE(help::showContents(file("Kelodge.hlp")));
    // Both rectangles must be in screen coordinates to be compared, and a menu bar's own position
    // is relative to its parent.
    const QRect menu(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    EXPECT_FALSE(help::viewer()->frameGeometry().intersects(menu));
    const QRect screen = main.screen()->availableGeometry();
    const QRect viewer = help::viewer()->frameGeometry();
    EXPECT_TRUE(screen.contains(viewer)) << viewer.x() << "," << viewer.y() << " " << viewer.width() << "x"
                                         << viewer.height() << " on " << screen.width() << "x"
                                         << screen.height() << " menu to " << menu.bottom();
}
