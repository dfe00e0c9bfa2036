#include "repair/frmmdbutil.h"

#include "fixture.h"
#include "forms/msgbox.h"
#include "forms/process.h"
#include "repair/mdbutil1.h"
#include "vb/error.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace repairtest;

namespace {

// The window with a scripted file dialog and message box: each message is recorded together with
// what the window showed at that moment.
class Window : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_form.setFileChooser([this](QWidget*, const QString& filter) {
            m_filter = filter;
            if (m_chosen.isEmpty())
                throw vb::Error(32755, QStringLiteral("Cancel was selected."));
            return m_chosen;
        });
        m_previous = forms::setMessageHandler([this](const forms::MessageRequest& request) {
            m_messages << QStringLiteral("%1|%2|%3|%4|%5")
                              .arg(request.text)
                              .arg(request.style)
                              .arg(request.title, m_form.txtMessage->text())
                              .arg(QApplication::overrideCursor() ? 1 : 0);
            return forms::answer::OK;
        });
    }
    void TearDown() override { forms::setMessageHandler(m_previous); }

    QString file(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    repair::frmMDBUtil m_form;
    QString m_chosen;
    QString m_filter;
    QStringList m_messages;
    forms::MessageHandler m_previous;
};

TEST_F(Window, ShowsItsControlsAsLaidOut)
{
    EXPECT_EQ(m_form.windowTitle(), QStringLiteral("Kestrane Database Utility"));
    EXPECT_EQ(m_form.size(), QSize(329, 171));
    EXPECT_EQ(m_form.cmdCompact->geometry(), QRect(60, 4, 53, 53));
    EXPECT_EQ(m_form.cmdExit->text(), QStringLiteral("E&xit"));
    EXPECT_EQ(m_form.lblRepair[1]->text(), QStringLiteral("Status"));
    EXPECT_EQ(m_form.txtMessage->geometry(), QRect(4, 136, 321, 21));
    EXPECT_EQ(m_form.txtFileName->palette().color(QPalette::Base), QColor(192, 192, 192));
}

TEST_F(Window, CancelInTheDialogTouchesNothing)
{
    m_form.cmdCompact->click();
    m_form.cmdRepair->click();

    EXPECT_EQ(m_filter, QStringLiteral("Kelodge Databases (*.mdb)"));
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_TRUE(m_form.txtMessage->text().isEmpty());
    EXPECT_TRUE(m_form.txtFileName->text().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Window, SuccessIsSaidInTheStatusBox)
{
    const QString db = file(QStringLiteral("Kelodge.mdb"));
    makeDatabase(db, 400, 2);
    const QStringList before = persons(db);
    m_chosen = db;

    const struct
    {
        QToolButton* button;
        QString status;
    } cases[] = {
        {m_form.cmdCompact, QStringLiteral("Compaction complete.")},
        {m_form.cmdRepair, QStringLiteral("Repair complete. No damage was found.")},
    };
    for (const auto& c : cases) {
        c.button->click();
        EXPECT_EQ(m_form.txtMessage->text(), c.status);
        EXPECT_TRUE(m_form.txtFileName->text().isEmpty());
    }
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(persons(db), before);
}

// A failure shows the engine's number and text in a plain message box while the status still says
// what was running; then the window is idle again with the file's name still shown.
TEST_F(Window, AFailureIsReportedWithItsNumberAndText)
{
    const QString db = file(QStringLiteral("Kelodge.mdb"));
    makeDatabase(db, 100);
    const QString notes = file(QStringLiteral("notes.mdb"));
    QFile out(notes);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray(4096, ' '));
    out.close();

    Holder holder(db);
    ASSERT_TRUE(holder.ready());
    const struct
    {
        QString path;
        QToolButton* button;
        QString message;
    } cases[] = {
        {db, m_form.cmdCompact,
         QStringLiteral("Error 3045. Couldn't use '%1'; file already in use.|0||Compacting in Progress ...|0")
             .arg(db)},
        {notes, m_form.cmdRepair,
         QStringLiteral("Error 3343. Unrecognized database format '%1'.|0||Repair in Progress ...|0")
             .arg(notes)},
    };
    for (const auto& c : cases) {
        m_messages.clear();
        m_chosen = c.path;
        c.button->click();
        EXPECT_EQ(m_messages, QStringList{c.message});
        EXPECT_EQ(m_form.txtFileName->text(), c.path);
        EXPECT_TRUE(m_form.txtMessage->text().isEmpty());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(contents(notes), QByteArray(4096, ' '));
}

TEST_F(Window, ExitEndsTheProgramWithoutAsking)
{
    int ended = -1;
    const auto previous = forms::setEndInterceptor([&ended](int code) { ended = code; });
    EXPECT_THROW(m_form.cmdExit_Click(), forms::ProcessEnded);
    forms::setEndInterceptor(previous);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST(CenterOnScreen, HalvesTheRoundedDifferenceDroppingTheRemainder)
{
    const struct
    {
        double screenWidth, screenHeight, width, height;
        QPoint position;
    } cases[] = {
        {15360, 11520, 5055, 3345, QPoint(5152, 4087)},
        {15360, 11520, 5055.5, 3344.5, QPoint(5152, 4088)}, // 10304.5 rounds to 10304, 8175.5 to 8176
        {3000, 2000, 5055, 3345, QPoint(-1027, -672)},      // larger than the screen
    };
    for (const auto& c : cases)
        EXPECT_EQ(repair::centerPosition(c.screenWidth, c.screenHeight, c.width, c.height), c.position);
}

} // namespace
