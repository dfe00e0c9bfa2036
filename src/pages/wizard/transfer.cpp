#include "pages/wizard/transfer.h"

#include "vb/text.h"

#include <utility>

namespace wizard {

vb::Currency money(const vb::Variant& value)
{
    return value.isNull() || value.isEmpty() ? vb::Currency() : value.toCurrency();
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

QString nameOf(const ItemType& type)
{
    return type.description.isEmpty() ? type.code : type.description;
}

ItemSums sumItem(const jet::Database& db, const ItemScope& scope, const QString& code,
                 const QStringList& columns)
{
    // The table name is the program's own; the person, copy and code are bound.
    QString sql = QStringLiteral("select * from ") + scope.table + QStringLiteral(" where PERSONNO = ?");
    jet::Params params{vb::Variant(scope.person)};
    if (scope.copy) {
        sql += QStringLiteral(" and COPY = ?");
        params.append(vb::Variant(*scope.copy));
    }
    sql += QStringLiteral(" and ITEM = ?");
    params.append(vb::Variant(vb::trim(code)));
    ItemSums sums;
    for (const QString& column : columns)
        sums.totals.insert(column, vb::Currency());
    jet::Recordset rs = db.OpenRecordset(sql, params);
    for (; !rs.Eof(); rs.MoveNext()) {
        ++sums.rows;
        for (const QString& column : columns)
            sums.totals[column] += money(rs.Field(column));
    }
    return sums;
}

void writeBox(jet::Recordset& rs, const QString& column, const vb::Variant& value)
{
    const jet::FieldType type = rs.fieldType(column);
    if (type == jet::FieldType::Text || type == jet::FieldType::Memo)
        rs.SetField(column, vb::Variant(value.toString()));
    else
        rs.SetField(column, value);
}

jet::Recordset pageRow(const jet::Database& db, const QString& table, std::int32_t person,
                       std::optional<std::int16_t> copy)
{
    jet::Recordset rs = db.OpenRecordset(table, jet::RecordsetType::Table);
    if (copy) {
        rs.SetIndex(QStringLiteral("COPY"));
        rs.Seek(QStringLiteral("="), {vb::Variant(person), vb::Variant(*copy)});
    } else {
        rs.SetIndex(QStringLiteral("PERSONNO"));
        rs.Seek(QStringLiteral("="), {vb::Variant(person)});
    }
    if (rs.NoMatch()) {
        rs.Close();
        return rs;
    }
    rs.Edit();
    return rs;
}

TransferFailure::TransferFailure(QString routine, const vb::Error& error)
    : vb::Error(error.number(), error.description()), m_routine(std::move(routine))
{
}

} // namespace wizard
