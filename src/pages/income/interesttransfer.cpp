/*
 * Adds up a person's stored interest items by type and writes the sums into the boxes of the
 * return. transferInterest does this in one transaction, for the page 3 boxes first and the life
 * policy gains after, and reports what found no box. completeEarlierItems instead repairs stored
 * items: it fills the cell that can be worked out and carries the change into page 3 where the
 * boxes still show the old sums. Both rely on page3Columns to get from a type code to its boxes.
 */
#include "pages/income/interesttransfer.h"

#include "jet/connection.h"
#include "jet/recordset.h"
#include "pages/income/frmtr3.h"
#include "pages/main/boxrow.h"
#include "pages/wizard/transfer.h"
#include "shell/core/checks.h"
#include "vb/text.h"

#include <QMap>
#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace income {

namespace {

using wizard::ItemType;
using wizard::nameOf;
using wizard::pageRow;
using wizard::TransferFailure;
using wizard::writeBox;

// The queries further down spell this name out in their SQL text, so a change has to reach them
// too.
const QString ItemTable = QStringLiteral("WIZ_INTR");

// The ten triples of page 3: net, tax and gross box.
constexpr std::array<std::array<const char*, 3>, 10> Triples = {{
    {"10_2", "10_3", "10_4"},
    {"10_5", "10_6", "10_7"},
    {"10_9", "10_10", "10_11"},
    {"10_12", "10_13", "10_14"},
    {"10_15", "10_16", "10_17"},
    {"10_18", "10_19", "10_20"},
    {"10_21", "10_22", "10_23"},
    {"10_24", "10_25", "10_26"},
    {"10_27", "10_28", "10_29"},
    {"10_30", "10_31", "10_32"},
}};

// The columns summed for each type, and also the keys under which the sums are read back. YEARS is
// used for the life policy gains alone.
const QStringList SumColumns = {QStringLiteral("GROSS"), QStringLiteral("TAX"), QStringLiteral("NET"),
                                QStringLiteral("YEARS")};

wizard::ItemSums sumItem(const jet::Database& db, std::int32_t person, const QString& code)
{
    return wizard::sumItem(db, {.table = ItemTable, .person = person}, code, SumColumns);
}

// A sum into its box; one that no box holds is refused.
void writeAmount(jet::Recordset& rs, const QString& column, vb::Currency sum)
{
    wizard::checkFits(sum);
    writeBox(rs, column, vb::Variant(sum));
}

int years(const wizard::ItemSums& sums)
{
    return int(vb::Variant(sums[QStringLiteral("YEARS")]).toLong());
}

// One run for one person. The three methods share the unplaced list, in which each notes what
// reached no box, so its order is that of the calls. The database is held by reference and has to
// outlive the object.
class Transfer
{
public:
    Transfer(const jet::Database& db, std::int32_t person) : m_db(db), m_person(person) {}

    void putTotals(const QList<ItemType>& types, const std::function<void()>& step);
    void putGains(const QList<ItemType>& lifeTypes);
    void nameStrayRows(const QList<ItemType>& known);
    QStringList unplaced;

private:
    void putGain(jet::Recordset& rs, const ItemType& type, const std::array<const char*, 3>& columns);

    const jet::Database& m_db;
    std::int32_t m_person;
};

// The types share one open page 3 row, saved once after the last. A type without items is written
// too, so a box does not keep the sum of items removed since.
void Transfer::putTotals(const QList<ItemType>& types, const std::function<void()>& step)
{
    jet::Recordset rs = pageRow(m_db, QStringLiteral("_TR3"), m_person);
    for (const ItemType& type : types) {
        const wizard::ItemSums sums = sumItem(m_db, m_person, type.code);
        const std::optional<Page3Columns> columns = page3Columns(type.code);
        // Without a page 3 row, or without a box for this type, the type is named if it has items;
        // with none, nothing is lost.
        if (!rs.isOpen() || !columns) {
            if (sums.rows > 0)
                unplaced.append(nameOf(type));
        } else {
            writeAmount(rs, columns->gross, sums[QStringLiteral("GROSS")]);
            // An empty tax name marks the codes with a single box, 10_1 and 10_8; the net name is
            // then empty as well.
            if (!columns->tax.isEmpty()) {
                writeAmount(rs, columns->tax, sums[QStringLiteral("TAX")]);
                writeAmount(rs, columns->net, sums[QStringLiteral("NET")]);
            }
        }
        step();
    }
    if (rs.isOpen())
        rs.Update();
}

// The columns are the boxes for amount, tax and years, in this order, and the amount is the NET
// sum. The caller opens and saves the row, so that two gains can share the page 4 row.
void Transfer::putGain(jet::Recordset& rs, const ItemType& type, const std::array<const char*, 3>& columns)
{
    // The amount, the (notional) tax and the years; a null tax column is not transferred.
    const wizard::ItemSums sums = sumItem(m_db, m_person, type.code);
    if (!rs.isOpen()) {
        if (sums.rows > 0)
            unplaced.append(nameOf(type));
        return;
    }
    writeAmount(rs, QString::fromUtf8(columns[0]), sums[QStringLiteral("NET")]);
    if (columns[1])
        writeAmount(rs, QString::fromUtf8(columns[1]), sums[QStringLiteral("TAX")]);
    writeBox(rs, QString::fromUtf8(columns[2]), vb::Variant(std::int32_t(years(sums))));
}

void Transfer::putGains(const QList<ItemType>& lifeTypes)
{
    // Finds the wizard's type for a fixed code. A code the list does not hold still gets a type,
    // with an empty name, so its items are summed all the same.
    auto typeOf = [&](const QString& code) {
        for (const ItemType& type : lifeTypes)
            if (vb::trim(type.code) == code)
                return type;
        return ItemType{code, QString()};
    };
    jet::Recordset page4 = pageRow(m_db, QStringLiteral("_TR4"), m_person);
    putGain(page4, typeOf(QStringLiteral("12_5")), {"12_5", nullptr, "12_4"});
    putGain(page4, typeOf(QStringLiteral("12_8")), {"12_8", "12_7", "12_6"});
    if (page4.isOpen())
        page4.Update();
    jet::Recordset foreign = pageRow(m_db, QStringLiteral("_FR2"), m_person);
    putGain(foreign, typeOf(QStringLiteral("6_8")), {"6_8", "6_7", "6_6"});
    if (foreign.isOpen())
        foreign.Update();
}

// Rows whose code is no type of the wizard (no type at all, or one the lists do not hold) reach no box.
void Transfer::nameStrayRows(const QList<ItemType>& known)
{
    // Several rows with one code give one entry: two rows of "9_9" and one with a Null code make
    // two entries, the empty code first because QMap sorts its keys.
    jet::Recordset rs = m_db.OpenRecordset(QStringLiteral("select * from WIZ_INTR where PERSONNO = ?"),
                                           {vb::Variant(m_person)});
    QMap<QString, int> stray;
    for (; !rs.Eof(); rs.MoveNext()) {
        const vb::Variant item = rs.Field(QStringLiteral("ITEM"));
        const QString code = item.isNull() ? QString() : vb::trim(item.toString());
        const bool isKnown = std::any_of(known.cbegin(), known.cend(),
                                         [&](const ItemType& type) { return vb::trim(type.code) == code; });
        if (!isKnown)
            ++stray[code];
    }
    for (auto it = stray.cbegin(); it != stray.cend(); ++it)
        unplaced.append(it.key().isEmpty() ? QStringLiteral("Items without a type")
                                           : QStringLiteral("Items of type %1").arg(it.key()));
}

} // namespace

// The type code is also the name of the gross box: "10_4" gives gross 10_4, tax 10_3 and net 10_2,
// while "10_3" gives nothing, since the third name of a triple is the one compared.
std::optional<Page3Columns> page3Columns(const QString& code)
{
    if (code == QLatin1String("10_1") || code == QLatin1String("10_8"))
        return Page3Columns{code, QString(), QString()};
    for (const auto& triple : Triples)
        if (code == QLatin1String(triple[2]))
            return Page3Columns{code, QString::fromUtf8(triple[1]), QString::fromUtf8(triple[0])};
    return std::nullopt;
}

// putGains writes out the same three codes, so a new one needs both places.
const QStringList& lifePolicyCodes()
{
    static const QStringList codes = {QStringLiteral("12_5"), QStringLiteral("12_8"), QStringLiteral("6_8")};
    return codes;
}

// Keeps an empty cell apart from a stored 0: workedCell may fill the first but takes the second as
// given.
std::optional<vb::Currency> itemFigure(const vb::Variant& value)
{
    if (value.isNull() || value.isEmpty())
        return std::nullopt;
    if (value.isString() && vb::trim(value.toString()).isEmpty())
        return std::nullopt;
    return kelbase::cNullToMoney(value);
}

namespace {

// The order is that of the columns array in completeEarlierItems. It runs opposite to Triples and
// to the boxes of the page rule, where net is 0 and gross is 2.
enum Slot { Gross, Tax, Net };

QString boxText(const std::optional<vb::Currency>& figure)
{
    return figure ? figure->toString() : QString();
}

} // namespace

// Tells whether the item can stand as stored, by running page 3's own rule on a scratch row: false
// if the rule works out the gross. An empty item and a gross alone are settled before the rule
// runs.
bool keepsPageRule(const ItemFigures& f)
{
    if (!f[Gross] && !f[Tax] && !f[Net])
        return true;
    if (f[Gross] && !f[Tax] && !f[Net])
        return false;
    pages::BoxRow row;
    row.putText(pages::ctl::mtxAmount, 0, boxText(f[Net]));
    row.putText(pages::ctl::mtxAmount, 1, boxText(f[Tax]));
    row.putText(pages::ctl::mtxAmount, 2, boxText(f[Gross]));
    pages::page3TripleRule(row, 0);
    return !row.workedOut(pages::ctl::mtxAmount, 2);
}

namespace {

// The empty cell of a stored item that the wizard works out as the item is typed, with its figure;
// nothing for an item page 3 keeps, and for one whose cells were all given.
std::optional<std::pair<Slot, vb::Currency>> workedCell(const ItemFigures& f)
{
    if (keepsPageRule(f))
        return std::nullopt;
    const auto value = [&](Slot slot) { return f[slot].value_or(vb::Currency()); };
    if (f[Gross] && !f[Tax] && !f[Net])
        return std::pair{Net, value(Gross)}; // no tax deducted
    if (!f[Gross] && !f[Tax] && f[Net])
        return std::pair{Gross, value(Net)};
    // One empty cell follows from the other two. Tax alone leaves two empty and gives nothing to
    // derive from.
    if (std::count(f.begin(), f.end(), std::nullopt) != 1)
        return std::nullopt;
    // Net 80 and tax 20 give gross 100. The cases below turn this round: 100 - 20 = 80 for net,
    // 100 - 80 = 20 for tax.
    if (!f[Gross])
        return std::pair{Gross, value(Net) + value(Tax)};
    if (!f[Net])
        return std::pair{Net, value(Gross) - value(Tax)};
    return std::pair{Tax, value(Gross) - value(Net)};
}

struct Sums
{
    std::array<vb::Currency, 3> figures{};
    void add(const ItemFigures& f)
    {
        for (std::size_t slot = 0; slot < f.size(); ++slot)
            figures[slot] += f[slot].value_or(vb::Currency());
    }
};

// Whether a stored box shows the sum: the same whole pounds, as the page shows it.
bool shows(const vb::Variant& stored, vb::Currency sum)
{
    return kelbase::cNullToMoney(stored).toLong() == sum.toLong();
}

} // namespace

// Works in two passes: first the items, with the sums before and after, then the page 3 boxes of
// the codes whose sums moved. A lone gross of 100 takes the net sum from 0 to 100, and the net box
// follows if it showed 0. The items stay completed even where the boxes are left alone.
void completeEarlierItems(const jet::Database& db)
{
    if (!db.connection()->table(ItemTable) || !db.connection()->table(QStringLiteral("_TR3")))
        return;
    const QString columns[] = {QStringLiteral("GROSS"), QStringLiteral("TAX"), QStringLiteral("NET")};
    // By person and code: the sums as they were and as they are now.
    std::map<std::pair<std::int32_t, QString>, std::pair<Sums, Sums>> sums;
    jet::Recordset items = db.OpenRecordset(QStringLiteral("select * from WIZ_INTR where PERSONNO is not null"));
    for (; !items.Eof(); items.MoveNext()) {
        const vb::Variant item = items.Field(QStringLiteral("ITEM"));
        const QString code = item.isNull() ? QString() : vb::trim(item.toString());
        if (lifePolicyCodes().contains(code) || !page3Columns(code))
            continue;
        ItemFigures f;
        for (std::size_t slot = 0; slot < f.size(); ++slot)
            f[slot] = itemFigure(items.Field(columns[slot]));
        auto& [before, after] = sums[{items.Field(QStringLiteral("PERSONNO")).toLong(), code}];
        before.add(f);
        if (const auto worked = workedCell(f)) {
            f[worked->first] = worked->second;
            items.Edit();
            items.SetField(columns[worked->first], vb::Variant(worked->second));
            items.Update();
        }
        after.add(f);
    }
    items.Close();
    for (const auto& [key, both] : sums) {
        const auto& [before, after] = both;
        if (before.figures == after.figures)
            continue;
        // The value is there, since the first pass let into the map no code that page3Columns does
        // not know.
        const Page3Columns boxes = *page3Columns(key.second);
        const bool triple = !boxes.tax.isEmpty();
        jet::Recordset page = pageRow(db, QStringLiteral("_TR3"), key.first);
        if (!page.isOpen())
            continue;
        // The boxes are replaced together, and only while each still shows its old sum; a figure
        // that differs, such as one typed by hand, keeps all of them as they are.
        const bool asSummed = shows(page.Field(boxes.gross), before.figures[Gross]) &&
                              (!triple || (shows(page.Field(boxes.tax), before.figures[Tax]) &&
                                           shows(page.Field(boxes.net), before.figures[Net])));
        // A sum no box holds stays out, as the wizard's Finish refuses it.
        const bool fits = std::all_of(after.figures.begin(), after.figures.end(), [](vb::Currency sum) {
            try {
                wizard::checkFits(sum);
                return true;
            } catch (const vb::Error&) {
                return false;
            }
        });
        if (!asSummed || !fits) {
            page.CancelUpdate();
            continue;
        }
        writeAmount(page, boxes.gross, after.figures[Gross]);
        if (triple) {
            writeAmount(page, boxes.tax, after.figures[Tax]);
            writeAmount(page, boxes.net, after.figures[Net]);
        }
        page.Update();
    }
}

wizard::TransferOutcome transferInterest(const jet::Database& db, std::int32_t person,
                                         const wizard::TransferProgress& progress)
{
    // The step under way, named in the failure; declared outside the try block so that the handler
    // can read it.
    QString routine = QStringLiteral("PutTotal");
    try {
        jet::Transaction transaction(db);
        const QList<ItemType> types = wizard::itemTypes(db, QStringLiteral("INTR"));
        const QList<ItemType> lifeTypes = wizard::itemTypes(db, QStringLiteral("LIFE"));
        // One step for each type and one for the gains together: 12 types make 13 steps.
        const int total = int(types.size()) + 1;
        int done = 0;
        auto step = [&] {
            ++done;
            if (progress)
                progress(done, total);
        };
        if (progress)
            progress(0, total);
        Transfer transfer(db, person);
        transfer.putTotals(types, step);
        routine = QStringLiteral("PutGains");
        QList<ItemType> known = types;
        // Without these codes the items of the gains would be named as strays, although putGains
        // has dealt with them.
        for (const QString& code : lifePolicyCodes())
            known.append({code, QString()});
        transfer.putGains(lifeTypes);
        step();
        transfer.nameStrayRows(known);
        // Comes after the last write; an error on the way skips it and leaves as a
        // TransferFailure.
        transaction.commit();
        return {transfer.unplaced};
    } catch (const vb::Error& e) {
        throw TransferFailure(routine, e);
    }
}

} // namespace income
