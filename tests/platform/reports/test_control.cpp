/*
 * Drives a report control from its properties to its output: PDF files, the preview window, or an
 * error number. The fixture joins the control to a fake source with one canned row and to the
 * tr3.rpt template, and sends the default printer's pages to a temporary folder. A test then picks
 * a destination and starts the job with run() or setAction. Failures arrive as vb::Error, which
 * runError turns into a number and a text. The PDF folder, the chosen printer and the message
 * handler are shared by the whole process, so they are reset after use.
 */
#include "disk/smalldisk.h"
#include "fixtures.h"
#include "forms/msgbox.h"
#include "reports/control.h"
#include "reports/errors.h"
#include "reports/preview.h"
#include "reports/render.h"
#include "vb/error.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reports;

namespace {

// A control over the fake source, printing into a temporary PDF folder.
class ReportControlTest : public ::testing::Test
{
protected:
    // The fake returns this row whatever the query asks, so the 7 in the formula filters nothing
    // here. Tests see what became of it through source.lastValues.
    void SetUp() override
    {
        control.setDataSource(&source);
        control.setReportFileName(fixtures::templatesDir() + QStringLiteral("/tr3.rpt"));
        control.setWindowTitle(QStringLiteral("Tax Return - Page 3"));
        control.setSelectionFormula(QStringLiteral("{_TR3.PERSONNO} = 7"));
        source.rows = {{vb::Variant(QStringLiteral("SMITH")), vb::Variant(QStringLiteral("AB123")),
                        vb::Variant(std::int16_t(-1)), vb::Variant(QStringLiteral("1500"))}};
    }

    // A test's handler may refer to its local variables, which are gone by now, so it must not
    // stay installed. Deleting is harmless when no preview was opened, as the pointer is then
    // null.
    void TearDown() override
    {
        forms::setMessageHandler({});
        delete control.previewWindow();
    }

    // Gives 0 when the run succeeds, and then leaves m_lastError as it was.
    int runError()
    {
        return fixtures::errorOf([this] { control.run(); }, &m_lastError);
    }

    // Its destructor clears the PDF folder, so a test that sets another one does not pass it on to
    // the next.
    fixtures::PdfPrinter m_pdfs;
    QString m_lastError;
    // The control is given a pointer to this, so it is declared first and outlives the control.
    fixtures::FakeSource source;
    ReportControl control;
};

} // namespace

TEST_F(ReportControlTest, PrintingWritesNumberedPdfFilesOfThePages)
{
    control.setDestination(destination::Printer);
    control.setAction(action::Run);
    EXPECT_EQ(QFileInfo(control.lastPrintFile()).fileName(), QStringLiteral("print-0001.pdf"));
    // A second job in the same folder takes the next number instead of overwriting the first file.
    control.setAction(action::Run);
    EXPECT_EQ(QFileInfo(control.lastPrintFile()).fileName(), QStringLiteral("print-0002.pdf"));
    // The person number went in as a bound value.
    EXPECT_EQ(source.lastValues, (QList<vb::Variant>{vb::Variant(std::int32_t(7))}));
    // The file names and the bound value are already checked here; what is skipped is the text of
    // the page.
    if (!fixtures::havePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString text = fixtures::pdfText(control.lastPrintFile());
    for (const char* expected : {"SMITH", "AB123", "1,500", "10.1", "Tax Return - Page 3", "Page 1 of 1",
                                 "Did you receive any income from UK savings and investments?"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(ReportControlTest, PreviewShowsThePagesWithoutAPrinter)
{
    // Takes away the PDF printer the fixture set up, so the preview cannot depend on it.
    setPrintToPdfFolder(QString());
    // The template gives one page to each row, so a second row makes a second page, told apart by
    // its surname.
    source.rows.append(source.rows.first());
    source.rows[1][0] = vb::Variant(QStringLiteral("JONES"));
    control.setDestination(destination::Window);
    control.run();
    PreviewWindow* preview = control.previewWindow();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Tax Return - Page 3"));
    ASSERT_EQ(preview->pageCount(), 2);
    EXPECT_TRUE(preview->document().pages[1].texts().contains(QStringLiteral("JONES")));
    preview->nextPage();
    // One step more than there are pages: the preview stays on the last page, index 1, as pages
    // count from 0.
    preview->nextPage();
    EXPECT_EQ(preview->currentPage(), 1);
    preview->firstPage();
    EXPECT_EQ(preview->currentPage(), 0);
    // The whole page fits the window, at a size that can be read.
    preview->resize(700, 900);
    // Lets the resize reach the window's layout before the page is measured.
    QCoreApplication::processEvents();
    EXPECT_GT(preview->pageSize().height(), 700);
    EXPECT_LT(preview->pageSize().height(), 900);
    const QImage shown = preview->grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 4), QColor(Qt::white)); // paper, not desk
    preview->setZoom(PreviewWindow::Zoom::Percent100);
    EXPECT_EQ(preview->pageSize(), QSize(794, 1123)); // A4 at 96 dots to the inch
    preview->setZoom(PreviewWindow::Zoom::Percent200);
    // The size is worked out from the paper and rounded once: 210 mm at 192 dots to the inch is
    // 1587.4, so 1587, not twice the rounded 794.
    EXPECT_EQ(preview->pageSize(), QSize(1587, 2245));
}

TEST_F(ReportControlTest, ThePreviewPrintsToTheDefaultPrinter)
{
    // No destination is set, so this also shows that a new control opens the preview.
    control.run();
    ASSERT_NE(control.previewWindow(), nullptr);
    EXPECT_TRUE(control.previewWindow()->printReport());
    EXPECT_TRUE(QFileInfo::exists(QDir(m_pdfs.path()).filePath(QStringLiteral("print-0001.pdf"))));
}

TEST_F(ReportControlTest, WithoutADefaultPrinterPrintingGivesError20526)
{
    setPrintToPdfFolder(QString());
    // Either of these would give printing somewhere to go, and the error could not arise.
    if (!qEnvironmentVariableIsEmpty("KELODGE_PRINT_TO_PDF") || !QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer";
    control.setDestination(destination::Printer);
    EXPECT_EQ(runError(), err::NoDefaultPrinter);
    EXPECT_EQ(m_lastError, QStringLiteral("No default printer."));

    // From the preview's Print button the same failure is a message, and the preview stays.
    control.setDestination(destination::Window);
    control.run();
    forms::MessageRequest shown;
    // Answers the message at once, so the test does not wait for a person, and keeps the request
    // for the checks below.
    forms::setMessageHandler([&](const forms::MessageRequest& request) {
        shown = request;
        return forms::answer::OK;
    });
    // The Run path throws for this failure, but printReport returns false after showing the
    // message.
    EXPECT_FALSE(control.previewWindow()->printReport());
    EXPECT_EQ(shown.text, QStringLiteral("No default printer."));
    EXPECT_EQ(shown.title, QStringLiteral("Tax Return - Page 3"));
}

TEST_F(ReportControlTest, TheChosenPrinterIsTheOnePrintingUses)
{
    setPrintToPdfFolder(QString());
    if (!qEnvironmentVariableIsEmpty("KELODGE_PRINT_TO_PDF"))
        GTEST_SKIP() << "printing goes to PDF files here";
    setChosenPrinter(QStringLiteral("Office Laser On Floor 2"));
    control.setDestination(destination::Printer);
    // Kept aside so that the chosen printer is cleared before the checks.
    const int error = runError();
    setChosenPrinter(QString());
    // A printer that is not there any more is named, not taken for the default one.
    EXPECT_EQ(error, err::PrintFailed);
    EXPECT_TRUE(m_lastError.contains(QStringLiteral("Office Laser On Floor 2"))) << m_lastError.toStdString();
}

TEST_F(ReportControlTest, APdfFolderThatCannotBeMadeRefusesTheJob)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A folder below a plain file cannot be made by any account, so this needs no skip for root.
    setPrintToPdfFolder(blocker.fileName() + QStringLiteral("/pdfs"));
    control.setDestination(destination::Printer);
    EXPECT_EQ(runError(), err::PrintFailed);
    EXPECT_TRUE(m_lastError.contains(QStringLiteral("pdfs"))) << m_lastError.toStdString();
}

TEST_F(ReportControlTest, PrintingToAFullDiskFailsAndLeavesNoPdf)
{
    testdisk::SmallDisk disk(1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small file system needs root";
    const QString folder = disk.filePath(QStringLiteral("pdfs"));
    // Made while there is still room, so the failure comes from writing the PDF and not from
    // making its folder.
    ASSERT_TRUE(QDir().mkpath(folder));
    disk.fill();
    setPrintToPdfFolder(folder);
    control.setDestination(destination::Printer);
    EXPECT_EQ(runError(), err::PrintFailed);
    EXPECT_TRUE(m_lastError.contains(QStringLiteral("print-0001.pdf"))) << m_lastError.toStdString();
    // An empty list, hidden files included, means the partly written PDF was removed.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(ReportControlTest, FailuresStopTheRunBeforeAnythingShows)
{
    struct Case
    {
        QString file;
        QString formula;
        int error;
        QString mentions;
    };
    // Each row fails at another point: the template file, the formula's syntax, a column the table
    // lacks, and a table the report does not read.
    const QList<Case> cases = {
        {QStringLiteral("tr9.rpt"), QStringLiteral("{_TR3.PERSONNO} = 7"), err::InvalidFileName,
         QStringLiteral("tr9.rpt")},
        {QStringLiteral("tr3.rpt"), QStringLiteral("{_TR3.PERSONNO} = "), err::FormulaError,
         QStringLiteral("{_TR3.PERSONNO}")},
        {QStringLiteral("tr3.rpt"), QStringLiteral("{_TR3.PERSON} = 7"), err::FormulaError,
         QStringLiteral("PERSON")},
        {QStringLiteral("tr3.rpt"), QStringLiteral("{_TR9.PERSONNO} = 7"), err::FormulaError,
         QStringLiteral("_TR9")},
    };
    // One control serves all the rows, so a failed run must leave it able to report the next
    // failure correctly.
    for (const Case& c : cases) {
        control.setReportFileName(fixtures::templatesDir() + QLatin1Char('/') + c.file);
        control.setSelectionFormula(c.formula);
        EXPECT_EQ(runError(), c.error) << c.formula.toStdString();
        EXPECT_TRUE(m_lastError.contains(c.mentions)) << m_lastError.toStdString();
        EXPECT_EQ(control.previewWindow(), nullptr);
    }
    EXPECT_TRUE(m_pdfs.printedNothing());
}

TEST_F(ReportControlTest, PropertiesOutsideTheirRangeAreRefused)
{
    EXPECT_THROW(control.setDestination(2), vb::Error);
    EXPECT_THROW(control.setAction(0), vb::Error);
    control.setDataFiles(57, QStringLiteral("/tmp/Kelodge.mdb"));
    EXPECT_EQ(control.dataFiles(57), QStringLiteral("/tmp/Kelodge.mdb"));
    // An index that was never set gives an empty text rather than an error, even with a higher one
    // in use.
    EXPECT_TRUE(control.dataFiles(3).isEmpty());
}
