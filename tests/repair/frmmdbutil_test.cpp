#include "repair/frmmdbutil.h"

#include "disk/smalldisk.h"
#include "fixture.h"
#include "forms/modal.h"
#include "forms/msgbox.h"
#include "forms/services.h"
#include "repair/mdbutil1.h"
#include "ui/endtrap.h"
#include "ui/printers.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace repairtest;

namespace {

// The window with a scripted file dialog and message box: the dialog picks `m_chosen` (Cancel when
// it is empty), and each message is recorded with what the window showed at that moment.
class Window : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previousDriver = forms::setModalDriver([this](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            m_filters << dialog->nameFilters();
            if (m_chosen.isEmpty()) {
                dialog->reject();
                return;
            }
            // Typed as a user would: once the dialog is active its name box has the focus, and
            // selectFile() leaves a focused name box alone.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(m_chosen);
            static_cast<QDialog*>(dialog)->accept();
        });
        m_previousHandler = forms::setMessageHandler([this](const forms::MessageRequest& request) {
            m_messages << QStringLiteral("%1|%2|%3|%4|%5")
                              .arg(request.text)
                              .arg(request.style)
                              .arg(request.title, m_form.txtMessage->text())
                              .arg(forms::mousePointer());
            return forms::answer::OK;
        });
        m_form.showForm();
    }
    void TearDown() override
    {
        forms::setMessageHandler(m_previousHandler);
        forms::setModalDriver(m_previousDriver);
    }

    QString file(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    repair::frmMDBUtil m_form;
    QString m_chosen;
    QStringList m_filters;
    QStringList m_messages;
    forms::ModalDriver m_previousDriver;
    forms::MessageHandler m_previousHandler;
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

    EXPECT_EQ(m_filters, QStringList(2, QStringLiteral("Kelodge Databases (*.mdb)")));
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_TRUE(m_form.txtMessage->text().isEmpty());
    EXPECT_TRUE(m_form.txtFileName->text().isEmpty());
    EXPECT_EQ(forms::mousePointer(), forms::pointer::Default);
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
    EXPECT_EQ(forms::mousePointer(), forms::pointer::Default);
    EXPECT_EQ(persons(db), before);
}

// A repair that lost rows says so whole in a message box, the status box keeping its first line.
TEST_F(Window, ARepairThatLostRowsShowsItsWholeReport)
{
    const QString db = file(QStringLiteral("Kelodge.mdb"));
    makeDatabase(db, 3000, 1, false);
    ASSERT_GT(damageLeafPage(db), 0);
    m_chosen = db;
    m_form.cmdRepair->click();
    ASSERT_EQ(m_messages.size(), 1);
    const QStringList shown = m_messages[0].split(QLatin1Char('|'));
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Repair complete.\nThe list of persons: "))) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral(" of 3000 records kept, "))) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("The damaged file is kept beside the repaired one as ")));
    EXPECT_EQ(shown[1].toInt(), forms::mb::Information);
    EXPECT_EQ(m_form.txtMessage->text(), QStringLiteral("Repair complete."));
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
         QStringLiteral("Error 3343. Unrecognized database format.|0||Repair in Progress ...|0")},
    };
    for (const auto& c : cases) {
        m_messages.clear();
        m_chosen = c.path;
        c.button->click();
        EXPECT_EQ(m_messages.join(QLatin1Char('\n')).toStdString(), c.message.toStdString());
        EXPECT_EQ(m_form.txtFileName->text(), c.path);
        EXPECT_TRUE(m_form.txtMessage->text().isEmpty());
        EXPECT_EQ(forms::mousePointer(), forms::pointer::Default);
    }
    EXPECT_EQ(contents(notes), QByteArray(4096, ' '));
}

// A file whose list of tables cannot be read is damaged: Compact sends the user to Repair, and
// Repair says that it could not repair it; either way the file stays as it was and its name shown.
TEST_F(Window, AFileWithAnUnreadableSchemaIsSaidToBeDamaged)
{
    const QString compacting =
        QStringLiteral("Error 3049. The database is damaged: use Repair.|0||Compacting in Progress ...|0");
    const QString repairing =
        QStringLiteral("Error 3049. The database is damaged beyond repair. It was left as it was.|0||"
                       "Repair in Progress ...|0");
    const QString db = file(QStringLiteral("Kelodge.mdb"));
    for (const bool garbled : {true, false}) {
        SCOPED_TRACE(garbled ? "schema page overwritten" : "schema text broken");
        makeDatabase(db, 200, 1, false);
        if (garbled) {
            QFile out(db);
            ASSERT_TRUE(out.open(QIODevice::ReadWrite));
            out.seek(100);
            out.write(QByteArray(3996, '\x5a'));
        } else {
            exec(db, QStringLiteral("PRAGMA writable_schema=ON;"
                                    "UPDATE sqlite_master SET sql = 'CREATE TABLE PERSONS (REFNO' "
                                    "WHERE name = 'PERSONS';"));
        }
        const QByteArray damaged = contents(db);
        const struct
        {
            QToolButton* button;
            QString message;
        } cases[] = {{m_form.cmdCompact, compacting}, {m_form.cmdRepair, repairing}};
        for (const auto& c : cases) {
            m_messages.clear();
            m_chosen = db;
            c.button->click();
            EXPECT_EQ(m_messages.join(QLatin1Char('\n')).toStdString(), c.message.toStdString());
            EXPECT_EQ(m_form.txtFileName->text(), db);
            EXPECT_TRUE(m_form.txtMessage->text().isEmpty());
        }
        EXPECT_EQ(contents(db), damaged);
        EXPECT_EQ(filesIn(m_dir.path()), QStringList{QStringLiteral("Kelodge.mdb")});
        QFile::remove(db);
    }
}

// A file its disk will not let be written is named read-only, as the tax program names it, and is
// left as it was.
TEST_F(Window, AFileOnADiskThatRefusesWritesIsNamedReadOnly)
{
    testdisk::SmallDisk disk(8 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small file system needs root";
    const QString db = disk.filePath(QStringLiteral("Kelodge.mdb"));
    makeDatabase(db, 100);
    ASSERT_TRUE(disk.makeReadOnly());
    const QByteArray before = contents(db);
    for (QToolButton* button : {m_form.cmdCompact, m_form.cmdRepair}) {
        m_messages.clear();
        m_chosen = db;
        button->click();
        ASSERT_EQ(m_messages.size(), 1);
        EXPECT_TRUE(m_messages[0].startsWith(
            QStringLiteral("Error 3027. Can't update. Database or object is read-only.|0||")))
            << m_messages[0].toStdString();
        EXPECT_TRUE(m_form.txtMessage->text().isEmpty());
    }
    EXPECT_EQ(contents(db), before);
}

TEST_F(Window, ExitEndsTheProgramWithoutAsking)
{
    testui::EndTrap trap;
    // The trapped end throws, and an exception must not pass through Qt's signal code (built
    // without exception handling: what it holds on the way is never given back). So the button's
    // handler is called as its click calls it.
    EXPECT_THROW(m_form.cmdExit_Click(), forms::ProcessEnded);
    EXPECT_EQ(trap.code(), 0);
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
