#include "calc/windows/savecalcs.h"

#include "jet/recordset.h"
#include "shell/rework.h"
#include "vb/currency.h"

#include <QStringList>

namespace calcwindows {

namespace {

// Page 7's boxes of the sheets: the total due and the first payment on account.
struct Page7Boxes
{
    const char* totalDue;
    const char* firstPayment;
};

Page7Boxes page7Boxes(calc::Calculator calculator)
{
    switch (calculator) {
    case calc::Calculator::Gains:
        return {"G74", "G90a"};
    case calc::Calculator::Both:
        return {"F78", "F92a"};
    case calc::Calculator::Lump:
        return {"L78", "L92a"};
    case calc::Calculator::Standard:
        break;
    }
    return {"W56", "W70"};
}

QString name(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

vb::Variant figure(const calc::Sheet& sheet, std::string_view box)
{
    if (calc::isMoneyBox(box))
        return vb::Variant(sheet.money(box));
    return vb::Variant(sheet[box]);
}

bool holdsPerson(jet::Recordset& row, std::int32_t person)
{
    try {
        return row.isOpen() && row.editMode() == jet::EditMode::None && !row.Eof() && !row.Bof() &&
               row.Field(QStringLiteral("REFNO")).toLong() == person;
    } catch (const vb::Error&) {
        return false;
    }
}

// The persons window keeps the person's row as it read it; once the mark is written the row is read
// again, so that the next write through it finds the row as it stands rather than "changed by
// another user".
void reread(jet::Recordset* personRow, std::int32_t person)
{
    if (!personRow || !holdsPerson(*personRow, person))
        return;
    try {
        personRow->SetBookmark(personRow->GetBookmark());
    } catch (const vb::Error&) {
        // A row that has gone meanwhile is the persons window's to find out.
    }
}

} // namespace

bool SaveCalcs(const jet::Database& db, std::int32_t person, const calc::Sheet& sheet, jet::Recordset* personRow,
               const calc::RunInputs* read)
{
    jet::Transaction transaction(db);
    if (read && !calc::stillAsRead(db, *read)) {
        transaction.rollback();
        return false;
    }

    // Page 7 in the English number form its boxes read back: plain pounds, and pounds and pence.
    const Page7Boxes boxes = page7Boxes(sheet.calculator());
    const vb::Currency first = sheet.money(boxes.firstPayment);
    db.Execute(QStringLiteral("update _TR7 set [18_3] = ?, [18_6] = ?, [18_8] = ? where PERSONNO = ?"),
               {QString::number(sheet[boxes.totalDue]), QString::number(first.toDouble(), 'f', 2),
                first <= vb::Currency(0), person});

    db.Execute(QStringLiteral("update PERSONS set TAXCALC = 2 where REFNO = ?"), {person});

    const QString table = name(calc::resultTable(sheet.calculator()));
    QStringList columns;
    jet::Params values;
    for (std::string_view box : sheet.names()) {
        columns.append(name(box));
        values.append(figure(sheet, box));
    }
    jet::Recordset existing =
        db.OpenRecordset(QStringLiteral("select PERSONNO from %1 where PERSONNO = ?").arg(table), {person});
    const bool added = existing.Eof();
    existing = {};
    if (added) {
        QStringList marks(columns.size() + 1, QStringLiteral("?"));
        values.prepend(person);
        db.Execute(QStringLiteral("insert into %1 (PERSONNO, %2) values (%3)")
                       .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                   values);
    } else {
        QStringList sets;
        for (const QString& column : columns)
            sets.append(column + QStringLiteral(" = ?"));
        values.append(person);
        db.Execute(QStringLiteral("update %1 set %2 where PERSONNO = ?").arg(table, sets.join(QStringLiteral(", "))),
                   values);
    }
    kelbase::reworkPerson(db, person, {{QStringLiteral("_TR7")}});
    transaction.commit();
    reread(personRow, person);
    return true;
}

} // namespace calcwindows
