// The print tax forms dialog: its frames for the person's parts, None and All, Preview only with
// one page ticked, and the print run over copies, forms and pages through the report engine's PDF
// printer.
#include "fixture.h"

#include "reports/control.h"
#include "shell/frmforms.h"
#include "shell/reports.h"
#include "ui/ui.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace uwtest;

namespace {

// What a printed PDF says about itself: its title and its number of pages.
struct Printed
{
    QString title;
    int pages = 0;
    bool operator==(const Printed&) const = default;
};

void PrintTo(const Printed& p, std::ostream* os)
{
    *os << '"' << p.title.toStdString() << "\" x" << p.pages;
}

// The title string of the PDF's information dictionary, as Qt writes it: UTF-16 with a byte-order
// mark between brackets, with backslash escapes.
QString pdfTitle(const QByteArray& pdf)
{
    qsizetype i = pdf.indexOf("/Title (");
    if (i < 0)
        return {};
    QByteArray raw;
    for (i += 8; i < pdf.size() && pdf[i] != ')'; ++i) {
        if (pdf[i] == '\\' && i + 1 < pdf.size())
            ++i;
        raw.append(pdf[i]);
    }
    if (raw.startsWith("\xFE\xFF"))
        raw = raw.mid(2);
    QString title;
    for (qsizetype k = 0; k + 1 < raw.size(); k += 2)
        title.append(QChar(char16_t((uchar(raw[k]) << 8) | uchar(raw[k + 1]))));
    return title;
}

QList<Printed> printedIn(const QString& folder)
{
    QList<Printed> out;
    const QStringList files = QDir(folder).entryList({s("print-*.pdf")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        QFile f(QDir(folder).filePath(name));
        f.open(QIODevice::ReadOnly);
        const QByteArray pdf = f.readAll();
        const auto count = QRegularExpression(s("/Type\\s*/Pages.*?/Count\\s+(\\d+)"),
                                              QRegularExpression::DotMatchesEverythingOption)
                               .match(QString::fromLatin1(pdf));
        out.append({pdfTitle(pdf), count.hasMatch() ? count.captured(1).toInt() : -1});
    }
    return out;
}

class FormsTest : public UserWindowsTest
{
protected:
    void SetUp() override
    {
        UserWindowsTest::SetUp();
        qputenv("KELODGE_PRINT_TO_PDF", pdfDir.path().toUtf8());
        // Jane has two employments; Ben's employment must never print with hers.
        jane = testdb::addPerson(db(), s("Jane"), {{s("EMPLOYMENT"), true}, {s("EP_NUM"), 2}});
        const std::int32_t ben = testdb::addPerson(db(), s("Ben"), {{s("EMPLOYMENT"), true}});
        testdb::addPageRow(db(), s("_TR2"), jane);
        for (int copy : {1, 2})
            testdb::addPageRow(db(), s("_EP1"), jane, copy);
        testdb::addPageRow(db(), s("_EP1"), ben, 1);
        writeTemplate(s("tr2.rpt"), s("_TR2"));
        writeTemplate(s("EP1.rpt"), s("_EP1"));
        QFile::remove(QDir(inst.paths().reports).filePath(s("ep2.rpt")));
        makeCurrent(jane);
    }
    void TearDown() override
    {
        qunsetenv("KELODGE_PRINT_TO_PDF");
        UserWindowsTest::TearDown();
    }

    // A template of one page per row of the table.
    void writeTemplate(const QString& file, const QString& table)
    {
        QFile f(QDir(inst.paths().reports).filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral(
                    "[Report]\nTable = %1\n\n[Header]\ntext | {TITLE}\n\n[Body]\ntext | Copy {%1.PERSONNO}\n")
                    .arg(table)
                    .toUtf8());
    }

    // Opens the dialog modal and runs the user's steps while it is up; the dialog is closed after.
    void run(const std::function<void(frmForms&)>& steps)
    {
        frmForms dialog;
        testui::ModalScript modal;
        modal.expect(s("Print Tax Forms"), [&](QWidget*) {
            testui::activate(&dialog);
            steps(dialog);
            testui::click(dialog.cmdClose);
        });
        dialog.showModal();
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_FALSE(dialog.isLoaded());
    }

    QTemporaryDir pdfDir;
    std::int32_t jane = 0;
};

TEST_F(FormsTest, OnlyTheFramesOfThePersonsPartsAreEnabled)
{
    const std::int32_t plain = testdb::addPerson(db(), s("Main Only"));
    makeCurrent(plain);
    run([](frmForms& d) {
        for (const frmForms::FormFrame& f : d.frames)
            EXPECT_EQ(f.fra->isEnabled(), f.code == s("TR")) << f.code.toStdString();
    });
    makeCurrent(jane);
    run([](frmForms& d) {
        for (const frmForms::FormFrame& f : d.frames)
            EXPECT_EQ(f.fra->isEnabled(), f.code == s("TR") || f.code == s("EP")) << f.code.toStdString();
        EXPECT_EQ(d.frame(s("LP")).fra->title(), s("Land && Property"));
        EXPECT_EQ(d.frame(s("TR")).chk[7]->text(), s("Page 8"));
    });
}

TEST_F(FormsTest, PreviewIsOfferedOnlyWithExactlyOnePageTicked)
{
    run([](frmForms& d) {
        EXPECT_TRUE(d.cmdPreview->isEnabled());
        struct Step
        {
            forms::CheckBox* box;
            bool preview;
        };
        forms::CheckBox* page1 = d.frame(s("TR")).chk[0];
        forms::CheckBox* ep2 = d.frame(s("EP")).chk[1];
        for (const Step& step : {Step{page1, true}, Step{ep2, false}, Step{page1, true}}) {
            testui::click(step.box);
            EXPECT_EQ(d.cmdPreview->isEnabled(), step.preview);
        }
        testui::click(d.frame(s("EP")).cmd[1]); // All in the employment frame
        EXPECT_EQ(d.frame(s("EP")).chk[0]->value(), 1);
        EXPECT_FALSE(d.cmdPreview->isEnabled());
        testui::click(d.cmdAll);
        EXPECT_FALSE(d.cmdPreview->isEnabled());
        testui::click(d.cmdNone);
        EXPECT_EQ(d.frame(s("NR")).chk[1]->value(), 0);
        EXPECT_FALSE(d.cmdPreview->isEnabled());
    });
}

// All ticks every page of the person's own parts and none of the parts the person does not have;
// None clears them all again.
TEST_F(FormsTest, AllTicksThePagesOfThePersonsOwnPartsOnly)
{
    const std::int32_t some = testdb::addPerson(
        db(), s("Some Parts"), {{s("EMPLOYMENT"), true}, {s("LAND_PROPERTY"), true}, {s("CAPITAL_GAINS"), true}});
    makeCurrent(some);
    run([](frmForms& d) {
        testui::click(d.cmdAll);
        for (const frmForms::FormFrame& f : d.frames) {
            const bool own = QStringList{s("TR"), s("EP"), s("LP"), s("CG")}.contains(f.code);
            for (int i : f.chk.indexes())
                EXPECT_EQ(f.chk[i]->value(), own ? 1 : 0) << f.code.toStdString() << " page " << i + 1;
        }
        testui::click(d.cmdNone);
        for (const frmForms::FormFrame& f : d.frames)
            for (int i : f.chk.indexes())
                EXPECT_EQ(f.chk[i]->value(), 0) << f.code.toStdString() << " page " << i + 1;
    });
}

// A whole return printed with All: one file for each page of the person's parts, in the order of
// the return, and none for a part the person does not have.
TEST_F(FormsTest, AllThenPrintPrintsOnlyThePersonsOwnPages)
{
    writeTemplate(s("ep2.rpt"), s("_EP2"));
    run([](frmForms& d) {
        testui::click(d.cmdAll);
        testui::click(d.cmdPrint);
    });
    // Jane has the main return and her employments only.
    QStringList titles;
    for (const Printed& p : printedIn(pdfDir.path()))
        titles.append(p.title);
    QStringList expected;
    for (int page = 1; page <= 8; ++page)
        expected.append(s("Tax Return - Page %1").arg(page));
    expected << s("Employment - Page 1") << s("Employment - Page 2");
    EXPECT_EQ(titles, expected);
}

TEST_F(FormsTest, TheRunPrintsEachTickedPageOncePerCopyInTheOrderOfTheReturn)
{
    // ep2.rpt does not exist: it is reported once, not once for each copy.
    testui::MessageScript messages;
    messages.expect(s("Error in : Kelodge:Reports :  6"),
                    s("20507 - Invalid file name. The report file ") +
                        QDir(inst.paths().reports).filePath(s("EP2.rpt")) + s(" was not found."),
                    forms::answer::Abort);
    run([](frmForms& d) {
        testui::click(d.frame(s("EP")).cmd[1]);
        testui::click(d.frame(s("TR")).chk[1]);
        d.hsbCopy->setValue(2);
        EXPECT_EQ(d.txtCopy->text(), s(" 2"));
        testui::click(d.cmdPrint);
        EXPECT_EQ(d.prgStatus->max(), 68);
        EXPECT_EQ(d.prgStatus->value(), 0);
        EXPECT_TRUE(d.isVisible()); // the dialog stays open after a run
    });
    EXPECT_EQ(messages.pending(), 0);
    const Printed tr2{s("Tax Return - Page 2"), 1};
    const Printed ep1{s("Employment - Page 1"), 2}; // both of Jane's employments, not Ben's
    EXPECT_EQ(printedIn(pdfDir.path()), (QList<Printed>{tr2, ep1, tr2, ep1}));
    EXPECT_EQ(kelbase::reportControl().selectionFormula(), QStringLiteral("{_EP1.PERSONNO} = %1").arg(jane));
}

TEST_F(FormsTest, NothingTickedPrintsNothing)
{
    run([](frmForms& d) {
        testui::click(d.cmdPrint);
        testui::click(d.cmdPreview);
    });
    EXPECT_TRUE(printedIn(pdfDir.path()).isEmpty());
}

TEST_F(FormsTest, PreviewShowsTheOneTickedPage)
{
    run([](frmForms& d) {
        testui::click(d.frame(s("TR")).chk[1]);
        testui::click(d.cmdPreview);
        reports::PreviewWindow* preview = kelbase::reportControl().previewWindow();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->windowTitle(), s("Tax Return - Page 2"));
        preview->close();
    });
    EXPECT_TRUE(printedIn(pdfDir.path()).isEmpty());
}

TEST_F(FormsTest, WithoutACurrentPersonTheDialogSaysSoAndDoesNotOpen)
{
    kelbase::CurrentPerson::instance().attach(nullptr);
    testui::MessageScript messages;
    messages.expect(s("Print Tax Forms"),
                    s("There is no tax return to print. Please choose a person first."));
    testui::ModalScript modal;
    showPrintForms();
    EXPECT_TRUE(modal.shown().isEmpty());
    EXPECT_EQ(messages.pending(), 0);
}

} // namespace
