// What every partnership page shares: the employment wizard on the Wizard button for the page's
// copy and never offered unasked, a failed write, and the reports of every copy.
#include "fixture.h"

#include "jet/database.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"

namespace partnershiptest {
namespace {

class SharedTest : public PartnershipTest
{
};

struct PageOf
{
    const char* form;
    int page;
    const char* box;    // a typed amount box and its column
    const char* column;
    const char* next;
    const char* title; // the print's
};

const PageOf Pages[] = {
    {"PS", 1, "mtxAmount(5)", "4_12", "mtxAmount(6)", "Partnership (short) - Page 1"},
    {"PS", 2, "mtxAmount(0)", "4_65", "mtxAmount(2)", "Partnership (short) - Page 2"},
    {"PF", 1, "mtxAmount(5)", "4_12", "mtxAmount(6)", "Partnership (full) - Page 1"},
    {"PF", 2, "mtxAmount(0)", "4_25", "mtxAmount(1)", "Partnership (full) - Page 2"},
    {"PF", 3, "mtxAmount(0)", "4_52", "mtxAmount(1)", "Partnership (full) - Page 3"},
};

// The page writes what was typed, the employment wizard opens on the partnership's copy, and the
// page reads its row again when the wizard closes.
TEST_F(SharedTest, TheWizardButtonOpensTheEmploymentWizardOnThePagesCopy)
{
    for (const PageOf& p : Pages) {
        SCOPED_TRACE(testing::Message() << p.form << p.page);
        const std::int32_t person = addPartnerships();
        QString seen;
        int copy = 0;
        menucommands::setWindow(QStringLiteral("frmEmployment"), [&] {
            seen = stored(p.form, p.page, person, p.column, 2).toString();
            copy = kelbase::giCurrentCopy;
            db().Execute(QStringLiteral("update _%1%2 set \"%3\" = '99' where PERSONNO = ? and COPY = 2")
                             .arg(QString::fromLatin1(p.form))
                             .arg(p.page)
                             .arg(QString::fromLatin1(p.column)),
                         {vb::Variant(person)});
        });
        open(p.form, p.page, 2);
        enter(p.box, "40", p.next);
        openedPage()->Wizard();
        EXPECT_EQ(seen, u"40");
        EXPECT_EQ(copy, 2);
        EXPECT_EQ(text(QString::fromLatin1(p.box)), u"99");
        closeQuietly(openedPage());
    }
}

// Until the employment wizard is installed each page says that none is available and writes
// nothing; a beginner opening a page is never offered it.
TEST_F(SharedTest, WithoutTheEmploymentWizardThePagesSaySoAndAreNeverOffered)
{
    kelbase::giUserLevel = 1;
    for (const PageOf& p : Pages) {
        SCOPED_TRACE(testing::Message() << p.form << p.page);
        const std::int32_t person = addPartnerships();
        {
            testui::MessageScript none;
            open(p.form, p.page);
            EXPECT_TRUE(none.shown().isEmpty());
        }
        enter(p.box, "40", p.next);
        testui::MessageScript messages;
        messages.expect(QStringLiteral("Wizards"), QStringLiteral("No Wizard is available for this form"));
        openedPage()->Wizard();
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_TRUE(stored(p.form, p.page, person, p.column).isNull());
        closeQuietly(openedPage());
    }
}

// A write that fails leaves the row, the sections' names and status as they were, and the page
// open with what was typed.
TEST_F(SharedTest, AFailedWriteLeavesTheRowAndTheSectionsAsTheyWere)
{
    for (const char* form : {"PS", "PF"}) {
        SCOPED_TRACE(form);
        const std::int32_t person = addPartnerships();
        pages::PageBase* page = open(form, 1, 2);
        typeAndLeave(QStringLiteral("mtxText(1)"), QStringLiteral("Architects"), QStringLiteral("mtxText(0)"));
        saveByNextWhileRowLocked(person);
        EXPECT_EQ(openedPage(), page);
        EXPECT_EQ(text(QStringLiteral("mtxText(1)")), u"Architects");
        EXPECT_TRUE(stored(form, 1, person, "4_2", 2).isNull());
        EXPECT_EQ(sectionDescription(person, QString::fromLatin1(form), 1, 2), u"");
        EXPECT_EQ(sectionStatus(person, QString::fromLatin1(form), 1, 2), 1);
        closeQuietly(openedPage());
    }
}

// Each report prints a page for every partnership of the person, in copy order.
TEST_F(SharedTest, EachReportPrintsEveryPartnershipOfThePerson)
{
    for (const PageOf& p : Pages) {
        SCOPED_TRACE(testing::Message() << p.form << p.page);
        const std::int32_t person =
            addPartnerships(2, {{{QString::fromLatin1(p.form), p.page}, {{QString::fromLatin1(p.column), vb::Variant(QStringLiteral("23456"))}}}});
        db().Execute(QStringLiteral("update _%1%2 set \"%3\" = '12345' where PERSONNO = ? and COPY = 1")
                         .arg(QString::fromLatin1(p.form))
                         .arg(p.page)
                         .arg(QString::fromLatin1(p.column)),
                     {vb::Variant(person)});
        open(p.form, p.page);
        const QString printed = printedText();
        if (printed.isEmpty())
            GTEST_SKIP() << "pdftotext is missing";
        EXPECT_TRUE(printed.contains(QString::fromLatin1(p.title))) << printed.toStdString();
        EXPECT_TRUE(printed.contains(QLatin1String("12,345"))) << printed.toStdString();
        EXPECT_TRUE(printed.contains(QLatin1String("23,456"))) << printed.toStdString();
        EXPECT_LT(printed.indexOf(QLatin1String("12,345")), printed.indexOf(QLatin1String("23,456")));
        EXPECT_TRUE(printed.contains(QLatin1String("partnership 2"))) << printed.toStdString();
        closeQuietly(openedPage());
    }
}

} // namespace
} // namespace partnershiptest
