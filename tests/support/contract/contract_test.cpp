// What every page form of the program keeps, whatever its own rules: run over every FORM and PAGE
// the page register knows once the program has registered its pages, so a page gets these tests by
// being registered. Its table in the shipped database holds its columns; every box shows its column
// and writes it back; its print shows the person's row only; its help keys find their topics; it
// is per copy exactly where the part repeats the page; its controls have names of their own.
#include "app/wiring.h"
#include "help/helpfile.h"
#include "pages/pagefixture.h"
#include "pdftext.h"
#include "persons/parts.h"
#include "shell/kelbase.h"
#include "shell/pageregistry.h"
#include "reports/control.h"
#include "reports/document.h"
#include "reports/render.h"
#include "reports/template.h"
#include "vb/text.h"

#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QMap>
#include <QScrollArea>
#include <QSet>
#include <algorithm>
#include <memory>

namespace contracttest {
namespace {

struct PageKey
{
    QString form;
    int page = 0;
};

void PrintTo(const PageKey& key, std::ostream* os)
{
    *os << key.form.toStdString() << key.page;
}

std::vector<PageKey> registeredPages()
{
    kelbase::clearPageForms();
    app::registerPages();
    std::vector<PageKey> keys;
    for (const persons::Part& part : persons::parts())
        for (int page = 1; page <= part.pages; ++page)
            if (kelbase::isPageFormRegistered(QString(part.code), std::int16_t(page)))
                keys.push_back({QString(part.code), page});
    return keys;
}

// A page form made and not loaded, for reading its tables.
std::unique_ptr<kelbase::PageFormProtocol> makePage(const PageKey& key)
{
    return std::unique_ptr<kelbase::PageFormProtocol>(kelbase::pageFactory(key.form, std::int16_t(key.page))());
}

pages::PageBase* basePage(const std::unique_ptr<kelbase::PageFormProtocol>& made)
{
    return dynamic_cast<pages::PageBase*>(made.get());
}

// A value for every box, told apart by the box's place. Ticks go by their index, so no pair of
// ticks of one group holds both.
vb::Variant sampleValue(const pages::BoxDef& box, int place)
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

struct SampledRow
{
    testdb::Values values;
    QList<pages::BoxDef> boxes;
};

// The tick group of chkMain(index); nullptr when it stands alone.
const pages::TickGroup* contractGroupOf(const pages::PageBase& page, int index)
{
    for (const pages::TickGroup& group : page.definition().ticks)
        if (group.ticks.contains(index))
            return &group;
    return nullptr;
}

SampledRow sampleRowOf(const pages::PageBase& page)
{
    SampledRow row;
    int place = 0;
    QSet<const pages::TickGroup*> ticked;
    for (const pages::BoxDef& box : page.boxes()) {
        if (!box.holdsBox())
            continue;
        vb::Variant value = sampleValue(box, place++);
        // A group of three would hold two ticks by index alone: one tick a group.
        if (box.kind == pages::BoxKind::Tick && box.array() == pages::ctl::chkMain && value.toBool()) {
            const pages::TickGroup* group = contractGroupOf(page, box.index);
            if (group && ticked.contains(group))
                value = vb::Variant(false);
            else if (group)
                ticked.insert(group);
        }
        row.values.append({page.columnOf(box).toString(), value});
        row.boxes.append(box);
    }
    return row;
}

class PageContract : public testpages::PageFixture, public ::testing::WithParamInterface<PageKey>
{
protected:
    void registerPages() override { app::registerPages(); }

    const persons::Part& part() const { return *persons::partByCode(GetParam().form); }
    QString table() const { return QStringLiteral("_%1%2").arg(GetParam().form).arg(GetParam().page); }
    // A person with every page of the page's part, the page's own row holding `values`.
    std::int32_t addPart(const testdb::Values& values, const QString& name = QStringLiteral("Ann Smith"))
    {
        QList<testpages::Section> sections;
        for (int page = 1; page <= part().pages; ++page)
            sections.append({.form = part().code.data(),
                             .page = page,
                             .values = page == GetParam().page ? values : testdb::Values{}});
        return addReturn(sections, name);
    }
    pages::PageBase* open() { return openPage(GetParam().form, GetParam().page); }
};

// A row as the return creator makes it has its ticks cleared and its boxes Null.
TEST_P(PageContract, TheShippedTableHoldsEveryColumnOfThePage)
{
    const auto made = makePage(GetParam());
    ASSERT_NE(basePage(made), nullptr);
    const std::int32_t person = addPart({});
    const QStringList have = db().OpenRecordset(table()).FieldNames();
    for (const pages::BoxDef& box : basePage(made)->boxes()) {
        if (!box.holdsBox())
            continue;
        const QString name = basePage(made)->columnOf(box).toString();
        ASSERT_TRUE(have.contains(name)) << name.toStdString();
        const vb::Variant stored = column(table(), person, name, part().pagesHaveCopy ? 1 : 0);
        if (box.kind == pages::BoxKind::Tick)
            EXPECT_EQ(stored, vb::Variant(false)) << name.toStdString();
        else
            EXPECT_TRUE(stored.isNull()) << name.toStdString();
    }
}

TEST_P(PageContract, EveryBoxShowsItsColumnAndWritesItBack)
{
    const auto made = makePage(GetParam());
    const SampledRow sampled = sampleRowOf(*basePage(made));
    const std::int32_t person = addPart(sampled.values);
    pages::PageBase* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->rowFound());
    // A derived box, and a box the page's read works out from others, may show what its page works
    // out (or copies from another page) as it reads; it is written back as shown.
    QMap<QString, QString> derived;
    for (int i = 0; i < sampled.boxes.size(); ++i) {
        const pages::BoxDef& box = sampled.boxes[i];
        const vb::Variant& stored = sampled.values[i].second;
        const pages::BoxValue shown = page->value(box);
        if (box.kind == pages::BoxKind::Tick)
            EXPECT_EQ(shown.tick, stored.toBool() ? 1 : 0) << sampled.values[i].first.toStdString();
        else if (!box.enabled || !page->control(box.array(), box.index)->isEnabled() || page->readWorksOut(box))
            // Derived, greyed by the page's own rule as it reads, or worked out by its read from others.
            derived.insert(sampled.values[i].first, vb::trim(shown.text));
        else
            EXPECT_EQ(vb::trim(shown.text), stored.toString()) << sampled.values[i].first.toStdString();
    }
    // Every write works the page's rules out over the boxes as they stand.
    pages::BoxRow worked = page->shownRow();
    page->applyRules(worked);
    for (int i = 0; i < sampled.boxes.size(); ++i) {
        const pages::BoxDef& box = sampled.boxes[i];
        if (worked.workedOut(box.array(), box.index))
            derived.insert(sampled.values[i].first, vb::trim(worked.text(box.array(), box.index)));
    }
    ASSERT_TRUE(page->WriteFormData());
    const int copy = part().pagesHaveCopy ? 1 : 0;
    for (const auto& [name, stored] : sampled.values) {
        SCOPED_TRACE(name.toStdString());
        const vb::Variant written = column(table(), person, name, copy);
        if (stored.type() == vb::VarType::Boolean)
            EXPECT_EQ(written.toBool(), stored.toBool());
        else
            // A derived box left empty may be stored as Null.
            EXPECT_EQ(written.isNull() ? QString() : vb::trim(written.toString()), derived.value(name, stored.toString()));
    }
}

// The print selects the current person's row: another person's figures never show.
TEST_P(PageContract, ThePrintShowsThePersonsRowOnly)
{
    if (!testsupport::havePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    const auto made = makePage(GetParam());
    const SampledRow sampled = sampleRowOf(*basePage(made));
    QString mine;
    testdb::Values others;
    for (int i = 0; i < sampled.boxes.size() && mine.isEmpty(); ++i) {
        if (sampled.boxes[i].kind == pages::BoxKind::Text || sampled.boxes[i].kind == pages::BoxKind::Amount) {
            mine = sampled.values[i].second.toString();
            others.append({sampled.values[i].first, vb::Variant(QStringLiteral("98765"))});
        }
    }
    addPart(others, QStringLiteral("Bob Other"));
    const std::int32_t person = addPart(sampled.values);
    ASSERT_NE(open(), nullptr);
    const QString printed = printedText();
    EXPECT_EQ(kelbase::gsSQL, QStringLiteral("{%1.PERSONNO} = %2").arg(table()).arg(person));
    const pages::PageDef& def = openedPage()->definition();
    EXPECT_TRUE(printed.contains(pages::text(def.printTitle ? def.printTitle : def.caption))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("Bob Other"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("98765")) || printed.contains(QStringLiteral("98,765")));
    if (!mine.isEmpty()) {
        EXPECT_TRUE(printed.contains(mine) || printed.contains(mine.left(1) + QLatin1Char(',') + mine.mid(1)))
            << mine.toStdString() << "\n" << printed.toStdString();
    }
}

// The longest figure a box takes: the amount check passes 2147483647 and, as ten characters, the
// negative -999999999; a count takes its limit or nine digits.
vb::Variant longestFigure(const pages::BoxDef& box, int place)
{
    if (box.kind == pages::BoxKind::Number)
        return vb::Variant(box.limit > 0 ? QString::number(box.limit) : QStringLiteral("999999999"));
    return vb::Variant(place % 2 == 0 ? QStringLiteral("2147483647") : QStringLiteral("-999999999"));
}

// The words of a PDF file with their boxes, page by page (pdftotext -bbox).
struct PdfWord
{
    QString text;
    QRectF box;
};

QList<QList<PdfWord>> pdfWords(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    process.waitForFinished(30000);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression tag(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<QList<PdfWord>> sheets;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        if (match.captured(0).startsWith(QLatin1String("<page"))) {
            sheets.append(QList<PdfWord>());
            continue;
        }
        const QRectF box(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                         QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()));
        QString word = match.captured(5);
        word.replace(QLatin1String("&amp;"), QLatin1String("&")).replace(QLatin1String("&quot;"), QLatin1String("\""));
        word.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
        word.replace(QLatin1String("&apos;"), QLatin1String("'"));
        if (!sheets.isEmpty())
            sheets.last().append(PdfWord{word, box});
    }
    return sheets;
}

// Every figure of the page at its longest prints whole, with its sign, on a sheet of its own: each
// box's figure is a word of the printed page, no word is drawn over another, the page's copy takes
// one sheet, and the sheet shows the person's name and tax reference.
TEST_P(PageContract, TheLongestFiguresPrintWholeOnOneSheet)
{
    if (!testsupport::havePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    const auto made = makePage(GetParam());
    const pages::PageBase& page = *basePage(made);
    const reports::ReportTemplate report =
        reports::loadTemplate(QDir(installation().paths().reports).filePath(pages::text(page.definition().report)));
    QHash<QString, reports::FieldFormat> printed;
    for (const auto& section : {report.header, report.body, report.footer})
        for (const reports::Item& item : section)
            for (const reports::Box& box : item.boxes)
                if (box.field.table == table() || box.field.table == report.table)
                    printed.insert(box.field.column, box.format);
    SampledRow row = sampleRowOf(page);
    QMap<QString, int> expected;
    for (int i = 0; i < row.boxes.size(); ++i) {
        const pages::BoxDef& box = row.boxes[i];
        const QString column = row.values[i].first.toUpper();
        if (box.kind != pages::BoxKind::Amount && box.kind != pages::BoxKind::Number)
            continue;
        row.values[i].second = longestFigure(box, i);
        if (printed.contains(column))
            ++expected[reports::formatValue(row.values[i].second, printed.value(column))];
    }
    // The tax reference is page 1's, and every sheet shows it with the person's name.
    const QString reference = QStringLiteral("4433221100");
    QList<testpages::Section> sections;
    if (GetParam().form != QLatin1String("TR"))
        sections.append({.form = "TR", .page = 1, .values = {{QStringLiteral("TAX_REF"), vb::Variant(reference)}}});
    for (int number = 1; number <= part().pages; ++number) {
        testdb::Values values = number == GetParam().page ? row.values : testdb::Values{};
        if (GetParam().form == QLatin1String("TR") && number == 1 && GetParam().page != 1)
            values.append({QStringLiteral("TAX_REF"), vb::Variant(reference)});
        sections.append({.form = part().code.data(), .page = number, .values = values});
    }
    const std::int32_t person = addReturn(sections, QStringLiteral("Ann Smith"));
    QTemporaryDir pdfs;
    reports::setPrintToPdfFolder(pdfs.path());
    reports::ReportControl control;
    control.setReportFileName(QDir(installation().paths().reports).filePath(pages::text(page.definition().report)));
    control.setDataFiles(0, installation().databasePath());
    control.setUserName(installation().credentials().user);
    control.setPassword(installation().credentials().password);
    control.setWindowTitle(pages::text(page.definition().printTitle ? page.definition().printTitle
                                                                     : page.definition().caption));
    control.setSelectionFormula(QStringLiteral("{%1.PERSONNO} = %2").arg(table()).arg(person));
    control.setDestination(reports::destination::Printer);
    control.run();
    reports::setPrintToPdfFolder(QString());
    const QString file = control.lastPrintFile();
    const QString folder = qEnvironmentVariable("KELODGE_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        QFile::copy(file, QDir(folder).filePath(QStringLiteral("print-%1%2.pdf").arg(GetParam().form).arg(GetParam().page)));
    }
    const QList<QList<PdfWord>> sheets = pdfWords(file);
    EXPECT_EQ(sheets.size(), 1) << "sheets of one copy";
    QMap<QString, int> found;
    for (const QList<PdfWord>& words : sheets) {
        if (table() != QLatin1String("_TR1")) {
            QStringList shown;
            for (const PdfWord& word : words)
                shown.append(word.text);
            EXPECT_TRUE(shown.contains(QStringLiteral("Smith")) && shown.contains(reference)) << "name and reference";
        }
        for (qsizetype i = 0; i < words.size(); ++i) {
            if (expected.contains(words[i].text))
                ++found[words[i].text];
            for (qsizetype j = i + 1; j < words.size(); ++j) {
                const QRectF both = words[i].box.intersected(words[j].box);
                EXPECT_FALSE(both.width() > 0.5 && both.height() > 0.5)
                    << words[i].text.toStdString() << " over " << words[j].text.toStdString();
            }
        }
    }
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(found.value(it.key()), it.value()) << it.key().toStdString();
}

TEST_P(PageContract, EveryHelpKeyFindsItsTopic)
{
    QString error;
    const auto hints =
        help::HelpFile::load(QDir(installation().paths().exe).filePath(QStringLiteral("Kelhints.hlp")), &error);
    ASSERT_TRUE(hints.has_value()) << error.toStdString();
    const auto boxes =
        help::HelpFile::load(QDir(installation().paths().exe).filePath(QStringLiteral("Kelboxes.hlp")), &error);
    ASSERT_TRUE(boxes.has_value()) << error.toStdString();
    const auto made = makePage(GetParam());
    QList<pages::LabelDef> labels;
    for (const pages::BoxDef& box : basePage(made)->boxes()) {
        labels.append(box.question);
        for (const pages::LabelDef& head : box.heads)
            labels.append(head);
        const QString number = pages::text(box.number).trimmed();
        if (box.number && vb::isNumeric(vb::Variant(number))) {
            bool exact = false;
            boxes->findKeyword(number, &exact);
            EXPECT_TRUE(exact) << "box " << number.toStdString();
        }
    }
    for (const pages::LabelDef& label : labels) {
        const QString tag = pages::text(label.tag).trimmed();
        // A row of backslashes only points somewhere near in the index.
        if (label.array != pages::ctl::lblMain || tag.isEmpty() || tag.startsWith(QLatin1Char('\\')))
            continue;
        bool exact = false;
        hints->findKeyword(tag, &exact);
        EXPECT_TRUE(exact) << "key " << tag.toStdString();
    }
}

// A page the part repeats per copy is read by person and copy; any other once per person.
TEST_P(PageContract, ThePageIsPerCopyExactlyWhereThePartRepeatsIt)
{
    const auto made = makePage(GetParam());
    const bool perCopy = basePage(made)->definition().rows == pages::Rows::PerCopy;
    EXPECT_EQ(perCopy, persons::pageRepeats(part(), GetParam().page));
}

TEST_P(PageContract, EveryControlHasANameOfItsOwn)
{
    const auto made = makePage(GetParam());
    QSet<QString> names;
    for (const QWidget* child : basePage(made)->findChildren<QWidget*>()) {
        const QString name = child->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names.insert(name);
    }
}

// PgDn enters the first box of each part shown, and PgUp goes back the same way; boxes the user
// only passes through are left as they were: no figure appears that the user did not type, and
// nothing is asked.
TEST_P(PageContract, PassingThroughThePartsEntersEachPartAndChangesNoBox)
{
    addPart({});
    pages::PageBase* page = open();
    ASSERT_NE(page, nullptr);
    testui::activate(m_main.get());
    struct Seen
    {
        QString name;
        QString text;
        bool enabled;
    };
    const auto look = [page] {
        std::vector<Seen> seen;
        for (const pages::BoxDef& box : page->boxes())
            if (QWidget* control = box.holdsBox() ? page->control(box.array(), box.index) : nullptr)
                seen.push_back({control->objectName(), pages::textOf(control), control->isEnabled()});
        return seen;
    };
    const std::vector<Seen> before = look();
    testui::MessageScript none;
    const auto enteredPart = [page] {
        const QWidget* focus = testui::focused();
        for (const pages::BoxDef& box : page->boxes())
            if (box.holdsBox() && page->control(box.array(), box.index) == focus)
                return box.part;
        return 0;
    };
    for (int part = 2; part <= page->partCount(); ++part) {
        testui::press(Qt::Key_PageDown);
        ASSERT_EQ(page->currentPart(), part) << testui::focused()->objectName().toStdString();
        const QWidget* focus = testui::focused();
        EXPECT_TRUE(focus == page || enteredPart() == part) << "part " << part;
    }
    for (int part = page->partCount() - 1; part >= 1; --part) {
        testui::press(Qt::Key_PageUp);
        ASSERT_EQ(page->currentPart(), part) << testui::focused()->objectName().toStdString();
    }
    const std::vector<Seen> after = look();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        // The boxes the user can type into; a box the page works out, or a section its own rule
        // greys as its part is reached, may show what the page's rules give.
        if (!after[i].enabled || !before[i].enabled)
            continue;
        EXPECT_EQ(after[i].text, before[i].text) << after[i].name.toStdString();
    }
    for (const forms::MessageRequest& shown : none.shown())
        ADD_FAILURE() << shown.title.toStdString() << ": " << shown.text.toStdString();
}

// The ways a user saves a page. Each is taken with the focus still in the box just typed into:
// none of them leaves the box first.
enum class SavePath { ToolbarSave, FileSaveSection, EscapeYes, CloseBoxYes, Next };
constexpr SavePath SavePaths[] = {SavePath::ToolbarSave, SavePath::FileSaveSection, SavePath::EscapeYes,
                                  SavePath::CloseBoxYes, SavePath::Next};
const char* pathName(SavePath path)
{
    static const char* const names[] = {"toolbar Save", "File > Save Section", "Esc then Yes", "close box then Yes",
                                        "Next"};
    return names[int(path)];
}

// Answers every question Yes and every other message OK.
class AnswerYes
{
public:
    AnswerYes()
    {
        m_previous = forms::setMessageHandler([this](const forms::MessageRequest& request) {
            m_shown += request.title + QStringLiteral(": ") + request.text + QLatin1Char('\n');
            const int buttons = request.style & 7;
            return buttons == forms::mb::YesNo || buttons == forms::mb::YesNoCancel ? forms::answer::Yes
                                                                                    : forms::answer::OK;
        });
    }
    ~AnswerYes() { forms::setMessageHandler(m_previous); }
    AnswerYes(const AnswerYes&) = delete;
    AnswerYes& operator=(const AnswerYes&) = delete;
    // The messages shown, one a line.
    const QString& shown() const { return m_shown; }

private:
    forms::MessageHandler m_previous;
    QString m_shown;
};

// A box the page's rules work out, with the typed amount boxes it follows.
struct Dependence
{
    QString worked;          // its key in a row ("mtxAmount(7)")
    std::vector<int> inputs; // places in the page's boxes(), in their order
};

// Found by the rules themselves: each typed amount box changed alone, up and down, on the row the
// page shows as it opens.
std::vector<Dependence> dependences(const pages::PageBase& page)
{
    const pages::BoxRow base = page.shownRow();
    pages::BoxRow plain = base;
    page.applyRules(plain);
    std::vector<Dependence> found;
    for (int place = 0; place < int(page.boxes().size()); ++place) {
        const pages::BoxDef& input = page.boxes()[std::size_t(place)];
        const QWidget* control = input.holdsBox() ? page.control(input.array(), input.index) : nullptr;
        const QString key = pages::BoxRow::key(input.array(), input.index);
        if (input.kind != pages::BoxKind::Amount || !input.enabled || !control || !control->isEnabled() ||
            plain.written().contains(key))
            continue;
        for (const char* figure : {"1234", "-1234"}) {
            pages::BoxRow changed = base;
            changed.putText(input.array(), input.index, QString::fromLatin1(figure));
            page.applyRules(changed);
            for (const QString& worked : changed.written()) {
                if (worked == key || vb::trim(changed.textAt(worked)) == vb::trim(plain.textAt(worked)))
                    continue;
                auto at = std::find_if(found.begin(), found.end(), [&](const Dependence& d) { return d.worked == worked; });
                if (at == found.end())
                    at = found.insert(found.end(), Dependence{worked, {}});
                if (std::find(at->inputs.begin(), at->inputs.end(), place) == at->inputs.end())
                    at->inputs.push_back(place);
            }
        }
    }
    return found;
}

// For every box the page works out: every typed box it follows is typed, the last one left with
// the focus, and the page saved by each way a user saves it. The stored worked-out boxes are what
// the page's rules give for the stored typed boxes, and the last figure typed is stored.
TEST_P(PageContract, EveryWayOfSavingStoresTheBoxesWorkedOutFromTheTypedOnes)
{
    const auto made = makePage(GetParam());
    const pages::PageBase& rules = *basePage(made);
    addPart({});
    pages::PageBase* first = open();
    ASSERT_NE(first, nullptr);
    const std::vector<Dependence> worked = dependences(*first);
    testpages::closeQuietly(first);
    const int copy = part().pagesHaveCopy ? 1 : 0;
    for (const Dependence& dependence : worked) {
        for (SavePath path : SavePaths) {
            SCOPED_TRACE(dependence.worked.toStdString() + " by " + pathName(path));
            const std::int32_t person = addPart({});
            const QPointer<pages::PageBase> page = open();
            ASSERT_NE(page, nullptr);
            testui::activate(m_main.get());
            AnswerYes answers;
            // Figures that fall along the page, so a box the page checks against an earlier one
            // (a loss at most the profit) passes.
            QString last;
            for (int place : dependence.inputs) {
                const pages::BoxDef& input = page->boxes()[std::size_t(place)];
                last = QString::number(90000 / (place + 1) + 1);
                QWidget* box = page->control(input.array(), input.index);
                showPartOf(box);
                testui::typeInto(box, last);
            }
            const pages::BoxDef& lastBox = rules.boxes()[std::size_t(dependence.inputs.back())];
            QWidget* typed = page->control(lastBox.array(), lastBox.index);
            ASSERT_EQ(testui::focused(), typed)
                << (testui::focused() ? testui::focused()->objectName().toStdString() + " in " + testui::focused()->window()->objectName().toStdString() : "none");
            switch (path) {
            case SavePath::ToolbarSave:
                testui::click(testui::child<QWidget>(m_main.get(), QStringLiteral("cmdMain_3")));
                break;
            case SavePath::FileSaveSection:
                testui::clickMenu(m_main.get(), {"mnuFile", "mnuFileSave"});
                break;
            case SavePath::EscapeYes:
                testui::press(Qt::Key_Escape);
                break;
            case SavePath::CloseBoxYes:
                if (auto* frame = qobject_cast<QMdiSubWindow*>(page->parentWidget()))
                    frame->close();
                else
                    page->close();
                break;
            case SavePath::Next:
                for (int press = 0; press < 60 && page && openedPage() == page; ++press)
                    testui::click(testui::child<QWidget>(m_main.get(), QStringLiteral("cmdMain_1")));
                break;
            }
            testui::settle();
            ASSERT_TRUE(!page || openedPage() != page.data()) << "the page is still open";
            const pages::BoxRow stored = rules.rowOf(
                [&](const QString& name) { return column(table(), person, name, copy); });
            pages::BoxRow expected = stored;
            rules.applyRules(expected);
            // An empty box and 0 are the same figure to every reader.
            for (const QString& key : expected.written())
                EXPECT_EQ(pages::poundsOf(stored.textAt(key)), pages::poundsOf(expected.textAt(key)))
                    << key.toStdString() << " stored \"" << stored.textAt(key).toStdString() << "\"";
            EXPECT_EQ(pages::poundsOf(stored.text(lastBox.array(), lastBox.index)), last.toLongLong())
                << answers.shown().toStdString();
            if (kelbase::PageFormProtocol* other = kelbase::openPageForm())
                testpages::closeQuietly(dynamic_cast<pages::PageBase*>(other));
        }
    }
}

// Pictures of every part as the page opens in the main window maximised on the screen, then with
// the page maximised, and the whole sheet of each part, when KELODGE_SCREENSHOTS names a folder.
TEST_P(PageContract, PicturesOfEveryPart)
{
    if (!screenshotsWanted())
        GTEST_SKIP() << "KELODGE_SCREENSHOTS names no folder";
    m_main->showMaximized();
    testui::settle();
    const auto made = makePage(GetParam());
    addPart(sampleRowOf(*basePage(made)).values);
    pages::PageBase* page = open();
    ASSERT_NE(page, nullptr);
    const QString name = QStringLiteral("%1-part").arg(page->objectName());
    const QDir folder(qEnvironmentVariable("KELODGE_SCREENSHOTS"));
    for (int part = 1; part <= page->partCount(); ++part) {
        page->selectPart(part);
        screenshot(name + QString::number(part));
        const auto* frame = page->findChild<QWidget*>(
            page->partCount() == 1 ? QStringLiteral("fraMain") : QStringLiteral("fraMain(%1)").arg(part - 1));
        const auto* scroll = frame ? frame->findChild<QScrollArea*>() : nullptr;
        if (scroll) {
            EXPECT_TRUE(scroll->widget()->grab().save(
                folder.filePath(QStringLiteral("sheet-%1%2.png").arg(name).arg(part))));
        }
    }
    if (QWidget* outer = page->parentWidget(); outer && outer != m_main.get()) {
        outer->showMaximized();
        for (int part = 1; part <= page->partCount(); ++part) {
            page->selectPart(part);
            screenshot(QStringLiteral("%1-maximised-part%2").arg(page->objectName()).arg(part));
        }
        outer->showNormal();
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, PageContract, ::testing::ValuesIn(registeredPages()),
                         [](const auto& info) {
                             return info.param.form.toStdString() + std::to_string(info.param.page);
                         });

} // namespace
} // namespace contracttest
