// A save that fails at any of its writes leaves page 7, the person and the result row as they were,
// and the same save run again once the cause is gone stores everything.
#include "calc/windows/savecalcs.h"
#include "db/testdb.h"

#include <gtest/gtest.h>

namespace {

// Blocks one write of a save at a time with a database trigger and compares a full text snapshot
// of the three tables before and after the failure. Dropping the trigger and saving the same sheet
// again shows that the failed attempt left nothing behind to hinder it. The sheets are made by
// hand, so no calculation takes part.
QString failText(const char* text)
{
    return QString::fromUtf8(text);
}

struct FailPoint
{
    // Also used as the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* trigger; // the statement the injected failure stops: "update on _TR7"
    // Decides which write happens: without an earlier row the save inserts into TAXCALC, with one
    // it updates, and each trigger fires only on its own kind.
    bool savedBefore;    // the person's result row is there from an earlier save
};

void PrintTo(const FailPoint& point, std::ostream* out)
{
    *out << point.name;
}

// Whole pounds go in by the index operator, while W70 goes through money() because it can hold
// pence.
calc::Sheet failSheet(std::int32_t totalDue, double firstPayment)
{
    calc::Sheet sheet(calc::Calculator::Standard);
    sheet["W12"] = 27000;
    sheet["W56"] = totalDue;
    sheet.money("W70") = vb::Currency::fromDouble(firstPayment);
    return sheet;
}

class SaveFailure : public ::testing::TestWithParam<FailPoint>
{
protected:
    // Every column of the person's rows in the three tables a save writes.
    QStringList stored(std::int32_t person)
    {
        QStringList out;
        // PERSONS is keyed by REFNO, the other two by PERSONNO.
        for (const auto& [table, key] : {std::pair{"_TR7", "PERSONNO"}, std::pair{"PERSONS", "REFNO"},
                                         std::pair{"TAXCALC", "PERSONNO"}}) {
            jet::Recordset rs = inst.db().OpenRecordset(
                failText("select * from %1 where %2 = ?").arg(failText(table), failText(key)), {person});
            for (; !rs.Eof(); rs.MoveNext())
                for (const QString& column : rs.FieldNames()) {
                    const vb::Variant value = rs.Field(column);
                    // Null is written out as a word, so a column changed from null to an empty
                    // text still shows as a difference.
                    out.append(failText("%1.%2=%3")
                                   .arg(failText(table), column,
                                        value.isNull() ? failText("Null") : value.toString()));
                }
        }
        return out;
    }
    testdb::TempInstallation inst;
};

} // namespace

TEST_P(SaveFailure, LeavesEveryTableAsItWasAndTheSaveAgainStoresAll)
{
    const FailPoint& point = GetParam();
    const jet::Database& db = inst.db();
    const std::int32_t person = testdb::addPerson(db);
    testdb::addPageRow(db, failText("_TR7"), person, 0, {{failText("18_1"), failText("1,234.56")}});
    // Saved with 100 and 0, unlike the 1471 and 735.5 tried later, so a half-done update would be
    // visible. It has to run before the trigger exists, or it would fail itself.
    if (point.savedBefore)
        calcwindows::SaveCalcs(db, person, failSheet(100, 0));
    const QStringList before = stored(person);

    db.Execute(
        failText("create trigger kel_fail before %1 begin select raise(abort, 'injected failure'); end")
            .arg(failText(point.trigger)));
    EXPECT_THROW(calcwindows::SaveCalcs(db, person, failSheet(1471, 735.5)), vb::Error);
    EXPECT_EQ(stored(person), before);

    db.Execute(failText("drop trigger kel_fail"));
    calcwindows::SaveCalcs(db, person, failSheet(1471, 735.5));
    jet::Recordset row = db.OpenRecordset(failText("select * from TAXCALC where PERSONNO = ?"), {person});
    EXPECT_EQ(row.Field(failText("W56")).toLong(), 1471);
    EXPECT_EQ(row.Field(failText("W70")).toCurrency(), vb::Currency::fromDouble(735.5));
    // A second row would mean that the repeated save had added one where it should have changed
    // the existing one.
    row.MoveNext();
    EXPECT_TRUE(row.Eof());
    jet::Recordset page7 = db.OpenRecordset(failText("select * from _TR7 where PERSONNO = ?"), {person});
    EXPECT_EQ(page7.Field(failText("18_3")).toString(), failText("1471"));
    // The typed text keeps its comma and pence through both saves.
    EXPECT_EQ(page7.Field(failText("18_1")).toString(), failText("1,234.56"));
}

// The four points cover page 7, the person's mark, and the result row both when added and when
// changed.
INSTANTIATE_TEST_SUITE_P(Writes, SaveFailure,
                         ::testing::Values(FailPoint{"Page7", "update on _TR7", false},
                                           FailPoint{"PersonsMark", "update on PERSONS", false},
                                           FailPoint{"AddingTheResultRow", "insert on TAXCALC", false},
                                           FailPoint{"ChangingTheResultRow", "update on TAXCALC", true}),
                         [](const ::testing::TestParamInfo<FailPoint>& info) { return info.param.name; });
