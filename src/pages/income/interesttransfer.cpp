#include "pages/income/interesttransfer.h"

#include "jet/recordset.h"
#include "vb/currency.h"
#include "vb/text.h"

#include <QMap>
#include <algorithm>
#include <array>
#include <utility>

namespace income {

namespace {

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

struct ItemType
{
    QString code;
    QString description;
};

// The sums of one item over the person's rows; an empty amount counts as 0.
struct Sums
{
    int rows = 0;
    vb::Currency gross;
    vb::Currency tax;
    vb::Currency net;
    int years = 0;
};

vb::Currency money(const vb::Variant& value)
{
    return value.isNull() || value.isEmpty() ? vb::Currency() : value.toCurrency();
}

Sums sumItem(const jet::Database& db, std::int32_t person, const QString& code)
{
    Sums sums;
    jet::Recordset rs =
        db.OpenRecordset(QStringLiteral("select * from WIZ_INTR where PERSONNO = ? and ITEM = ?"),
                         {vb::Variant(person), vb::Variant(vb::trim(code))});
    for (; !rs.Eof(); rs.MoveNext()) {
        ++sums.rows;
        sums.gross += money(rs.Field(QStringLiteral("GROSS")));
        sums.tax += money(rs.Field(QStringLiteral("TAX")));
        sums.net += money(rs.Field(QStringLiteral("NET")));
        const vb::Variant years = rs.Field(QStringLiteral("YEARS"));
        if (!years.isNull() && !years.isEmpty())
            sums.years += years.toLong();
    }
    return sums;
}

QList<ItemType> itemTypes(const jet::Database& db, const QString& group)
{
    QList<ItemType> types;
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("select * from COLLATE_ITEMS where FORM_GROUP = ?"),
                                         {vb::Variant(group)});
    for (; !rs.Eof(); rs.MoveNext()) {
        const vb::Variant code = rs.Field(QStringLiteral("ITEM"));
        const vb::Variant name = rs.Field(QStringLiteral("DESC"));
        types.append({code.isNull() ? QString() : code.toString(),
                      name.isNull() ? QString() : vb::trim(name.toString())});
    }
    return types;
}

// Page columns hold the text of a box, or a number where the table declares one.
void store(jet::Recordset& rs, const QString& column, const vb::Variant& value)
{
    const jet::FieldType type = rs.fieldType(column);
    if (type == jet::FieldType::Text || type == jet::FieldType::Memo)
        rs.SetField(column, vb::Variant(value.toString()));
    else
        rs.SetField(column, value);
}

// The person's row of a page table, ready for editing; a closed recordset when there is none.
jet::Recordset pageRow(const jet::Database& db, const QString& table, std::int32_t person)
{
    jet::Recordset rs = db.OpenRecordset(table, jet::RecordsetType::Table);
    rs.SetIndex(QStringLiteral("PERSONNO"));
    rs.Seek(QStringLiteral("="), {vb::Variant(person)});
    if (rs.NoMatch()) {
        rs.Close();
        return rs;
    }
    rs.Edit();
    return rs;
}

QString nameOf(const ItemType& type)
{
    return type.description.isEmpty() ? type.code : type.description;
}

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

void Transfer::putTotals(const QList<ItemType>& types, const std::function<void()>& step)
{
    jet::Recordset rs = pageRow(m_db, QStringLiteral("_TR3"), m_person);
    for (const ItemType& type : types) {
        const Sums sums = sumItem(m_db, m_person, type.code);
        const std::optional<Page3Columns> columns = page3Columns(type.code);
        if (!rs.isOpen() || !columns) {
            if (sums.rows > 0)
                unplaced.append(nameOf(type));
        } else {
            store(rs, columns->gross, vb::Variant(sums.gross));
            if (!columns->tax.isEmpty()) {
                store(rs, columns->tax, vb::Variant(sums.tax));
                store(rs, columns->net, vb::Variant(sums.net));
            }
        }
        step();
    }
    if (rs.isOpen())
        rs.Update();
}

void Transfer::putGain(jet::Recordset& rs, const ItemType& type, const std::array<const char*, 3>& columns)
{
    // The amount, the (notional) tax and the years; a null tax column is not transferred.
    const Sums sums = sumItem(m_db, m_person, type.code);
    if (!rs.isOpen()) {
        if (sums.rows > 0)
            unplaced.append(nameOf(type));
        return;
    }
    store(rs, QString::fromUtf8(columns[0]), vb::Variant(sums.net));
    if (columns[1])
        store(rs, QString::fromUtf8(columns[1]), vb::Variant(sums.tax));
    store(rs, QString::fromUtf8(columns[2]), vb::Variant(std::int32_t(sums.years)));
}

void Transfer::putGains(const QList<ItemType>& lifeTypes)
{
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

std::optional<Page3Columns> page3Columns(const QString& code)
{
    if (code == QLatin1String("10_1") || code == QLatin1String("10_8"))
        return Page3Columns{code, QString(), QString()};
    for (const auto& triple : Triples)
        if (code == QLatin1String(triple[2]))
            return Page3Columns{code, QString::fromUtf8(triple[1]), QString::fromUtf8(triple[0])};
    return std::nullopt;
}

const QStringList& lifePolicyCodes()
{
    static const QStringList codes = {QStringLiteral("12_5"), QStringLiteral("12_8"), QStringLiteral("6_8")};
    return codes;
}

TransferFailure::TransferFailure(QString routine, const vb::Error& error)
    : vb::Error(error.number(), error.description()), m_routine(std::move(routine))
{
}

TransferOutcome transferInterest(const jet::Database& db, std::int32_t person,
                                 const TransferProgress& progress)
{
    QString routine = QStringLiteral("PutTotal");
    try {
        jet::Transaction transaction(db);
        const QList<ItemType> types = itemTypes(db, QStringLiteral("INTR"));
        const QList<ItemType> lifeTypes = itemTypes(db, QStringLiteral("LIFE"));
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
        for (const QString& code : lifePolicyCodes())
            known.append({code, QString()});
        transfer.putGains(lifeTypes);
        step();
        transfer.nameStrayRows(known);
        transaction.commit();
        return {transfer.unplaced};
    } catch (const vb::Error& e) {
        throw TransferFailure(routine, e);
    }
}

} // namespace income
