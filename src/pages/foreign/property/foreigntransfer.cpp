#include "pages/foreign/property/foreigntransfer.h"

#include "pages/foreign/foreignrows.h"
#include "pages/foreign/property/fr4rules.h"
#include "persons/returns.h"
#include "shell/core/checks.h"

#include <algorithm>

namespace foreign {

namespace {

using wizard::TransferFailure;
using wizard::TransferOutcome;

// Page 1 holds 26 rows and page 2 20; the wizard's classes fill these ranges.
constexpr int Page1Rows = 26;
constexpr int CountryLength = 20;

struct RowRange
{
    const char* classCode;
    const char* table;
    int offset;
    int count;
    const char* routine;
};

constexpr RowRange Savings{"6_1", "_FR1", 0, 26, "PutRows"};
constexpr RowRange Pensions{"6_3A", "_FR2", 0, 8, "PutRows"};
constexpr RowRange Benefits{"6_3B", "_FR2", 8, 4, "PutRows"};

// Runs one step; a database error names the step in the report.
template <class F> auto step(const char* routine, F&& work)
{
    try {
        return work();
    } catch (const TransferFailure&) {
        throw;
    } catch (const vb::Error& e) {
        throw TransferFailure(QString::fromLatin1(routine), e);
    }
}

// An amount of an item in whole pounds, halves to the even pound; empty counts 0.
QString pounds(const vb::Variant& value)
{
    return QString::number(wizard::money(value).toLong());
}

// The person's items of a class, in the order the database gives them. The class code is bound and
// compared as a prefix, so "_" is a plain character.
jet::Recordset classItems(const jet::Database& db, std::int32_t person, const QString& classCode)
{
    return db.OpenRecordset(QStringLiteral("select * from WIZ_FRGN where PERSONNO = ? and substr(ITEM, 1, ?) = ?"),
                            {vb::Variant(person), vb::Variant(std::int32_t(classCode.size())), vb::Variant(classCode)});
}

// The name an item goes by in the closing message.
QString itemName(const jet::Recordset& item)
{
    const QString country = kelbase::vNullToText(item.Field(QStringLiteral("COUNTRY")));
    const QString description = kelbase::vNullToText(item.Field(QStringLiteral("DESCRIPTION")));
    QString name = kelbase::vNullToText(item.Field(QStringLiteral("ITEM")));
    for (const QString& part : {country, description})
        if (!part.isEmpty())
            name += QStringLiteral(", ") + part;
    return name;
}

void writeItemRow(jet::Recordset& page, int row, const jet::Recordset& item)
{
    const QString country = kelbase::vNullToText(item.Field(QStringLiteral("COUNTRY"))).left(CountryLength);
    page.SetField(columnOf(Cell::Country, row), vb::Variant(country));
    page.SetField(columnOf(Cell::Unremittable, row), vb::Variant(item.Field(QStringLiteral("UNREMIT")).toBool()));
    page.SetField(columnOf(Cell::BeforeTax, row), vb::Variant(pounds(item.Field(QStringLiteral("AMT_PRETAX")))));
    page.SetField(columnOf(Cell::UkTax, row), vb::Variant(pounds(item.Field(QStringLiteral("UKTAX")))));
    page.SetField(columnOf(Cell::ForeignTax, row), vb::Variant(pounds(item.Field(QStringLiteral("FORTAX")))));
    page.SetField(columnOf(Cell::Relief, row), vb::Variant(item.Field(QStringLiteral("RELIEF")).toBool()));
    // An amount chargeable left empty is worked out by the page's own rule for the row.
    const vb::Variant chargeable = item.Field(QStringLiteral("AMT_CHARGE"));
    if (kelbase::vNullToText(chargeable).isEmpty())
        writeChargeable(page, row);
    else
        page.SetField(columnOf(Cell::Chargeable, row), vb::Variant(pounds(chargeable)));
}

// The items of a class into its range of rows, the rest of the range cleared; items beyond the
// range are named in `outcome`. A person without the page row has nothing written.
void putRows(const jet::Database& db, std::int32_t person, const RowRange& range, TransferOutcome& outcome)
{
    step(range.routine, [&] {
        jet::Recordset page = wizard::pageRow(db, QString::fromLatin1(range.table), person);
        if (!page.isOpen())
            return;
        jet::Recordset items = classItems(db, person, QString::fromLatin1(range.classCode));
        int k = 0;
        for (; !items.Eof(); items.MoveNext()) {
            if (k < range.count)
                writeItemRow(page, range.offset + k + 1, items);
            else
                outcome.unplaced.append(itemName(items));
            ++k;
        }
        for (int row = range.offset + k + 1; row <= range.offset + range.count; ++row)
            clearRow(page, row);
        page.Update();
    });
}

void putTotals(const jet::Database& db, std::int32_t person, const char* table, int rows, const char* ukTax,
               const char* chargeable, int firstProfitRow = 0)
{
    step("PutTotal", [&] {
        jet::Recordset page = wizard::pageRow(db, QString::fromLatin1(table), person);
        if (!page.isOpen())
            return;
        writeTotals(page, rows, QString::fromLatin1(ukTax), QString::fromLatin1(chargeable), firstProfitRow);
        page.Update();
    });
}

// The copy's page 4: the address, the item sums of 6.11 to 6.17 (a code without items keeps its
// box), and the worked-out boxes from the boxes as written. Gives the boxes as written; nothing when
// the copy has no page 4 row.
std::optional<Fr4Boxes> putPage4(const jet::Database& db, std::int32_t person, std::int16_t copy,
                                const PropertyAddress& address)
{
    jet::Recordset page = wizard::pageRow(db, QStringLiteral("_FR4"), person, copy);
    if (!page.isOpen())
        return std::nullopt;
    for (std::size_t line = 0; line < address.size(); ++line)
        page.SetField(QStringLiteral("AD%1").arg(line + 1), vb::Variant(address[line]));
    const wizard::ItemScope scope{.table = QStringLiteral("WIZ_FPROP"), .person = person, .copy = copy};
    for (int box = 11; box <= 17; ++box) {
        const wizard::ItemSums sums = wizard::sumItem(db, scope, fr4Column(box), {QStringLiteral("AMOUNT")});
        if (sums.rows > 0)
            page.SetField(fr4Column(box), vb::Variant(sums[QStringLiteral("AMOUNT")].toString()));
    }
    Fr4Boxes boxes;
    for (int box = Fr4FirstBox; box < Fr4FirstBox + int(boxes.size()); ++box)
        boxes[std::size_t(box - Fr4FirstBox)] = kelbase::vNullToText(page.Field(fr4Column(box)));
    CalcFr4Totals(boxes);
    for (int box : Fr4DerivedBoxes)
        page.SetField(fr4Column(box), vb::Variant(boxes[std::size_t(box - Fr4FirstBox)]));
    page.Update();
    return boxes;
}

} // namespace

TransferOutcome PutPropertyPage(const jet::Database& db, std::int32_t person, std::int16_t copy,
                                const PropertyAddress& address)
{
    TransferOutcome outcome;
    step("PutPropertyPage", [&] {
        const std::optional<Fr4Boxes> page4 = putPage4(db, person, copy, address);
        if (!page4) {
            // Copy 0 stands for a return without property pages: nothing to name.
            if (copy >= 1)
                outcome.unplaced.append(
                    QStringLiteral("Property %1: the return has no foreign page 4 for it").arg(copy));
            return;
        }
        if (propertyRowOf(copy)) {
            jet::Recordset page2 = wizard::pageRow(db, QStringLiteral("_FR2"), person);
            if (!page2.isOpen())
                return;
            setPropertyRow(page2, copy, propertyFigures(*page4));
            page2.Update();
        } else
            outcome.unplaced.append(
                QStringLiteral("Property %1: foreign page 2 has rows for the first %2 properties only")
                    .arg(copy)
                    .arg(PropertyRows));
    });
    return outcome;
}

TransferOutcome SaveToForms(const jet::Database& db, std::int32_t person, std::int16_t copy,
                            const PropertyAddress& address, const wizard::TransferProgress& progress)
{
    TransferOutcome outcome;
    int done = 0;
    const auto advance = [&] { progress(++done, SaveSteps); };
    progress(0, SaveSteps);
    for (const RowRange* range : {&Savings, &Pensions, &Benefits}) {
        putRows(db, person, *range, outcome);
        advance();
    }
    putTotals(db, person, "_FR1", Page1Rows, "6_1", "6_2");
    advance();
    advance();
    outcome.unplaced.append(PutPropertyPage(db, person, copy, address).unplaced);
    advance();
    putTotals(db, person, "_FR2", Page2Rows, "6_3", "6_4", FirstPropertyRow);
    advance();
    advance();
    return outcome;
}

void movePropertyRowsUp(const jet::Database& db, const persons::CopyDeletion& deletion)
{
    if (deletion.form != QLatin1String("FR") || deletion.copy < 1 || deletion.copy > PropertyRows)
        return;
    jet::Recordset page = wizard::pageRow(db, QStringLiteral("_FR2"), deletion.personNo);
    if (!page.isOpen())
        return;
    const int last = FirstPropertyRow - 1 + std::min<int>(deletion.copies, PropertyRows);
    for (int row = FirstPropertyRow - 1 + deletion.copy; row < last; ++row)
        for (Cell cell : Cells)
            page.SetField(columnOf(cell, row), page.Field(columnOf(cell, row + 1)));
    emptyRow(page, last);
    writeTotals(page, Page2Rows, QStringLiteral("6_3"), QStringLiteral("6_4"), FirstPropertyRow);
    page.Update();
}

} // namespace foreign
