// Capital gains page 2 driven as a user would: "<" and ">" store the asset row shown and read the
// next, every one of the 22 rows shows and stores its own columns, each copy its own row, and the
// page's keys, help label, tooltips and missing row.
#include "forms/help.h"
#include "jet/database.h"
#include "pages/gains/frmcg2.h"
#include "pages/gains/registration.h"
#include "pages/pagefixture.h"
#include "shell/kelbase.h"

namespace {

using testpages::closeQuietly;

QString cg2Name(const char* prefix, int row, const char* suffix = "")
{
    return QString::fromLatin1(prefix) + QString::number(row) + QString::fromLatin1(suffix);
}

// Asset row n as stored: its description and amounts name the row, its ticks follow n's bits.
testdb::Values cg2StoredRow(int row, const QString& tag = QStringLiteral("Asset"))
{
    return {{cg2Name("DOA", row), QStringLiteral("%1 %2").arg(tag).arg(row)},
            {cg2Name("DOA", row, "_UNQUOTED"), vb::Variant((row & 1) != 0)},
            {cg2Name("DP", row), QString::number(row * 100)},
            {cg2Name("NG", row), QString::number(row * 10)},
            {cg2Name("NG", row, "_ESTIMATE"), vb::Variant((row & 2) != 0)},
            {cg2Name("HELD", row), vb::Variant((row & 4) != 0)},
            {cg2Name("AH", row, "_RELIEF"), vb::Variant((row & 8) != 0)},
            {cg2Name("FI", row), QStringLiteral("Info %1").arg(row)}};
}

testdb::Values cg2AllRows(const QString& tag = QStringLiteral("Asset"))
{
    testdb::Values values;
    for (int row = 1; row <= pages::frmCG2::AssetRows; ++row)
        values.append(cg2StoredRow(row, tag));
    return values;
}

class Cg2Test : public testpages::PageFixture
{
protected:
    void registerPages() override { gains::registerGainsPages(); }

    // A person with page 1 and two copies of page 2.
    std::int32_t addTwoCopies(const testdb::Values& first, const testdb::Values& second = {})
    {
        return addReturn({{.form = "CG", .page = 1},
                          {.form = "CG", .page = 2, .copy = 1, .values = first},
                          {.form = "CG", .page = 2, .copy = 2, .values = second}});
    }
    pages::frmCG2* open(int copy = 1) { return dynamic_cast<pages::frmCG2*>(openPage(QStringLiteral("CG"), 2, copy)); }
    void arrow(const char* name) { testui::click(control(QString::fromLatin1(name))); }
    QString row() const { return text(QStringLiteral("txtAsset")); }
    vb::Variant stored(std::int32_t person, const QString& name, int copy = 1)
    {
        return column(QStringLiteral("_CG2"), person, name, copy);
    }
    // The boxes of the row shown against asset row n as cg2StoredRow made it.
    void expectShows(int n, const QString& tag = QStringLiteral("Asset"))
    {
        SCOPED_TRACE(n);
        EXPECT_EQ(row(), QStringLiteral(" %1").arg(n));
        EXPECT_EQ(text(QStringLiteral("txtDesc")), QStringLiteral("%1 %2").arg(tag).arg(n));
        EXPECT_EQ(tick(QStringLiteral("chkUnquoted")), (n & 1) != 0 ? 1 : 0);
        EXPECT_EQ(text(QStringLiteral("mtxAmount(0)")), QString::number(n * 100));
        EXPECT_EQ(text(QStringLiteral("mtxAmount(1)")), QString::number(n * 10));
        EXPECT_EQ(tick(QStringLiteral("chkEstimate")), (n & 2) != 0 ? 1 : 0);
        EXPECT_EQ(tick(QStringLiteral("chkHeld")), (n & 4) != 0 ? 1 : 0);
        EXPECT_EQ(tick(QStringLiteral("chkRelief")), (n & 8) != 0 ? 1 : 0);
        EXPECT_EQ(text(QStringLiteral("txtInfo")), QStringLiteral("Info %1").arg(n));
    }
};

// Every row shows its own eight columns; what is typed on a row reaches that row's columns when ">"
// leaves it, and the other rows keep theirs.
TEST_F(Cg2Test, TheArrowsStepThroughAllRowsStoringEachRowLeft)
{
    const std::int32_t person = addTwoCopies(cg2AllRows());
    ASSERT_NE(open(), nullptr);
    for (int n = 1; n <= pages::frmCG2::AssetRows; ++n) {
        expectShows(n);
        testui::typeInto(control(QStringLiteral("txtInfo")), QStringLiteral("Typed %1").arg(n));
        testui::click(control(QStringLiteral("chkHeld")));
        arrow("cmdNext");
    }
    // ">" on the last row neither writes nor moves.
    EXPECT_EQ(row(), QStringLiteral(" 22"));
    EXPECT_EQ(stored(person, QStringLiteral("FI22")).toString(), QStringLiteral("Info 22"));
    EXPECT_EQ(text(QStringLiteral("txtInfo")), QStringLiteral("Typed 22"));
    for (int n = 1; n < pages::frmCG2::AssetRows; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(stored(person, cg2Name("FI", n)).toString(), QStringLiteral("Typed %1").arg(n));
        EXPECT_EQ(stored(person, cg2Name("HELD", n)).toBool(), (n & 4) == 0);
        EXPECT_EQ(stored(person, cg2Name("DOA", n)).toString(), QStringLiteral("Asset %1").arg(n));
        EXPECT_EQ(stored(person, cg2Name("DP", n)).toString(), QString::number(n * 100));
    }
    // Back on row 21 the page reads what was stored.
    arrow("cmdPrev");
    EXPECT_EQ(row(), QStringLiteral(" 21"));
    EXPECT_EQ(text(QStringLiteral("txtInfo")), QStringLiteral("Typed 21"));
    closeQuietly(openedPage());
}

TEST_F(Cg2Test, BackOnTheFirstRowDoesNothingAndTypedTextComesBackFromTheTable)
{
    const std::int32_t person = addTwoCopies({});
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(row(), QStringLiteral(" 1"));
    // A new row's empty columns show as empty boxes, without a message.
    EXPECT_EQ(text(QStringLiteral("mtxAmount(0)")), QString());
    testui::typeInto(control(QStringLiteral("txtDesc")), QStringLiteral("Shares in Acme"));
    arrow("cmdPrev");
    EXPECT_EQ(row(), QStringLiteral(" 1"));
    EXPECT_TRUE(stored(person, QStringLiteral("DOA1")).isNull());
    arrow("cmdNext");
    EXPECT_EQ(text(QStringLiteral("txtDesc")), QString());
    arrow("cmdPrev");
    EXPECT_EQ(text(QStringLiteral("txtDesc")), QStringLiteral("Shares in Acme"));
    closeQuietly(openedPage());
}

TEST_F(Cg2Test, EachCopyShowsAndStoresItsOwnRows)
{
    const std::int32_t person = addTwoCopies(cg2AllRows(QStringLiteral("First")), cg2AllRows(QStringLiteral("Second")));
    ASSERT_NE(open(2), nullptr);
    expectShows(1, QStringLiteral("Second"));
    arrow("cmdNext");
    expectShows(2, QStringLiteral("Second"));
    testui::typeInto(control(QStringLiteral("txtDesc")), QStringLiteral("Changed"));
    arrow("cmdNext");
    EXPECT_EQ(stored(person, QStringLiteral("DOA2"), 2).toString(), QStringLiteral("Changed"));
    EXPECT_EQ(stored(person, QStringLiteral("DOA2"), 1).toString(), QStringLiteral("First 2"));
    closeQuietly(openedPage());
}

TEST_F(Cg2Test, AMissingRowSaysSoAndNothingIsWritten)
{
    const std::int32_t person = addReturn({{.form = "CG", .page = 2, .copy = 1, .withRow = false}});
    const QString missing = QStringLiteral("An error has occured");
    {
        testui::MessageScript messages;
        messages.expect(QString(), missing);
        ASSERT_NE(open(), nullptr);
        EXPECT_EQ(messages.pending(), 0);
    }
    testui::typeInto(control(QStringLiteral("txtDesc")), QStringLiteral("Lost"));
    {
        testui::MessageScript messages;
        messages.expect(QString(), missing);
        arrow("cmdNext");
        EXPECT_EQ(messages.pending(), 0);
    }
    EXPECT_EQ(row(), QStringLiteral(" 2"));
    EXPECT_FALSE(openedPage()->WriteFormData());
    jet::Recordset rows = db().OpenRecordset(QStringLiteral("select * from _CG2 where PERSONNO = ?"), {vb::Variant(person)});
    EXPECT_TRUE(rows.Eof());
    closeQuietly(openedPage());
}

// A row the database refuses to store stays in view with what was typed, and the page does not step.
TEST_F(Cg2Test, ARowThatCannotBeStoredStaysInView)
{
    const std::int32_t person = addTwoCopies(cg2StoredRow(1));
    ASSERT_NE(open(), nullptr);
    testui::typeInto(control(QStringLiteral("txtDesc")), QStringLiteral("Kept"));
    jet::setLockTimeout(200);
    {
        testpages::LockHolder other(installation().paths().taxData, person);
        ASSERT_TRUE(other.locked());
        testui::MessageScript messages;
        messages.expect(QStringLiteral("Record Locking Control"), QStringLiteral("Record Locked By Another User."),
                        forms::answer::Cancel);
        arrow("cmdNext");
        EXPECT_EQ(messages.pending(), 0);
    }
    jet::setLockTimeout(2000);
    EXPECT_EQ(row(), QStringLiteral(" 1"));
    EXPECT_EQ(text(QStringLiteral("txtDesc")), QStringLiteral("Kept"));
    EXPECT_EQ(stored(person, QStringLiteral("DOA1")).toString(), QStringLiteral("Asset 1"));
    arrow("cmdNext");
    EXPECT_EQ(stored(person, QStringLiteral("DOA1")).toString(), QStringLiteral("Kept"));
    closeQuietly(openedPage());
}

// The row number counts in the change checksum: a page stepped away from its first row asks before
// Esc closes it, one stepped there and back does not.
TEST_F(Cg2Test, EscAfterSteppingAsksToSave)
{
    addTwoCopies({});
    ASSERT_NE(open(), nullptr);
    arrow("cmdNext");
    arrow("cmdPrev");
    testui::focus(control(QStringLiteral("mtxAmount(0)")));
    testui::press(Qt::Key_Escape);
    EXPECT_EQ(openedPage(), nullptr);

    ASSERT_NE(open(), nullptr);
    arrow("cmdNext");
    testui::MessageScript messages;
    messages.expect(QStringLiteral("Close Section"), QStringLiteral("Do you want to save changes first ?"),
                    forms::answer::Cancel);
    testui::focus(control(QStringLiteral("mtxAmount(0)")));
    testui::press(Qt::Key_Escape);
    EXPECT_EQ(messages.pending(), 0);
    ASSERT_NE(openedPage(), nullptr);
    closeQuietly(openedPage());
}

// Enter moves on from every box of one line; letters in an amount box are refused and kept until
// put right; the row number takes no typing.
TEST_F(Cg2Test, KeysOfTheBoxes)
{
    addTwoCopies(cg2StoredRow(1));
    ASSERT_NE(open(), nullptr);
    {
        testui::MessageScript messages;
        messages.expect(QStringLiteral("Check Currency"), QStringLiteral("Data entered is not a valid amount."));
        testui::typeInto(control(QStringLiteral("mtxAmount(0)")), QStringLiteral("abc"));
        testui::press(Qt::Key_Return);
        EXPECT_EQ(messages.pending(), 0);
    }
    EXPECT_EQ(testui::focused(), control(QStringLiteral("mtxAmount(0)")));
    EXPECT_EQ(text(QStringLiteral("mtxAmount(0)")), QStringLiteral("abc"));
    testui::press(Qt::Key_End);
    for (int i = 0; i < 3; ++i)
        testui::press(Qt::Key_Backspace);
    testui::type(QStringLiteral("0"));
    testui::press(Qt::Key_Return);
    EXPECT_EQ(testui::focused(), control(QStringLiteral("mtxAmount(1)")));
    EXPECT_EQ(text(QStringLiteral("mtxAmount(0)")), QStringLiteral("0"));
    testui::focus(control(QStringLiteral("txtDesc")));
    testui::press(Qt::Key_Return);
    EXPECT_EQ(testui::focused(), control(QStringLiteral("chkUnquoted")));
    testui::typeInto(control(QStringLiteral("txtDesc")), QString(45, QLatin1Char('x')));
    EXPECT_EQ(text(QStringLiteral("txtDesc")).size(), 40);
    testui::typeInto(control(QStringLiteral("txtAsset")), QStringLiteral("9"));
    EXPECT_EQ(row(), QStringLiteral(" 1"));
    closeQuietly(openedPage());
}

TEST_F(Cg2Test, TheDescriptionLabelOpensItsHint)
{
    addTwoCopies({});
    ASSERT_NE(open(), nullptr);
    QList<forms::HelpRequest> requests;
    const forms::HelpHandler previous =
        forms::setHelpHandler([&](const forms::HelpRequest& r) { requests.append(r); });
    testui::click(control(QStringLiteral("lblCG2(0)")));
    testui::click(control(QStringLiteral("lblCG2(1)")));
    forms::setHelpHandler(previous);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests[0].file.endsWith(QStringLiteral("Kelhints.hlp")));
    EXPECT_EQ(requests[0].key, QStringLiteral("Assets"));
    closeQuietly(openedPage());
}

// Forward, the page sets Back's tooltip only and offers the wizard at the beginner level first; reached
// with Back it offers nothing and sets no tooltip.
TEST_F(Cg2Test, TheOnePartSetsOnlyBacksTooltipAndOnlyOnAForwardArrival)
{
    addTwoCopies({});
    m_main->setToolbarTooltip(0, QStringLiteral("left before"));
    m_main->setToolbarTooltip(1, QStringLiteral("next before"));
    kelbase::giUserLevel = 1;
    {
        testui::MessageScript messages;
        messages.expect(QStringLiteral("Wizards"), QStringLiteral("Do you want to load the Wizard for this form"),
                        forms::answer::No);
        ASSERT_NE(open(), nullptr);
        EXPECT_EQ(messages.pending(), 0);
    }
    EXPECT_EQ(backTip(), QStringLiteral("Go to previous form"));
    EXPECT_EQ(nextTip(), QStringLiteral("next before"));
    closeQuietly(openedPage());

    // Back from copy 2 arrives on copy 1.
    {
        testui::MessageScript messages;
        messages.expect(QStringLiteral("Wizards"), QStringLiteral("Do you want to load the Wizard for this form"),
                        forms::answer::No);
        ASSERT_NE(open(2), nullptr);
    }
    {
        testui::MessageScript messages;
        messages.expect(QStringLiteral("Save Section"), QStringLiteral("Is this section complete ?"),
                        forms::answer::Yes);
        m_main->setToolbarTooltip(0, QStringLiteral("left before"));
        openedPage()->Move_Previous();
        testui::settle();
        EXPECT_EQ(messages.pending(), 0);
    }
    auto* page = dynamic_cast<pages::frmCG2*>(openedPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(row(), QStringLiteral(" 1"));
    EXPECT_EQ(backTip(), QStringLiteral("left before"));
    kelbase::giUserLevel = 0;
    closeQuietly(page);
}

TEST_F(Cg2Test, Screenshots)
{
    if (!screenshotsWanted())
        GTEST_SKIP() << "KELODGE_SCREENSHOTS names no folder";
    addTwoCopies(cg2AllRows());
    ASSERT_NE(open(), nullptr);
    arrow("cmdNext");
    testui::settle();
    screenshot(QStringLiteral("frmCG2-part1"));
    closeQuietly(openedPage());
}

} // namespace
