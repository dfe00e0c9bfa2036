// Self-employment page 2: the six derived boxes in their formula order, the turnover warning, the
// VAT ticks of which one stays ticked, the page worked out again after its wizard, printing and
// pictures.
#include "fixture.h"

#include "jet/database.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"

#include <QLabel>

namespace selfemptest {
namespace {

// mtxAmount indexes of the boxes the tests type into and read.
enum Box : int {
    // Indexes don't follow the box numbers: 3.33 to 3.37 sit at 4 to 8, ahead of 3.20 at 9 and
    // 3.24 at 13. Ranges such as those in neighbour() have to be read as indexes, not as box
    // numbers.
    B3_16 = 0, B3_17 = 1, B3_20 = 9, B3_24 = 13, B3_33 = 4, B3_34 = 5, B3_35 = 6, B3_36 = 7, B3_37 = 8,
    B3_38 = 18, B3_42 = 22, B3_50 = 34, B3_51 = 35, B3_52 = 36, B3_53 = 37, B3_54 = 38, B3_55 = 39,
    B3_56 = 40, B3_57 = 41,
};

// The derived boxes: 3.36, 3.51, 3.52, 3.53, 3.55, 3.57.
constexpr Box Derived[] = {B3_36, B3_51, B3_52, B3_53, B3_55, B3_57};

const QString SmallTurnover = QStringLiteral("WARNING:You have entered an annual turnover that is less than £15,000.");

using Typed = std::vector<std::pair<int, const char*>>;

class Page2Test : public SelfEmpTest
{
protected:
    // Reads the boxes in the order of Derived, so front() is 3.36 and back() is 3.57; the formula
    // test relies on both ends when it checks the stored row.
    std::vector<QString> derived() const
    {
        std::vector<QString> shown;
        for (Box box : Derived)
            shown.push_back(amount(box));
        return shown;
    }
    // Another typed box of the same part, never the turnover, to leave a box for.
    static int neighbour(int box)
    {
        // The ranges are tried in turn and the later ones lean on the earlier: 16 and 17 fall
        // through the second test and join 25 to 36 in the third. A box never gets itself back:
        // 3.37 (8) is left for 3.17, 3.24 (13) for 3.20 (9), 3.20 for 3.38 (18), 3.50 (34) for
        // index 16 and 3.56 (40) for 3.54 (38).
        if (box <= B3_37)
            return box == B3_37 ? B3_17 : B3_37;
        if (box <= 15 || (box >= B3_38 && box <= 24))
            return box == B3_20 ? B3_38 : B3_20;
        if (box <= B3_52)
            return box == 16 ? 25 : 16;
        return box == B3_54 ? B3_56 : B3_54;
    }
    // Types each amount on its part and leaves it, as the user does.
    void typeAll(const Typed& typed)
    {
        for (const auto& [box, value] : typed) {
            // Consecutive amounts may lie on different parts, so the box's part is brought up
            // before the box is typed into.
            showPartOf(control(QStringLiteral("mtxAmount(%1)").arg(box)));
            typeAmount(box, QString::fromLatin1(value), neighbour(box));
        }
    }
};

// In the worked example 3.36 is 50000 - 20000 - 1000 - 500 = 28500, and 3.51 is 3000 + 700 + 300 =
// 4000. Then 3.52 is 28500 - 4000 + 200 = 24700, 3.53 is 500 + 100 = 600, 3.55 is 600 + 400 =
// 1000, and 3.57 is 24700 + 1000 - 1000 = 24700. Later boxes use earlier ones, so a wrong order
// would show stale totals.
TEST_F(Page2Test, TheDerivedBoxesFollowTheirFormulasInOrder)
{
    using V = std::vector<QString>;
    const struct
    {
        const char* name;
        Typed typed;
        // In the order of Derived. A worked-out amount carries a leading space where a minus sign
        // would stand, so " 0" and "-1000" are both exact texts.
        V shown;
    } cases[] = {
        {"worked example",
         {{B3_16, "50,000"}, {B3_33, "20,000"}, {B3_34, "1,000"}, {B3_35, "500"}, {B3_38, "3,000"}, {B3_20, "500"},
          {B3_42, "700"}, {B3_24, "100"}, {B3_50, "300"}, {B3_37, "200"}, {B3_54, "400"}, {B3_56, "1,000"}},
         {" 28500", " 4000", " 24700", " 600", " 1000", " 24700"}},
        {"turnover alone", {{B3_16, "50000"}}, {" 50000", " 0", " 50000", " 0", " 0", " 50000"}},
        {"empty first operands", {{B3_16, "20000"}, {B3_42, "700"}, {B3_24, "100"}},
         {" 20000", " 700", " 19300", " 100", " 100", " 19400"}},
        {"a loss", {{B3_16, "16000"}, {B3_33, "17000"}, {B3_38, "500"}},
         {"-1000", " 500", "-1500", " 0", " 0", "-1500"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t person = addBusinesses();
        // The argument is the page number, not the business; stored() takes the same number first.
        openBusiness(2);
        // The turnovers typed below are all £15,000 or more, so no warning is due; a case with a
        // smaller one would have to expect it.
        testui::MessageScript none;
        typeAll(c.typed);
        EXPECT_TRUE(none.shown().isEmpty());
        EXPECT_EQ(derived(), c.shown);
        saveByNext();
        EXPECT_EQ(stored(2, person, "3_57").toString(), c.shown.back());
        EXPECT_EQ(stored(2, person, "3_36").toString(), c.shown.front());
        closeQuietly(openedPage());
    }
}

// Below £15,000 the page shows part 1 and warns, and still works the boxes out; at £15,000 it just
// works them out. An empty turnover becomes "0" and warns.
// Box 3.27's caption shows one ampersand, as a caption written with one would.
TEST_F(Page2Test, TheLegalCostsCaptionShowsOneAmpersand)
{
    addBusinesses();
    openBusiness(2);
    auto* caption = qobject_cast<QLabel*>(control(QStringLiteral("lblMain(25)")));
    // Stops the test here, since the caption is dereferenced from now on.
    ASSERT_NE(caption, nullptr);
    showPartOf(caption);
    testui::settle();
    // A QLabel without a buddy draws an ampersand just as written, which makes this label the
    // measure. It shares the caption's parent so that both inherit the same surroundings, and the
    // settings copied below leave the text as the only thing that can differ.
    QLabel plain(QStringLiteral("Legal & professional costs"), caption->parentWidget());
    plain.setFont(caption->font());
    plain.setPalette(caption->palette());
    plain.setAlignment(caption->alignment());
    plain.setWordWrap(caption->wordWrap());
    plain.setContentsMargins(caption->contentsMargins());
    plain.setAutoFillBackground(caption->autoFillBackground());
    plain.setGeometry(caption->geometry());
    plain.show();
    // grab() renders the widget itself, so it doesn't matter that the second label lies on top of
    // the first.
    EXPECT_EQ(caption->grab().toImage(), plain.grab().toImage());
}

// The stored 3.33 of 1000 makes the profit the turnover less 1000: 14999 gives 13999 with a
// warning, 15000 gives 14000 without one, and an empty box counts as 0 and gives -1000.
TEST_F(Page2Test, ASmallTurnoverWarnsAndStillWorksThePageOut)
{
    const struct
    {
        const char* turnover;
        bool warns;
        const char* profit;
    } cases[] = {{"14999", true, " 13999"}, {"15000", false, " 14000"}, {"", true, "-1000"}};
    // One person serves the three cases; each pass types its own turnover over what the box holds.
    addBusinesses({{2, {{QStringLiteral("3_33"), vb::Variant(QStringLiteral("1000"))}}}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turnover);
        openBusiness(2);
        testui::MessageScript messages;
        if (c.warns)
            messages.expect(QStringLiteral("Self Employment"), SmallTurnover, forms::answer::OK);
        typeAndLeave(QStringLiteral("mtxAmount(0)"), QString::fromLatin1(c.turnover), QStringLiteral("mtxAmount(8)"));
        EXPECT_EQ(messages.pending(), 0);
        // Checked besides pending() so that a second warning for the same turnover fails too.
        EXPECT_EQ(messages.shown().size(), c.warns ? 1 : 0);
        EXPECT_EQ(openedPage()->currentPart(), 1);
        EXPECT_EQ(amount(B3_57), QString::fromLatin1(c.profit));
        closeQuietly(openedPage());
    }
}

// Index 0 is 3.14 and index 1 is 3.15. A click on the ticked box moves the tick to the other one
// instead of leaving both clear. Two stored ticks are cut down to 3.15 on opening, while two clear
// ones stay clear until the first click.
TEST_F(Page2Test, OnceTouchedExactlyOneVatTickStaysTicked)
{
    const struct
    {
        const char* name;
        bool stored[2];
        int clicked; // -1: none
        int shown[2];
    } cases[] = {
        {"both stored clear", {false, false}, -1, {0, 0}},
        {"both stored ticked", {true, true}, -1, {0, 1}},
        {"ticking 3.14", {false, true}, 0, {1, 0}},
        {"clearing 3.14", {true, false}, 0, {0, 1}},
        {"ticking 3.15", {true, false}, 1, {0, 1}},
        {"clearing 3.15", {false, true}, 1, {1, 0}},
        {"first click on two clear", {false, false}, 1, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t person = addBusinesses({{2,
                                                    {{QStringLiteral("3_14"), vb::Variant(c.stored[0])},
                                                     {QStringLiteral("3_15"), vb::Variant(c.stored[1])},
                                                     {QStringLiteral("3_16"), vb::Variant(QStringLiteral("20000"))}}}});
        openBusiness(2);
        if (c.clicked >= 0)
            testui::click(control(QStringLiteral("chkMain(%1)").arg(c.clicked)));
        EXPECT_EQ(tick(QStringLiteral("chkMain(0)")), c.shown[0]);
        EXPECT_EQ(tick(QStringLiteral("chkMain(1)")), c.shown[1]);
        EXPECT_EQ(amount(B3_16), u"20000");
        // Saving writes the ticks as shown even when nothing was clicked: with both stored ticked,
        // 3.14 comes back false.
        saveByNext();
        EXPECT_EQ(stored(2, person, "3_14").toBool(), c.shown[0] == 1);
        EXPECT_EQ(stored(2, person, "3_15").toBool(), c.shown[1] == 1);
        closeQuietly(openedPage());
    }
}

// The page reads nothing into its derived boxes but what was stored; after its wizard it works
// them out from what the wizard wrote.
TEST_F(Page2Test, AfterItsWizardThePageWorksOutWhatTheWizardWrote)
{
    const std::int32_t person = addBusinesses({{2,
                                                {{QStringLiteral("3_16"), vb::Variant(QStringLiteral("1000"))},
                                                 {QStringLiteral("3_57"), vb::Variant(QStringLiteral(" 999"))}}}});
    QString seen;
    // This handler runs in place of the wizard's window when Wizard() opens it. It holds
    // references to seen and person, so it may run only while this test's locals live.
    menucommands::setWindow(QStringLiteral("frmSelfEmp"), [&] {
        // Read from the row, not the page: it shows that the typed 50 was saved before the wizard
        // started.
        seen = stored(2, person, "3_37").toString();
        db().Execute(QStringLiteral("update _SE2 set \"3_16\" = '30000', \"3_38\" = '2000', \"3_20\" = '300' "
                                    "where PERSONNO = ? and COPY = 1"),
                     {vb::Variant(person)});
    });
    openBusiness(2);
    // Working the page out from a turnover of 1000 would give 1000, so 999 can only be the stored
    // figure. Its leading space is gone once it has been read in.
    EXPECT_EQ(amount(B3_57), u"999");
    typeAmount(B3_37, QStringLiteral("50"), B3_17);
    openedPage()->Wizard();
    EXPECT_EQ(seen, u"50");
    EXPECT_EQ(amount(B3_16), u"30000");
    // The 50 typed before the wizard still counts: 3.52 is 30000 - 2000 + 50 = 28050, and 3.57
    // adds the 300 of 3.20 to make 28350.
    EXPECT_EQ(derived(), (std::vector<QString>{" 30000", " 2000", " 28050", " 300", " 300", " 28350"}));
}

// The page's row was written before its wizard ran and read again after it: closing the page
// untouched asks nothing, and what was typed before the wizard is stored.
TEST_F(Page2Test, ClosingThePageUntouchedAfterItsWizardAsksNothing)
{
    const std::int32_t person = addBusinesses();
    // This wizard writes nothing, so the page reads back exactly what it saved.
    menucommands::setWindow(QStringLiteral("frmSelfEmp"), [] {});
    openBusiness(2);
    typeAmount(B3_37, QStringLiteral("50"), B3_17);
    openedPage()->Wizard();
    testui::MessageScript none;
    openedPage()->close();
    EXPECT_TRUE(none.shown().isEmpty());
    EXPECT_EQ(stored(2, person, "3_37").toString(), u"50");
}

TEST_F(Page2Test, TheReportPrintsEveryBusinessOfThePerson)
{
    const std::int32_t person = addBusinesses({{2,
                                                {{QStringLiteral("3_16"), vb::Variant(QStringLiteral("52000"))},
                                                 {QStringLiteral("3_57"), vb::Variant(QStringLiteral(" 24700"))}}}});
    // The values given to addBusinesses go to the first business; the second gets its own turnover
    // here so that the two can be told apart in print.
    db().Execute(QStringLiteral("update _SE2 set \"3_16\" = '61000' where PERSONNO = ? and COPY = 2"),
                 {vb::Variant(person)});
    openBusiness(2);
    const QString printed = printedText();
    if (printed.isEmpty())
        GTEST_SKIP() << "pdftotext is missing";
    EXPECT_TRUE(printed.contains(QLatin1String("Self-employment - Page 2")));
    // The stored 3.57 is printed, with a thousands comma. Worked out from 52000 alone it would be
    // 52,000.
    EXPECT_TRUE(printed.contains(QLatin1String("24,700")));
    // A missing 61,000 gives an index of -1 and fails here as well.
    EXPECT_LT(printed.indexOf(QLatin1String("52,000")), printed.indexOf(QLatin1String("61,000")));
}

TEST_F(Page2Test, PicturesOfEachPart)
{
    if (!screenshotsWanted())
        GTEST_SKIP() << "KELODGE_SCREENSHOTS names no folder";
    m_main->showNormal();
    m_main->resize(1100, 800);
    addBusinesses({{2,
                    {{QStringLiteral("3_16"), vb::Variant(QStringLiteral("52000"))},
                     {QStringLiteral("3_33"), vb::Variant(QStringLiteral("20000"))},
                     {QStringLiteral("3_57"), vb::Variant(QStringLiteral(" 24700"))}}}});
    pages::PageBase* page = openBusiness(2);
    // Parts count from 1, so the last one is partCount() itself.
    for (int part = 1; part <= page->partCount(); ++part) {
        page->selectPart(part);
        screenshot(QStringLiteral("se2-part%1").arg(part));
    }
}

} // namespace
} // namespace selfemptest
