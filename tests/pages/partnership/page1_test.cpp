// Partnership page 1, short and full: the derived boxes worked out as operand boxes are left, the
// date pairs, the trade naming the copy's sections and the head boxes of the full page.
#include "fixture.h"

#include "jet/database.h"

namespace partnershiptest {
namespace {

using forms::answer::No;

class Page1Test : public PartnershipTest
{
};

// Tests that loop over this hold page 1 of both versions to the same behaviour.
const char* const Forms[] = {"PS", "PF"};

// Each case types its operands in order and then reads the four derived boxes once, so the figures
// expected are those after the last step.
TEST_F(Page1Test, LeavingAnOperandWorksOutTheProfitOrLossAndTheTotals)
{
    // In "profit", 5000 - 500 gives 4500, less 1000 gives 3500, plus 200 gives 3700. In "loss with
    // losses used" the net box is 0, so the 300 is taken from 0 and gives -300; the loss of -1200
    // does not enter that sum. In "a half to even", 1000 and 2.5 give 1002, not 1003.
    const struct
    {
        const char* name;
        std::vector<Step> steps;
        const char* net;       // 4.10
        const char* loss;      // 4.11
        const char* afterLoss; // 4.17
        const char* taxable;   // 4.19
        bool refused = false;  // the check refuses the text of the last step
    } cases[] = {
        {"profit",
         {{"mtxAmount(0)", "5000", "mtxAmount(1)"},
          {"mtxAmount(1)", "-500", "mtxAmount(0)"},
          {"mtxAmount(9)", "1000", "mtxAmount(11)"},
          {"mtxAmount(11)", "200", "mtxAmount(5)"}},
         " 4500", "0", " 3500", " 3700"},
        {"loss", {{"mtxAmount(0)", "-1200", "mtxAmount(1)"}}, "0", "-1200", " 0", " 0"},
        {"loss with losses used",
         {{"mtxAmount(9)", "300", "mtxAmount(5)"}, {"mtxAmount(0)", "-1200", "mtxAmount(1)"}},
         "0", "-1200", "-300", "-300"},
        {"nothing", {{"mtxAmount(0)", "300", "mtxAmount(1)"}, {"mtxAmount(1)", "-300", "mtxAmount(2)"}},
         " 0", "0", " 0", " 0"},
        // Letters are refused and kept; nothing is worked out from them.
        {"letters are refused",
         {{"mtxAmount(0)", "1,200", "mtxAmount(2)"}, {"mtxAmount(2)", "abc", "mtxAmount(0)"}},
         " 1200", "0", " 1200", " 1200", true},
        {"a half to even", {{"mtxAmount(0)", "1000", "mtxAmount(2)"}, {"mtxAmount(2)", "2.5", "mtxAmount(0)"}},
         " 1002", "0", " 1002", " 1002"},
    };
    // One person serves all the cases, so closing a page must store nothing: the 1000 typed in
    // "profit" would otherwise lower the totals expected in "loss".
    addPartnerships();
    for (const char* form : Forms) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << form << " " << c.name);
            ASSERT_NE(open(form, 1), nullptr);
            if (!c.refused) {
                enterAll(c.steps);
            } else {
                // All steps but the last go in normally; the last is typed by hand because it
                // brings a refusal, which enter does not script.
                enterAll({c.steps.begin(), c.steps.end() - 1});
                const Step& last = c.steps.back();
                testui::MessageScript messages;
                messages.expect(QStringLiteral("Check Currency"), QStringLiteral("Data entered is not a valid amount."));
                typeAndLeave(QString::fromLatin1(last.box), QString::fromLatin1(last.typed),
                             QString::fromLatin1(last.next));
                EXPECT_EQ(messages.pending(), 0);
                // A refused text holds the focus in its box and stays there as typed, and the
                // derived boxes keep the result of the step before: 1200 from "1,200".
                EXPECT_EQ(testui::focused(), control(QString::fromLatin1(last.box)));
                EXPECT_EQ(text(QString::fromLatin1(last.box)), QString::fromLatin1(last.typed));
            }
            // A worked-out figure that is not negative carries a leading space, as in " 4500",
            // while the side not in use shows a bare "0". A result of exactly zero counts as a
            // profit: net " 0", loss "0".
            EXPECT_EQ(text(QStringLiteral("mtxAmount(3)")), QString::fromLatin1(c.net));
            EXPECT_EQ(text(QStringLiteral("mtxAmount(4)")), QString::fromLatin1(c.loss));
            EXPECT_EQ(text(QStringLiteral("mtxAmount(10)")), QString::fromLatin1(c.afterLoss));
            EXPECT_EQ(text(QStringLiteral("mtxAmount(12)")), QString::fromLatin1(c.taxable));
            closeQuietly(openedPage());
        }
    }
}

// The derived boxes show what was stored until an operand box is left; other boxes and the
// derived boxes themselves are passed over.
TEST_F(Page1Test, StoredTotalsStandUntilAnOperandIsLeft)
{
    // The stored totals deliberately disagree with 4.7, so a recalculation on opening would show
    // as 100 in place of 999 or 888.
    const testdb::Values row = {{QStringLiteral("4_7"), vb::Variant(QStringLiteral("100"))},
                                {QStringLiteral("4_10"), vb::Variant(QStringLiteral("999"))},
                                {QStringLiteral("4_19"), vb::Variant(QStringLiteral("888"))}};
    addPartnerships(1, {{{QStringLiteral("PS"), 1}, row}, {{QStringLiteral("PF"), 1}, row}});
    for (const char* form : Forms) {
        SCOPED_TRACE(form);
        open(form, 1);
        EXPECT_EQ(text(QStringLiteral("mtxAmount(3)")), u"999");
        // Boxes 5 and 8 are not operands, so leaving them with new figures must not touch the
        // totals.
        enter("mtxAmount(5)", "500", "mtxAmount(6)");
        enter("mtxAmount(8)", "40", "mtxAmount(5)");
        EXPECT_EQ(text(QStringLiteral("mtxAmount(3)")), u"999");
        EXPECT_EQ(text(QStringLiteral("mtxAmount(12)")), u"888");
        for (int derived : {3, 4, 10, 12})
            EXPECT_FALSE(control(QStringLiteral("mtxAmount(%1)").arg(derived))->isEnabled());
        // The figure typed equals the one stored: leaving an operand is enough to work the totals
        // out again, even when its value has not changed.
        enter("mtxAmount(0)", "100", "mtxAmount(1)");
        EXPECT_EQ(text(QStringLiteral("mtxAmount(3)")), u" 100");
        EXPECT_EQ(text(QStringLiteral("mtxAmount(12)")), u" 100");
        closeQuietly(openedPage());
    }
}

// 4.4 is tested from 4.3 and 4.6 from 4.5 as they stand when the box is left; 4.3 and 4.5 only
// against the defaults.
TEST_F(Page1Test, EndDatesAreTestedAgainstTheirStartDates)
{
    const QString before = QStringLiteral("Date before valid date range. Is this correct ?");
    const QString after = QStringLiteral("Date after valid date range. Is this correct ?");
    // With 4.3 at 01/06/1996, 01/05/1996 in 4.4 is questioned but 01/06/1996 is not, so the start
    // day itself is allowed. With only 4.5 stored, the same 01/05/1996 in 4.4 passes, which shows
    // that the pairs are not mixed up. 06/04/1997 lies past the default range in a start box and
    // an end box alike.
    const struct
    {
        const char* start;     // the column of the start date, stored as 01/06/1996
        const char* box;
        const char* typed;
        // Points at one of the two texts above, which must therefore outlive the table.
        const QString* asked; // nullptr: nothing
        const char* next;
    } cases[] = {
        {"4_3", "mtxDate(1)", "01051996", &before, "mtxText(0)"},
        {"4_5", "mtxDate(3)", "01051996", &before, "mtxAmount(0)"},
        {"4_5", "mtxDate(1)", "01051996", nullptr, "mtxText(0)"},
        {"4_3", "mtxDate(1)", "01061996", nullptr, "mtxText(0)"},
        {"4_3", "mtxDate(0)", "01051996", nullptr, "mtxText(0)"},
        {"4_3", "mtxDate(0)", "06041997", &after, "mtxText(0)"},
        {"4_3", "mtxDate(3)", "06041997", &after, "mtxAmount(0)"},
    };
    for (const auto& c : cases) {
        for (const char* form : Forms) {
            SCOPED_TRACE(testing::Message() << form << " " << c.box << " " << c.typed << " from " << c.start);
            const testdb::Values row = {{QString::fromLatin1(c.start), vb::Variant(QStringLiteral("01/06/1996"))}};
            // A new person for each run keeps every other date empty, so only the column named by
            // the case can affect the test.
            addPartnerships(1, {{{QString::fromLatin1(form), 1}, row}});
            open(form, 1);
            testui::MessageScript messages;
            if (c.asked)
                messages.expect(QStringLiteral("Check Date"), *c.asked, No);
            typeAndLeave(QString::fromLatin1(c.box), QString::fromLatin1(c.typed), QString::fromLatin1(c.next));
            EXPECT_EQ(messages.pending(), 0);
            // The count also catches a question asked where the case expects none.
            EXPECT_EQ(messages.shown().size(), c.asked ? 1 : 0);
            // Covers both outcomes: after No the focus stays in the box, and with nothing asked it
            // has moved on.
            EXPECT_EQ(testui::focused() == control(QString::fromLatin1(c.box)), c.asked != nullptr);
            if (c.asked) {
                // Answering No also empties the box back to its mask, so the questioned date is
                // not kept.
                EXPECT_EQ(text(QString::fromLatin1(c.box)), u"__/__/____");
            }
            closeQuietly(openedPage());
        }
    }
}

// Saving copy 2 names every section of copy 2 of its own version of the pages after the trade; an
// empty trade gives them back the label of their copy. Copy 1 and the other version keep their
// names.
TEST_F(Page1Test, TheTradeNamesEverySectionOfItsCopy)
{
    // The page counts must match those addPartnerships creates, since each page's section is
    // looked up below.
    const struct
    {
        const char* form;
        int pages;
        const char* trade;
    } cases[] = {{"PS", 2, "Architects"}, {"PF", 4, "Solicitors"}, {"PS", 2, ""}, {"PF", 4, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.form << " '" << c.trade << "'");
        const std::int32_t person = addPartnerships();
        // Gives every section of the person the same marker first, so that a section the save did
        // not rename still reads "Old".
        db().Execute(QStringLiteral("update PERSONS_SECTIONS set DESCRIPTION = 'Old' where PERSONNO = ?"),
                     {vb::Variant(person)});
        open(c.form, 1, 2);
        // For an empty trade nothing is typed, yet the save must still replace "Old" with "Copy
        // 2".
        if (*c.trade)
            typeAndLeave(QStringLiteral("mtxText(1)"), QString::fromLatin1(c.trade), QStringLiteral("mtxText(0)"));
        saveByNext();
        EXPECT_EQ(stored(c.form, 1, person, "4_2", 2).toString(), QString::fromLatin1(c.trade));
        // The other version has a copy 2 as well, so matching sections by copy number alone would
        // rename it too.
        const QString other = QString::fromLatin1(c.form) == u"PS" ? QStringLiteral("PF") : QStringLiteral("PS");
        for (int page = 1; page <= c.pages; ++page) {
            SCOPED_TRACE(page);
            EXPECT_EQ(sectionDescription(person, QString::fromLatin1(c.form), page, 2),
                      *c.trade ? QString::fromLatin1(c.trade) : QStringLiteral("Copy 2"));
            EXPECT_EQ(sectionDescription(person, QString::fromLatin1(c.form), page, 1), u"Old");
        }
        EXPECT_EQ(sectionDescription(person, other, 1, 2), u"Old");
        closeQuietly(openedPage());
    }
}

// The full page's name and tax reference are kept as typed (64 characters at most) and name no
// section; the short page has neither.
TEST_F(Page1Test, TheFullPageKeepsItsNameAndTaxReference)
{
    // The blanks around the stored name are trimmed on display, and saving the untouched box
    // writes the trimmed text back.
    const std::int32_t person =
        addPartnerships(1, {{{QStringLiteral("PF"), 1},
                             {{QStringLiteral("NAME"), vb::Variant(QStringLiteral("  Ann Smith  "))}}}});
    open("PF", 1);
    EXPECT_EQ(text(QStringLiteral("txtName")), u"Ann Smith");
    // Six characters over the limit, so the stored text must be exactly the first 64.
    const QString reference = QString(70, QLatin1Char('7'));
    typeAndLeave(QStringLiteral("txtTaxRef"), reference, QStringLiteral("mtxText(0)"));
    saveByNext();
    EXPECT_EQ(stored("PF", 1, person, "NAME").toString(), u"Ann Smith");
    EXPECT_EQ(stored("PF", 1, person, "TAX_REF").toString(), reference.left(64));
    // The trade is empty here, so the section keeps its copy label although the name box is
    // filled.
    EXPECT_EQ(sectionDescription(person, QStringLiteral("PF"), 1), u"Copy 1");
    closeQuietly(openedPage());
    open("PS", 1);
    EXPECT_EQ(openedPage()->findChild<QWidget*>(QStringLiteral("txtName")), nullptr);
}

} // namespace
} // namespace partnershiptest
