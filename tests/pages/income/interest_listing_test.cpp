// The wizard's Print: the listing of the person's items, interest and dividends and the gains on
// life insurance each under their own heading with their own totals, each line numbered with its
// box as the page prints it.
#include "wizard_fixture.h"

#include "reports/control.h"
#include "reports/preview.h"
#include "shell/reports.h"

namespace incometest {
namespace {

class InterestListingTest : public WizardTest
{
};

// The top of the first text step that reads `text` exactly; -1 when there is none.
double listingTop(const reports::Page& page, const QString& text)
{
    for (const reports::DrawStep& step : page.steps)
        if (step.kind == reports::DrawStep::Kind::Text && step.text == text)
            return step.rect.top();
    return -1;
}

TEST_F(InterestListingTest, InterestAndLifePolicyGainsAreListedAndTotalledApart)
{
    const std::int32_t person = addWizardReturn();
    const vb::Variant day = vb::Date::fromYmd(1996, 6, 1);
    addItem(person, {"10_11", "First Option Bond", "100", "20", "80", vb::Null, day});
    addItem(person, {"10_1", "Bank account", "12.5", "0", "12.5", vb::Null, day});
    addItem(person, {"12_5", "UK policy", vb::Null, vb::Null, "1000", "4", day});
    addItem(person, {"6_8", "Foreign policy", vb::Null, "30", "300", "2", day});
    withWizard([&](income::frmInterest& wizard) {
        testui::MessageScript none;
        testui::click(testui::child<QWidget>(&wizard, QStringLiteral("cmdPrint")));
        EXPECT_TRUE(none.shown().isEmpty());
        reports::PreviewWindow* preview = kelbase::reportControl().previewWindow();
        ASSERT_NE(preview, nullptr);
        ASSERT_EQ(preview->pageCount(), 1);
        const reports::Page& page = preview->document().pages[0];
        const QStringList texts = page.texts();

        for (const char* box : {"10.11", "10.1", "12.5", "6.8"})
            EXPECT_TRUE(texts.contains(QString::fromLatin1(box))) << box;
        for (const QString& text : texts)
            EXPECT_FALSE(text.contains(QLatin1Char('_'))) << text.toStdString();

        const double interest = listingTop(page, QStringLiteral("Interest and dividends"));
        const double gains = listingTop(page, QStringLiteral("Gains on life insurance"));
        ASSERT_GT(interest, 0);
        ASSERT_GT(gains, interest);
        for (const char* item : {"First Option Bond", "Bank account"}) {
            EXPECT_GT(listingTop(page, QString::fromLatin1(item)), interest) << item;
            EXPECT_LT(listingTop(page, QString::fromLatin1(item)), gains) << item;
        }
        for (const char* item : {"UK policy", "Foreign policy"})
            EXPECT_GT(listingTop(page, QString::fromLatin1(item)), gains) << item;

        // Each part has its own Total line: interest gross, tax and net; gains amount and tax.
        EXPECT_EQ(texts.count(QStringLiteral("Total")), 2);
        for (const char* total : {"112.50", "20.00", "92.50", "1,300.00", "30.00"})
            EXPECT_TRUE(texts.contains(QString::fromLatin1(total))) << total;
        EXPECT_FALSE(texts.contains(QStringLiteral("1,392.50"))); // never one sum of both
        EXPECT_FALSE(texts.contains(QStringLiteral("50.00")));
        delete preview;
        cancelWizard(wizard);
    });
}

} // namespace
} // namespace incometest
