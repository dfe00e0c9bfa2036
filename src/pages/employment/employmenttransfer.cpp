/*
 * Turns the stored items of one employment copy into box totals on its two page rows.
 * transferEmployment opens the transaction, loads the item types and drives one Transfer object,
 * which holds both page rows from construction to the end. Each type is totalled first, then the
 * tax box, and update posts the rows before the commit. A page row may be missing, so each write
 * and each update first checks that its row is open.
 */
#include "pages/employment/employmenttransfer.h"

#include "jet/recordset.h"
#include "vb/text.h"

#include <QStringList>
#include <array>

namespace employment {

namespace {

using wizard::ItemType;
using wizard::TransferFailure;

const QString ItemTable = QStringLiteral("WIZ_EMPR");
const QString Amount = QStringLiteral("AMOUNT");
const QString TaxPaid = QStringLiteral("TAX_PAID");
const QString TaxBox = QStringLiteral("1_11");

// 1_11 is left out because putTax alone fills it; a type with that code would find no page in
// employmentPage and, if it had items, be listed as unplaced.
constexpr std::array<const char*, 12> Page1Boxes = {"1_8",  "1_9",  "1_10", "1_12", "1_13", "1_14",
                                                    "1_15", "1_19", "1_20", "1_21", "1_22", "1_23"};
constexpr std::array<const char*, 4> Page2Boxes = {"1_32", "1_33", "1_34", "1_35"};
// The pay whose tax deducted box 1.11 holds.
constexpr std::array<const char*, 3> TaxedPay = {"1_8", "1_9", "1_10"};

template <std::size_t N> bool holds(const std::array<const char*, N>& boxes, const QString& code)
{
    for (const char* box : boxes)
        if (code == QLatin1String(box))
            return true;
    return false;
}

class Transfer
{
public:
    // Must be built inside the transaction; both rows are looked up once, so every box written
    // goes to the recordsets that update() posts.
    Transfer(const jet::Database& db, std::int32_t person, std::int16_t copy)
        : m_db(db), m_scope{.table = ItemTable, .person = person, .copy = copy},
          m_page1(wizard::pageRow(db, QStringLiteral("_EP1"), person, copy)),
          m_page2(wizard::pageRow(db, QStringLiteral("_EP2"), person, copy))
    {
    }

    void putTotal(const ItemType& type);
    void putTax();
    void update();
    QStringList unplaced;

private:
    jet::Recordset& row(const QString& table) { return table == QLatin1String("_EP2") ? m_page2 : m_page1; }

    const jet::Database& m_db;
    wizard::ItemScope m_scope;
    jet::Recordset m_page1;
    jet::Recordset m_page2;
};

void Transfer::putTotal(const ItemType& type)
{
    const QString code = vb::trim(type.code);
    const wizard::ItemSums sums = wizard::sumItem(m_db, m_scope, code, {Amount});
    // The test is on the number of items, not the sum: amounts of 100 and -100 make two rows and a
    // total of 0, which is written.
    if (sums.rows == 0)
        return; // the box keeps what it holds
    const std::optional<QString> table = employmentPage(code);
    if (!table || !row(*table).isOpen()) {
        if (!unplaced.contains(wizard::nameOf(type)))
            unplaced.append(wizard::nameOf(type));
        return;
    }
    wizard::writeBox(row(*table), code, vb::Variant(wizard::fittedAmount(sums[Amount])));
}

// Adds up across the three codes before writing once: tax of 20.50 under 1_8 and 5.00 under 1_10
// puts 25.50 in the box.
void Transfer::putTax()
{
    int rows = 0;
    vb::Currency total;
    for (const char* code : TaxedPay) {
        const wizard::ItemSums sums = wizard::sumItem(m_db, m_scope, QString::fromLatin1(code), {TaxPaid});
        rows += sums.rows;
        total += sums[TaxPaid];
    }
    if (rows > 0 && m_page1.isOpen())
        wizard::writeBox(m_page1, TaxBox, vb::Variant(wizard::fittedAmount(total)));
}

void Transfer::update()
{
    if (m_page1.isOpen())
        m_page1.Update();
    if (m_page2.isOpen())
        m_page2.Update();
}

} // namespace

std::optional<QString> employmentPage(const QString& code)
{
    const QString trimmed = vb::trim(code);
    if (holds(Page1Boxes, trimmed))
        return QStringLiteral("_EP1");
    if (holds(Page2Boxes, trimmed))
        return QStringLiteral("_EP2");
    return std::nullopt;
}

wizard::TransferOutcome transferEmployment(const jet::Database& db, std::int32_t person, std::int16_t copy,
                                           const wizard::TransferProgress& progress)
{
    // Names the stage for the catch below, so it is changed before each stage starts. Loading the
    // types counts as PutTotal, the commit as PutEmployment.
    QString routine = QStringLiteral("PutTotal");
    try {
        jet::Transaction transaction(db);
        QList<ItemType> types;
        for (const QString& group : {QStringLiteral("EMP1"), QStringLiteral("EMP2"), QStringLiteral("EMP3")})
            types.append(wizard::itemTypes(db, group));
        // The extra step stands for the tax box and the posting: 10 types give 11 steps, and with
        // no types the total is still 1.
        const int total = int(types.size()) + 1;
        int done = 0;
        if (progress)
            progress(0, total);
        Transfer transfer(db, person, copy);
        for (const ItemType& type : types) {
            transfer.putTotal(type);
            if (progress)
                progress(++done, total);
        }
        routine = QStringLiteral("PutTax");
        transfer.putTax();
        routine = QStringLiteral("PutEmployment");
        transfer.update();
        if (progress)
            progress(total, total);
        transaction.commit();
        return {transfer.unplaced};
    } catch (const vb::Error& e) {
        throw TransferFailure(routine, e);
    }
}

} // namespace employment
