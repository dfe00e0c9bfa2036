#include "fixtures.h"
#include "reports/document.h"

#include <gtest/gtest.h>

using namespace reports;

namespace {

ReportTemplate load(const char* name)
{
    return loadTemplate(fixtures::templatesDir() + QLatin1Char('/') + QLatin1String(name));
}

Record pageRow(const QString& surname, const vb::Variant& interest, const vb::Variant& tick)
{
    Record record;
    record.set({QStringLiteral("PERSONS"), QStringLiteral("SURNAME")}, surname);
    record.set({QStringLiteral("_TR3"), QStringLiteral("Q10")}, tick);
    record.set({QStringLiteral("_TR3"), QStringLiteral("10_1")}, interest);
    record.set({QStringLiteral("_TR3"), QStringLiteral("DEPOSITED")}, vb::Date::fromYmd(1997, 4, 5));
    return record;
}

Record listingRow(int copy, const QString& description, const vb::Variant& amount)
{
    Record record;
    record.set({QStringLiteral("WIZ_EMPR"), QStringLiteral("COPY")}, std::int16_t(copy));
    record.set({QStringLiteral("WIZ_EMPR"), QStringLiteral("DESCRIPTION")}, description);
    record.set({QStringLiteral("WIZ_EMPR"), QStringLiteral("AMOUNT")}, amount);
    return record;
}

} // namespace

TEST(ReportLayout, APageReportPrintsEachRowOnItsOwnPage)
{
    const Document document =
        layoutReport(load("tr3.rpt"),
                     {pageRow(QStringLiteral("SMITH"), QStringLiteral("1234"), std::int16_t(-1)),
                      pageRow(QStringLiteral("JONES"), QStringLiteral("12 pounds"), std::int16_t(0))},
                     QStringLiteral("Tax Return - Page 3"), QStringLiteral("16/12/1996"));
    ASSERT_EQ(document.pages.size(), 2);
    EXPECT_EQ(document.title, QStringLiteral("Tax Return - Page 3"));
    const QStringList first = document.pages[0].texts();
    const QStringList second = document.pages[1].texts();
    for (const char* text : {"SMITH", "1,234", "X", "05/04/1997", "10.1", "Page 1 of 2",
                             "Tax Return - Page 3", "INCOME for the year ended 5 April 1997",
                             "Did you receive any income from UK savings and investments?"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(text))) << text;
    EXPECT_FALSE(first.contains(QStringLiteral("JONES")));
    // A text that is not a number prints as typed; a false tick prints nothing.
    EXPECT_TRUE(second.contains(QStringLiteral("12 pounds")));
    EXPECT_TRUE(second.contains(QStringLiteral("Page 2 of 2")));
    EXPECT_FALSE(second.contains(QStringLiteral("X")));
}

TEST(ReportLayout, APageReportWithoutRowsIsOneBlankForm)
{
    const Document document = layoutReport(load("tr3.rpt"), {}, QString(), QString());
    ASSERT_EQ(document.pages.size(), 1);
    const QStringList texts = document.pages[0].texts();
    EXPECT_TRUE(
        texts.contains(QStringLiteral("Interest from UK banks, building societies and deposit takers")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Tax Return - Page 3"))); // the template's title stands in
    EXPECT_FALSE(texts.contains(QStringLiteral("X")));
}

TEST(ReportLayout, ALongPageFlowsOnToAnotherWithItsHeaderAndFooter)
{
    QString text = QStringLiteral("[Report]\nTable = T\n[Header]\ntext | Header line\n[Body]\n");
    for (int i = 1; i <= 60; ++i)
        text += QStringLiteral("line | Line %1 | %1.1 A%1\n").arg(i);
    text += QStringLiteral("[Footer]\ntext | Footer | Page {PAGE} of {PAGES}\n");
    Record row;
    row.set({QStringLiteral("T"), QStringLiteral("A60")}, QStringLiteral("600"));
    const Document document =
        layoutReport(parseTemplate(text, QStringLiteral("long.rpt")), {row}, QString(), QString());
    ASSERT_EQ(document.pages.size(), 2);
    for (const Page& page : document.pages) {
        EXPECT_TRUE(page.texts().contains(QStringLiteral("Header line")));
        EXPECT_TRUE(page.texts().contains(QStringLiteral("Footer")));
        // Nothing of the body runs into the footer.
        double footerTop = 1e9;
        double bodyBottom = 0;
        for (const DrawStep& step : page.steps) {
            if (step.text == QStringLiteral("Footer"))
                footerTop = step.rect.top();
            else if (step.text.startsWith(QStringLiteral("Line ")))
                bodyBottom = qMax(bodyBottom, step.rect.bottom());
        }
        EXPECT_LE(bodyBottom, footerTop);
    }
    EXPECT_TRUE(document.pages[1].texts().contains(QStringLiteral("Line 60")));
    EXPECT_TRUE(document.pages[1].texts().contains(QStringLiteral("600")));
    EXPECT_TRUE(document.pages[1].texts().contains(QStringLiteral("Page 2 of 2")));
}

TEST(ReportLayout, AListingTotalsItsColumnsExactly)
{
    const Document document =
        layoutReport(load("employ.rpt"),
                     {listingRow(1, QStringLiteral("Car"), vb::Currency::fromRaw(1000001)),
                      listingRow(1, QStringLiteral("Fuel"), QStringLiteral("0.2")),
                      listingRow(2, QStringLiteral("Phone"), vb::Variant(vb::Null)),
                      listingRow(2, QStringLiteral("Loan"), QStringLiteral("n/a"))},
                     QStringLiteral("Employment Report"), QStringLiteral("16/12/1996"));
    ASSERT_EQ(document.pages.size(), 1);
    const QStringList texts = document.pages[0].texts();
    for (const char* text : {"Employment Report", "Printed 16/12/1996", "Employment", "Item", "Amount", "Car",
                             "100.00", "0.20", "Phone", "n/a", "Total", "100.20", "0.00", "Page 1 of 1"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

TEST(ReportLayout, ALongListingRepeatsItsHeadingsOnEveryPage)
{
    QList<Record> rows;
    for (int i = 1; i <= 120; ++i)
        rows.append(listingRow(1, QStringLiteral("Item %1").arg(i), vb::Variant(std::int32_t(i))));
    const Document document =
        layoutReport(load("employ.rpt"), rows, QStringLiteral("Employment Report"), QString());
    ASSERT_GE(document.pages.size(), 3);
    const QString last = QStringLiteral("Page %1 of %1").arg(document.pages.size());
    qsizetype items = 0;
    for (qsizetype i = 0; i < document.pages.size(); ++i) {
        const QStringList texts = document.pages[i].texts();
        EXPECT_TRUE(texts.contains(QStringLiteral("Made good"))) << "page " << i + 1;
        EXPECT_EQ(texts.contains(QStringLiteral("Total")), i + 1 == document.pages.size())
            << "page " << i + 1;
        for (const QString& text : texts)
            items += text.startsWith(QStringLiteral("Item ")) ? 1 : 0;
    }
    EXPECT_EQ(items, 120);
    EXPECT_TRUE(document.pages.last().texts().contains(QStringLiteral("7,260.00"))); // 1 + ... + 120
    EXPECT_TRUE(document.pages.last().texts().contains(last));
}

TEST(ReportLayout, ValuesPrintInTheirFormats)
{
    struct Case
    {
        vb::Variant value;
        FieldFormat format;
        QString shown;
    };
    const QList<Case> cases = {
        {QStringLiteral(" 1234 "), FieldFormat::Amount, QStringLiteral("1,234")},
        {vb::Currency::fromRaw(12345678), FieldFormat::Money, QStringLiteral("1,234.57")},
        {QStringLiteral("see note"), FieldFormat::Amount, QStringLiteral("see note")},
        {vb::Variant(vb::Null), FieldFormat::Amount, QString()},
        {vb::Date::fromYmd(1996, 4, 6), FieldFormat::Date, QStringLiteral("06/04/1996")},
        {vb::Date::fromYmd(1996, 4, 6), FieldFormat::Text, QStringLiteral("06/04/1996")},
        {std::int16_t(-1), FieldFormat::Tick, QStringLiteral("X")},
        {std::int16_t(1), FieldFormat::Tick, QStringLiteral("X")},
        {std::int16_t(0), FieldFormat::Tick, QString()},
        {true, FieldFormat::Tick, QStringLiteral("X")},
        {std::int32_t(7), FieldFormat::Number, QStringLiteral("7")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatValue(c.value, c.format), c.shown) << c.shown.toStdString();
}
