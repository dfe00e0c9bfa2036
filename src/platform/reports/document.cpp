#include "reports/document.h"

#include "vb/text.h"

#include <QFontMetricsF>
#include <QRegularExpression>

namespace reports {

namespace {

// Paper geometry in tenths of a millimetre.
constexpr double A4Width = 2100;
constexpr double A4Height = 2970;
constexpr double SideMargin = 150;
constexpr double TopMargin = 120;
constexpr double BottomMargin = 110;
constexpr double Indent = 70;    // labels stand right of the question numbers
constexpr double RowHeight = 55; // one line of a listing
constexpr double CellPadding = 12;
constexpr double CellTop = 8;     // above the text of a cell, so one line stands in the middle
constexpr double GroupHeight = 95; // the heading of a part of a listing
constexpr double GroupGap = 40;    // below the totals of a part
constexpr double BoxHeight = 62;

const QChar PageMark(0x0001);
const QChar PagesMark(0x0002);

bool isNumberFormat(FieldFormat format)
{
    return format == FieldFormat::Amount || format == FieldFormat::Money || format == FieldFormat::Number;
}

double textHeight(const QString& text, FontRole role, double width)
{
    const QFontMetricsF metrics(reportFont(role));
    return metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height();
}

class Layouter
{
public:
    Layouter(const ReportTemplate& report, const QString& title, const QString& printed)
        : m_report(report), m_printed(printed)
    {
        m_doc.title = title.isEmpty() ? report.title : title;
        m_doc.paper = report.landscape ? QSizeF(A4Height, A4Width) : QSizeF(A4Width, A4Height);
        m_left = SideMargin;
        m_right = m_doc.paper.width() - SideMargin;
        double footer = 0;
        for (const Item& item : report.footer)
            footer += measure(item);
        m_footerTop = m_doc.paper.height() - BottomMargin - footer;
    }

    Document pages(const QList<Record>& records)
    {
        if (records.isEmpty()) {
            const Record blank;
            formPages(blank);
        }
        for (const Record& record : records)
            formPages(record);
        return finish();
    }

    Document listing(const QList<Record>& records)
    {
        m_record = records.isEmpty() ? nullptr : &records.first();
        newPage();
        if (m_report.groups.isEmpty()) {
            listSection(nullptr, m_report.columns, records);
        } else {
            for (const Group& group : m_report.groups)
                listSection(&group.heading, group.columns, rowsOf(group, records));
        }
        return finish();
    }

private:
    // Pages of one row: the header, the body flowing over as many pages as it needs, the footer.
    void formPages(const Record& record)
    {
        m_record = &record;
        newPage();
        const double bodyTop = m_y;
        for (const Item& item : m_report.body) {
            const double height = measure(item);
            if (m_y + height > m_footerTop && m_y > bodyTop)
                newPage();
            draw(item, m_y);
            m_y += height;
        }
    }

    void newPage()
    {
        m_doc.pages.append(Page{});
        m_y = TopMargin;
        for (const Item& item : m_report.header) {
            draw(item, m_y);
            m_y += measure(item);
        }
        double y = m_footerTop;
        for (const Item& item : m_report.footer) {
            draw(item, y);
            y += measure(item);
        }
    }

    Document finish()
    {
        const QString count = QString::number(m_doc.pages.size());
        for (qsizetype i = 0; i < m_doc.pages.size(); ++i) {
            const QString number = QString::number(i + 1);
            for (DrawStep& step : m_doc.pages[i].steps) {
                step.text.replace(PageMark, number);
                step.text.replace(PagesMark, count);
            }
        }
        return m_doc;
    }

    QString substitute(const QString& text) const
    {
        static const QRegularExpression pattern(QStringLiteral("\\{([^{}]*)\\}"));
        QString result;
        qsizetype last = 0;
        auto it = pattern.globalMatch(text);
        while (it.hasNext()) {
            const auto match = it.next();
            result += text.mid(last, match.capturedStart() - last);
            last = match.capturedEnd();
            const QString name = match.captured(1).trimmed().toUpper();
            const QStringList parts = name.split(QLatin1Char('.'));
            if (parts.size() == 2)
                result += m_record ? formatValue(m_record->value({parts[0], parts[1]}), FieldFormat::Text)
                                   : QString();
            else if (name == QLatin1String("PAGE"))
                result += PageMark;
            else if (name == QLatin1String("PAGES"))
                result += PagesMark;
            else if (name == QLatin1String("TITLE"))
                result += m_doc.title;
            else if (name == QLatin1String("DATE"))
                result += m_printed;
            else
                result += match.captured(0);
        }
        return result + text.mid(last);
    }

    QString value(const Box& box) const
    {
        return m_record ? formatValue(m_record->value(box.field), box.format) : QString();
    }

    // --- drawing steps ---

    void text(const QRectF& rect, const QString& text, FontRole font, int flags, int grey = 0)
    {
        m_doc.pages.last().steps.append({DrawStep::Kind::Text, rect, text, font, flags, grey, 0});
    }

    void frame(const QRectF& rect, double width = 3)
    {
        m_doc.pages.last().steps.append(
            {DrawStep::Kind::Frame, rect, QString(), FontRole::Normal, 0, 0, width});
    }

    void fill(const QRectF& rect, int grey)
    {
        m_doc.pages.last().steps.append(
            {DrawStep::Kind::Fill, rect, QString(), FontRole::Normal, 0, grey, 0});
    }

    void line(double x1, double y, double x2, double width, int grey = 0)
    {
        m_doc.pages.last().steps.append({DrawStep::Kind::Line, QRectF(QPointF(x1, y), QPointF(x2, y)),
                                         QString(), FontRole::Normal, 0, grey, width});
    }

    // --- the page layout ---

    double slotWidth() const { return m_report.slotCount <= 3 ? 420 : 1260.0 / m_report.slotCount; }

    double slotLeft(int slot) const { return m_right - (m_report.slotCount - slot + 1) * slotWidth(); }

    int slotOf(const Item& item, qsizetype index) const
    {
        const int given = item.boxes[index].slot;
        return given > 0 ? given : m_report.slotCount - int(item.boxes.size()) + 1 + int(index);
    }

    double labelRight(const Item& item) const
    {
        double first = m_right;
        for (qsizetype i = 0; i < item.boxes.size(); ++i)
            first = qMin(first, slotLeft(qMax(1, slotOf(item, i))));
        return first - 30;
    }

    double measure(const Item& item) const
    {
        const double width = m_right - m_left;
        switch (item.kind) {
        case ItemKind::Title:
            return 100;
        case ItemKind::Text:
            return 60;
        case ItemKind::Band:
            return 95;
        case ItemKind::Note:
            return textHeight(item.text, FontRole::Note, width - Indent) + 25;
        case ItemKind::Question:
            return qMax(95.0, textHeight(item.text, FontRole::Bold,
                                         slotLeft(m_report.slotCount) - m_left - Indent - 30) +
                                  35);
        case ItemKind::Line:
            return qMax(80.0,
                        textHeight(item.text, FontRole::Label, labelRight(item) - m_left - Indent) + 28);
        case ItemKind::Field:
            return 80;
        case ItemKind::Space:
            return item.size * 10;
        case ItemKind::Rule:
            return 30;
        }
        return 0;
    }

    void draw(const Item& item, double y)
    {
        const double width = m_right - m_left;
        switch (item.kind) {
        case ItemKind::Title:
            text(QRectF(m_left, y, width, 90), substitute(item.text), FontRole::Title,
                 Qt::AlignLeft | Qt::AlignVCenter);
            break;
        case ItemKind::Text:
            text(QRectF(m_left, y, width, 55), substitute(item.text), FontRole::Normal,
                 Qt::AlignLeft | Qt::AlignVCenter);
            if (!item.right.isEmpty())
                text(QRectF(m_left, y, width, 55), substitute(item.right), FontRole::Normal,
                     Qt::AlignRight | Qt::AlignVCenter);
            break;
        case ItemKind::Band:
            fill(QRectF(m_left, y + 10, width, 75), 205);
            text(QRectF(m_left + 25, y + 10, width - 50, 75), substitute(item.text), FontRole::Band,
                 Qt::AlignLeft | Qt::AlignVCenter);
            break;
        case ItemKind::Note:
            text(QRectF(m_left + Indent, y + 10, width - Indent, measure(item)), substitute(item.text),
                 FontRole::Note, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, 60);
            break;
        case ItemKind::Question:
            drawQuestion(item, y);
            break;
        case ItemKind::Line:
            drawLine(item, y);
            break;
        case ItemKind::Field: {
            const double boxLeft = m_left + Indent + 500;
            text(QRectF(m_left + Indent, y + 10, 490, BoxHeight), substitute(item.text), FontRole::Label,
                 Qt::AlignLeft | Qt::AlignVCenter);
            drawBox(item.boxes.first(), QRectF(boxLeft, y + 8, m_right - boxLeft, BoxHeight));
            break;
        }
        case ItemKind::Space:
            break;
        case ItemKind::Rule:
            line(m_left, y + 15, m_right, 4);
            break;
        }
    }

    void drawQuestion(const Item& item, double y)
    {
        const QRectF number(m_left, y + 12, 58, 58);
        fill(number, 40);
        text(number, item.number, FontRole::Band, Qt::AlignCenter, 255);
        const double textRight = slotLeft(m_report.slotCount) - 30;
        text(QRectF(m_left + Indent, y + 12, textRight - m_left - Indent, measure(item) - 20),
             substitute(item.text), FontRole::Bold, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
        if (item.boxes.isEmpty())
            return;
        const double slot = slotLeft(m_report.slotCount);
        text(QRectF(slot, y + 8, 95, BoxHeight), QStringLiteral("YES"), FontRole::BoxNumber,
             Qt::AlignRight | Qt::AlignVCenter);
        drawBox(item.boxes.first(), QRectF(slot + 105, y + 14, 50, 50));
    }

    void drawLine(const Item& item, double y)
    {
        const double labelLeft = m_left + Indent;
        text(QRectF(labelLeft, y + 12, labelRight(item) - labelLeft, measure(item) - 20),
             substitute(item.text), FontRole::Label, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
        for (qsizetype i = 0; i < item.boxes.size(); ++i) {
            const Box& box = item.boxes[i];
            const double slot = slotLeft(qMax(1, slotOf(item, i)));
            text(QRectF(slot, y + 8, 95, BoxHeight), box.number, FontRole::BoxNumber,
                 Qt::AlignRight | Qt::AlignVCenter);
            if (box.format == FieldFormat::Tick)
                drawBox(box, QRectF(slot + 105, y + 14, 50, 50));
            else
                drawBox(box, QRectF(slot + 105, y + 8, slotWidth() - 125, BoxHeight));
        }
    }

    // A box of the paper form with its value: amounts against the right edge after a pound sign.
    void drawBox(const Box& box, const QRectF& rect)
    {
        frame(rect);
        const QString shown = value(box);
        const QRectF inner = rect.adjusted(14, 0, -14, 0);
        switch (box.format) {
        case FieldFormat::Tick:
            text(rect, shown, FontRole::Bold, Qt::AlignCenter);
            break;
        case FieldFormat::Amount:
        case FieldFormat::Money:
            text(inner, QString(QChar(0x00A3)), FontRole::Label, Qt::AlignLeft | Qt::AlignVCenter, 90);
            text(inner, shown, FontRole::Value, Qt::AlignRight | Qt::AlignVCenter);
            break;
        case FieldFormat::Number:
            text(inner, shown, FontRole::Value, Qt::AlignRight | Qt::AlignVCenter);
            break;
        case FieldFormat::Text:
        case FieldFormat::Date:
        case FieldFormat::Box:
            text(inner, shown, FontRole::Value, Qt::AlignLeft | Qt::AlignVCenter);
            break;
        }
    }

    // --- the listing layout ---

    static QList<Record> rowsOf(const Group& group, const QList<Record>& records)
    {
        QList<Record> rows;
        for (const Record& record : records) {
            const vb::Variant value = record.value(group.field);
            if (value.isNull() || value.isEmpty())
                continue;
            if (group.values.contains(vb::trim(value.toString())) == group.among)
                rows.append(record);
        }
        return rows;
    }

    // One listing, or one part of it under its heading: the column headings, the rows (the headings
    // again on every new page) and the totals.
    void listSection(const QString* heading, const QList<Column>& columns, const QList<Record>& rows)
    {
        m_current = &columns;
        m_heading = heading;
        scaleColumns();
        // A part starts where its heading, its column headings and a first row fit.
        if (heading && m_y + GroupHeight + 2 * RowHeight + 20 > m_footerTop)
            newPage();
        sectionTop();
        for (const Record& record : rows) {
            const double height = rowHeight(record);
            if (m_y + height > m_footerTop) {
                newPage();
                sectionTop();
            }
            listingRow(record, height);
        }
        listingTotals(rows);
    }

    void sectionTop()
    {
        if (m_heading) {
            const double width = m_right - m_left;
            fill(QRectF(m_left, m_y + 10, width, GroupHeight - 20), 205);
            text(QRectF(m_left + 25, m_y + 10, width - 50, GroupHeight - 20), *m_heading, FontRole::Band,
                 Qt::AlignLeft | Qt::AlignVCenter);
            m_y += GroupHeight;
        }
        listingHeadings();
    }

    void scaleColumns()
    {
        double total = 0;
        for (const Column& column : *m_current)
            total += column.width * 10;
        const double scale = total > m_right - m_left ? (m_right - m_left) / total : 1.0;
        double x = m_left;
        m_columns.clear();
        for (const Column& column : *m_current) {
            const double width = column.width * 10 * scale;
            m_columns.append({x, width});
            x += width;
        }
    }

    double cellWidth(qsizetype index) const { return m_columns[index].second - 2 * CellPadding; }

    // The height of a line of the listing: one line of text, or as many as its longest cell wraps to.
    double cellsHeight(const QStringList& shown, FontRole font) const
    {
        double height = RowHeight;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            if (isNumberFormat((*m_current)[i].format))
                continue;
            height = qMax(height, textHeight(shown[i], font, cellWidth(i)) + 2 * CellTop);
        }
        return height;
    }

    QStringList shownValues(const Record& record) const
    {
        QStringList shown;
        for (const Column& column : *m_current)
            shown.append(formatValue(record.value(column.field), column.format));
        return shown;
    }

    double rowHeight(const Record& record) const { return cellsHeight(shownValues(record), FontRole::Normal); }

    // A cell's whole text, wrapped at its column's width; numbers stand against the right edge.
    void cell(const QString& shown, qsizetype index, FieldFormat format, FontRole font, double y, double height)
    {
        const auto [x, width] = m_columns[index];
        const QRectF rect(x + CellPadding, y + CellTop, width - 2 * CellPadding, height - CellTop);
        text(rect, shown, font,
             (isNumberFormat(format) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop | Qt::TextWordWrap);
    }

    double sectionRight() const { return m_columns.last().first + m_columns.last().second; }

    void listingHeadings()
    {
        QStringList headings;
        for (const Column& column : *m_current)
            headings.append(column.heading);
        const double height = cellsHeight(headings, FontRole::Heading);
        const double width = sectionRight() - m_left;
        fill(QRectF(m_left, m_y, width, height + 10), 215);
        for (qsizetype i = 0; i < m_current->size(); ++i)
            cell(headings[i], i, (*m_current)[i].format, FontRole::Heading, m_y + 5, height);
        m_y += height + 10;
        line(m_left, m_y, m_left + width, 4);
        m_y += 8;
    }

    void listingRow(const Record& record, double height)
    {
        const QStringList shown = shownValues(record);
        for (qsizetype i = 0; i < m_current->size(); ++i)
            cell(shown[i], i, (*m_current)[i].format, FontRole::Normal, m_y, height);
        m_y += height;
        line(m_left, m_y, sectionRight(), 1, 170);
    }

    void listingTotals(const QList<Record>& records)
    {
        bool any = false;
        for (const Column& column : *m_current)
            any = any || column.total;
        if (!any)
            return;
        if (m_y + RowHeight + 20 > m_footerTop) {
            newPage();
            sectionTop();
        }
        m_y += 6;
        line(m_left, m_y, sectionRight(), 4);
        m_y += 6;
        bool labelled = false;
        for (qsizetype i = 0; i < m_current->size(); ++i) {
            const Column& column = (*m_current)[i];
            if (column.total)
                cell(total(records, column), i, column.format, FontRole::Bold, m_y, RowHeight);
            else if (!labelled)
                cell(QStringLiteral("Total"), i, FieldFormat::Text, FontRole::Bold, m_y, RowHeight);
            labelled = labelled || !column.total;
        }
        m_y += RowHeight + (m_report.groups.isEmpty() ? 0 : GroupGap);
    }

    // The sum of a column, exact to the ten-thousandth; empty, Null and non-numeric values count 0.
    static QString total(const QList<Record>& records, const Column& column)
    {
        vb::Currency sum;
        for (const Record& record : records) {
            const vb::Variant value = record.value(column.field);
            if (value.isNull() || value.isEmpty() || !vb::isNumeric(value))
                continue;
            sum += value.isString() ? vb::Currency::parse(value.toString()).value_or(vb::Currency())
                                    : value.toCurrency();
        }
        return formatValue(vb::Variant(sum),
                           column.format == FieldFormat::Text ? FieldFormat::Number : column.format);
    }

    const ReportTemplate& m_report;
    QString m_printed;
    Document m_doc;
    const Record* m_record = nullptr;
    double m_left = 0;
    double m_right = 0;
    double m_y = 0;
    double m_footerTop = 0;
    const QList<Column>* m_current = nullptr; // the columns of the listing or of its part in hand
    const QString* m_heading = nullptr;      // the heading of that part; null without parts
    QList<std::pair<double, double>> m_columns;
};

} // namespace

QFont reportFont(FontRole role)
{
    struct Style
    {
        double points;
        bool bold;
        bool italic;
    };
    static const Style styles[] = {
        {16, true, false},   // Title
        {10.5, true, false}, // Band
        {9.5, false, false}, // Normal
        {8.5, false, false}, // Label
        {7, true, false},    // BoxNumber
        {7.5, false, true},  // Note
        {8.5, true, false},  // Heading
        {9.5, false, false}, // Value
        {9, true, false},    // Bold
    };
    const Style& style = styles[static_cast<int>(role)];
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(qRound(style.points * 3.528));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    // No shaping: letters are never joined into ligatures, so the text of a printed file reads back
    // (and searches) as it was written.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QStringList Page::texts() const
{
    QStringList result;
    for (const DrawStep& step : steps) {
        if (step.kind == DrawStep::Kind::Text && !step.text.isEmpty())
            result.append(step.text);
    }
    return result;
}

QString formatValue(const vb::Variant& value, FieldFormat format)
{
    if (value.isNull() || value.isEmpty())
        return QString();
    switch (format) {
    case FieldFormat::Text:
        return value.type() == vb::VarType::Date ? vb::format(value, QStringLiteral("dd/mm/yyyy"))
                                                 : vb::trim(value.toString());
    case FieldFormat::Amount:
        return vb::trim(vb::format(value, QStringLiteral("#,##0")));
    case FieldFormat::Money:
        return vb::trim(vb::format(value, QStringLiteral("#,##0.00")));
    case FieldFormat::Date:
        return vb::trim(vb::format(value, QStringLiteral("dd/mm/yyyy")));
    case FieldFormat::Tick:
        if (value.isNumber() || (value.isString() && vb::isNumeric(value)))
            return value.toDouble() != 0 ? QStringLiteral("X") : QString();
        return QString();
    case FieldFormat::Number:
        return vb::trim(value.toString());
    case FieldFormat::Box:
        return vb::trim(value.toString()).replace(QLatin1Char('_'), QLatin1Char('.'));
    }
    return QString();
}

Document layoutReport(const ReportTemplate& report, const QList<Record>& records, const QString& title,
                      const QString& printed)
{
    Layouter layouter(report, title, printed);
    return report.layout == Layout::Listing ? layouter.listing(records) : layouter.pages(records);
}

} // namespace reports
