// Each page's row read into its boxes and written back, its printed page, and its help labels.
#include "fixture.h"

#include "pages/main/boxcontrols.h"
#include "reports/control.h"
#include "reports/render.h"
#include "shell/kelbase.h"
#include "shell/pageregistry.h"
#include "vb/text.h"

#include "forms/help.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>

namespace incometest {
namespace {

// A value for every box of a page, told apart by the box's place in the table. Ticks go by their
// index, so that no pair of exclusive ticks holds both.
vb::Variant sample(const pages::BoxDef& box, int place)
{
    switch (box.kind) {
    case pages::BoxKind::Tick:
        return vb::Variant((box.index & 1) == 1);
    case pages::BoxKind::Date:
        return vb::Variant(QStringLiteral("%1/03/1990").arg(place % 28 + 1, 2, 10, QLatin1Char('0')));
    case pages::BoxKind::Number:
        return vb::Variant(QString::number(place % 90));
    default:
        return vb::Variant(QString::number(1000 + place));
    }
}

struct Sampled
{
    testdb::Values values;
    QList<const pages::BoxDef*> boxes;
};

Sampled sampleRow(int page)
{
    std::unique_ptr<kelbase::PageFormProtocol> made(
        kelbase::pageFactory(QStringLiteral("TR"), std::int16_t(page))());
    Sampled sampled;
    int place = 0;
    for (const pages::BoxDef& box : dynamic_cast<pages::PageBase*>(made.get())->definition().boxes) {
        if (!box.holdsBox())
            continue;
        sampled.values.append({box.column.toString(), sample(box, place++)});
        sampled.boxes.append(&box);
    }
    return sampled;
}

class RowsTest : public IncomeTest, public ::testing::WithParamInterface<int>
{
};

// The database that ships holds every column the page reads and writes; a new row has its ticks
// cleared and its boxes Null.
TEST_P(RowsTest, TheShippedTableHoldsEveryColumnOfThePage)
{
    const int page = GetParam();
    const Sampled sampled = sampleRow(page);
    const std::int32_t person = addReturn();
    const QStringList have = db().OpenRecordset(QStringLiteral("_TR%1").arg(page)).FieldNames();
    EXPECT_EQ(have.size(), sampled.boxes.size() + 1);
    for (const pages::BoxDef* box : sampled.boxes) {
        const QString name = box->column.toString();
        ASSERT_TRUE(have.contains(name)) << name.toStdString();
        const vb::Variant stored = column(page, person, name);
        if (box->kind == pages::BoxKind::Tick)
            EXPECT_EQ(stored.type(), vb::VarType::Boolean) << name.toStdString();
        else
            EXPECT_TRUE(stored.isNull()) << name.toStdString();
    }
}

// Every column comes back as it was stored; number boxes keep the blank they show before a number.
TEST_P(RowsTest, EveryBoxShowsItsColumnAndIsWrittenBack)
{
    const int page = GetParam();
    const Sampled sampled = sampleRow(page);
    const std::int32_t person = addReturn(page, sampled.values);
    ASSERT_NE(openPage(page), nullptr);
    ASSERT_TRUE(openedPage()->rowFound());
    saveByNext();
    for (const auto& [name, stored] : sampled.values) {
        SCOPED_TRACE(name.toStdString());
        const vb::Variant written = column(page, person, name);
        if (stored.type() == vb::VarType::Boolean)
            EXPECT_EQ(written.toBool(), stored.toBool());
        else
            EXPECT_EQ(vb::trim(written.toString()), stored.toString());
    }
    EXPECT_EQ(testdb::countRows(db(), QStringLiteral("PERSONS_SECTIONS"), QStringLiteral("STATUS = 3")), 1);
}

bool havePdfToText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The page's print selects the current person's row from the page's template; printed to a PDF
// file it shows that person's values and no one else's.
TEST_P(RowsTest, ThePrintedPageShowsThePersonsRowOnly)
{
    if (!havePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    const int page = GetParam();
    const Sampled sampled = sampleRow(page);
    const auto amount =
        std::find_if(sampled.boxes.begin(), sampled.boxes.end(),
                     [](const pages::BoxDef* box) { return box->kind == pages::BoxKind::Amount; });
    addReturn(page, {{(*amount)->column.toString(), vb::Variant(QStringLiteral("98765"))}});
    const std::int32_t person = addReturn(page, sampled.values);
    ASSERT_NE(openPage(page), nullptr);
    openedPage()->FormPrint();
    EXPECT_EQ(kelbase::gsSQL, QStringLiteral("{_TR%1.PERSONNO} = %2").arg(page).arg(person));

    QTemporaryDir pdfs;
    reports::setPrintToPdfFolder(pdfs.path());
    reports::ReportControl report;
    report.setReportFileName(
        QDir(installation().paths().reports).filePath(openedPage()->definition().report));
    report.setDataFiles(0, installation().databasePath());
    report.setUserName(installation().credentials().user);
    report.setPassword(installation().credentials().password);
    report.setWindowTitle(QString::fromUtf8(openedPage()->definition().caption));
    report.setSelectionFormula(kelbase::gsSQL);
    report.setDestination(reports::destination::Printer);
    report.run();
    reports::setPrintToPdfFolder(QString());
    const QString printed = pdfText(report.lastPrintFile());

    EXPECT_TRUE(printed.contains(QStringLiteral("Tax Return - Page %1").arg(page))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Page 1 of"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Ann Smith")));
    EXPECT_FALSE(printed.contains(QStringLiteral("98,765")));
    // Amounts print with a thousands separator, others as stored.
    for (int i = 0; i < sampled.values.size(); ++i) {
        const pages::BoxDef& box = *sampled.boxes[i];
        const QString stored = sampled.values[i].second.toString();
        if (box.kind == pages::BoxKind::Amount)
            EXPECT_TRUE(printed.contains(stored.left(1) + QLatin1Char(',') + stored.mid(1)))
                << stored.toStdString();
        else if (box.kind == pages::BoxKind::Text || box.kind == pages::BoxKind::Date)
            EXPECT_TRUE(printed.contains(stored)) << stored.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Pages3To7, RowsTest, ::testing::Values(3, 4, 5, 6, 7),
                         [](const auto& info) { return "Page" + std::to_string(info.param); });

struct HelpCase
{
    int page;
    const char* label;
    const char* file; // nullptr: no help
    const char* key;
};

TEST_F(RowsTest, LabelsWithAKeyOpenTheirHelpAndOthersNothing)
{
    const HelpCase cases[] = {
        {3, "lblMain(0)", "Kelhints.hlp", "UK savings"},
        {3, "lblMain(5)", "Kelhints.hlp", "Interest distributions"},
        {3, "lblMain(6)", nullptr, nullptr},
        {4, "lblMain(2)", "Kelhints.hlp", "Widows"},
        {4, "lblMain(6)", nullptr, nullptr},
        {5, "lblMain(23)", "Kelhints.hlp", "MIRAS"},
        {5, "lblMain(22)", nullptr, nullptr},
        {6, "lblMain(1)", "Kelhints.hlp", "Married couples"},
        {6, "lblMain(16)", "Kelhints.hlp", "\\\\\\\\\\"},
        {6, "lblMain(14)", nullptr, nullptr},
        {7, "lblMain(25)", "Kelhints.hlp", "Agent"},
        {7, "lblMain(26)", nullptr, nullptr},
    };
    addReturn();
    QList<forms::HelpRequest> asked;
    const forms::HelpHandler previous =
        forms::setHelpHandler([&](const forms::HelpRequest& r) { asked.append(r); });
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " " << c.label);
        asked.clear();
        pages::PageBase* page = openPage(c.page);
        ASSERT_NE(page, nullptr);
        QWidget* label = control(QString::fromLatin1(c.label));
        for (int part = 1; part <= page->partCount(); ++part)
            if (page->findChild<QWidget*>(pages::controlName(pages::ctl::fraMain, part - 1))
                    ->isAncestorOf(label))
                page->selectPart(part);
        testui::click(label);
        if (!c.file) {
            EXPECT_TRUE(asked.isEmpty());
        } else {
            ASSERT_EQ(asked.size(), 1);
            EXPECT_TRUE(asked[0].file.endsWith(QLatin1String(c.file)));
            EXPECT_EQ(asked[0].key, QString::fromLatin1(c.key));
        }
        closeQuietly(page);
    }
    forms::setHelpHandler(previous);
}

TEST_F(RowsTest, BoxNumbersOpenTheBoxNotesAtTheirNumber)
{
    addReturn();
    QList<forms::HelpRequest> asked;
    const forms::HelpHandler previous =
        forms::setHelpHandler([&](const forms::HelpRequest& r) { asked.append(r); });
    pages::PageBase* page = openPage(7);
    ASSERT_NE(page, nullptr);
    page->selectPart(2);
    testui::click(control(QStringLiteral("lblNumbers(6)"))); // " 18.6"
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].file.endsWith(QLatin1String("Kelboxes.hlp")));
    EXPECT_EQ(asked[0].key, u"18.6");
    forms::setHelpHandler(previous);
}

} // namespace
} // namespace incometest
