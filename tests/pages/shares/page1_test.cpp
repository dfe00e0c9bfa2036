// Share schemes page 1: its totals worked out when an amount box is left, stored and shown as
// stored, its help labels and its report.
#include "fixture.h"

#include "pages/shares/page1lines.h"

#include "forms/help.h"
#include "shell/kelbase.h"


namespace sharestest {
namespace {

// Ten taxable amounts and 2.31B as stored, the amount typed into 2.30 last, and the totals then.
struct TotalsCase
{
    const char* name;
    // The order is that of the first nine entries of Page1Lines, and an empty string stands for an
    // amount with no figure.
    std::array<const char*, 9> stored; // 2.3 to 2.27
    const char* typed;                 // 2.30
    const char* onP60;                 // 2.31B
    // Computed figures are compared as text: a positive one carries a leading space where its sign
    // would be, as in " 5500", and a negative one starts with the minus, as in "-500".
    const char* total;                 // 2.31A
    const char* net;                   // 2.31
};

class Ss1TotalsTest : public SharesTest, public ::testing::WithParamInterface<TotalsCase>
{
};

// Stores nine amounts, types the tenth and leaves its box, which triggers the sum. The totals are
// checked twice, in the boxes before the save and in the row after it, so a page that shows the
// right sum but writes another would fail.
TEST_P(Ss1TotalsTest, LeavingAnAmountWorksOutTheTotalsWhichAreStored)
{
    const TotalsCase& c = GetParam();
    testdb::Values row{{QStringLiteral("2_31B"), sv(c.onP60)}};
    for (int n = 0; n < 9; ++n)
        row.append({QString::fromLatin1(pages::shares::Page1Lines[std::size_t(n)].amount), sv(c.stored[n])});
    const std::int32_t person = addShares(row);
    openShares(1);
    typeAndLeave(QStringLiteral("mtxAmount(9)"), QString::fromUtf8(c.typed), QStringLiteral("mtxText(0)"));
    EXPECT_EQ(text(QStringLiteral("mtxAmount(10)")), QString::fromUtf8(c.total));
    EXPECT_EQ(text(QStringLiteral("mtxAmount(12)")), QString::fromUtf8(c.net));
    saveByNext();
    EXPECT_EQ(stored(1, person, "2_31A").toString(), QString::fromUtf8(c.total));
    EXPECT_EQ(stored(1, person, "2_31").toString(), QString::fromUtf8(c.net));
    // The amount taken off must come through the save exactly as stored, with no leading space
    // added.
    EXPECT_EQ(stored(1, person, "2_31B").toString(), QString::fromUtf8(c.onP60));
}

// The total is the sum of the ten amounts, and the net is that total less 2.31B. "Separators"
// gives 4500 + 1,000 = 5500, less 500 = 5000. "HalvesToEven" rounds each amount before adding:
// 12.5 becomes 12 and 13.5 becomes 14, so 26. "Beyond32Bits" adds 2147483647 twice, which a 32-bit
// sum could not hold. In "NotANumberCountsNothing" abc adds 0, so 250 + 50 = 300.
INSTANTIATE_TEST_SUITE_P(
    Cases, Ss1TotalsTest,
    ::testing::Values(
        TotalsCase{"Separators", {"100", "200", "300", "400", "500", "600", "700", "800", "900"}, "1,000", "500",
                   " 5500", " 5000"},
        TotalsCase{"HalvesToEven", {"12.5", "13.5", "", "", "", "", "", "", ""}, "0", "", " 26", " 26"},
        TotalsCase{"MoreOnP60ThanTheTotal", {"1,500", "4,000", "", "", "", "", "", "", ""}, "", "6000", " 5500",
                   "-500"},
        TotalsCase{"Beyond32Bits", {"2147483647", "", "", "", "", "", "", "", ""}, "2147483647", "0",
                   " 4294967294", " 4294967294"},
        TotalsCase{"NotANumberCountsNothing", {"abc", "250", "", "", "", "", "", "", ""}, "50", "", " 300", " 300"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SharesTest, TheTotalsShowAsStoredUntilAnAmountIsLeft)
{
    // The stored total disagrees with the amounts on purpose: the one amount is 100 but the total
    // says 999. Showing 999 therefore proves that opening the page calculates nothing.
    addShares({{QStringLiteral("2_3"), sv("100")},
               {QStringLiteral("2_31A"), sv(" 999")},
               {QStringLiteral("2_31B"), sv("9")},
               {QStringLiteral("2_31"), sv(" 990")},
               {QStringLiteral("2_17"), vb::Variant(true)},
               {QStringLiteral("2_16"), sv("Acme plc")}});
    openShares(1);
    EXPECT_EQ(text(QStringLiteral("mtxAmount(10)")), u"999");
    EXPECT_EQ(text(QStringLiteral("mtxAmount(12)")), u"990");
    EXPECT_EQ(tick(QStringLiteral("chkMain(5)")), 1);
    EXPECT_EQ(text(QStringLiteral("mtxText(5)")), u"Acme plc");
    // The company box shows the name as typed, not through an amount format.
    EXPECT_EQ(testui::shownText(control(QStringLiteral("mtxText(5)"))), u"Acme plc");
    // Both totals are results, so their boxes are closed to typing.
    for (const char* closed : {"mtxAmount(10)", "mtxAmount(12)"})
        EXPECT_FALSE(control(QString::fromLatin1(closed))->isEnabled()) << closed;
    // Ticking and leaving a company box work nothing out.
    typeAndLeave(QStringLiteral("mtxText(0)"), QStringLiteral("Beta Ltd"), QStringLiteral("mtxText(1)"));
    EXPECT_EQ(text(QStringLiteral("mtxAmount(10)")), u"999");
    openedPage()->selectPart(3);
    // The 9 typed is the figure the box already held, so leaving the box is what brings the sum up
    // to date: 100 in total, and 100 - 9 = 91 net.
    typeAndLeave(QStringLiteral("mtxAmount(11)"), QStringLiteral("9"), QStringLiteral("txtAdd_Inf"));
    EXPECT_EQ(text(QStringLiteral("mtxAmount(10)")), u" 100");
    EXPECT_EQ(text(QStringLiteral("mtxAmount(12)")), u" 91");
}

// Enter acts like Tab here: from the company to its tick, on to the amount, then down to the
// company of the next line.
TEST_F(SharesTest, EnterInPageOneGoesFromBoxToBoxAlongTheLine)
{
    addShares();
    openShares(1);
    testui::focus(control(QStringLiteral("mtxText(0)")));
    testui::press(Qt::Key_Return);
    EXPECT_EQ(testui::focused(), control(QStringLiteral("chkMain(0)")));
    testui::press(Qt::Key_Return);
    EXPECT_EQ(testui::focused(), control(QStringLiteral("mtxAmount(0)")));
    testui::press(Qt::Key_Return);
    EXPECT_EQ(testui::focused(), control(QStringLiteral("mtxText(1)")));
}

TEST_F(SharesTest, PageOneHelpLabelsOpenTheirTopics)
{
    // A null `file` marks a label that must ask for no help when clicked; `key` is then not read.
    struct HelpCase
    {
        int part;
        const char* label;
        const char* file;
        const char* key;
    };
    const HelpCase cases[] = {
        {2, "2.18", "Kelboxes.hlp", "2.18"},
        {1, "Unquoted", "Kelhints.hlp", "shares unquoted"},
        {1, "Name of company", nullptr, nullptr},
        {3, "2.31A", nullptr, nullptr},
        {3, "2.31", "Kelboxes.hlp", "2.31"},
    };
    addShares();
    pages::PageBase* page = openShares(1);
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A new list for each label, so a request from an earlier click cannot be counted again.
        QList<forms::HelpRequest> asked;
        const forms::HelpHandler previous =
            forms::setHelpHandler([&](const forms::HelpRequest& r) { asked.append(r); });
        page->selectPart(c.part);
        QWidget* label = visibleLabel(QString::fromLatin1(c.label));
        ASSERT_NE(label, nullptr);
        testui::click(label);
        forms::setHelpHandler(previous);
        // Leaves this round early, because the checks below read asked[0], which does not exist
        // when nothing was asked. The size check is an ASSERT for the same reason.
        if (!c.file) {
            EXPECT_TRUE(asked.isEmpty());
            continue;
        }
        ASSERT_EQ(asked.size(), 1);
        // Only the end is compared, so the request may carry a folder before the file name.
        EXPECT_TRUE(asked[0].file.endsWith(QLatin1String(c.file)));
        EXPECT_EQ(asked[0].key, QString::fromLatin1(c.key));
    }
}

TEST_F(SharesTest, PageOnePrintsThePersonsLinesAndTotals)
{
    const std::int32_t person = addShares({{QStringLiteral("2_16"), sv("Acme Holdings plc")},
                                           {QStringLiteral("2_17"), vb::Variant(true)},
                                           {QStringLiteral("2_18"), sv("1300")},
                                           {QStringLiteral("2_31A"), sv(" 1300")},
                                           {QStringLiteral("2_31"), sv(" 1300")},
                                           {QStringLiteral("ADD_INF"), sv("Options of 1990")}});
    openShares(1);
    const QString printed = printedText();
    // Empty text is taken to mean that the tool reading the PDF is absent, so the test is skipped
    // and none of the checks below run.
    if (printed.isEmpty())
        GTEST_SKIP() << "pdftotext is missing";
    // The report is limited to the current person by this selection formula, left in the global by
    // printing.
    EXPECT_EQ(kelbase::gsSQL, QStringLiteral("{_SS1.PERSONNO} = %1").arg(person));
    // The row holds 1300 without a comma, so finding "1,300" shows that the report formats the
    // amount itself.
    for (const char* shown : {"Share Schemes - Page 1", "Acme Holdings plc", "1,300", "2.31A", "Options of 1990"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(shown))) << shown << "\n" << printed.toStdString();
}

TEST_F(SharesTest, PicturesOfPageOne)
{
    if (!screenshotsWanted())
        GTEST_SKIP() << "KELODGE_SCREENSHOTS names no folder";
    addShares({{QStringLiteral("2_1"), sv("Acme Holdings plc")},
               {QStringLiteral("2_2"), vb::Variant(true)},
               {QStringLiteral("2_3"), sv("1300")},
               {QStringLiteral("2_31A"), sv(" 1300")}});
    pages::PageBase* page = openShares(1);
    // Parts count from 1, and each has to be selected before its picture is taken.
    for (int part = 1; part <= page->partCount(); ++part) {
        page->selectPart(part);
        screenshot(QStringLiteral("ss1-part%1").arg(part));
    }
}

} // namespace
} // namespace sharestest
