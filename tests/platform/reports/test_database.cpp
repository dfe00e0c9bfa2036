/*
 * Prints reports from a real database in a temporary installation and checks the text of the PDF
 * that comes out. The control gets no data source of its own here; it is given the database path,
 * user and password and has to open the data itself. SetUp stores two persons, so each report can
 * be checked both for what it must show and for what belongs to the other person. The print helper
 * sets the template and formula, runs the job and reads the file back, and a failed run leaves it
 * as a vb::Error.
 */
#include "db/testdb.h"
#include "fixtures.h"
#include "reports/control.h"
#include "reports/errors.h"
#include "reports/render.h"
#include "vb/text.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace reports;

namespace {

// Two persons with a page 3 row and attachments each, and the two templates in the Reports folder.
class ReportDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"tr3.rpt", "attach.rpt"}) {
            const QString target = QDir(m_install.paths().reports).filePath(QString::fromLatin1(name));
            // QFile::copy does not overwrite, so a template of that name already in the folder
            // would make the copy fail.
            QFile::remove(target);
            ASSERT_TRUE(
                QFile::copy(fixtures::templatesDir() + QStringLiteral("/db/") + QLatin1String(name), target));
        }
        const jet::Database& db = m_install.db();
        // The first of June tells day from month: the report must print 01/06/1950, and swapped
        // parts would give 06/01/1950.
        m_first = testdb::addPerson(db, QStringLiteral("Alice Arkwright"),
                                    {{QStringLiteral("DOB"), vb::Date::fromYmd(1950, 6, 1)}});
        m_second = testdb::addPerson(db, QStringLiteral("Bertram Bellamy"));
        testdb::addPageRow(db, QStringLiteral("_TR3"), m_first);
        testdb::addPageRow(db, QStringLiteral("_TR3"), m_second);
        // The second person's row is stored between the first one's two, so a listing that ignored
        // the formula would show it.
        addAttachment(m_first, QStringLiteral("P60"), QStringLiteral("End of year certificate"));
        addAttachment(m_second, QStringLiteral("Bank letter"), QStringLiteral("Interest statement"));
        addAttachment(m_first, QStringLiteral("Dividend voucher"), QStringLiteral("Shell shares"));

        control.setDataFiles(0, m_install.databasePath());
        control.setUserName(m_install.credentials().user);
        control.setPassword(m_install.credentials().password);
        control.setDestination(destination::Printer);
    }

    // The values are bound to the question marks in the order person, item, text.
    void addAttachment(std::int32_t person, const QString& item, const QString& text)
    {
        m_install.db().Execute(
            QStringLiteral("INSERT INTO ATTACHMENT (PERSONNO, ITEM, ATTACHMENT) VALUES (?, ?, ?)"),
            {person, item, text});
    }

    QString print(const char* file, const QString& formula)
    {
        // The files were copied in lower case, so "tr3.rpt" is asked for as "TR3.RPT" and must be
        // found whatever the case of its name.
        control.setReportFileName(
            QDir(m_install.paths().reports).filePath(QString::fromLatin1(file).toUpper()));
        control.setSelectionFormula(formula);
        control.run();
        return fixtures::pdfText(control.lastPrintFile());
    }

    // Declared before the control, so the database files are still there while the control is
    // destroyed.
    testdb::TempInstallation m_install;
    fixtures::PdfPrinter m_pdfs;
    std::int32_t m_first = 0;
    std::int32_t m_second = 0;
    ReportControl control;
};

} // namespace

TEST_F(ReportDatabaseTest, APageReportShowsOnlyThePersonSelected)
{
    if (!fixtures::havePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    // The formula as the pages build it: the number after a blank.
    const QString text = print("tr3.rpt", QStringLiteral("{_TR3.PERSONNO} =") + vb::str(double(m_first)));
    EXPECT_TRUE(text.contains(QStringLiteral("Alice Arkwright"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("01/06/1950"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of 1"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Bellamy"))) << text.toStdString();
}

TEST_F(ReportDatabaseTest, AListingShowsOnlyThePersonsRowsInOrder)
{
    if (!fixtures::havePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString text =
        print("attach.rpt", QStringLiteral("{ATTACHMENT.PERSONNO} =") + vb::str(double(m_first)));
    EXPECT_TRUE(text.contains(QStringLiteral("Attachments Report"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Alice Arkwright"))) << text.toStdString();
    // The voucher must follow the P60, the order in which they were added; sorted by item,
    // "Dividend voucher" would come first. The check against 0 matters because a missing P60 gives
    // -1, and any voucher position would then pass as later.
    const qsizetype p60 = text.indexOf(QStringLiteral("End of year certificate"));
    const qsizetype voucher = text.indexOf(QStringLiteral("Shell shares"));
    EXPECT_GE(p60, 0) << text.toStdString();
    EXPECT_GT(voucher, p60);
    EXPECT_FALSE(text.contains(QStringLiteral("Interest statement"))) << text.toStdString();
}

TEST_F(ReportDatabaseTest, WrongCredentialsAreADataFileErrorThatKeepsThePasswordSecret)
{
    control.setPassword(QStringLiteral("not-the-password"));
    QString message;
    // The run throws before print reaches the PDF text, so this test works without pdftotext.
    EXPECT_EQ(fixtures::errorOf([&] { print("tr3.rpt", QStringLiteral("{_TR3.PERSONNO} = 1")); }, &message),
              err::DatabaseError);
    EXPECT_FALSE(message.contains(QStringLiteral("not-the-password"))) << message.toStdString();
    // The right password must not appear either, though it was replaced in the control before the
    // run.
    EXPECT_FALSE(message.contains(m_install.credentials().password));
    EXPECT_TRUE(m_pdfs.printedNothing());
}

TEST_F(ReportDatabaseTest, AFormulaOnAColumnTheTableLacksIsRefused)
{
    QString message;
    // The names are checked against the columns of the real table here, not against a fixed list.
    EXPECT_EQ(fixtures::errorOf([&] { print("tr3.rpt", QStringLiteral("{_TR3.REFNO} = 1")); }, &message),
              err::FormulaError);
    EXPECT_TRUE(message.contains(QStringLiteral("REFNO"))) << message.toStdString();
}
