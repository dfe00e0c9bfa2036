// Finish and Print of the two calculators with gains, and their calculation reports printed from
// the calculator and from the Reports menu: the person's row of TAXGAIN or TAXBOTH, page 7's results
// and the person's mark, and the report of this person's calculation only.
#include "calcdrive.h"

#include "forms/buttons.h"
#include "forms/msgbox.h"
#include "pages/pagefixture.h"
#include "pdftext.h"
#include "reports/control.h"
#include "reports/preview.h"
#include "reports/render.h"
#include "shell/kelbase.h"
#include "shell/reports.h"
#include "ui/input.h"
#include "ui/messagescript.h"
#include "ui/modalscript.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using taxcase::boxRow;

namespace {

// Single, with no second date of birth. The hand-worked figures below take 3765 as this person's
// allowance, so another birth date could change them all.
const taxcase::Person GainsSavePerson = {.dob = vb::Date::fromYmd(1955, 9, 1), .wifeDob = {}};

// A string_view need not end in a null character, so its length is passed along.
QString resultText(std::string_view name)
{
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

// The stored row holds every figure of the sheet of a headless run on the same rows.
void expectRowHoldsSheet(const jet::Database& db, std::int32_t person, const calc::Sheet& sheet)
{
    const QString table = resultText(calc::resultTable(sheet.calculator()));
    // In a helper an ASSERT leaves only the helper: the field loop is skipped when there is no
    // single row to read, while the calling test goes on.
    ASSERT_EQ(testdb::countRows(db, table, QStringLiteral("PERSONNO = ?"), {person}), 1) << table.toStdString();
    jet::Recordset row = db.OpenRecordset(QStringLiteral("select * from %1 where PERSONNO = ?").arg(table), {person});
    // The sheet supplies the box names and each one doubles as a column name, so a box added to
    // the sheet is checked here without a change to the test.
    for (std::string_view box : sheet.names()) {
        const vb::Variant stored = row.Field(resultText(box));
        // Money boxes are compared as exact currency, the others as whole numbers. Reading a
        // halved payment such as 829.50 as a long would lose the 50 pence.
        if (calc::isMoneyBox(box))
            EXPECT_EQ(stored.toCurrency(), sheet.money(box)) << box;
        else
            EXPECT_EQ(stored.toLong(), sheet[box]) << box;
    }
}

// One return, the calculator to run on it, and what Finish must write to page 7.
struct GainsSaveCase
{
    const char* name;
    calc::Calculator calculator;
    const char* command;
    const char* caption;
    QList<taxcase::Row> rows;
    // Worked by hand: the total due (with the gains tax) and the first payment on account as page 7
    // shows them, and the tick of box 18.8. Box 18.1 holds 12.34 as typed: 12 unpaid tax of earlier
    // years collected through the 1996-97 code, which the run adds to the tax due.
    const char* totalDue;
    const char* firstPayment;
    // True when nothing is to be paid on account, which goes with a first payment of 0.00.
    bool noPayment;
    // The working by hand, shown only when one of the amounts is wrong.
    const char* working;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of the struct. It
// makes a failing case show its name instead of its bytes.
void PrintTo(const GainsSaveCase& c, std::ostream* out)
{
    *out << c.name;
}

// The third case in full: 26000 + 6000 - 3765 = 28235 of income. For the gains the event gain
// counts only by its slice, 6000 / 3 = 2000, so income stands at 24235 and leaves 1265 of the
// 25500 band. The 5000 gains pay 1000 at 20%, 200 at 4%, and 3735 at 16% = 598, together 1798.
// Then 6620 + 12 + 1798 = 8430, and 8430 - 1798 = 6632 is halved to 3316.
const GainsSaveCase kGainsSaveCases[] = {
    {"gains: the gains tax in the total due, no payment on account",
     calc::Calculator::Gains, "frmTaxGain", "Tax Calculator (with Gains)",
     {boxRow("_EP1", 1, {{"1_8", "20000"}, {"1_11", "3740"}}), boxRow("_CG1", 0, {{"8_8", "15000"}})},
     "4530", "0.00", true, "3740 income tax + 12 in the PAYE code - 3740 PAYE + 4518 gains tax; 12 is below 500"},
    {"gains: savings below the gains, paid on account in halves",
     calc::Calculator::Gains, "frmTaxGain", "Tax Calculator (with Gains)",
     {boxRow("_EP1", 1, {{"1_8", "3765"}}), boxRow("_TR3", 0, {{"10_1", "8235"}}), boxRow("_CG1", 0, {{"8_8", "1000"}})},
     "1899", "829.50", false, "1647 at 20% + 12 in the PAYE code + 240 gains tax; 1659 on account in halves"},
    {"lump sums and gains: the gains tax in the total due, the rest paid on account",
     calc::Calculator::Both, "frmTaxBoth", "Tax Calculator (with Lump Sums/Gains)",
     {boxRow("_EP1", 1, {{"1_8", "26000"}}), boxRow("_TR4", 0, {{"12_5", "6000"}}),
      calcdrive::eventItem("12_5", 6000, 3),
      boxRow("_CG1", 0, {{"8_8", "5000"}})},
     "8430", "3316.00", false,
     "6620 income tax after top slicing + 12 in the PAYE code + 1798 gains tax (the event gain counted by its "
     "2000 slice for the rate); 6632 on account in halves"},
};

class GainsSaveCases : public calcdrive::CalculatorTest, public ::testing::WithParamInterface<GainsSaveCase>
{
};

} // namespace

TEST_P(GainsSaveCases, FinishStoresTheRowAndPage7AndTellsABeginner)
{
    const GainsSaveCase& c = GetParam();
    const std::int32_t person = addReturn(GainsSavePerson, c.rows);
    // Box 18_1 feeds the calculation, so the page 7 row must exist before either the headless run
    // or the window reads the return.
    testdb::addPageRow(inst.db(), QStringLiteral("_TR7"), person, 0, {{QStringLiteral("18_1"), QStringLiteral("12.34")}});
    // Run before the window is opened, on the return as typed and not on one that Finish has
    // already written to.
    const calc::Result headless = calc::calculate(inst.db(), person, c.calculator);
    // At this user level Finish announces what it has done, so the message scripted below must
    // appear.
    kelbase::giUserLevel = 1;
    testui::MessageScript messages;
    messages.expect(QStringLiteral("Tax Calculator"),
                    QStringLiteral("Calculated tax details have been entered onto the Tax Return form."),
                    forms::answer::OK, 64);
    // The callback works inside the open calculator, and open() then tells whether it was still
    // open afterwards.
    const bool stayed = open(c.command, c.caption, [](calcwindows::CalcWindow* window) {
        // Finish is worked from the keyboard here, which also checks that the button takes focus
        // and answers the space bar.
        testui::focus(window->cmdSave);
        testui::press(Qt::Key_Space);
    });
    EXPECT_FALSE(stayed) << "Finish closes the calculator";
    EXPECT_EQ(messages.pending(), 0);
    expectRowHoldsSheet(inst.db(), person, headless.sheet);
    jet::Recordset page7 = inst.db().OpenRecordset(QStringLiteral("select * from _TR7 where PERSONNO = ?"), {person});
    // Page 7's amounts are read as text because their form matters too: the total due has no
    // pence, the payment has two decimals.
    EXPECT_EQ(page7.Field(QStringLiteral("18_3")).toString(), QString::fromUtf8(c.totalDue)) << c.working;
    EXPECT_EQ(page7.Field(QStringLiteral("18_6")).toString(), QString::fromUtf8(c.firstPayment)) << c.working;
    EXPECT_EQ(page7.Field(QStringLiteral("18_8")).toBool(), c.noPayment);
    EXPECT_EQ(page7.Field(QStringLiteral("18_1")).toString(), QStringLiteral("12.34")) << "typed boxes are kept";
    jet::Recordset mark = inst.db().OpenRecordset(QStringLiteral("select TAXCALC from PERSONS where REFNO = ?"), {person});
    // The save also sets the person's mark to 2, in a third table besides the result row and page
    // 7.
    EXPECT_EQ(mark.Field(QStringLiteral("TAXCALC")).toLong(), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, GainsSaveCases, ::testing::ValuesIn(kGainsSaveCases));

namespace {

// Adds printing to the calculator fixture: the preview's own button is clicked and the resulting
// PDF is turned back into text, so what is checked is what reaches paper.
class GainsPrintTest : public calcdrive::CalculatorTest
{
protected:
    // The text of the preview's report printed through its own Print button to a PDF file.
    QString printFromPreview(reports::PreviewWindow* preview)
    {
        // The folder is deleted when this object goes out of scope, so the PDF has to be read
        // before the function returns.
        QTemporaryDir pdfs;
        reports::setPrintToPdfFolder(pdfs.path());
        // The button is found by the text of its action, ampersand included, so a change to the
        // shortcut letter would make this search fail.
        QToolButton* print = nullptr;
        for (QToolButton* button : preview->findChildren<QToolButton*>())
            if (button->defaultAction() && button->defaultAction()->text() == QStringLiteral("&Print"))
                print = button;
        EXPECT_NE(print, nullptr);
        if (print)
            testui::click(print);
        // Put back before the temporary folder disappears, so that a later print is not sent to a
        // folder that no longer exists.
        reports::setPrintToPdfFolder(QString());
        // The folder is new, so the first print is expected under number 0001; a second print in
        // the same call would not be read.
        return testsupport::pdfText(QDir(pdfs.path()).filePath(QStringLiteral("print-0001.pdf")));
    }
};

struct GainsPrintCase
{
    const char* command;
    const char* caption;
    const char* table;
    const char* title;
};

// The first title says "(Gains)", whereas the same table's report opened from the Reports menu is
// titled "(Capital Gains)". The two routes set their titles separately.
const GainsPrintCase GainsPrintCases[] = {
    {"frmTaxGain", "Tax Calculator (with Gains)", "TAXGAIN", "Tax Calculations Report (Gains)"},
    {"frmTaxBoth", "Tax Calculator (with Lump Sums/Gains)", "TAXBOTH", "Tax Calculations Report (Lump Sums/Gains)"},
};

} // namespace

TEST_F(GainsPrintTest, PrintSavesPreviewsThisPersonOnlyAndStaysOpenThenFinishKeepsOneRow)
{
    // The checks read the printed text, which needs the external pdftotext program; without it the
    // test is skipped and does not fail.
    if (!testsupport::havePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    // Another person's calculation, already stored, must not print.
    const std::int32_t other = addReturn(GainsSavePerson, {boxRow("_EP1", 1, {{"1_8", "77777"}})});
    // The other person's rows are inserted directly, without running a calculator. Table and
    // column names cannot be bound as parameters, so they are pasted into the SQL, while the
    // person number is bound.
    for (const auto& [table, employment] : {std::pair{"TAXGAIN", "G1"}, std::pair{"TAXBOTH", "F1"}})
        inst.db().Execute(QStringLiteral("insert into %1 (PERSONNO, %2) values (?, 77777)")
                              .arg(QString::fromLatin1(table), QString::fromLatin1(employment)),
                          {other});
    // Added after the other person, so that this one is current when the calculators open.
    const std::int32_t person = addReturn(GainsSavePerson, {boxRow("_EP1", 1, {{"1_8", "23456"}}),
                                                            boxRow("_CG1", 0, {{"8_8", "15000"}})});
    QList<forms::MessageRequest> failures;
    // An unexpected message, such as a report error, is answered with OK and kept, so the test
    // runs to its end and then reports it.
    const forms::MessageHandler previous = forms::setMessageHandler([&](const forms::MessageRequest& r) {
        failures.append(r);
        return forms::answer::OK;
    });
    for (const GainsPrintCase& c : GainsPrintCases) {
        const QString table = QString::fromLatin1(c.table);
        const bool stayed = open(c.command, c.caption, [&](calcwindows::CalcWindow* window) {
            testui::focus(window->cmdPrint);
            testui::press(Qt::Key_Space);
            testui::settle();
            EXPECT_TRUE(window->isVisible()) << "Print leaves the calculator open";
            reports::ReportControl& report = kelbase::reportControl();
            EXPECT_EQ(report.windowTitle(), QString::fromUtf8(c.title));
            EXPECT_EQ(report.selectionFormula(), QStringLiteral("{%1.PERSONNO} = %2").arg(table).arg(person));
            reports::PreviewWindow* preview = report.previewWindow();
            // An ASSERT in a lambda returns from the lambda only; here it keeps a null preview
            // from being used below.
            ASSERT_NE(preview, nullptr);
            // The row is already there before Finish is pressed, so it was Print that saved it.
            EXPECT_EQ(testdb::countRows(inst.db(), table, QStringLiteral("PERSONNO = ?"), {person}), 1);
            const QString printed = printFromPreview(preview);
            EXPECT_TRUE(printed.contains(QStringLiteral("Gains Case"))) << printed.toStdString();
            EXPECT_TRUE(printed.contains(QStringLiteral("23,456"))) << "the employment income";
            EXPECT_TRUE(printed.contains(QStringLiteral("15,000"))) << "the chargeable gains";
            // 77777 sits in both tables, so a report that ignored its selection formula would
            // print it.
            EXPECT_FALSE(printed.contains(QStringLiteral("77,777"))) << "another person's calculation";
            preview->close();
            testui::click(window->cmdSave);
        });
        EXPECT_FALSE(stayed) << c.command;
        // Print and Finish both saved, yet there is still one row: the second save must replace or
        // update the first.
        EXPECT_EQ(testdb::countRows(inst.db(), table, QStringLiteral("PERSONNO = ?"), {person}), 1) << c.table;
    }
    // Restored before the local list that the handler writes to goes out of scope.
    forms::setMessageHandler(previous);
    for (const forms::MessageRequest& r : failures)
        ADD_FAILURE() << r.title.toStdString() << ": " << r.text.toStdString();
}
