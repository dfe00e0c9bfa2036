#include "reports/document.h"

#include "vb/numeric.h"
#include "vb/text.h"

#include <QFontMetricsF>
#include <QHash>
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
constexpr double BoxPadding = 14; // between a box's frame and its text
constexpr double NumberGap = 10;  // between a box number and its box
constexpr double SlotGap = 20;    // between a box and the next box column
constexpr double FieldLabel = 490; // the label of a wide box
constexpr double Tightest = 0.6;   // the closest a page's lines are set to keep it on one sheet

const QChar PageMark(0x0001);
const QChar PagesMark(0x0002);

bool isNumberFormat(FieldFormat format)
{
    return format == FieldFormat::Amount || format == FieldFormat::Money || format == FieldFormat::Number ||
           format == FieldFormat::Brackets || format == FieldFormat::Whole;
}

bool isPounds(FieldFormat format)
{
    return format == FieldFormat::Amount || format == FieldFormat::Money || format == FieldFormat::Brackets ||
           format == FieldFormat::Whole;
}

double textWidth(const QString& text, FontRole role)
{
    return QFontMetricsF(reportFont(role)).horizontalAdvance(text);
}

// The width a box needs inside its frame for the longest value the program's boxes take: amounts
// up to 2,147,483,647, or ten characters with a minus sign.
double valueWidth(FieldFormat format)
{
    switch (format) {
    case FieldFormat::Tick:
        return 0;
    case FieldFormat::Amount:
    case FieldFormat::Whole:
        return textWidth(QStringLiteral("2,147,483,647"), FontRole::Value);
    case FieldFormat::Brackets:
        return qMax(textWidth(QStringLiteral("2,147,483,647"), FontRole::Value),
                    textWidth(QStringLiteral("(999,999,999)"), FontRole::Value));
    case FieldFormat::Money:
        return textWidth(QStringLiteral("2,147,483,647.00"), FontRole::Value);
    case FieldFormat::Number:
        return textWidth(QStringLiteral("2147483647"), FontRole::Value);
    case FieldFormat::Text:
    case FieldFormat::Date:
    case FieldFormat::Box:
        break;
    }
    return textWidth(QStringLiteral("00/00/0000"), FontRole::Value);
}

double poundWidth()
{
    return textWidth(QString(QChar(0x00A3)), FontRole::Label) + 8;
}

// Items that stand over the boxes that follow them: a sheet never ends with one of them.
bool isHeading(const Item& item)
{
    return item.kind == ItemKind::Band || item.kind == ItemKind::Text || item.kind == ItemKind::Question ||
           item.kind == ItemKind::Note || item.kind == ItemKind::Title;
}

double textHeight(const QString& text, FontRole role, double width)
{
    const QFontMetricsF metrics(reportFont(role));
    return metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height();
}

// A set of box columns, from 1 ([0] unused): the width of each and of its widest box number.
struct Slots
{
    QList<double> width;
    QList<double> number;
    double scale = 1; // the size of the boxes' texts as a share of their full size
};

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
        measureSlots();
        placeFooter();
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
    void placeFooter()
    {
        double footer = 0;
        for (const Item& item : m_report.footer)
            footer += measure(item);
        m_footerTop = m_doc.paper.height() - BottomMargin - footer;
    }

    // Pages of one row: the header, the body, the footer, on one sheet as the paper page is. The
    // lines are set closer together when the body would not fit; a body that does not fit even so
    // flows on to more sheets, and a heading goes over with the boxes under it.
    void formPages(const Record& record)
    {
        m_record = &record;
        for (int step = 0;; ++step) {
            m_tight = 1.0 - 0.05 * step;
            placeFooter();
            double height = 0;
            for (const Item& item : m_report.header)
                height += measure(item);
            for (const Item& item : m_report.body)
                height += measure(item);
            if (TopMargin + height <= m_footerTop || m_tight - 0.05 < Tightest - 1e-9)
                break;
        }
        QList<double> heights;
        for (const Item& item : m_report.body)
            heights.append(measure(item));
        newPage();
        const double bodyTop = m_y;
        qsizetype first = 0; // the first item of the sheet in hand
        for (qsizetype i = 0; i < m_report.body.size(); ++i) {
            if (m_y + heights[i] > m_footerTop && m_y > bodyTop) {
                qsizetype start = i;
                while (start - 1 > first && isHeading(m_report.body[start - 1]))
                    --start;
                if (start < i) {
                    m_doc.pages.last().steps.resize(m_itemSteps[start - first]);
                    i = start;
                }
                newPage();
                first = i;
            }
            if (i == first)
                m_itemSteps.clear();
            m_itemSteps.append(m_doc.pages.last().steps.size());
            draw(m_report.body[i], m_y);
            m_y += heights[i];
        }
        m_itemSteps.clear();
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

    void text(const QRectF& rect, const QString& text, FontRole font, int flags, int grey = 0, double scale = 1)
    {
        m_doc.pages.last().steps.append({DrawStep::Kind::Text, rect, text, font, flags, grey, 0, scale});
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

    // The box columns: each as wide as its widest box with its number needs, so that the longest
    // figure prints whole; pages of up to three columns keep them at least 42 mm wide. Each band
    // of the body starts a set of columns of its own, as the paper form's sections have theirs;
    // the header and the footer share one.
    void measureSlots()
    {
        QList<const Item*> items;
        for (const Item& item : m_report.header)
            items.append(&item);
        for (const Item& item : m_report.footer)
            items.append(&item);
        measureSet(items);
        items.clear();
        for (const Item& item : m_report.body) {
            if (item.kind == ItemKind::Band && !items.isEmpty()) {
                measureSet(items);
                items.clear();
            }
            items.append(&item);
        }
        measureSet(items);
    }

    void measureSet(const QList<const Item*>& items)
    {
        const int count = qMax(1, m_report.slotCount);
        Slots set;
        set.number = QList<double>(count + 1, count <= 3 ? 95.0 : 0.0);
        QList<double> values(count + 1, 0.0); // the widest value with its pound sign
        QList<bool> ticks(count + 1, false);
        for (const Item* item : items) {
            m_setOf.insert(item, int(m_sets.size()));
            if (item->kind == ItemKind::Question && !item->boxes.isEmpty()) {
                set.number[count] = qMax(set.number[count], textWidth(QStringLiteral("YES"), FontRole::BoxNumber));
                ticks[count] = true;
            }
            if (item->kind != ItemKind::Line)
                continue;
            for (qsizetype i = 0; i < item->boxes.size(); ++i) {
                const int slot = qBound(1, slotOf(*item, i), count);
                const Box& box = item->boxes[i];
                if (!box.number.isEmpty())
                    set.number[slot] = qMax(set.number[slot], textWidth(box.number, FontRole::BoxNumber));
                if (box.format == FieldFormat::Tick)
                    ticks[slot] = true;
                else
                    values[slot] = qMax(values[slot], valueWidth(box.format) + (isPounds(box.format) ? poundWidth() : 0));
            }
        }
        // A column is fixed distances and the widths of its texts. When the columns would leave the
        // labels less than a quarter of the page, the texts of the boxes are set smaller to fit.
        QList<double> fixed(count + 1, 0.0);
        QList<double> texts(count + 1, 0.0);
        double allFixed = 0;
        double allTexts = 0;
        for (int slot = 1; slot <= count; ++slot) {
            const bool onlyTicks = ticks[slot] && values[slot] == 0;
            fixed[slot] = SlotGap + (set.number[slot] > 0 ? NumberGap : 0) + (onlyTicks ? 50 : 2 * BoxPadding);
            texts[slot] = set.number[slot] + (onlyTicks ? 0 : values[slot] > 0 ? values[slot] : valueWidth(FieldFormat::Date));
            allFixed += fixed[slot];
            allTexts += texts[slot];
        }
        const double room = (m_right - m_left) * 3 / 4;
        // (A little below the exact share: a font's size is a whole number of its units.)
        set.scale = count > 3 && allFixed + allTexts > room ? qMax(0.5, (room - allFixed) / allTexts * 0.97) : 1.0;
        set.width = QList<double>(count + 1, 0.0);
        for (int slot = 1; slot <= count; ++slot) {
            const double width = fixed[slot] + texts[slot] * set.scale;
            set.width[slot] = count <= 3 ? qMax(420.0, width) : width;
        }
        for (int slot = 1; slot <= count; ++slot)
            set.number[slot] *= set.scale;
        m_sets.append(set);
    }

    const Slots& columns() const { return m_sets[m_set]; }

    // Makes the columns of the item's section the ones in hand.
    void enter(const Item& item) const { m_set = m_setOf.value(&item, 0); }

    double slotLeft(int slot) const
    {
        double left = m_right;
        for (int i = qBound(1, slot, m_report.slotCount); i <= m_report.slotCount; ++i)
            left -= columns().width[i];
        return left;
    }

    // Where the boxes of a column start, right of their numbers, and how wide they may be.
    double boxLeft(int slot) const
    {
        const double number = columns().number[slot] > 0 ? columns().number[slot] + NumberGap : 0;
        return slotLeft(slot) + number;
    }

    double boxRoom(int slot) const { return slotLeft(slot) + columns().width[slot] - SlotGap - boxLeft(slot); }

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

    // A vertical distance of the layout, closer on a page that needs it to stay on one sheet.
    double v(double distance) const { return distance * m_tight; }

    double boxHeight() const { return qMax(42.0, v(BoxHeight)); }

    double tickSize() const { return qMin(50.0, boxHeight()); }

    double textRight(const Item& item) const
    {
        return item.right.isEmpty() ? 0 : textWidth(substitute(item.right), FontRole::Normal) + 30;
    }

    double measure(const Item& item) const
    {
        enter(item);
        const double width = m_right - m_left;
        switch (item.kind) {
        case ItemKind::Title:
            return v(100);
        case ItemKind::Text:
            return qMax(v(60), textHeight(substitute(item.text), FontRole::Normal, width - textRight(item)) + v(15));
        case ItemKind::Band:
            return qMax(v(95), textHeight(substitute(item.text), FontRole::Band, width - 50) + v(40));
        case ItemKind::Note:
            return textHeight(substitute(item.text), FontRole::Note, width - Indent) + v(25);
        case ItemKind::Question:
            return qMax(v(95), textHeight(substitute(item.text), FontRole::Bold,
                                          slotLeft(m_report.slotCount) - m_left - Indent - 30) +
                                   v(35));
        case ItemKind::Line:
            return qMax(boxHeight() + v(18), textHeight(substitute(item.text), FontRole::Label,
                                                        labelRight(item) - m_left - Indent) +
                                                 v(28));
        case ItemKind::Field:
            return qMax(boxHeight() + v(18),
                        textHeight(substitute(item.text), FontRole::Label, FieldLabel) + v(28));
        case ItemKind::Space:
            return v(item.size * 10);
        case ItemKind::Rule:
            return v(30);
        }
        return 0;
    }

    void draw(const Item& item, double y)
    {
        enter(item);
        const double width = m_right - m_left;
        const double height = measure(item);
        switch (item.kind) {
        case ItemKind::Title:
            text(QRectF(m_left, y, width, height - v(10)), substitute(item.text), FontRole::Title,
                 Qt::AlignLeft | Qt::AlignVCenter);
            break;
        case ItemKind::Text:
            text(QRectF(m_left, y, width - textRight(item), height - v(5)), substitute(item.text),
                 FontRole::Normal, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap);
            if (!item.right.isEmpty())
                text(QRectF(m_left, y, width, height - v(5)), substitute(item.right), FontRole::Normal,
                     Qt::AlignRight | Qt::AlignVCenter);
            break;
        case ItemKind::Band:
            fill(QRectF(m_left, y + v(10), width, height - v(20)), 205);
            text(QRectF(m_left + 25, y + v(10), width - 50, height - v(20)), substitute(item.text),
                 FontRole::Band, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap);
            break;
        case ItemKind::Note:
            text(QRectF(m_left + Indent, y + v(10), width - Indent, height), substitute(item.text),
                 FontRole::Note, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, 60);
            break;
        case ItemKind::Question:
            drawQuestion(item, y);
            break;
        case ItemKind::Line:
            drawLine(item, y);
            break;
        case ItemKind::Field: {
            const double boxLeft = m_left + Indent + FieldLabel + 10;
            text(QRectF(m_left + Indent, y + v(8), FieldLabel, height - v(16)), substitute(item.text),
                 FontRole::Label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap);
            drawBox(item.boxes.first(),
                    QRectF(boxLeft, y + (height - boxHeight()) / 2, m_right - boxLeft, boxHeight()));
            break;
        }
        case ItemKind::Space:
            break;
        case ItemKind::Rule:
            line(m_left, y + v(15), m_right, 4);
            break;
        }
    }

    void drawQuestion(const Item& item, double y)
    {
        const QRectF number(m_left, y + v(12), 58, 58);
        fill(number, 40);
        text(number, item.number, FontRole::Band, Qt::AlignCenter, 255);
        const double textRight = slotLeft(m_report.slotCount) - 30;
        text(QRectF(m_left + Indent, y + v(12), textRight - m_left - Indent, measure(item) - v(20)),
             substitute(item.text), FontRole::Bold, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
        if (item.boxes.isEmpty())
            return;
        const int slot = m_report.slotCount;
        const double left = slotLeft(slot);
        text(QRectF(left, y + v(8), boxLeft(slot) - NumberGap - left, boxHeight()), QStringLiteral("YES"),
             FontRole::BoxNumber, Qt::AlignRight | Qt::AlignVCenter);
        drawBox(item.boxes.first(),
                QRectF(boxLeft(slot), y + v(8) + (boxHeight() - tickSize()) / 2, tickSize(), tickSize()));
    }

    void drawLine(const Item& item, double y)
    {
        const double labelLeft = m_left + Indent;
        text(QRectF(labelLeft, y + v(12), labelRight(item) - labelLeft, measure(item) - v(20)),
             substitute(item.text), FontRole::Label, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
        for (qsizetype i = 0; i < item.boxes.size(); ++i) {
            const Box& box = item.boxes[i];
            const int slot = qBound(1, slotOf(item, i), m_report.slotCount);
            const double left = slotLeft(slot);
            if (!box.number.isEmpty())
                text(QRectF(left, y + v(8), boxLeft(slot) - NumberGap - left, boxHeight()), box.number,
                     FontRole::BoxNumber, Qt::AlignRight | Qt::AlignVCenter, 0, columns().scale);
            if (box.format == FieldFormat::Tick)
                drawBox(box, QRectF(boxLeft(slot), y + v(8) + (boxHeight() - tickSize()) / 2, tickSize(), tickSize()));
            else
                drawBox(box, QRectF(boxLeft(slot), y + v(8), boxRoom(slot), boxHeight()), columns().scale);
        }
    }

    // A box of the paper form with its value: amounts against the right edge after a pound sign.
    // The texts are set at a share of their size where the box columns need it.
    void drawBox(const Box& box, const QRectF& rect, double scale = 1)
    {
        frame(rect);
        const QString shown = value(box);
        const QRectF inner = rect.adjusted(BoxPadding, 0, -BoxPadding, 0);
        switch (box.format) {
        case FieldFormat::Tick:
            text(rect, shown, FontRole::Bold, Qt::AlignCenter);
            break;
        case FieldFormat::Amount:
        case FieldFormat::Whole:
        case FieldFormat::Money:
        case FieldFormat::Brackets:
            text(inner, QString(QChar(0x00A3)), FontRole::Label, Qt::AlignLeft | Qt::AlignVCenter, 90, scale);
            text(inner.adjusted(poundWidth() * scale, 0, 0, 0), shown, FontRole::Value,
                 Qt::AlignRight | Qt::AlignVCenter, 0, scale);
            break;
        case FieldFormat::Number:
            text(inner, shown, FontRole::Value, Qt::AlignRight | Qt::AlignVCenter, 0, scale);
            break;
        case FieldFormat::Text:
        case FieldFormat::Date:
        case FieldFormat::Box: {
            // A text longer than its box is wrapped in it and set as much smaller as it needs to
            // print whole inside the frame, never over the boxes and labels beside it.
            const Fit fit = fitting(shown, inner, scale);
            text(inner, shown, FontRole::Value, Qt::AlignLeft | Qt::AlignVCenter | fit.wrap, 0, fit.size);
            break;
        }
        }
    }

    struct Fit
    {
        double size; // a share of the text's size
        int wrap;    // the wrapping flag it is drawn with
    };

    // The largest share of the text's size, up to `scale`, at which it fits the room, wrapped
    // between words; a word too long for the room even then is broken where the room ends.
    static Fit fitting(const QString& shown, const QRectF& room, double scale)
    {
        if (shown.isEmpty() || textWidth(shown, FontRole::Value) * scale <= room.width())
            return {scale, 0};
        constexpr double Smallest = 0.3;
        for (int wrap : {int(Qt::TextWordWrap), int(Qt::TextWrapAnywhere)}) {
            for (double size = scale; size >= Smallest; size -= 0.02) {
                const QFontMetricsF metrics(reportFont(FontRole::Value, size));
                const QRectF needed = metrics.boundingRect(QRectF(0, 0, room.width(), 1e6), wrap, shown);
                if (needed.width() <= room.width() && needed.height() <= room.height())
                    return {size, wrap};
            }
        }
        return {Smallest, int(Qt::TextWrapAnywhere)};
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
    double m_tight = 1.0;       // the page's vertical distances as a share of their full size
    QList<Slots> m_sets;                // the sets of box columns
    QHash<const Item*, int> m_setOf;    // the set of each item of the template
    mutable int m_set = 0;              // the set of the item in hand
    QList<qsizetype> m_itemSteps; // the drawing steps of the sheet before each body item on it
    const QList<Column>* m_current = nullptr; // the columns of the listing or of its part in hand
    const QString* m_heading = nullptr;      // the heading of that part; null without parts
    QList<std::pair<double, double>> m_columns;
};

} // namespace

QFont reportFont(FontRole role, double scale)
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
    font.setPixelSize(qMax(1, qRound(style.points * 3.528 * scale)));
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
    case FieldFormat::Whole:
        if (!vb::isNumeric(value))
            return formatValue(value, FieldFormat::Amount);
        return vb::trim(vb::format(vb::Variant(vb::roundHalfEven(value.toDouble())), QStringLiteral("#,##0")));
    case FieldFormat::Brackets: {
        const QString shown = formatValue(value, FieldFormat::Whole);
        return shown.startsWith(QLatin1Char('-')) ? QStringLiteral("(%1)").arg(shown.mid(1)) : shown;
    }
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
