// Foreign page 3: its 117 columns read and written back, the gain columns bound by their heads, the
// period boxes that keep any text, the amount check, Enter, no wizard, printing and pictures.
#include "fixture.h"

namespace foreigntest {
namespace {

// Adds nothing to ForeignTest; it gives the page 3 tests a suite name of their own.
class Page3Test : public ForeignTest
{
};

// Fills the rows with values that differ from line to line and column to column, so that a box
// bound to the wrong column or row shows a wrong figure. It then types over the first gain row,
// saves, and compares the whole row.
TEST_F(Page3Test, EveryColumnComesBackAndEachGainHeadingHasItsColumn)
{
    testdb::Values values{{QStringLiteral("6_9"), vb::Variant(QStringLiteral(" 69 "))},
                          {QStringLiteral("6_10"), vb::Variant(QStringLiteral("610"))},
                          {QStringLiteral("ADD_INF"), vb::Variant(QStringLiteral("Relief note"))}};
    // Ten rows of income. Only row 10 has its ticks set, so a tick bound to another row shows up
    // both on the page and in the saved row.
    for (int n = 1; n <= 10; ++n) {
        values.append({QStringLiteral("PN%1").arg(n), vb::Variant(QString::number(n))});
        values.append({QStringLiteral("CO%1").arg(n), vb::Variant(QStringLiteral(" Land %1").arg(n))});
        values.append({QStringLiteral("CO%1_UNREM").arg(n), vb::Variant(n == 10)});
        values.append({QStringLiteral("FT%1").arg(n), vb::Variant(QString::number(n * 3))});
        values.append({QStringLiteral("AC%1").arg(n), vb::Variant(QString::number(n * 5))});
        values.append({QStringLiteral("AC%1_RELIEF").arg(n), vb::Variant(n == 10)});
    }
    // The gains have nine rows, one fewer than the income, and their last row is the ticked one.
    for (int n = 1; n <= 9; ++n) {
        values.append({QStringLiteral("AGUK%1").arg(n), vb::Variant(QString::number(n * 100))});
        values.append({QStringLiteral("PGUK%1").arg(n), vb::Variant(QStringLiteral("%1 years").arg(n))});
        values.append({QStringLiteral("AGFO%1").arg(n), vb::Variant(QString::number(n * 200))});
        // The argument is n - 1, so row 9 holds 1998-96. It is plain text to the program, and the
        // years need not make sense.
        values.append({QStringLiteral("PGFO%1").arg(n), vb::Variant(QStringLiteral("199%1-96").arg(n - 1))});
        values.append({QStringLiteral("FTP%1").arg(n), vb::Variant(QString::number(n * 7))});
        values.append({QStringLiteral("FTP%1_RELIEF").arg(n), vb::Variant(n == 9)});
    }
    const std::int32_t person = addForeign({.page3 = values});
    openForeign(3);
    EXPECT_EQ(shown("mtxPage", 9), u"10");
    EXPECT_EQ(shown("mtxCountry", 9), u"Land 10");
    EXPECT_EQ(tick(box("chkAmtCharg", 9)), 1);
    // The control names do not match their columns, so go by the pairs checked here: mtxAgUK shows
    // AGUK, mtxAmFo shows PGUK, mtkAmFoUk shows AGFO, mtxPeriod shows PGFO and mtxFTP shows FTP.
    // For row 9 that is 900, 9 years, 1800 (9 times 200), 1998-96 and 63 (9 times 7).
    EXPECT_EQ(shown("mtxAgUK", 8), u"900");
    EXPECT_EQ(shown("mtxAmFo", 8), u"9 years");
    EXPECT_EQ(shown("mtkAmFoUk", 8), u"1800");
    EXPECT_EQ(shown("mtxPeriod", 8), u"1998-96");
    EXPECT_EQ(shown("mtxFTP", 8), u"63");
    EXPECT_EQ(tick(box("chkFTP", 8)), 1);
    EXPECT_EQ(text(QStringLiteral("mtxMain(0)")), u"69");

    // Typed under each gain heading of the first gain row.
    typeAndLeave(box("mtxAgUK", 0), QStringLiteral("1500"), box("mtxAmFo", 0));
    // A period typed into a box whose name suggests an amount: it must be accepted without an
    // amount check and end up in PGUK1.
    typeAndLeave(box("mtxAmFo", 0), QStringLiteral("1990-96"), box("mtkAmFoUk", 0));
    typeAndLeave(box("mtkAmFoUk", 0), QStringLiteral("1700"), box("mtxPeriod", 0));
    typeAndLeave(box("mtxPeriod", 0), QStringLiteral("6 years"), box("mtxFTP", 0));
    // The last box of the row is left for the next row, so that this figure too is taken over
    // before the save.
    typeAndLeave(box("mtxFTP", 0), QStringLiteral("250"), box("mtxAgUK", 1));
    saveByNext();
    const QMap<QString, vb::Variant> row = wholeRow(3, person);
    // The 117 columns of the page and two more.
    EXPECT_EQ(row.size(), 119);
    EXPECT_EQ(row.value(QStringLiteral("AGUK1")).toString(), u"1500");
    EXPECT_EQ(row.value(QStringLiteral("PGUK1")).toString(), u"1990-96");
    EXPECT_EQ(row.value(QStringLiteral("AGFO1")).toString(), u"1700");
    EXPECT_EQ(row.value(QStringLiteral("PGFO1")).toString(), u"6 years");
    EXPECT_EQ(row.value(QStringLiteral("FTP1")).toString(), u"250");
    for (const auto& [name, value] : values) {
        // Passes over the five columns typed over above, which were checked one by one: AGUK1,
        // PGUK1, AGFO1, PGFO1 and FTP1. Others that end in 1, such as PN1 or AC1, are still
        // compared, and so is FTP1_RELIEF, which ends differently.
        if (name.endsWith(QLatin1Char('1')) && (name.startsWith(QLatin1String("AG")) || name.startsWith(QLatin1String("PG")) ||
                                               name == u"FTP1"))
            continue;
        SCOPED_TRACE(name.toStdString());
        // Ticks are compared as true or false. The rest is compared as trimmed text, since " Land
        // 1" and " 69 " were stored with spaces that the save must drop.
        if (name.endsWith(QLatin1String("_UNREM")) || name.endsWith(QLatin1String("_RELIEF")))
            EXPECT_EQ(row.value(name).toBool(), value.toBool());
        else
            EXPECT_EQ(row.value(name).toString(), value.toString().trimmed());
    }
}

TEST_F(Page3Test, AmountsAreCheckedAndNamesAndPeriodsAreNot)
{
    addForeign();
    openForeign(3);
    // An amount box left empty turns into 0. The name, page and period boxes below get no such
    // treatment.
    typeAndLeave(box("mtxFortax", 0), QString(), box("mtxAmtCharg", 0));
    EXPECT_EQ(shown("mtxFortax", 0), u"0");
    typeAndLeave(box("mtxCountry", 0), QStringLiteral("Eire"), box("mtxPage", 0));
    EXPECT_EQ(shown("mtxCountry", 0), u"Eire");
    // The third character is lost, so F2x becomes F2, and no message appears.
    typeAndLeave(box("mtxPage", 0), QStringLiteral("F2x"), box("mtxCountry", 1));
    EXPECT_EQ(shown("mtxPage", 0), u"F2");
    // Words are kept in a period box as typed; the amount check would not let them pass.
    typeAndLeave(box("mtxPeriod", 0), QStringLiteral("five years"), box("mtxFTP", 0));
    EXPECT_EQ(shown("mtxPeriod", 0), u"five years");
    testui::MessageScript messages;
    messages.expect(QStringLiteral("Check Currency"), QStringLiteral("Data entered too long."));
    // Eleven digits are too many for an amount. The message offers no choice, and the focus must
    // come back to the box although the typing aimed for the next row.
    typeAndLeave(box("mtxFTP", 1), QStringLiteral("12345678901"), box("mtxAgUK", 2));
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(testui::focused(), control(box("mtxFTP", 1)));
}

TEST_F(Page3Test, EnterMovesOnAsTabAndThereIsNoWizard)
{
    addForeign();
    openForeign(3);
    QWidget* start = control(box("mtxFortax", 0));
    testui::focus(start);
    testui::type(QStringLiteral("5"));
    testui::press(Qt::Key_Return);
    testui::settle();
    EXPECT_NE(testui::focused(), start);
    testui::MessageScript messages;
    // The message is expected before Wizard() is called, because the call shows it and waits for
    // it to be answered.
    messages.expect(QStringLiteral("Wizards"), QStringLiteral("No Wizard is available for this form"));
    openedPage()->Wizard();
    EXPECT_EQ(messages.pending(), 0);
}

TEST_F(Page3Test, TheReportPrintsThePersonsPage)
{
    // PGFO2 checks that a period is printed as it stands, while the amounts 3456 and 2468 gain
    // their separators.
    addForeign({.page3 = {{QStringLiteral("CO1"), vb::Variant(QStringLiteral("Belgium"))},
                          {QStringLiteral("FT1"), vb::Variant(QStringLiteral("3456"))},
                          {QStringLiteral("PGFO2"), vb::Variant(QStringLiteral("1990-96"))},
                          {QStringLiteral("6_10"), vb::Variant(QStringLiteral("2468"))}}});
    openForeign(3);
    const QString printed = printedText();
    if (printed.isEmpty())
        GTEST_SKIP() << "pdftotext is missing";
    for (const char* expected : {"Foreign - Page 3", "Belgium", "3,456", "1990-96", "2,468"})
        EXPECT_TRUE(printed.contains(QLatin1String(expected))) << expected;
}

// The rows of income, and those of gains, stand in the same columns on both their parts, and each
// total under its column: E, and the foreign tax paid.
TEST_F(Page3Test, TheColumnsStandAlikeOnBothPartsOfTheirRows)
{
    // The window gets a fixed size first, as the positions compared below depend on how the form
    // is laid out.
    m_main->showNormal();
    m_main->resize(1100, 800);
    addForeign();
    pages::PageBase* page = openForeign(3);
    ASSERT_NE(page, nullptr);
    const QStringList income{QStringLiteral("mtxPage"),     QStringLiteral("mtxCountry"),
                             QStringLiteral("chkCountry"),  QStringLiteral("mtxFortax"),
                             QStringLiteral("mtxAmtCharg"), QStringLiteral("chkAmtCharg")};
    const QStringList gains{QStringLiteral("mtxAgUK"), QStringLiteral("mtxAmFo"), QStringLiteral("mtkAmFoUk"),
                            QStringLiteral("mtxPeriod"), QStringLiteral("mtxFTP"), QStringLiteral("chkFTP")};
    // The last argument is the row index: rows 1 and 6 are taken as samples of the income on parts
    // 1 and 2. Their left edges must agree for every control in the list, so the columns do not
    // shift when the user changes parts.
    EXPECT_EQ(leftsOn(page, 1, income, 0), leftsOn(page, 2, income, 5));
    // mtxMain(0) is the total of column E and mtxMain(1), below, that of the foreign tax paid;
    // each must start where the boxes above it start.
    EXPECT_EQ(leftsOn(page, 2, {QStringLiteral("mtxMain")}, 0), leftsOn(page, 2, {QStringLiteral("mtxAmtCharg")}, 5));
    EXPECT_EQ(leftsOn(page, 3, gains, 0), leftsOn(page, 4, gains, 5));
    EXPECT_EQ(leftsOn(page, 4, {QStringLiteral("mtxMain")}, 1), leftsOn(page, 4, {QStringLiteral("mtxFTP")}, 5));
    closeQuietly(page);
}

// The periods the gains accrued over print whole, at the forty characters the boxes take.
TEST_F(Page3Test, ThePrintedPeriodsAreWhole)
{
    const QString uk = QStringLiteral("From 6 April 1990 to 5 April 1997, 7 yrs");
    const QString abroad = QStringLiteral("1 January 1991 to 31 December 1996 (6 y)");
    // Guards the test itself: a sample shortened by a later edit would no longer fill the box, and
    // the test would pass without proving anything.
    ASSERT_EQ(uk.size(), 40);
    ASSERT_EQ(abroad.size(), 40);
    // The ten-digit amount, the largest a signed 32-bit number holds, stands beside the first
    // period so that both are at their widest. PGFO1 and PGFO9 put the same text in the first and
    // last gain rows.
    addForeign({.page3 = {{QStringLiteral("AGUK1"), vb::Variant(QStringLiteral("2147483647"))},
                          {QStringLiteral("PGUK1"), vb::Variant(uk)},
                          {QStringLiteral("PGFO1"), vb::Variant(abroad)},
                          {QStringLiteral("PGFO9"), vb::Variant(abroad)}}});
    openForeign(3);
    const QString printed = printedText();
    if (printed.isEmpty())
        GTEST_SKIP() << "pdftotext is missing";
    // simplified() turns line breaks and runs of spaces into single spaces, so a period that is
    // printed over two lines still counts as whole.
    EXPECT_TRUE(printed.simplified().contains(uk)) << printed.toStdString();
    // One match for each of the two rows; a single match would mean that one of them was cut or
    // left out.
    EXPECT_EQ(printed.simplified().count(abroad), 2);
    // Asks the same of the whole report, not just of the periods: no text may be cut off by its
    // field.
    EXPECT_EQ(textsCutOffInPrint(), QStringList());
}

TEST_F(Page3Test, PicturesOfEachPart)
{
    if (!screenshotsWanted())
        GTEST_SKIP() << "KELODGE_SCREENSHOTS names no folder";
    m_main->showNormal();
    m_main->resize(1100, 800);
    addForeign({.page3 = {{QStringLiteral("CO1"), vb::Variant(QStringLiteral("Belgium"))}}});
    pages::PageBase* page = openForeign(3);
    // Part numbers start at 1 and go into the picture's name, so each part gets a file of its own.
    for (int part = 1; part <= page->partCount(); ++part) {
        page->selectPart(part);
        screenshot(QStringLiteral("fr3-part%1").arg(part));
    }
    closeQuietly(page);
}

} // namespace
} // namespace foreigntest
