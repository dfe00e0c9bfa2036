// The help keys of the capital gains pages find their own topics: the question labels' keywords in
// "Kelhints.hlp", the box numbers 8.1 to 8.17 in "Kelboxes.hlp".
#include "db/testdb.h"
#include "help/helpfile.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Loads a help file from the installation's program folder. A failed load is recorded with its
// error text and an empty HelpFile is returned, so the caller's lookups still run instead of
// reading an empty optional.
help::HelpFile gainsHelpFile(const testdb::TempInstallation& inst, const char* name)
{
    QString error;
    const auto loaded = help::HelpFile::load(QDir(inst.paths().exe).filePath(QLatin1String(name)), &error);
    EXPECT_TRUE(loaded.has_value()) << error.toStdString();
    return loaded.value_or(help::HelpFile());
}

TEST(GainsHelp, EveryKeyOfTheCapitalGainsPagesHasATopic)
{
    testdb::TempInstallation inst;
    const help::HelpFile hints = gainsHelpFile(inst, "Kelhints.hlp");
    const help::HelpFile boxes = gainsHelpFile(inst, "Kelboxes.hlp");
    QStringList hintKeys;
    for (const char* key : {"chargeable gains", "allowable losses", "Trading losses", "offshore trusts",
                            "Chargeable gains", "capital losses", "Assets"})
        hintKeys.append(QString::fromUtf8(key));
    QStringList boxKeys;
    for (int k = 1; k <= 17; ++k)
        boxKeys.append(QStringLiteral("8.%1").arg(k));
    // Each file is paired with its own keys, by pointer so that the loaded file is not copied.
    for (const auto& [file, keys] : {std::pair{&hints, hintKeys}, std::pair{&boxes, boxKeys}})
        for (const QString& key : keys) {
            // Only the flag decides, not the topic returned. It starts false for each key, so one
            // key's hit cannot count for the next.
            bool exact = false;
            file->findKeyword(key, &exact);
            EXPECT_TRUE(exact) << key.toStdString();
        }
}

} // namespace
