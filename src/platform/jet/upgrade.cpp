#include "jet/upgrade.h"

#include "jet/connection.h"
#include "jet/maker.h"
#include "jet/shape.h"
#include "jet/shippedrows.h"
#include "vb/date.h"

namespace jet {
namespace {

bool hasEntry(const Database& db, const char* type, const QString& name)
{
    detail::Statement s = db.connection()->prepare(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = ? AND name = ? COLLATE NOCASE"));
    s.bind({vb::Variant(QString::fromLatin1(type)), vb::Variant(name)});
    return s.step();
}

// Runs the schema statements (as data/schema writes them) whose table or index the file lacks.
void createMissing(const Database& db, const QString& schema)
{
    for (const QString& statement : schemaStatements(schema)) {
        const SchemaObject object = schemaObject(statement);
        if (!hasEntry(db, object.isIndex ? "index" : "table", object.name))
            db.Execute(schemaSql(statement));
    }
}

// What the wizards last wrote into the page boxes, as the table was first made.
void createWizardWritten(const Database& db)
{
    createMissing(db, QStringLiteral(R"(
        CREATE TABLE WIZ_WRITTEN (
            PERSONNO LONG,
            PAGE TEXT(10),
            COPY SHORT,
            BOX TEXT(40),
            FIGURE TEXT(255)
        );
        CREATE INDEX PERSONNO ON WIZ_WRITTEN (PERSONNO, PAGE, COPY, BOX);
    )"));
}

// The share options wizard once kept an exercise's number of shares and option price in the grant
// columns of 2.36 and 2.37; they belong in the exercise columns, where it reads them now. A figure
// moves only into an exercise column that is empty, so nothing typed there is replaced.
void moveExerciseFigures(const Database& db)
{
    if (!hasEntry(db, "table", QStringLiteral("_SS2")))
        return;
    for (const auto& [grant, exercise] : {std::pair{"2_36a", "2_36b"}, std::pair{"2_37a", "2_37b"}})
        db.Execute(QStringLiteral("UPDATE \"_SS2\" SET \"%2\" = \"%1\", \"%1\" = NULL WHERE EVENT = 2 AND "
                                  "trim(coalesce(\"%1\", '')) <> '' AND trim(coalesce(\"%2\", '')) = ''")
                       .arg(QLatin1String(grant), QLatin1String(exercise)));
}

// The retail price index before January 1987 was shipped rounded to two places; the Revenue's
// indexation tables work those months from the 1974-based index divided by 3.945, to three places.
// A month moves only while it holds the figure shipped, so an index the user changed stays.
void preciseEarlyPriceIndex(const Database& db)
{
    if (!hasEntry(db, "table", QStringLiteral("RPI")))
        return;
    // The 1974-based index (January 1974 = 100) of each month from March 1982, in tenths.
    static const int since1974[] = {
        3134, 3197, 3220, 3229, 3230, 3231, 3229, 3245, 3261, 3255,                   // 1982, from March
        3259, 3273, 3279, 3325, 3339, 3347, 3365, 3380, 3395, 3407, 3419, 3428,       // 1983
        3426, 3440, 3451, 3497, 3510, 3519, 3515, 3548, 3555, 3577, 3588, 3585,       // 1984
        3598, 3627, 3661, 3739, 3756, 3764, 3757, 3767, 3765, 3771, 3784, 3789,       // 1985
        3797, 3811, 3816, 3853, 3860, 3858, 3847, 3859, 3878, 3884, 3917, 3930,       // 1986
    };
    // tenths / 10 / 3.945 in thousandths (or hundredths), a half upwards, worked in whole numbers.
    const auto quotient = [](int tenths, int scale) {
        const long long exact = 100LL * scale * tenths; // over 3945
        return double((2 * exact + 3945) / (2 * 3945)) / scale;
    };
    int month = 3;
    int year = 1982;
    for (const int tenths : since1974) {
        db.Execute(QStringLiteral("UPDATE RPI SET RPI = ? WHERE \"DATE\" = ? AND abs(RPI - ?) < 0.000001"),
                   {quotient(tenths, 1000), vb::Date::fromYmd(year, month, 1), quotient(tenths, 100)});
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
}

std::function<void(const Database&)>& returnsRework()
{
    static std::function<void(const Database&)> rework;
    return rework;
}

// Returns saved by a build that worked figures out only as pages were opened, or at every start.
void reworkReturns(const Database& db)
{
    if (const auto& rework = returnsRework())
        rework(db);
}

} // namespace

void setReturnsRework(std::function<void(const Database&)> rework)
{
    returnsRework() = std::move(rework);
}

const QList<UpgradeStep>& upgradeSteps()
{
    static const QList<UpgradeStep> steps = {
        {1, "the table of what the wizards wrote", createWizardWritten},
        {2, "share option exercises in the exercise columns", moveExerciseFigures},
        {3, "the price index before 1987 at the Revenue's precision", preciseEarlyPriceIndex},
        {4, "every return's worked-out and carried figures from its stored rows", reworkReturns},
    };
    return steps;
}

int currentSchemaVersion()
{
    return upgradeSteps().last().version;
}

int schemaVersion(const Database& db)
{
    if (!db.isOpen())
        vb::raise(vb::err::ObjectVariableNotSet);
    detail::Statement s = db.connection()->prepare(QStringLiteral("PRAGMA user_version"));
    return s.step() ? int(s.int64(0)) : 0;
}

void setSchemaVersion(const Database& db, int version)
{
    if (!db.isOpen())
        vb::raise(vb::err::ObjectVariableNotSet);
    db.connection()->exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

int upgradeDatabase(const Database& db)
{
    return upgradeDatabase(db, upgradeSteps());
}

int upgradeDatabase(const Database& db, const QList<UpgradeStep>& steps)
{
    return upgradeDatabase(db, steps, programSchema());
}

int upgradeDatabase(const Database& db, const QList<UpgradeStep>& steps, const QString& schema)
{
    const int latest = steps.isEmpty() ? 0 : steps.last().version;
    const auto refuseNewer = [&](int found) {
        if (found > latest)
            throw vb::Error(err::NotADatabase,
                            QStringLiteral("The database was made by a newer version of Lodgeon (its tables are "
                                           "version %1, this version knows up to %2) and cannot be opened by "
                                           "this one. Nothing in it was changed.")
                                .arg(found)
                                .arg(latest));
    };
    const int found = schemaVersion(db);
    refuseNewer(found);
    // A file of this version is written only when its tables are not as the steps make them (a
    // repair lost one, or another program changed one): whatever it records, it is brought to them.
    if (found == latest && shapeStatements(db, schema).isEmpty() && !mayHaveLostShippedRows(db))
        return found;
    Transaction tx(db);
    // Read again under the write lock: another process may have brought it up meanwhile.
    const int before = schemaVersion(db);
    refuseNewer(before);
    for (const UpgradeStep& step : steps)
        if (step.version > before)
            step.apply(db);
    bringToShape(db, schema);
    // The tables made just now are read as they now are; then the shipped rows a repair lost go back.
    db.connection()->forgetSchema();
    putBackShippedRows(db, lostShippedRows(db));
    if (before != latest)
        setSchemaVersion(db, latest);
    tx.commit();
    db.connection()->forgetSchema();
    return before;
}

} // namespace jet
