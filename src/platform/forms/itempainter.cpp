#include "forms/itempainter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <climits>
#include <cstring>

// The style paints an item by measuring its text for the item's layout, laying it out again to find
// which lines show and which to elide, and a third time to draw it, and the drawing shapes it once
// more: four shapings of the same text for each item on screen. This painter takes the item's
// rectangles straight from its cell and its picture's size, and shapes the text once, for the
// measuring, the wrapping, the eliding and the drawing. Only a text that must be elided, or that
// wraps onto more than one line where it is measured, is laid out again. It follows the style's
// own item painting step for step, so that an item looks the same whichever paints it.

namespace forms {

namespace {

// The lines of `layout` at `lineWidth`, one under the other, and the room they take. With a
// `maxHeight`, stops at the last line that fits in it and tells in `lastVisibleLine` which one that
// is when more text follows.
QSizeF layOutLines(QTextLayout& layout, int lineWidth, int maxHeight = -1, int* lastVisibleLine = nullptr)
{
    if (lastVisibleLine)
        *lastVisibleLine = -1;
    qreal height = 0;
    qreal widthUsed = 0;
    layout.beginLayout();
    for (int i = 0;; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, height));
        height += line.height();
        widthUsed = std::max(widthUsed, line.naturalTextWidth());
        // The next line is taken to be as high as this one.
        if (maxHeight > 0 && lastVisibleLine && height + line.height() > maxHeight) {
            const QTextLine next = layout.createLine();
            *lastVisibleLine = next.isValid() ? i : -1;
            break;
        }
    }
    layout.endLayout();
    return {widthUsed, height};
}

// The room the item's text takes, its margins included, as the style measures it: wrapped at word
// boundaries to the width of its cell (less the picture beside it) when the item wraps its text.
QSize textSize(QTextLayout& layout, const QStyleOptionViewItem& option, int margin)
{
    constexpr int Unbounded = INT_MAX / 256; // the widest line a text layout takes
    const bool wrap = option.features & QStyleOptionViewItem::WrapText;
    const bool hasPicture = option.features & QStyleOptionViewItem::HasDecoration;
    int width = Unbounded;
    if (option.decorationPosition == QStyleOptionViewItem::Top) {
        if (wrap)
            width = option.rect.isValid() ? option.rect.width() - 2 * margin
                                          : (hasPicture ? option.decorationSize.width() : 0);
    } else if (wrap && option.rect.isValid()) {
        width = option.rect.width() - 2 * margin - (hasPicture ? option.decorationSize.width() + 2 * margin : 0);
    }
    QTextOption measuring;
    measuring.setWrapMode(QTextOption::WordWrap);
    measuring.setTextDirection(option.direction);
    layout.setTextOption(measuring);
    const QSizeF size = layOutLines(layout, width);
    return {qCeil(size.width()) + 2 * margin, qCeil(size.height())};
}

// The item's text in `rect` (its text rectangle, the margins included), wrapped, elided and aligned.
void drawText(QPainter* painter, const QStyleOptionViewItem& option, QTextLayout& layout, const QRect& rect,
              int textMargin)
{
    const QRect textRect = rect.adjusted(textMargin, 0, -textMargin, 0);
    QTextOption textOption;
    textOption.setWrapMode(option.features & QStyleOptionViewItem::WrapText ? QTextOption::WordWrap
                                                                            : QTextOption::ManualWrap);
    textOption.setTextDirection(option.direction);
    textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
    layout.setTextOption(textOption);
    int lastVisibleLine = -1;
    if (layout.lineCount() == 1 && layout.lineAt(0).textLength() == layout.text().size() &&
        layout.lineAt(0).naturalTextWidth() <= textRect.width()) {
        // Measured as one line that fits: it stays one line at this width in any wrapping, and
        // takes the new width and alignment without being laid out again.
        layout.lineAt(0).setLineWidth(textRect.width());
    } else {
        // Centred text that is too high for its room shows from its start, not from its middle.
        const bool fromStart = option.displayAlignment.testFlag(Qt::AlignVCenter);
        layOutLines(layout, textRect.width(), fromStart ? textRect.height() : -1, &lastVisibleLine);
    }

    const QRect layoutRect = QStyle::alignedRect(Qt::LayoutDirectionAuto, option.displayAlignment,
                                                 layout.boundingRect().size().toSize(), textRect);
    const QPointF origin(textRect.x(), layoutRect.top());

    // The lines that show, from `first` to `last`, and whether any of them must be elided; what
    // they read, elided, when one must.
    const int lineCount = layout.lineCount();
    int first = -1;
    int last = -1;
    bool elided = false;
    QString shown;
    QPointF shownAt = origin;
    qreal height = 0;
    for (int i = 0; i < lineCount; ++i) {
        const QTextLine line = layout.lineAt(i);
        height += line.height();
        if (height + layoutRect.top() <= textRect.top()) { // above the room
            shownAt.ry() += line.height();
            continue;
        }
        if (first < 0)
            first = i;
        last = i;
        const bool tooWide = line.naturalTextWidth() > textRect.width();
        bool elideHere = lastVisibleLine == i;
        if (!tooWide && i + 1 < lineCount) {
            // A line is elided when less than half of the next one would show.
            const QTextLine next = layout.lineAt(i + 1);
            const int nextHeight = int(height + next.height() / 2);
            if (nextHeight + layoutRect.top() > textRect.height() + textRect.top())
                elideHere = true;
        }
        QString text = layout.text().mid(line.textStart(), line.textLength());
        if (tooWide || elideHere) {
            elided = true;
            if (elideHere) {
                if (text.endsWith(QChar::LineSeparator))
                    text.chop(1);
                text += QChar(0x2026);
            }
            shown += QFontMetrics(option.font).elidedText(text, option.textElideMode, textRect.width());
            if (i < lineCount - 1 && !shown.endsWith(QChar::LineSeparator))
                shown += QChar::LineSeparator;
        } else {
            shown += text;
        }
        if (height + layoutRect.top() >= textRect.bottom() || lastVisibleLine == i)
            break;
    }
    if (last < 0)
        return;

    if (!elided) {
        // The lines that show are the layout's own, where a layout of their text alone would put them.
        for (int i = first; i <= last; ++i)
            layout.lineAt(i).draw(painter, origin);
        return;
    }
    QTextLayout shownLayout(shown, option.font);
    shownLayout.setTextOption(textOption);
    layOutLines(shownLayout, textRect.width());
    shownLayout.draw(painter, shownAt);
}

// Whether the text holds a character written right to left: the style measures a text in the
// direction its first such character gives it, and draws it in the item's direction.
bool hasRightToLeft(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        switch (QChar::direction(c)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            return true;
        default:
            break;
        }
    }
    return false;
}

// Whether this painter paints `option`'s item as `style` would.
bool paintsLike(const QStyle* style, const QStyleOptionViewItem& option)
{
    // The item painting of this style is the common one; another style may paint items its own way.
    if (std::strcmp(style->metaObject()->className(), "QFusionStyle") != 0)
        return false;
    const auto known = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration |
                       QStyleOptionViewItem::WrapText;
    if (option.features.testAnyFlags(~known) || !(option.features & QStyleOptionViewItem::HasDisplay))
        return false;
    if (option.direction != Qt::LeftToRight || option.state & QStyle::State_Editing)
        return false;
    if (option.decorationPosition != QStyleOptionViewItem::Top &&
        option.decorationPosition != QStyleOptionViewItem::Left)
        return false;
    // U+009C separates a text's variants, which the style's eliding chooses among.
    return !option.text.isEmpty() && !option.text.contains(QChar(0x9c)) && !hasRightToLeft(option.text);
}

} // namespace

bool paintViewItem(QPainter* painter, const QStyleOptionViewItem& option)
{
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    if (!paintsLike(style, option))
        return false;

    // The picture's rectangle and the text's, from the cell and the picture's size: the picture
    // above the text (the icon view) or left of it, each with the focus frame's margin.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, widget) + 1;
    const bool hasPicture = option.features & QStyleOptionViewItem::HasDecoration &&
                            !option.decorationSize.isEmpty();
    const QSize pictureSize = hasPicture ? option.decorationSize : QSize(0, 0);
    const QRect& cell = option.rect;
    QRect pictureRoom;
    QRect textRect;
    if (option.decorationPosition == QStyleOptionViewItem::Top) {
        const int pictureHeight = hasPicture ? pictureSize.height() + margin : 0;
        pictureRoom = QRect(cell.x(), cell.y(), cell.width(), pictureHeight);
        textRect = QRect(cell.x(), cell.y() + pictureHeight, cell.width(), cell.height() - pictureHeight);
    } else {
        const int pictureWidth = hasPicture ? pictureSize.width() + 2 * margin : 0;
        pictureRoom = QRect(cell.x(), cell.y(), pictureWidth, cell.height());
        textRect = QRect(cell.x() + pictureWidth, cell.y(), cell.width() - pictureWidth, cell.height());
    }
    const QRect pictureRect =
        QStyle::alignedRect(option.direction, option.decorationAlignment, pictureSize, pictureRoom);
    // The text has the rest of the cell. Where the selection does not take in the picture, it
    // takes in only the text, so the text's rectangle is as large as the text, aligned in its room:
    // the one layout measures the text, then draws it.
    QTextLayout layout(option.text, option.font);
    // The layout keeps its shaping after it is laid out, for drawing; else drawing shapes it again.
    layout.setCacheEnabled(true);
    if (!option.showDecorationSelected)
        textRect = QStyle::alignedRect(option.direction, option.displayAlignment,
                                       textSize(layout, option, margin).boundedTo(textRect.size()), textRect);

    painter->save();
    painter->setClipRegion(painter->hasClipping() ? painter->clipRegion() & cell : QRegion(cell));

    // The background, and the selection: the whole cell, or only the text's rectangle.
    const bool selected = option.state & QStyle::State_Selected;
    QPalette::ColorGroup group =
        (widget ? widget->isEnabled() : option.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(option.state & QStyle::State_Active))
        group = QPalette::Inactive;
    if (selected && option.showDecorationSelected) {
        painter->fillRect(cell, option.palette.brush(group, QPalette::Highlight));
    } else {
        if (option.backgroundBrush.style() != Qt::NoBrush) {
            const QPointF brushOrigin = painter->brushOrigin();
            painter->setBrushOrigin(cell.topLeft());
            painter->fillRect(cell, option.backgroundBrush);
            painter->setBrushOrigin(brushOrigin);
        }
        if (selected)
            painter->fillRect(textRect, option.palette.brush(group, QPalette::Highlight));
    }

    QIcon::Mode mode = QIcon::Normal;
    if (!(option.state & QStyle::State_Enabled))
        mode = QIcon::Disabled;
    else if (selected)
        mode = QIcon::Selected;
    option.icon.paint(painter, pictureRect, option.decorationAlignment, mode,
                      option.state & QStyle::State_Open ? QIcon::On : QIcon::Off);

    QPalette::ColorGroup textGroup = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (textGroup == QPalette::Normal && !(option.state & QStyle::State_Active))
        textGroup = QPalette::Inactive;
    painter->setPen(option.palette.color(textGroup, selected ? QPalette::HighlightedText : QPalette::Text));
    drawText(painter, option, layout, textRect, style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1);

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = textRect;
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        const QPalette::ColorGroup focusGroup =
            option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        focus.backgroundColor = option.palette.color(focusGroup, selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
    return true;
}

} // namespace forms
