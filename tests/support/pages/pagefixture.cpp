/*
 * Drives the main window and its pages for a test through the program's own globals in kelbase.
 * SetUp points those globals at the temporary installation and loads the window; addReturn writes
 * a person's rows and makes the person current through choose; openPage then moves the section
 * list to a row and starts the editing that opens its page. The later helpers ask
 * kelbase::openPageForm for that page when they are called, so the fixture stores no pointer to
 * it. TearDown takes the same state apart, page first and database last.
 */
#include "pages/pagefixture.h"

#include "jet/database.h"
#include "pdftext.h"
#include "persons/parts.h"
#include "reports/control.h"
#include "reports/document.h"
#include "reports/preview.h"
#include "reports/render.h"
#include "shell/checks.h"
#include "shell/currentperson.h"
#include "shell/kelbase.h"
#include "shell/pageregistry.h"
#include "shell/reports.h"
#include "shell/sections.h"

#include <QDir>
#include <QFontMetricsF>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolButton>

namespace testpages {

void PageFixture::SetUp()
{
    // The paths, the database and the page registrations are in place before the window is
    // created, so its load already works on this test's installation.
    kelbase::gsTaxDataPath = m_install.paths().taxData;
    kelbase::gsExePath = m_install.paths().exe;
    kelbase::gsReportsPath = m_install.paths().reports;
    kelbase::setTaxDatabase(m_install.db());
    kelbase::gbMoveBack = vb::False;
    kelbase::giUserLevel = 0;
    kelbase::clearPageForms();
    registerPages();
    m_main = std::make_unique<mdiMain>();
    m_main->load();
    m_main->show();
    // The main window took the user level of the settings file; the tests start as experts.
    if (!m_keepUserLevel)
        kelbase::giUserLevel = 0;
}

void PageFixture::TearDown()
{
    // The page goes first, while the window and the person it works on still exist. The person is
    // detached next, because CurrentPerson was given the address of m_persons, which is closed
    // further down.
    closeQuietly(openedPage());
    kelbase::CurrentPerson::instance().attach(nullptr);
    m_main->setExitHandler([] { return true; });
    m_main->unload();
    m_main.reset();
    m_persons.Close();
    kelbase::clearPageForms();
    kelbase::closeTaxDatabase();
}

std::int32_t PageFixture::addReturn(const QList<Section>& sections, const QString& name)
{
    const std::int32_t person = testdb::addPerson(db(), name);
    for (const Section& s : sections) {
        const QString form = QString::fromLatin1(s.form);
        const persons::Part* part = persons::partByCode(form);
        // A form code that belongs to no part gets FORMORDER 0, and its page row below is written
        // without COPY.
        const int order = part ? persons::formOrder(*part, s.page) : 0;
        testdb::addSection(db(), person, form, s.page, s.copy, s.status, order);
        if (!s.withRow)
            continue;
        const bool withCopy = part && part->pagesHaveCopy;
        // Form "TR" with page 3 gives "_TR3". The copy is passed on only for a part whose tables
        // have the column, since a copy of 0 makes addPageRow leave COPY out.
        const QString table = s.table ? QString::fromLatin1(s.table) : QStringLiteral("_%1%2").arg(form).arg(s.page);
        testdb::addPageRow(db(), table, person, withCopy ? s.copy : 0, s.values);
    }
    // Comes after all the rows are written, because choose refreshes the section list, and
    // openPage searches that list.
    choose(person);
    return person;
}

void PageFixture::choose(std::int32_t person)
{
    m_persons.Close();
    // The recordset holds all persons in REFNO order and is then moved to the one wanted. It is a
    // member and not a local because attach takes its address.
    m_persons = db().OpenRecordset(QStringLiteral("select * from PERSONS order by REFNO"));
    m_persons.FindFirst(QStringLiteral("REFNO = ?"), {vb::Variant(person)});
    kelbase::CurrentPerson::instance().attach(&m_persons);
    m_main->SwapLists();
    m_main->RefreshSections();
}

pages::PageBase* PageFixture::openPage(const QString& form, int page, int copy)
{
    jet::Recordset* rs = m_main->sectionRecordset();
    if (!rs)
        return nullptr;
    // Moves the list's own recordset, not a copy, so that it stands on the wanted section when
    // FormEdit runs. FORM is trimmed so that blanks around the stored code do not prevent a match.
    // At Eof nothing matched, and FormEdit must not be reached.
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        if (rs->Field(QStringLiteral("FORM")).toString().trimmed() == form &&
            rs->Field(QStringLiteral("PAGE")).toLong() == page && rs->Field(QStringLiteral("COPY")).toLong() == copy)
            break;
    }
    if (rs->Eof())
        return nullptr;
    kelbase::gbMoveBack = vb::False;
    m_main->FormEdit();
    testui::settle();
    return openedPage();
}

pages::PageBase* PageFixture::openedPage() const
{
    // The cast gives nullptr both when no form is open and when the open form is not a page.
    return dynamic_cast<pages::PageBase*>(kelbase::openPageForm());
}

QWidget* PageFixture::control(const QString& name) const
{
    return testui::child<QWidget>(openedPage(), name);
}

QString PageFixture::text(const QString& name) const
{
    return pages::textOf(control(name));
}

int PageFixture::tick(const QString& name) const
{
    return pages::tickOf(control(name));
}

void PageFixture::showPartOf(QWidget* widget)
{
    pages::PageBase* page = openedPage();
    // Parts count from 1 but the frames of a page with several parts count from 0, so part 2 is
    // the frame with index 1; a page with a single part has its frame under the plain name. When
    // no frame holds the widget, the page stays on the part it shows.
    for (int part = 1; page && widget && part <= page->partCount(); ++part) {
        const QString frame = page->partCount() == 1 ? pages::ctl::fraMain.toString()
                                                     : pages::controlName(pages::ctl::fraMain, part - 1);
        if (page->findChild<QWidget*>(frame)->isAncestorOf(widget)) {
            // A part already in view is not selected again, so typing into several of its boxes
            // causes no needless change of part.
            if (page->currentPart() != part)
                page->selectPart(part);
            return;
        }
    }
}

QWidget* PageFixture::visibleLabel(const QString& shown) const
{
    pages::PageBase* page = openedPage();
    if (!page)
        return nullptr;
    // The isVisible test leaves out labels on the parts not in view, so the same text on another
    // part does not count. The first match is returned.
    for (QWidget* w : page->findChildren<QWidget*>())
        if (w->isVisible() && testui::shownText(w) == shown &&
            (w->objectName().startsWith(QLatin1String("lblNumbers")) ||
             w->objectName().startsWith(QLatin1String("lblMain"))))
            return w;
    return nullptr;
}

void PageFixture::typeAndLeave(const QString& box, const QString& typed, const QString& next)
{
    QWidget* widget = control(box);
    showPartOf(widget);
    testui::typeInto(widget, typed);
    // Moving the focus away is what makes the page treat the typed text as finished. The next
    // control is looked up only now, after the typing, so it is the one the page has at this
    // moment.
    testui::focus(control(next));
}

void PageFixture::saveByNext()
{
    // The answer is scripted before Move_Next, since the question comes up inside that call.
    // Starting from the last part makes Next leave the page instead of showing another part, and
    // the check on pending fails the test if the question was never asked.
    testui::MessageScript messages;
    messages.expect(QStringLiteral("Save Section"), QStringLiteral("Is this section complete ?"),
                    forms::answer::Yes);
    pages::PageBase* page = openedPage();
    page->selectPart(page->partCount());
    page->Move_Next();
    EXPECT_EQ(messages.pending(), 0);
}

void PageFixture::saveByNextWhileRowLocked(std::int32_t person)
{
    // A short lock timeout makes the blocked save give up soon. The inner block ends the other
    // process, and with it the lock, before the usual timeout is set again.
    jet::setLockTimeout(200);
    {
        LockHolder other(installation().paths().taxData, person);
        // The save may start only once the other process has reported its lock; otherwise it could
        // succeed and the locking message would not appear.
        ASSERT_TRUE(other.locked());
        testui::MessageScript messages;
        messages.expect(QStringLiteral("Save Section"), QStringLiteral("Is this section complete ?"),
                        forms::answer::Yes);
        messages.expect(QStringLiteral("Record Locking Control"), QStringLiteral("Record Locked By Another User."),
                        forms::answer::Cancel);
        pages::PageBase* page = openedPage();
        page->selectPart(page->partCount());
        page->Move_Next();
        EXPECT_EQ(messages.pending(), 0);
    }
    jet::setLockTimeout(2000);
}

vb::Variant PageFixture::column(const QString& table, std::int32_t person, const QString& name, int copy)
{
    QString sql = QStringLiteral("select * from \"%1\" where PERSONNO = ?").arg(table);
    jet::Params params{vb::Variant(person)};
    // COPY enters the condition only for a copy above 0, so a table without that column can be
    // read too. An empty Variant means that no row matched.
    if (copy > 0) {
        sql += QStringLiteral(" and COPY = ?");
        params.append(vb::Variant(std::int16_t(copy)));
    }
    jet::Recordset rs = db().OpenRecordset(sql, params);
    return rs.Eof() ? vb::Variant() : rs.Field(name);
}

namespace {

vb::Variant sectionField(const jet::Database& db, std::int32_t person, const QString& form, int page, int copy,
                         const QString& name)
{
    jet::Recordset rs = db.OpenRecordset(
        QStringLiteral("select * from PERSONS_SECTIONS where PERSONNO = ? and FORM = ? and PAGE = ? and COPY = ?"),
        {vb::Variant(person), vb::Variant(form), vb::Variant(std::int16_t(page)), vb::Variant(std::int16_t(copy))});
    return rs.Eof() ? vb::Variant() : rs.Field(name);
}

} // namespace

int PageFixture::sectionStatus(std::int32_t person, const QString& form, int page, int copy)
{
    const vb::Variant status = sectionField(db(), person, form, page, copy, QStringLiteral("STATUS"));
    // A missing section and a Null STATUS both give -1, which keeps them apart from a stored 0.
    return status.isNull() || status.isEmpty() ? -1 : status.toLong();
}

QString PageFixture::sectionDescription(std::int32_t person, const QString& form, int page, int copy)
{
    return kelbase::vNullToText(sectionField(db(), person, form, page, copy, QStringLiteral("DESCRIPTION")));
}

QString PageFixture::printedText()
{
    pages::PageBase* page = openedPage();
    if (!page || !testsupport::havePdfToText())
        return QString();
    page->FormPrint();
    // The page's print opens a preview; its text is read from the same report printed below, and
    // the preview is closed as the user would close it (one left open outlives the application).
    delete kelbase::reportControl().previewWindow();
    // The folder and the PDF in it are deleted on return, so the file has to be copied and read
    // before then.
    QTemporaryDir pdfs;
    reports::setPrintToPdfFolder(pdfs.path());
    reports::ReportControl report;
    report.setReportFileName(QDir(installation().paths().reports).filePath(pages::text(page->definition().report)));
    report.setDataFiles(0, installation().databasePath());
    report.setUserName(installation().credentials().user);
    report.setPassword(installation().credentials().password);
    const pages::PageDef& def = page->definition();
    report.setWindowTitle(pages::text(def.printTitle ? def.printTitle : def.caption));
    // Takes kelbase::gsSQL as it stands after FormPrint above, so this report selects the same
    // rows as the page's own print.
    report.setSelectionFormula(kelbase::gsSQL);
    report.setDestination(reports::destination::Printer);
    report.run();
    reports::setPrintToPdfFolder(QString());
    // Kept for looking at when pictures are asked for.
    if (const QString folder = qEnvironmentVariable("KELODGE_SCREENSHOTS"); !folder.isEmpty()) {
        QDir().mkpath(folder);
        const QString kept = QDir(folder).filePath(QFileInfo(report.reportFileName()).completeBaseName() + QStringLiteral(".pdf"));
        // QFile::copy does not overwrite, so a picture kept from an earlier run has to go first.
        QFile::remove(kept);
        QFile::copy(report.lastPrintFile(), kept);
    }
    return testsupport::pdfText(report.lastPrintFile());
}

QStringList PageFixture::textsCutOffInPrint()
{
    QStringList cut;
    pages::PageBase* page = openedPage();
    if (!page)
        return cut;
    page->FormPrint();
    reports::PreviewWindow* preview = kelbase::reportControl().previewWindow();
    // Reported as a failure, because an empty list alone would read as a printout in which
    // everything fits.
    if (!preview) {
        ADD_FAILURE() << "the page's print showed no preview";
        return cut;
    }
    constexpr double Slack = 0.5; // tenths of a millimetre
    for (const reports::Page& sheet : preview->document().pages)
        for (const reports::DrawStep& step : sheet.steps) {
            if (step.kind != reports::DrawStep::Kind::Text || step.text.isEmpty())
                continue;
            const QFontMetricsF metrics(reports::reportFont(step.font, step.scale));
            // The text is measured at the width of its box but with practically unlimited height,
            // so wrapped lines show the height they really need. In a box 40 high, two lines of 30
            // need 60, which is more than 40.5, and the text is listed.
            const QRectF room(step.rect.topLeft(), QSizeF(step.rect.width(), 1e6));
            const QRectF needed = metrics.boundingRect(room, step.flags, step.text);
            if (needed.width() > step.rect.width() + Slack || needed.height() > step.rect.height() + Slack)
                cut.append(step.text);
        }
    delete preview;
    return cut;
}

QString PageFixture::backTip() const
{
    return m_main->cmdMain[0]->toolTip();
}

QString PageFixture::nextTip() const
{
    return m_main->cmdMain[1]->toolTip();
}

bool PageFixture::screenshotsWanted()
{
    return !qEnvironmentVariable("KELODGE_SCREENSHOTS").isEmpty();
}

void PageFixture::screenshot(const QString& name)
{
    const QString folder = qEnvironmentVariable("KELODGE_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    testui::settle();
    const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
    EXPECT_TRUE(m_main->grab().save(file)) << file.toStdString();
}

void closeQuietly(pages::PageBase* page)
{
    if (!page)
        return;
    // The flag is global, so it is set only around this unload; left set, it would also affect the
    // pages closed later.
    kelbase::gbCancelling = vb::True;
    page->unload();
    kelbase::gbCancelling = vb::False;
}

LockHolder::LockHolder(const QString& taxData, std::int32_t person)
{
    m_process.start(QString::fromUtf8(JET_CHILD), {taxData, QStringLiteral("hold"), QString::number(person)});
    m_process.waitForStarted(5000);
    // Waits for one whole line from the child. The loop also ends when ten seconds pass without
    // output or the child exits; the line read is then not "locked", and locked() stays false.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(10000)) {
    }
    m_locked = QString::fromUtf8(m_process.readLine()).trimmed() == u"locked";
}

LockHolder::~LockHolder()
{
    // The line and the closed input tell the child to let go. One that is still running after ten
    // seconds is killed.
    m_process.write("\n");
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10000))
        m_process.kill();
}

} // namespace testpages
