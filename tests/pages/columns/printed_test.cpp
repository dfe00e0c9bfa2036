// Every shipped report template prints each figure as the program holds and counts it: a box of a
// page in the whole pounds the page's sums take from it (a half to the even pound), a figure kept in
// pounds and pence with its pence, a tick as a tick, a date as a date, a text as typed. What a
// column holds is taken from the page that shows it, or, for a table no page shows, from the type
// the shipped schema gives it.
#include "app/wiring.h"
#include "db/testdb.h"
#include "jet/recordset.h"
#include "pages/main/boxsums.h"
#include "pages/main/pagebase.h"
#include "reports/document.h"
#include "reports/template.h"
#include "shell/pageregistry.h"
#include "vb/date.h"
#include "vb/text.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// What a printed column holds.
enum class Held {
    Pounds, // a page's amount box: whole pounds as its sums count it
    Pence,  // pounds and pence
    Count,  // a whole number
    Tick,
    Date,
    Text,
};

// Figures stored with pence in a page's column by a writer other than the page: the calculators
// store the first payment on account as the amount itself.
const char* const PenceFromOtherWriters[] = {"_TR7.18_6"};

// Boxes a page takes in an amount box that hold no sum of money: the paper prints them as the
// numbers they are, without a pound sign.
const char* const CountsInAmountBoxes[] = {"_FR2.6_6"}; // the number of years of the gains

class PrintedKinds
{
public:
    explicit PrintedKinds(const jet::Database& db) : m_db(db)
    {
        app::wireProgram();
        for (const char* code : {"TR", "EP", "SS", "SE", "PS", "PF", "LP", "FR", "TS", "CG", "NR"}) {
            const QString form = QString::fromLatin1(code);
            for (std::int16_t page = 1; kelbase::isKnownPage(form, page); ++page) {
                if (!kelbase::isPageFormRegistered(form, page))
                    continue;
                std::unique_ptr<kelbase::PageFormProtocol> made(kelbase::pageFactory(form, page)());
                if (auto* base = dynamic_cast<pages::PageBase*>(made.get())) {
                    m_byTable.insert(base->definition().table.toString().toUpper(), base);
                    m_pages.push_back(std::move(made));
                }
            }
        }
    }

    int pageCount() const { return int(m_pages.size()); }
    bool isPageTable(const QString& table) const { return m_byTable.contains(table); }

    Held held(const reports::FieldRef& field) const
    {
        for (const char* pence : PenceFromOtherWriters)
            if (field.key() == QLatin1String(pence))
                return Held::Pence;
        for (const char* count : CountsInAmountBoxes)
            if (field.key() == QLatin1String(count))
                return Held::Count;
        if (const pages::PageBase* page = m_byTable.value(field.table)) {
            if (const pages::BoxDef* box = boxOf(*page, field.column))
                return heldInBox(*box);
            // A page that shows one row of its table at a time (the disposals of capital gains
            // page 2) describes its row by the columns of the first.
            static const QRegularExpression rowNumber(QStringLiteral("\\d+"));
            if (const auto number = rowNumber.match(field.column); number.hasMatch()) {
                QString first = field.column;
                first.replace(number.capturedStart(), number.capturedLength(), QLatin1Char('1'));
                if (const pages::BoxDef* box = boxOf(*page, first))
                    return heldInBox(*box);
            }
        }
        return heldInSchema(field);
    }

private:
    static const pages::BoxDef* boxOf(const pages::PageBase& page, const QString& column)
    {
        for (const pages::BoxDef& box : page.boxes())
            if (box.holdsBox() && page.columnOf(box).toString().toUpper() == column)
                return &box;
        return nullptr;
    }

    static Held heldInBox(const pages::BoxDef& box)
    {
        switch (box.kind) {
        case pages::BoxKind::Tick:
            return Held::Tick;
        case pages::BoxKind::Date:
            return Held::Date;
        case pages::BoxKind::Number:
            return Held::Count;
        case pages::BoxKind::Amount: {
            // The page shows its pence when its display format does.
            const QString format = box.format ? pages::text(box.format) : QStringLiteral("#,##0");
            const bool pence = !format.isEmpty() &&
                               vb::format(vb::Variant(1292.5), format).contains(QLatin1String(".50"));
            return pence ? Held::Pence : Held::Pounds;
        }
        default:
            return Held::Text;
        }
    }

    Held heldInSchema(const reports::FieldRef& field) const
    {
        switch (m_db.OpenRecordset(field.table, jet::RecordsetType::Table).fieldType(field.column)) {
        case jet::FieldType::Boolean:
            return Held::Tick;
        case jet::FieldType::Date:
            return Held::Date;
        case jet::FieldType::Currency:
        case jet::FieldType::Single:
        case jet::FieldType::Double:
            return Held::Pence;
        case jet::FieldType::Integer:
        case jet::FieldType::Long:
        case jet::FieldType::Counter:
            return Held::Count;
        case jet::FieldType::Text:
        case jet::FieldType::Memo:
            break;
        }
        return Held::Text;
    }

    const jet::Database& m_db;
    std::vector<std::unique_ptr<kelbase::PageFormProtocol>> m_pages;
    QHash<QString, const pages::PageBase*> m_byTable;
};

// A printed figure as a number: separators and a pound sign dropped, brackets as a minus sign.
QString plainFigure(QString printed)
{
    printed.remove(QLatin1Char(',')).remove(QChar(0x00A3));
    if (printed.startsWith(QLatin1Char('(')) && printed.endsWith(QLatin1Char(')')))
        printed = QLatin1Char('-') + printed.mid(1, printed.size() - 2);
    return printed;
}

// What is wrong with printing a column that holds `held` in `format`; empty when nothing is. A
// placeholder in a text prints as text.
QString fault(Held held, reports::FieldFormat format, bool isPageTable)
{
    using reports::FieldFormat;
    using reports::formatValue;
    QStringList wrong;
    switch (held) {
    case Held::Pounds:
        // As the page stores what was typed: blanks, separators and pence included.
        for (const char* typed : {" 1000.5", "1,001.5", "-2.5", " 7"}) {
            const QString stored = QString::fromLatin1(typed);
            const QString want = pages::resultText(pages::poundsOf(stored), pages::ResultForm::Plain);
            const QString printed = formatValue(vb::Variant(stored), format);
            if (plainFigure(printed) != want)
                wrong << QStringLiteral("'%1' prints '%2' where the page counts %3").arg(stored, printed, want);
        }
        break;
    case Held::Pence: {
        const vb::Variant stored = isPageTable ? vb::Variant(QStringLiteral("1292.5"))
                                               : vb::Variant(vb::Currency::fromRaw(12925000));
        const QString printed = formatValue(stored, format);
        if (printed != QLatin1String("1,292.50"))
            wrong << QStringLiteral("1292.50 prints '%1'").arg(printed);
        break;
    }
    case Held::Count: {
        const vb::Variant stored = isPageTable ? vb::Variant(QStringLiteral(" 1234567")) : vb::Variant(std::int32_t(1234567));
        const QString printed = formatValue(stored, format);
        if (plainFigure(printed) != QLatin1String("1234567") || format == FieldFormat::Tick)
            wrong << QStringLiteral("1234567 prints '%1'").arg(printed);
        break;
    }
    case Held::Tick:
        if (format != FieldFormat::Tick)
            wrong << QStringLiteral("a tick prints '%1'").arg(formatValue(vb::Variant(std::int16_t(-1)), format));
        break;
    case Held::Date: {
        const vb::Variant stored = isPageTable ? vb::Variant(QStringLiteral("06/04/1996")) : vb::Variant(vb::Date::fromYmd(1996, 4, 6));
        const QString printed = formatValue(stored, format);
        if (printed != QLatin1String("06/04/1996"))
            wrong << QStringLiteral("06/04/1996 prints '%1'").arg(printed);
        break;
    }
    case Held::Text:
        // A code of a box prints as the page numbers the box; any other text as it stands.
        if (format != FieldFormat::Text && format != FieldFormat::Box)
            wrong << QStringLiteral("a text prints '%1'").arg(formatValue(vb::Variant(QStringLiteral("1000.5")), format));
        break;
    }
    return wrong.join(QStringLiteral("; "));
}

struct Printed
{
    reports::FieldRef field;
    reports::FieldFormat format;
    QString where; // the box number or heading, for the message
};

// Every field the template prints and the format it prints it in.
QList<Printed> printedFields(const reports::ReportTemplate& report)
{
    QList<Printed> printed;
    static const QRegularExpression placeholder(QStringLiteral("\\{([A-Za-z0-9_]+)\\.([A-Za-z0-9_]+)\\}"));
    const auto texts = [&](const QString& text) {
        for (auto it = placeholder.globalMatch(text); it.hasNext();) {
            const auto match = it.next();
            printed.append({{match.captured(1).toUpper(), match.captured(2).toUpper()},
                            reports::FieldFormat::Text,
                            match.captured(0)});
        }
    };
    for (const QList<reports::Item>* items : {&report.header, &report.body, &report.footer}) {
        for (const reports::Item& item : *items) {
            texts(item.text);
            texts(item.right);
            for (const reports::Box& box : item.boxes)
                printed.append({box.field, box.format, box.number.isEmpty() ? item.text : box.number});
        }
    }
    QList<const QList<reports::Column>*> columnSets{&report.columns};
    for (const reports::Group& group : report.groups)
        columnSets.append(&group.columns);
    for (const QList<reports::Column>* columns : columnSets)
        for (const reports::Column& column : *columns)
            printed.append({column.field, column.format, column.heading});
    return printed;
}

TEST(PrintedFigures, EveryTemplatePrintsEachFigureAsTheProgramHoldsAndCountsIt)
{
    testdb::TempInstallation install;
    const PrintedKinds kinds(install.db());
    EXPECT_EQ(kinds.pageCount(), 34);
    const QDir folder(QStringLiteral(KELODGE_SOURCE_DIR "/data/reports"));
    const QStringList files = folder.entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name);
    EXPECT_EQ(files.size(), 47);
    int checked = 0;
    for (const QString& file : files) {
        const reports::ReportTemplate report = reports::loadTemplate(folder.filePath(file));
        for (const Printed& p : printedFields(report)) {
            const QString wrong = fault(kinds.held(p.field), p.format, kinds.isPageTable(p.field.table));
            EXPECT_TRUE(wrong.isEmpty()) << file.toStdString() << " " << p.where.toStdString() << " ("
                                         << p.field.key().toStdString() << "): " << wrong.toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);
}

// The check itself: the faults it is there to find are found.
TEST(PrintedFigures, TheCheckFindsAFigurePrintedOtherwiseThanItIsCounted)
{
    using reports::FieldFormat;
    const struct
    {
        Held held;
        FieldFormat format;
        bool faulty;
    } cases[] = {
        {Held::Pounds, FieldFormat::Amount, true},  // 1000.5 as 1,001
        {Held::Pounds, FieldFormat::Money, true},   // the pence the page does not count
        {Held::Pounds, FieldFormat::Whole, false},
        {Held::Pounds, FieldFormat::Brackets, false},
        {Held::Pence, FieldFormat::Amount, true},   // 1,292.50 as 1,293
        {Held::Pence, FieldFormat::Whole, true},
        {Held::Pence, FieldFormat::Money, false},
        {Held::Tick, FieldFormat::Amount, true},
        {Held::Text, FieldFormat::Amount, true},
        {Held::Count, FieldFormat::Number, false},
        {Held::Count, FieldFormat::Whole, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!fault(c.held, c.format, true).isEmpty(), c.faulty)
            << int(c.held) << " " << int(c.format);
}

} // namespace
