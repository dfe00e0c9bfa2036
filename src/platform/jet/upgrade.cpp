#include "jet/upgrade.h"

#include "jet/connection.h"
#include "jet/maker.h"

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

} // namespace

const QList<UpgradeStep>& upgradeSteps()
{
    static const QList<UpgradeStep> steps = {
        {1, "the table of what the wizards wrote", createWizardWritten},
        {2, "share option exercises in the exercise columns", moveExerciseFigures},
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
    const int latest = steps.isEmpty() ? 0 : steps.last().version;
    const auto refuseNewer = [&](int found) {
        if (found > latest)
            throw vb::Error(err::NotADatabase,
                            QStringLiteral("The database was made by a newer version of Kelodge (its tables are "
                                           "version %1, this version knows up to %2) and cannot be opened by "
                                           "this one. Nothing in it was changed.")
                                .arg(found)
                                .arg(latest));
    };
    const int found = schemaVersion(db);
    refuseNewer(found);
    if (found == latest)
        return found;
    Transaction tx(db);
    // Read again under the write lock: another process may have brought it up meanwhile.
    const int before = schemaVersion(db);
    refuseNewer(before);
    for (const UpgradeStep& step : steps)
        if (step.version > before)
            step.apply(db);
    setSchemaVersion(db, latest);
    tx.commit();
    db.connection()->forgetSchema();
    return before;
}

} // namespace jet
