// Printing a page: the report file, title and selection formula handed to Reports, and what the
// preview shows and prints for that person.
#include "fixture.h"

#include "reports/control.h"
#include "shell/reports.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace pagestest {
namespace {

class PrintTest : public PagesTest
{
};

TEST_F(PrintTest, PageTwoPrintsItsReportForTheCurrentPersonOnly)
{
    std::int32_t person = 0;
    // Persons are numbered from 1, so person + 1 is the number the next one will get: the first
    // pass adds "Person 1" and returns 1, and the loop ends once 7 is returned. The six others
    // have rows of their own, which the report must leave out.
    while (person < 7)
        person =
            addReturn({{QStringLiteral("NAME"), vb::Variant(QStringLiteral("Person %1").arg(person + 1))}});
    ASSERT_EQ(person, 7);
    choose(person);
    // The name was stored in page 1's table, yet page 2's report is expected to print it.
    openRow(1)->FormPrint();

    reports::ReportControl& control = kelbase::reportControl();
    EXPECT_EQ(control.selectionFormula(), u"{_TR2.PERSONNO} = 7");
    EXPECT_EQ(control.windowTitle(), u"Tax Return - Page 2");
    EXPECT_EQ(QFileInfo(control.reportFileName()).fileName(), u"tr2.rpt");
    reports::PreviewWindow* preview = control.previewWindow();
    ASSERT_NE(preview, nullptr);
    // Has to hold before pages[0] is read below; one page also shows that only one person was
    // selected.
    ASSERT_EQ(preview->pageCount(), 1);
    const QStringList texts = preview->document().pages[0].texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Person 7"))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Person 6")));

    QTemporaryDir pdfs;
    // Sends the printout to a PDF in the temporary folder. It is unset straight after printing,
    // since the environment is shared by the whole process and would affect later tests.
    qputenv("KELODGE_PRINT_TO_PDF", pdfs.path().toUtf8());
    EXPECT_TRUE(preview->printReport());
    qunsetenv("KELODGE_PRINT_TO_PDF");
    EXPECT_EQ(QDir(pdfs.path()).entryList({QStringLiteral("*.pdf")}).size(), 1);
    preview->close();
}

TEST_F(PrintTest, EveryPagePrintsItsOwnReport)
{
    // The first person added gets number 1, which the formulas below rely on.
    choose(addReturn());
    const struct
    {
        int row;
        const char* file;
        const char* title;
        const char* formula;
    } pages[] = {{0, "tr1.rpt", "Tax Return - Page 1", "{_TR1.PERSONNO} = 1"},
                 {2, "tr8.rpt", "Tax Return - Page 8", "{_TR8.PERSONNO} = 1"}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.file);
        openRow(p.row)->FormPrint();
        reports::ReportControl& control = kelbase::reportControl();
        EXPECT_EQ(QFileInfo(control.reportFileName()).fileName(), QString::fromLatin1(p.file));
        EXPECT_EQ(control.windowTitle(), QString::fromLatin1(p.title));
        EXPECT_EQ(control.selectionFormula(), QString::fromLatin1(p.formula));
        ASSERT_NE(control.previewWindow(), nullptr);
        EXPECT_EQ(control.previewWindow()->pageCount(), 1);
        // The preview and the page are closed in each round, so the next round starts without
        // either.
        control.previewWindow()->close();
        closeQuietly(openPage());
    }
}

} // namespace
} // namespace pagestest
