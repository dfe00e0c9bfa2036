/*
 * Drives the shell's report, help and guide calls and watches them through handlers, globals and
 * the report control. The Printing fixture writes a small template, adds a person with a _TR2 row
 * and builds a formula that selects it; its tests then follow a call of Reports to a printed file,
 * a preview window, a missing printer or a missing template. The help tests collect requests
 * through a handler swapped in for the life of an object, and the guide test counts calls of a
 * window callback.
 */
#include "db/testdb.h"
#include "fakemain.h"
#include "forms/form.h"
#include "forms/help.h"
#include "reports/control.h"
#include "reports/preview.h"
#include "shell/busy.h"
#include "shell/kelbase.h"
#include "shell/reports.h"
#include "ui/ui.h"
#include "vb/text.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kelbase;

namespace {

class Printing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A small template of its own, so the test does not hang on the shipped pages' fields.
        gsReportsPath = m_reports.path();
        QFile rpt(m_reports.filePath(QStringLiteral("tr2.rpt")));
        ASSERT_TRUE(rpt.open(QIODevice::WriteOnly));
        rpt.write(
            "[Report]\nTable = _TR2\n[Header]\ntitle | {TITLE}\n[Body]\ntext | Person {_TR2.PERSONNO}\n");
        rpt.close();
        gsTaxDataPath = m_install.paths().taxData;
        m_person = testdb::addPerson(m_install.db());
        testdb::addPageRow(m_install.db(), QStringLiteral("_TR2"), m_person);
    }
    void TearDown() override
    {
        // Only the printing test sets the variable, and its folder is deleted when that test ends;
        // left set, it would name a folder that is gone.
        qunsetenv("KELODGE_PRINT_TO_PDF");
        ResetBusy();
    }
    QString formula() const { return QStringLiteral("{_TR2.PERSONNO} =") + vb::str(double(m_person)); }

    testdb::TempInstallation m_install;
    QTemporaryDir m_reports;
    std::int32_t m_person = 0;
};

} // namespace

TEST_F(Printing, PrintsThroughTheDefaultPrinter)
{
    QTemporaryDir pdfs;
    qputenv("KELODGE_PRINT_TO_PDF", pdfs.path().toUtf8());
    FakeMain main;
    testui::MessageScript none;
    QString file = QStringLiteral("/tr2.rpt");
    Reports(file, QStringLiteral("Tax Return - Page 2"), formula(), false);
    // Reports writes the tidied name back into the caller's variable: /tr2.rpt becomes tr2.rpt,
    // and the full path below has one slash between folder and name.
    EXPECT_EQ(file, QStringLiteral("tr2.rpt"));
    EXPECT_TRUE(QFile::exists(reportControl().lastPrintFile()));
    EXPECT_EQ(reportControl().reportFileName(), m_reports.path() + QStringLiteral("/tr2.rpt"));
    EXPECT_EQ(reportControl().dataFiles(57), m_install.databasePath());
    EXPECT_EQ(reportControl().selectionFormula(), formula());
    // The order matters: the notice comes first, then an empty text that clears it.
    EXPECT_EQ(main.statusTexts, (QStringList{QStringLiteral("Printing report..."), QString()}));
}

TEST_F(Printing, PreviewsInAWindowWithTheTitle)
{
    testui::MessageScript none;
    // The template on disk is tr2.rpt, so on a file system that tells case apart this also needs
    // the name to be matched without regard to case.
    Reports(QStringLiteral("TR2.RPT"), QStringLiteral("Tax Return - Page 2"), formula(), vb::True);
    ASSERT_NE(reportControl().previewWindow(), nullptr);
    EXPECT_EQ(reportControl().previewWindow()->windowTitle(), QStringLiteral("Tax Return - Page 2"));
    EXPECT_EQ(reportControl().destination(), reports::destination::Window);
    // The window is still up after Reports returns, so the test deletes it to keep it from the
    // next one.
    delete reportControl().previewWindow();
}

TEST_F(Printing, WithoutADefaultPrinterSaysSo)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer";
    testui::MessageScript script;
    script.expect(QStringLiteral("Reports"), QStringLiteral("No default printer. Cant`t run preview."),
                  forms::answer::OK, 48);
    Reports(QStringLiteral("tr2.rpt"), QStringLiteral("Tax Return - Page 2"), formula(), vb::Null);
    // Leaving early must also give back the busy count, or the program would stay marked as busy.
    EXPECT_EQ(giBusyCount, 0);
}

TEST_F(Printing, AMissingTemplateGoesToTheErrorReporter)
{
    QList<forms::MessageRequest> shown;
    const forms::MessageHandler previous =
        forms::setMessageHandler([&](const forms::MessageRequest& request) {
            shown.append(request);
            return int(forms::answer::Abort);
        });
    Reports(QStringLiteral("nothing.rpt"), QStringLiteral("Nothing"), formula(), vb::True);
    forms::setMessageHandler(previous);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].title, QStringLiteral("Error in : Kelodge:Reports :  6"));
    // Only the number at the start is compared, so the wording after it can change without failing
    // the test.
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("20507 - "))) << shown[0].text.toStdString();
    EXPECT_EQ(shown[0].style, 18);
    EXPECT_EQ(giBusyCount, 0);
}

namespace {

// Records the help calls while it lives.
class HelpCalls
{
public:
    HelpCalls()
    {
        // The handler captures this, so it must be taken out before the object dies; the
        // destructor does so by putting the earlier handler back.
        m_previous = forms::setHelpHandler([this](const forms::HelpRequest& r) { requests.append(r); });
    }
    ~HelpCalls() { forms::setHelpHandler(std::move(m_previous)); }
    QList<forms::HelpRequest> requests;

private:
    forms::HelpHandler m_previous;
};

} // namespace

TEST(Help, AKeywordOfAHelpFileOfTheProgramFolder)
{
    HelpCalls help;
    // There is no slash at the end here, while the F1 test has one; both must give a path with a
    // single slash before the file name.
    gsExePath = QStringLiteral("/opt/kel/Exe");
    ShowHelpKey(QStringLiteral("Kelhints.hlp"), QStringLiteral("Employment"));
    ASSERT_EQ(help.requests.size(), 1);
    EXPECT_EQ(help.requests[0].file, QStringLiteral("/opt/kel/Exe/Kelhints.hlp"));
    EXPECT_EQ(help.requests[0].command, 257);
    EXPECT_EQ(help.requests[0].key, QStringLiteral("Employment"));
}

TEST(Help, F1OpensTheContextIdOfTheWindowAroundTheFocus)
{
    HelpCalls help;
    gsExePath = QStringLiteral("/opt/kel/Exe/");
    installHelpKey();
    forms::Form people;
    people.setHelpContextId(528);
    // This box sits in a form with context id 528, the other in a plain widget. F1 in the first
    // must find 528 in the window around it; in the second there is no id, so the contents open
    // instead.
    auto* box = new QLineEdit(&people);
    QWidget plain;
    auto* other = new QLineEdit(&plain);
    for (QWidget* target : {static_cast<QWidget*>(box), static_cast<QWidget*>(other)}) {
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        // sendEvent delivers the event before it returns, so the key event can live on the stack
        // and both requests are recorded when the loop ends.
        QApplication::sendEvent(target, &f1);
    }
    ASSERT_EQ(help.requests.size(), 2);
    EXPECT_EQ(help.requests[0].file, QStringLiteral("/opt/kel/Exe/Kelodge.hlp"));
    EXPECT_EQ(help.requests[0].command, forms::helpcmd::Context);
    EXPECT_EQ(help.requests[0].context, 528);
    EXPECT_EQ(help.requests[1].command, forms::helpcmd::Contents);
}

TEST(Guide, OnlyForBeginners)
{
    int shown = 0;
    setGuideWindow([&] { ++shown; });
    // The 4 is there to be kept: at level 0 ShowGuide must leave both topic and window alone, and
    // at level 1 it stores 7 and calls the window once.
    giGuideTopic = 4;
    giUserLevel = 0;
    ShowGuide(7);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(giGuideTopic, 4);
    giUserLevel = 1;
    ShowGuide(7);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(giGuideTopic, 7);
    // The callback refers to the local counter, so it has to go before the test returns.
    setGuideWindow({});
    giUserLevel = 0;
    ResetBusy();
}
