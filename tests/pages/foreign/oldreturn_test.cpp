// A return saved by a build whose foreign page 4 carried nothing into page 2: the upgrade of the
// database at the first start brings page 2's property rows up to what page 4 carries, so the
// calculators tax the property without the pages being opened; a later start writes nothing, a
// page 4 without figures and a person without page 2 carry nothing, and an upgrade that cannot
// write leaves the file as it was.
#include "calc/income/calculate.h"
#include "db/testdb.h"
#include "jet/database.h"
#include "jet/upgrade.h"
#include "pages/foreign/incomegains/registration.h"
#include "pages/foreign/property/registration.h"
#include "pages/pagefixture.h"
#include "shell/busy.h"
#include "shell/core/checks.h"
#include "shell/kelbase.h"
#include "shell/startup.h"
#include "ui/ui.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using testdb::Values;

vb::Variant v(const char* text)
{
    return vb::Variant(QString::fromUtf8(text));
}

class OldReturnTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile ini(QDir(m_install.windir()).filePath(QStringLiteral("Kelodge.ini")));
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write("[Config]\nShowStartHelper=0\n");
        // As the program registers its pages before it starts.
        pages::registerForeignPropertyPage();
        pages::registerForeignIncomeGainsPages();
    }
    void TearDown() override
    {
        kelbase::closeStartupWindows();
        kelbase::closeTaxDatabase();
        kelbase::setStartupWindows({});
        kelbase::ResetBusy();
    }

    const jet::Database& db() { return m_install.db(); }

    // A person with rows as an earlier build left them: page 2 (none when `page2` is empty) and
    // page 4 once per property.
    std::int32_t addOld(const Values& page2, const QList<Values>& properties)
    {
        // The tables as the earlier build left them: the upgrade to the current version is due.
        jet::setSchemaVersion(db(), 2);
        const std::int32_t person = testdb::addPerson(db());
        if (!page2.isEmpty())
            testdb::addPageRow(db(), QStringLiteral("_FR2"), person, 1, page2);
        for (int copy = 1; copy <= properties.size(); ++copy)
            testdb::addPageRow(db(), QStringLiteral("_FR4"), person, copy, properties[copy - 1]);
        return person;
    }
    QString page2(std::int32_t person, const char* column)
    {
        jet::Recordset rs = db().OpenRecordset(QStringLiteral("select * from _FR2 where PERSONNO = ?"),
                                               {vb::Variant(person)});
        return rs.Eof() ? QStringLiteral("<no row>") : kelbase::vNullToText(rs.Field(QString::fromUtf8(column)));
    }
    // Each column of the person's page 2 with the text it shows (blanks do not count).
    void expectPage2(std::int32_t person, const QList<std::pair<const char*, const char*>>& expected)
    {
        for (const auto& [column, text] : expected)
            EXPECT_EQ(page2(person, column).trimmed(), QString::fromUtf8(text)) << column;
    }
    // Starts the program as the user does, answering no message; true when it started.
    bool start()
    {
        testui::MessageScript none;
        try {
            kelbase::Main();
        } catch (const forms::ProcessEnded&) {
            return false;
        }
        return kelbase::gdbTax() && kelbase::mainWindow() && kelbase::mainWindow()->isVisible();
    }
    void leave()
    {
        kelbase::closeStartupWindows();
        kelbase::closeTaxDatabase();
    }
    // The database's files as they stand, every committed change in the file itself.
    QByteArray fileBytes()
    {
        jet::flushAllDatabases();
        QByteArray bytes;
        for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
            QFile file(m_install.databasePath() + suffix);
            if (file.open(QIODevice::ReadOnly))
                bytes += file.readAll();
        }
        return bytes;
    }

    testdb::TempInstallation m_install;
    testui::EndTrap m_end;
};

// Page 4: income 10,000 less expenses 2,000 is the adjusted profit 6.26 8,000; less the loss
// brought forward 1,000, 6.29 left empty, the profit for the year is 7,000, and its foreign tax 200
// leaves 6,800 chargeable in row 13. Page 2's pension of row 1 (500 chargeable) makes 6.4 7,300.
// That is the foreign line W6 and the whole income W12; less the personal allowance 3,765 leaves
// 3,535 taxable, all in the lower band of 3,900 at 20%: 707 due.
TEST_F(OldReturnTest, TheStartCarriesPageFourIntoPageTwoAndTheCalculatorTaxesIt)
{
    const std::int32_t person =
        addOld({{QStringLiteral("CO1"), v("Spain")}, {QStringLiteral("ABT1"), v("500")}, {QStringLiteral("AC1"), v("500")},
                {QStringLiteral("CO13"), v("France")}, {QStringLiteral("ABT13"), v("0")}, {QStringLiteral("FT13"), v("0")},
                {QStringLiteral("AC13"), v("0")}, {QStringLiteral("6_3"), v(" 0")}, {QStringLiteral("6_4"), v(" 500")}},
               {{{QStringLiteral("6_11"), v("10000")}, {QStringLiteral("6_12"), v("2000")},
                 {QStringLiteral("6_26"), v(" 8000")}, {QStringLiteral("6_28"), v("1000")}, {QStringLiteral("6_30"), v("200")}}});
    EXPECT_EQ(calc::calculate(db(), person, calc::Calculator::Standard).sheet["W6"], 500); // as stored

    ASSERT_TRUE(start());
    expectPage2(person, {{"ABT13", "7000"}, {"FT13", "200"}, {"AC13", "6800"}, {"6_4", "7300"}, {"6_3", "0"},
                         {"CO13", "France"}, {"CO1", "Spain"}, {"ABT1", "500"}, {"ABT14", ""}});

    const calc::Result run = calc::calculate(*kelbase::gdbTax(), person, calc::Calculator::Standard);
    ASSERT_TRUE(run.found);
    EXPECT_EQ(run.sheet["W6"], 7300);
    EXPECT_EQ(run.sheet["W12"], 7300);
    EXPECT_EQ(run.sheet["W56"], 707);
}

// Only the copies whose page 4 holds figures are carried, and only into persons who have page 2.
TEST_F(OldReturnTest, APageFourWithoutFiguresAndAPersonWithoutPageTwoAreLeftAlone)
{
    // Copy 1 holds no figure: its row 13 keeps what was typed there. Copy 2 carries 6.29 4,500 as
    // typed; with tax credit relief claimed its 4,500 is chargeable whole: 6.4 300 + 4,500.
    const std::int32_t two = addOld({{QStringLiteral("ABT13"), v("300")}, {QStringLiteral("FT13"), v("20")},
                                     {QStringLiteral("AC13"), v("280")}, {QStringLiteral("AC14_RELIEF"), vb::Variant(true)},
                                     {QStringLiteral("UKT2"), v("15")}, {QStringLiteral("6_4"), v(" 280")}},
                                    {{{QStringLiteral("AD1"), v("Villa Uno")}},
                                     {{QStringLiteral("6_11"), v("6000")}, {QStringLiteral("6_29"), v("4500")},
                                      {QStringLiteral("6_30"), v("100")}}});
    // Page 4 empty: page 2's rows stay as typed, and its totals follow its rows.
    const std::int32_t empty = addOld({{QStringLiteral("ABT13"), v("10")}, {QStringLiteral("6_4"), v(" 999")}}, {{}});
    const std::int32_t none = addOld({}, {{{QStringLiteral("6_11"), v("800")}}});

    ASSERT_TRUE(start());
    expectPage2(two, {{"ABT13", "300"}, {"FT13", "20"}, {"AC13", "280"}, {"ABT14", "4500"}, {"FT14", "100"},
                      {"AC14", "4500"}, {"6_3", "15"}, {"6_4", "4780"}});
    expectPage2(empty, {{"ABT13", "10"}, {"6_4", "0"}});
    EXPECT_EQ(page2(none, "ABT13"), u"<no row>");
    EXPECT_EQ(testdb::countRows(db(), QStringLiteral("_FR2"), QStringLiteral("PERSONNO = ?"), {vb::Variant(none)}), 0);
}

// Once the first start has upgraded the database, a start does not write it.
TEST_F(OldReturnTest, AStartWritesNothingToADatabaseAlreadyUpToDate)
{
    const std::int32_t person = addOld({{QStringLiteral("ABT13"), v("0")}, {QStringLiteral("6_4"), v(" 0")}},
                                       {{{QStringLiteral("6_11"), v("900")}}, {}});
    ASSERT_TRUE(start());
    leave();
    ASSERT_EQ(page2(person, "ABT13"), u"900");
    const QByteArray mended = fileBytes();
    ASSERT_TRUE(start());
    leave();
    EXPECT_EQ(fileBytes(), mended);
    EXPECT_EQ(jet::schemaVersion(db()), jet::currentSchemaVersion());
}

// Another process holds the write lock: the upgrade cannot write, the start stops with the file as
// it was, and the next start upgrades it.
TEST_F(OldReturnTest, AFailedWriteLeavesTheFileAsItWasAndTheProgramStarts)
{
    const std::int32_t person = addOld({{QStringLiteral("ABT13"), v("0")}, {QStringLiteral("AC13"), v("0")},
                                        {QStringLiteral("6_4"), v(" 0")}},
                                       {{{QStringLiteral("6_11"), v("900")}}});
    const std::int32_t other = testdb::addPerson(db(), QStringLiteral("Other"));
    jet::setLockTimeout(200);
    {
        testpages::LockHolder holder(m_install.paths().taxData, other);
        ASSERT_TRUE(holder.locked());
        testui::MessageScript refused;
        refused.expect(QStringLiteral("Lodgeon"),
                       QStringLiteral("Lodgeon cannot start.\n\nError 3260 - Couldn't update; currently locked by "
                                      "another user.\n\nFile: ") +
                           m_install.databasePath());
        try {
            kelbase::Main();
        } catch (const forms::ProcessEnded&) {
        }
        EXPECT_EQ(refused.pending(), 0);
        leave();
    }
    jet::setLockTimeout(2000);
    expectPage2(person, {{"ABT13", "0"}, {"AC13", "0"}, {"6_4", "0"}});
    EXPECT_EQ(jet::schemaVersion(db()), 2);
    ASSERT_TRUE(start());
    expectPage2(person, {{"ABT13", "900"}, {"AC13", "900"}, {"6_4", "900"}});
}

} // namespace
