/*
 * Lays out report templates over hand-made records and checks what would be drawn: which texts
 * fall on which page, where their rectangles stand and how values are written. A test takes a
 * template from the fixtures folder, from the shipped reports or from text built in place, passes
 * it with its rows to layoutReport, and examines the Document returned. Checks of wording go
 * through a page's texts(); checks of place, wrapping and size walk its DrawStep list and measure
 * again with the font reportFont gives for the step. Records are keyed by table and field, so the
 * names set here must match those the template reads.
 */
#include "fixtures.h"
#include "reports/document.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

using namespace reports;

namespace {

// Reads the fixture copy of a template; shippedTemplate further down gives the path of one in the
// source tree's data folder instead.
ReportTemplate load(const char* name)
{
    return loadTemplate(fixtures::templatesDir() + QLatin1Char('/') + QLatin1String(name));
}

// Fills one row for tr3.rpt, whose fields come from two tables, PERSONS and _TR3. The interest and
// the tick are Variants so that a test can pass text or a number; the deposit date is fixed and
// must print as 05/04/1997.
Record pageRow(const QString& surname, const vb::Variant& interest, const vb::Variant& tick)
{
    Record record;
    record.set({QStringLiteral("PERSONS"), QStringLiteral("SURNAME")}, surname);
    record.set({QStringLiteral("_TR3"), QStringLiteral("Q10")}, tick);
    record.set({QStringLiteral("_TR3"), QStringLiteral("10_1")}, interest);
    record.set({QStringLiteral("_TR3"), QStringLiteral("DEPOSITED")}, vb::Date::fromYmd(1997, 4, 5));
    return record;
}

// Fills one row for employ.rpt. The amount stays a Variant because the tests pass exact money,
// text, a whole number and Null through it. The copy number is narrowed to 16 bits, so it must
// stay within 32767.
Record listingRow(int copy, const QString& description, const vb::Variant& amount)
{
    Record record;
    record.set({QStringLiteral("WIZ_EMPR"), QStringLiteral("COPY")}, std::int16_t(copy));
    record.set({QStringLiteral("WIZ_EMPR"), QStringLiteral("DESCRIPTION")}, description);
    record.set({QStringLiteral("WIZ_EMPR"), QStringLiteral("AMOUNT")}, amount);
    return record;
}

} // namespace

// Two rows go in and two pages must come out. The first row has a numeric text and a set tick
// (-1), the second a text that is no number and a clear tick (0), so the pages show both outcomes
// of each format.
TEST(ReportLayout, APageReportPrintsEachRowOnItsOwnPage)
{
    const Document document =
        layoutReport(load("tr3.rpt"),
                     {pageRow(QStringLiteral("SMITH"), QStringLiteral("1234"), std::int16_t(-1)),
                      pageRow(QStringLiteral("JONES"), QStringLiteral("12 pounds"), std::int16_t(0))},
                     QStringLiteral("Tax Return - Page 3"), QStringLiteral("16/12/1996"));
    // An ASSERT, because the lines below index both pages and must not run if one is absent.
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
    // contains compares whole entries of the list, so an X inside a longer text would not count as
    // a tick.
    EXPECT_FALSE(second.contains(QStringLiteral("X")));
}

// An empty row list still has to give one page, with its printed labels but no tick. Both title
// and date are passed as null strings.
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

// One row whose body is too long for a sheet: the second page comes from overflow, not from a
// second record. The header and footer must be drawn again on it, and {PAGES} must count the
// sheets made.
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
        // With footerTop starting very large and bodyBottom at 0, one pass finds both edges
        // whatever order the steps come in. A page lacking its footer would slip through this
        // comparison, which is why the footer's presence is checked first.
        double bodyBottom = 0;
        for (const DrawStep& step : page.steps) {
            // Only the labels of the body lines are measured here, not their boxes.
            if (step.text == QStringLiteral("Footer"))
                footerTop = step.rect.top();
            else if (step.text.startsWith(QStringLiteral("Line ")))
                bodyBottom = qMax(bodyBottom, step.rect.bottom());
        }
        // Touching is allowed: the lowest label may end exactly where the footer text begins.
        EXPECT_LE(bodyBottom, footerTop);
    }
    EXPECT_TRUE(document.pages[1].texts().contains(QStringLiteral("Line 60")));
    EXPECT_TRUE(document.pages[1].texts().contains(QStringLiteral("600")));
    EXPECT_TRUE(document.pages[1].texts().contains(QStringLiteral("Page 2 of 2")));
}

// A body too long for one sheet even with its lines set close breaks before a heading that would
// otherwise end a sheet: the heading goes over with the line under it, wherever it stands.
TEST(ReportLayout, AHeadingNeverEndsASheetApartFromItsBoxes)
{
    // The heading is tried before every line from 30 to 60, so the test need not know after which
    // line the sheet breaks. The value of at is added to each message to tell which position
    // failed.
    for (int at = 30; at <= 60; ++at) {
        QString text = QStringLiteral("[Report]\nTable = T\n[Body]\n");
        for (int i = 1; i <= 70; ++i) {
            // The band and the text go in directly ahead of line number at, so Heading, Subheading
            // and that line form the group that must stay together.
            if (i == at)
                text += QStringLiteral("band | Heading\ntext | Subheading\n");
            text += QStringLiteral("line | Line %1 | %1.1 A%1\n").arg(i);
        }
        // One empty record is enough, since only the labels matter. Being a single row, it can
        // give two pages only by overflowing.
        const Document document =
            layoutReport(parseTemplate(text, QStringLiteral("long.rpt")), {Record()}, QString(), QString());
        ASSERT_EQ(document.pages.size(), 2) << at;
        // Takes the sheet that carries the heading: the first if it is there, otherwise the
        // second. The other two texts of the group must then be on the same sheet.
        const Page& sheet = document.pages[document.pages[0].texts().contains(QStringLiteral("Heading")) ? 0 : 1];
        EXPECT_TRUE(sheet.texts().contains(QStringLiteral("Subheading"))) << at;
        EXPECT_TRUE(sheet.texts().contains(QStringLiteral("Line %1").arg(at))) << at;
    }
}

// Six box columns of pounds: each box is as wide as the longest figure with its sign needs, after
// its pound sign, and the columns stay inside the page.
TEST(ReportLayout, SixColumnsOfPoundsHoldTheLongestFiguresWhole)
{
    // Slots = 6 divides the line into six places and "@n" assigns a box to one of them. The loop
    // extends this line, so after two passes it reads "line | Row | 6.1 A1 amount @1 | 6.2 A2
    // amount @2".
    QString text = QStringLiteral("[Report]\nTable = T\nSlots = 6\n[Body]\nline | Row");
    Record row;
    for (int slot = 1; slot <= 6; ++slot) {
        text += QStringLiteral(" | 6.%1 A%1 amount @%1").arg(slot);
        // Odd slots get the largest 32-bit whole number, ten digits with three commas; even slots
        // get nine digits with a minus sign. Three boxes of each kind result.
        row.set({QStringLiteral("T"), QStringLiteral("A%1").arg(slot)},
                slot % 2 ? QStringLiteral("2147483647") : QStringLiteral("-999999999"));
    }
    const Document document =
        layoutReport(parseTemplate(text + QLatin1Char('\n'), QStringLiteral("six.rpt")), {row}, QString(), QString());
    ASSERT_EQ(document.pages.size(), 1);
    const Page& page = document.pages[0];
    QList<QRectF> figures;
    QList<QRectF> pounds;
    for (const DrawStep& step : page.steps) {
        // Steps of other kinds carry no text to measure.
        if (step.kind != DrawStep::Kind::Text)
            continue;
        // step.rect is the room given to a text, while boundingRect with the step's own flags and
        // scale tells where the text itself lands in it. Comparing the two shows whether a figure
        // spills out of its box.
        const QRectF drawn = QFontMetricsF(reportFont(step.font, step.scale)).boundingRect(step.rect, step.flags, step.text);
        if (step.text == QStringLiteral("2,147,483,647") || step.text == QStringLiteral("-999,999,999")) {
            EXPECT_TRUE(step.rect.contains(drawn)) << step.text.toStdString();
            figures.append(drawn);
        } else if (step.text == QString(QChar(0x00A3))) {
            pounds.append(drawn);
        }
        // These bounds hold for every text on the page, labels and box numbers included.
        EXPECT_GE(drawn.left(), 0);
        EXPECT_LE(drawn.right(), document.paper.width());
    }
    // Without the two counts, a figure printed in some other form would be left out of the lists
    // and the comparison below would pass with nothing to compare.
    ASSERT_EQ(figures.size(), 6);
    ASSERT_EQ(pounds.size(), 6);
    // All 36 pairs are compared, so a figure may overlap neither its own pound sign nor one in a
    // neighbouring column. Rectangles that merely share an edge do not intersect.
    for (const QRectF& figure : figures)
        for (const QRectF& pound : pounds)
            EXPECT_FALSE(figure.intersects(pound));
}

// Currency counts in ten-thousandths, so raw 1000001 is 100.0001 and prints as 100.00. With the
// text 0.2 the sum is 100.2001, printed as 100.20. The Null and the n/a add nothing to a total,
// though n/a is still printed as typed.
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

// A listing of 120 rows must run to at least three pages, repeat its column headings on each, and
// print the total only at the end.
TEST(ReportLayout, ALongListingRepeatsItsHeadingsOnEveryPage)
{
    QList<Record> rows;
    for (int i = 1; i <= 120; ++i)
        rows.append(listingRow(1, QStringLiteral("Item %1").arg(i), vb::Variant(std::int32_t(i))));
    const Document document =
        layoutReport(load("employ.rpt"), rows, QStringLiteral("Employment Report"), QString());
    ASSERT_GE(document.pages.size(), 3);
    // The same number fills both places, because the last page's number equals the page count.
    const QString last = QStringLiteral("Page %1 of %1").arg(document.pages.size());
    qsizetype items = 0;
    for (qsizetype i = 0; i < document.pages.size(); ++i) {
        const QStringList texts = document.pages[i].texts();
        EXPECT_TRUE(texts.contains(QStringLiteral("Made good"))) << "page " << i + 1;
        // Compares two truths: Total has to be on the last page and has to be absent from every
        // page before it.
        EXPECT_EQ(texts.contains(QStringLiteral("Total")), i + 1 == document.pages.size())
            << "page " << i + 1;
        // The blank after Item matters: it keeps the column heading "Item" out of the count. A sum
        // of exactly 120 means that no row was lost or printed twice at a page break.
        for (const QString& text : texts)
            items += text.startsWith(QStringLiteral("Item ")) ? 1 : 0;
    }
    EXPECT_EQ(items, 120);
    EXPECT_TRUE(document.pages.last().texts().contains(QStringLiteral("7,260.00"))); // 1 + ... + 120
    EXPECT_TRUE(document.pages.last().texts().contains(last));
}

// Runs formatValue alone, without a layout, over one value and format at a time.
TEST(ReportLayout, ValuesPrintInTheirFormats)
{
    struct Case
    {
        vb::Variant value;
        FieldFormat format;
        QString shown;
    };
    // Raw 12345678 is 1234.5678, hence 1,234.57 as Money. Blanks around a number or a box name are
    // dropped, while text that is no number comes back as typed and Null comes back empty. Tick
    // shows X for any of the non-zero values here, not just -1. Box turns the underscore of a
    // field name into a point, and Brackets replaces the minus sign.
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
        {QStringLiteral("10_11"), FieldFormat::Box, QStringLiteral("10.11")},
        {QStringLiteral(" 6_8 "), FieldFormat::Box, QStringLiteral("6.8")},
        {QStringLiteral("-1500"), FieldFormat::Brackets, QStringLiteral("(1,500)")},
        {QStringLiteral("1500"), FieldFormat::Brackets, QStringLiteral("1,500")},
        {QStringLiteral("see note"), FieldFormat::Brackets, QStringLiteral("see note")},
        // A half to the even pound, as the pages count a box in their sums.
        {QStringLiteral("-1500.5"), FieldFormat::Brackets, QStringLiteral("(1,500)")},
        {QStringLiteral("1501.5"), FieldFormat::Brackets, QStringLiteral("1,502")},
        {QStringLiteral(" 1000.5"), FieldFormat::Whole, QStringLiteral("1,000")},
        {QStringLiteral("1,001.5"), FieldFormat::Whole, QStringLiteral("1,002")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatValue(c.value, c.format), c.shown) << c.shown.toStdString();
}

namespace {

// The path is made by joining adjacent string literals, so KELODGE_SOURCE_DIR must be defined as a
// quoted literal by the build. It returns the path only; the caller loads the template.
QString shippedTemplate(const char* name)
{
    return QStringLiteral(KELODGE_SOURCE_DIR "/data/reports/") + QLatin1String(name);
}

// Finds the first text step whose whole text equals the one given, or returns nullptr. The pointer
// leads into page.steps, so it is good only while the Document lives and its steps are not
// changed.
const DrawStep* stepReading(const Page& page, const QString& text)
{
    // The loop variable must stay a reference: the address of a copy would be dangling on return.
    for (const DrawStep& step : page.steps)
        if (step.kind == DrawStep::Kind::Text && step.text == text)
            return &step;
    return nullptr;
}

// The table and its details field share the name ATTACHMENT; the heading goes into ITEM.
Record attachmentRow(const QString& heading, const QString& details)
{
    Record record;
    record.set({QStringLiteral("ATTACHMENT"), QStringLiteral("ITEM")}, heading);
    record.set({QStringLiteral("ATTACHMENT"), QStringLiteral("ATTACHMENT")}, details);
    return record;
}

} // namespace

// A text too long for its column is printed whole, wrapped over as many lines as it needs, and the
// next line of the listing starts below it.
TEST(ReportLayout, TheAttachmentsListingPrintsALongHeadingWholeAndWrapped)
{
    const QString heading = QStringLiteral(
        "Letter from the Inland Revenue about the repayment claim for the year to 5 April 1997");
    const Document document = layoutReport(
        loadTemplate(shippedTemplate("attach.rpt")),
        {attachmentRow(heading, QStringLiteral("Kept with the return")),
         attachmentRow(QStringLiteral("P60"), QStringLiteral("End of year certificate"))},
        QStringLiteral("Attachments"), QString());
    ASSERT_EQ(document.pages.size(), 1);
    // The search is for the complete heading, so it succeeds only if the layout keeps the text in
    // a single step and leaves the wrapping to the drawing flags.
    const DrawStep* whole = stepReading(document.pages[0], heading);
    ASSERT_NE(whole, nullptr);
    EXPECT_TRUE(whole->flags & Qt::TextWordWrap);
    const QFontMetricsF metrics(reportFont(whole->font));
    // Lays the heading out again in its own rectangle. A height of two lines or more, less 1 for
    // rounding, shows that it wrapped; the next check, with half a unit of slack, shows that its
    // last line is not cut off.
    EXPECT_GE(metrics.boundingRect(whole->rect, whole->flags, heading).height(), 2 * metrics.height() - 1);
    EXPECT_LE(metrics.boundingRect(whole->rect, whole->flags, heading).bottom(), whole->rect.bottom() + 0.5);
    const DrawStep* next = stepReading(document.pages[0], QStringLiteral("P60"));
    ASSERT_NE(next, nullptr);
    EXPECT_GE(next->rect.top(), whole->rect.bottom());
}

// A text longer than its box prints whole inside the box, wrapped and set smaller, and never over
// the box numbers beside it.
TEST(ReportLayout, ALongTextPrintsWholeInsideItsBox)
{
    const QString company = QStringLiteral("Consolidated International Holdings plc"); // 40 characters allowed
    // The second name has no blank to break at and is made of a very wide letter, so breaking
    // between words cannot make it fit.
    for (const QString& name : {company, QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW")}) {
        Record record;
        record.set({QStringLiteral("_SS1"), QStringLiteral("2_1")}, name);
        const Document document = layoutReport(loadTemplate(shippedTemplate("ss1.rpt")), {record}, QString(), QString());
        ASSERT_EQ(document.pages.size(), 1);
        const DrawStep* shown = stepReading(document.pages[0], name);
        ASSERT_NE(shown, nullptr);
        // The step's scale has to go into the font. Measured at full size, a text that was set
        // smaller would seem to overflow its box.
        const QFontMetricsF metrics(reportFont(shown->font, shown->scale));
        const QRectF needed = metrics.boundingRect(shown->rect, shown->flags, name);
        EXPECT_LE(needed.width(), shown->rect.width() + 0.5) << name.toStdString();
        EXPECT_GE(needed.left(), shown->rect.left() - 0.5);
        EXPECT_LE(needed.right(), shown->rect.right() + 0.5);
        EXPECT_GE(needed.top(), shown->rect.top() - 0.5);
        EXPECT_LE(needed.bottom(), shown->rect.bottom() + 0.5);
        // 2.2 is the number of the following box. The name's rectangle must end strictly to the
        // left of it.
        const DrawStep* next = stepReading(document.pages[0], QStringLiteral("2.2"));
        ASSERT_NE(next, nullptr);
        EXPECT_LT(shown->rect.right(), next->rect.left());
    }
    // A text that fits prints at its full size on one line.
    Record record;
    record.set({QStringLiteral("_SS1"), QStringLiteral("2_1")}, QStringLiteral("Acme plc"));
    const Document document = layoutReport(loadTemplate(shippedTemplate("ss1.rpt")), {record}, QString(), QString());
    const DrawStep* shown = stepReading(document.pages[0], QStringLiteral("Acme plc"));
    ASSERT_NE(shown, nullptr);
    // An exact comparison is right here: 1.0 is the untouched scale, not a computed one.
    EXPECT_EQ(shown->scale, 1.0);
    EXPECT_FALSE(shown->flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere));
}

// Each [Group] has its own heading, condition and columns. "KIND <> B, C" takes rows whose kind is
// neither of the two, "KIND = B, C" those with either. So Small gets one and four, Big gets two
// and three, whatever order the rows come in.
TEST(ReportLayout, AListingInPartsListsAndTotalsEachPartUnderItsHeading)
{
    const QString text = QStringLiteral(
        "[Report]\nTable = T\nLayout = Listing\n"
        "[Group]\nHeading = Small\nWhere = KIND <> B, C\nWhat | NAME | text | 40\nHow much | SUM | money | 30 | total\n"
        "[Group]\nHeading = Big\nWhere = KIND = B, C\nWhat | NAME | text | 40\nYears | SUM | number | 30\n");
    // A null kind leaves the field out of the record altogether, which is how the row named none
    // is made.
    auto row = [](const char* kind, const char* name, int sum) {
        Record record;
        if (kind)
            record.set({QStringLiteral("T"), QStringLiteral("KIND")}, QString::fromLatin1(kind));
        record.set({QStringLiteral("T"), QStringLiteral("NAME")}, QString::fromLatin1(name));
        record.set({QStringLiteral("T"), QStringLiteral("SUM")}, std::int32_t(sum));
        return record;
    };
    const Document document = layoutReport(parseTemplate(text, QStringLiteral("parts.rpt")),
                                           {row("A", "one", 1), row("B", "two", 20), row("C", "three", 300),
                                            row("A", "four", 4000), row(nullptr, "none", 50000)},
                                           QString(), QString());
    ASSERT_EQ(document.pages.size(), 1);
    const Page& page = document.pages[0];
    const QStringList texts = page.texts();
    // With a single page, comparing the top edges is enough to tell which part a row was printed
    // in.
    const double small = stepReading(page, QStringLiteral("Small"))->rect.top();
    const double big = stepReading(page, QStringLiteral("Big"))->rect.top();
    EXPECT_LT(small, big);
    for (const char* name : {"one", "four"})
        EXPECT_LT(stepReading(page, QString::fromLatin1(name))->rect.top(), big) << name;
    for (const char* name : {"two", "three"})
        EXPECT_GT(stepReading(page, QString::fromLatin1(name))->rect.top(), big) << name;
    // A row whose field is empty is in neither part.
    EXPECT_FALSE(texts.contains(QStringLiteral("none")));
    // Only the Small part is summed: 1 + 4000. The rows of 20, 300 and 50000 must not enter it.
    EXPECT_TRUE(texts.contains(QStringLiteral("4,001.00")));
    EXPECT_EQ(texts.count(QStringLiteral("Total")), 1); // the second part totals nothing
    // What heads a column in both parts, so it is printed once for each.
    EXPECT_EQ(texts.count(QStringLiteral("What")), 2);
}
