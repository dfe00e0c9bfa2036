#include "pages/selfemp/selfemptransfer.h"

#include "pages/selfemp/businessrules.h"

#include "vb/text.h"

#include <array>

namespace selfemp {

namespace {

using wizard::pageRow;
using wizard::writeBox;

const QString ItemTable = QStringLiteral("WIZ_SEMP");

// Each expense box of page 2 and the box of its disallowable part.
constexpr std::array<std::array<const char*, 2>, 16> ExpensePairs = {{
    {"3_33", "3_17"}, {"3_34", "3_18"}, {"3_35", "3_19"}, {"3_38", "3_20"}, {"3_39", "3_21"}, {"3_40", "3_22"},
    {"3_41", "3_23"}, {"3_42", "3_24"}, {"3_43", "3_25"}, {"3_44", "3_26"}, {"3_45", "3_27"}, {"3_46", "3_28"},
    {"3_47", "3_29"}, {"3_48", "3_30"}, {"3_49", "3_31"}, {"3_50", "3_32"},
}};

vb::Variant pounds(vb::Currency sum)
{
    return vb::Variant(sum.toLong());
}

// Which items a sum takes by their allowable tick.
enum class Allowable { Any, Ticked, NotTicked };

// Sums AMOUNT over the copy's items that the condition picks; every value is bound. The tick is
// read as the yes/no column it is, so that a stored value that is no yes or no is an error here as
// wherever else it is read.
vb::Currency sumItems(const jet::Database& db, std::int32_t person, std::int16_t copy, const QString& condition,
                      jet::Params values, Allowable which = Allowable::Any)
{
    jet::Params params{vb::Variant(person), vb::Variant(copy)};
    params.append(values);
    jet::Recordset rs = db.OpenRecordset(
        QStringLiteral("select * from WIZ_SEMP where PERSONNO = ? and COPY = ?") + condition, params);
    vb::Currency sum;
    for (; !rs.Eof(); rs.MoveNext()) {
        if (which != Allowable::Any) {
            const vb::Variant tick = rs.Field(QStringLiteral("ALLOWABLE"));
            if ((!tick.isNull() && tick.toBool()) != (which == Allowable::Ticked))
                continue;
        }
        sum += wizard::money(rs.Field(QStringLiteral("AMOUNT")));
    }
    return sum;
}

vb::Currency allowableExpenses(const jet::Database& db, std::int32_t person, std::int16_t copy)
{
    return sumItems(db, person, copy, QStringLiteral(" and ITEM >= ? and ITEM <= ?"),
                    {vb::Variant(QString::fromLatin1(FirstExpenseItem)), vb::Variant(QString::fromLatin1(LastExpenseItem))},
                    Allowable::Ticked);
}

// The short account on page 1; page 2 loses its turnover and expenses, so that its profit is no
// longer one the business had.
void pageOneRoute(const jet::Database& db, std::int32_t person, std::int16_t copy,
                  const wizard::TransferProgress& progress)
{
    progress(0, 4);
    const vb::Currency turnover = copyTurnover(db, person, copy);
    progress(1, 4);
    const vb::Currency expenses = allowableExpenses(db, person, copy);
    progress(2, 4);
    if (jet::Recordset page1 = pageRow(db, QStringLiteral("_SE1"), person, copy); page1.isOpen()) {
        writeBox(page1, QStringLiteral("3_11"), pounds(turnover));
        writeBox(page1, QStringLiteral("3_12"), pounds(expenses));
        page1.Update();
    }
    progress(3, 4);
    if (jet::Recordset page2 = pageRow(db, QStringLiteral("_SE2"), person, copy); page2.isOpen()) {
        writeBox(page2, QString::fromLatin1(IncomeItem), vb::Variant(std::int32_t(0)));
        for (const auto& [total, part] : ExpensePairs) {
            writeBox(page2, QString::fromLatin1(total), vb::Variant(std::int32_t(0)));
            writeBox(page2, QString::fromLatin1(part), vb::Variant(std::int32_t(0)));
        }
        page2.Update();
    }
    progress(4, 4);
}

// Page 2's boxes of one item code: the turnover, or an expense total and its disallowable part.
void putItemTotals(const jet::Database& db, jet::Recordset& page2, std::int32_t person, std::int16_t copy,
                   const QString& code)
{
    const QString item = vb::trim(code);
    const jet::Params values{vb::Variant(item)};
    if (item == QLatin1String(IncomeItem)) {
        writeBox(page2, item, pounds(sumItems(db, person, copy, QStringLiteral(" and ITEM = ?"), values)));
        return;
    }
    for (const auto& [total, part] : ExpensePairs) {
        if (item != QLatin1String(total))
            continue;
        writeBox(page2, item, pounds(sumItems(db, person, copy, QStringLiteral(" and ITEM = ?"), values)));
        writeBox(page2, QString::fromLatin1(part),
                 pounds(sumItems(db, person, copy, QStringLiteral(" and ITEM = ?"), values, Allowable::NotTicked)));
    }
}

// Page 1's short account cleared; page 2 filled item code by item code.
void pageTwoRoute(const jet::Database& db, std::int32_t person, std::int16_t copy,
                  const wizard::TransferProgress& progress)
{
    QList<wizard::ItemType> types = wizard::itemTypes(db, QStringLiteral("SEIN"));
    types.append(wizard::itemTypes(db, QStringLiteral("SEEX")));
    const int total = int(types.size()) + 1;
    progress(0, total);
    if (jet::Recordset page1 = pageRow(db, QStringLiteral("_SE1"), person, copy); page1.isOpen()) {
        for (const char* column : {"3_11", "3_12", "3_13"})
            writeBox(page1, QString::fromLatin1(column), vb::Variant(std::int32_t(0)));
        page1.Update();
    }
    progress(1, total);
    jet::Recordset page2 = pageRow(db, QStringLiteral("_SE2"), person, copy);
    int done = 1;
    for (const wizard::ItemType& type : types) {
        if (page2.isOpen())
            putItemTotals(db, page2, person, copy, type.code);
        progress(++done, total);
    }
    if (page2.isOpen())
        page2.Update();
}

} // namespace

vb::Currency copyTurnover(const jet::Database& db, std::int32_t person, std::int16_t copy)
{
    return sumItems(db, person, copy, QStringLiteral(" and ITEM = ?"), {vb::Variant(QString::fromLatin1(IncomeItem))});
}

bool fullAccounts(vb::Currency turnover)
{
    return turnover >= vb::Currency(kelbase::ReturnYear.fullAccountsTurnover);
}

wizard::TransferOutcome PutTotals(const jet::Database& db, std::int32_t person, std::int16_t copy,
                                  bool turnoverTicked, const wizard::TransferProgress& progress)
{
    const wizard::TransferProgress step = progress ? progress : [](int, int) {};
    try {
        if (turnoverTicked)
            pageTwoRoute(db, person, copy, step);
        else
            pageOneRoute(db, person, copy, step);
    } catch (const vb::Error& e) {
        throw wizard::TransferFailure(turnoverTicked ? QStringLiteral("PutItemTotals") : QStringLiteral("PutTotals"), e);
    }
    return {};
}

} // namespace selfemp
