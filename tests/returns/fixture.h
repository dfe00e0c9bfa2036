// A fresh installation for the return tests, with raw access to the file for what the program
// itself never does: planting a trigger that makes one write fail, and taking a snapshot of every
// table to show that a failed operation left the file exactly as it was.
#pragma once

#include "db/testdb.h"
#include "persons/parts.h"
#include "persons/returns.h"
#include "ui/printers.h"

#include <QString>
#include <QStringList>
#include <sqlite3.h>

#include <gtest/gtest.h>

namespace returnstest {

inline QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Runs SQL on the file through a connection of its own (schema changes, triggers, raw rows).
inline void rawExec(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    const QString text = message ? QString::fromUtf8(message) : QString();
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text.toStdString();
}

// Every row of every table, as text, table by table in rowid order.
inline QStringList snapshot(const QString& path)
{
    sqlite3* db = nullptr;
    QStringList lines;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return lines;
    QStringList tables;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "select name from sqlite_master where type = 'table' order by name", -1, &st,
                       nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tables.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
    sqlite3_finalize(st);
    for (const QString& t : tables) {
        const QByteArray sql = QStringLiteral("select rowid, * from \"%1\" order by rowid").arg(t).toUtf8();
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cells{t};
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                cells.append(text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
            }
            lines.append(cells.join(QLatin1Char('|')));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return lines;
}

class ReturnsTest : public ::testing::Test
{
protected:
    void SetUp() override { addMissingTables(); }

    const jet::Database& db() { return inst.db(); }
    QString path() const { return inst.databasePath(); }

    // A wizard item table with COPY, until the shipped schema has one (the page tables' columns are
    // all shipped and never added here).
    void addMissingTables()
    {
        QStringList sql;
        if (columnsOf(s("WIZ_EMPR")).isEmpty())
            sql.append(s("create table WIZ_EMPR (REFNO INTEGER PRIMARY KEY AUTOINCREMENT, PERSONNO LONG, "
                         "COPY SHORT, ITEM TEXT(10))"));
        for (const QString& q : sql)
            rawExec(path(), q);
    }

    QStringList columnsOf(const QString& table)
    {
        sqlite3* raw = nullptr;
        QStringList names;
        sqlite3_open(path().toUtf8().constData(), &raw);
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = QStringLiteral("select name from pragma_table_info('%1')").arg(table).toUtf8();
        sqlite3_prepare_v2(raw, sql.constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            names.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
        sqlite3_finalize(st);
        sqlite3_close(raw);
        return names;
    }

    // A trigger that makes the statement fail when its condition holds.
    void failWhen(const QString& event, const QString& table, const QString& condition)
    {
        rawExec(path(), QStringLiteral("create trigger kel_fail before %1 on %2 when %3 begin "
                                       "select raise(abort, 'injected failure'); end")
                            .arg(event, table, condition));
    }

    // The person's sections as "FORM PAGE COPY|DESCRIPTION|FORMORDER|STATUS", in list order.
    QStringList sections(std::int32_t person)
    {
        jet::Recordset rs = db().OpenRecordset(
            s("select * from PERSONS_SECTIONS where PERSONNO = ? order by FORMORDER, COPY, PAGE"), {person});
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext())
            out.append(QStringLiteral("%1%2 %3|%4|%5|%6")
                           .arg(rs.Field(s("FORM")).toString(), rs.Field(s("PAGE")).toString(),
                                rs.Field(s("COPY")).toString(), rs.Field(s("DESCRIPTION")).toString(),
                                rs.Field(s("FORMORDER")).toString(), rs.Field(s("STATUS")).toString()));
        return out;
    }

    // The copies of a page table's rows of the person, in rowid order ("-" for a table without COPY).
    QStringList pageCopies(const QString& table, std::int32_t person)
    {
        jet::Recordset rs = db().OpenRecordset(
            QStringLiteral("select * from %1 where PERSONNO = ? order by rowid").arg(table), {person});
        QStringList out;
        const bool hasCopy = rs.FieldNames().contains(s("COPY"), Qt::CaseInsensitive);
        for (; !rs.Eof(); rs.MoveNext())
            out.append(hasCopy ? rs.Field(s("COPY")).toString() : s("-"));
        return out;
    }

    vb::Variant personField(std::int32_t person, const QString& column)
    {
        jet::Recordset rs = db().OpenRecordset(s("select * from PERSONS where REFNO = ?"), {person});
        return rs.Eof() ? vb::Variant() : rs.Field(column);
    }

    testdb::TempInstallation inst;
};

// A create-mode return for `name` with the main return ticked; add parts with choose().
inline persons::ReturnDetails newReturn(const QString& name = s("Jane Smith"))
{
    persons::ReturnDetails d;
    d.name = name;
    d.birthDate = s("12/05/1950");
    d.spouseBirthDate = s("__/__/____");
    d.ticks[0] = 1;
    d.frontPage[persons::FrontPageDateBox] = s("__/__/____");
    return d;
}

// Ticks a part with a count (for a counted part).
inline void choose(persons::ReturnDetails& d, int part, int count = 1)
{
    const persons::Part& p = persons::part(part);
    d.ticks[static_cast<std::size_t>(part)] = 1;
    if (p.countBox == persons::CountBox::Number)
        d.numberTexts[static_cast<std::size_t>(p.countBoxIndex)] = QString::number(count);
    else if (p.countBox == persons::CountBox::Pages)
        d.pagesTexts[static_cast<std::size_t>(p.countBoxIndex)] = QString::number(count);
}

// The count box of a counted part, or nullptr.
inline QString* countBox(persons::ReturnDetails& d, const persons::Part& p)
{
    const auto i = static_cast<std::size_t>(p.countBoxIndex);
    if (p.countBox == persons::CountBox::Number)
        return &d.numberTexts[i];
    if (p.countBox == persons::CountBox::Pages)
        return &d.pagesTexts[i];
    return nullptr;
}

// The details of an amendment of the person as stored: every held part in state Held with its
// count held, as the dialog sets them when it opens.
inline persons::ReturnDetails amendment(persons::ReturnDetails stored, std::int32_t person)
{
    persons::ReturnDetails d = stored;
    d.editMode = true;
    d.personNo = person;
    for (const persons::Part& p : persons::parts()) {
        const auto k = static_cast<std::size_t>(p.index);
        const bool held = stored.ticks[k] != 0; // the main return is always held
        d.suppleState[k] = held ? persons::supple::Held : persons::supple::NotHeld;
        const QString* box = countBox(stored, p);
        const auto count = static_cast<std::int16_t>(held && box ? persons::countOf(*box) : 0);
        const auto i = static_cast<std::size_t>(p.countBoxIndex);
        if (p.countBox == persons::CountBox::Number)
            d.numberHeld[i] = count;
        else if (p.countBox == persons::CountBox::Pages)
            d.pagesHeld[i] = count;
    }
    return d;
}

} // namespace returnstest
