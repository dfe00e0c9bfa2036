/*
 * Paints a tall vertical scroll bar as a row of small images instead of in one go. paintInBands()
 * gives the bar a shared proxy style; when the bar is painted, that style has its base style draw
 * the whole bar once per band, shifted so that just the band's slice lands in the image, and
 * copies the image into place.
 */
#include "forms/scrollbar.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOption>

#include <algorithm>

namespace forms {

namespace {

// Low enough that a band's fills stay under the engine's threshold for handing work out, even
// where an antialiased edge gives a row three spans.
constexpr int BandHeight = 24;

class BandStyle : public QProxyStyle
{
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        // Other controls, horizontal bars and bars of at most one band's height gain nothing from
        // banding and are painted directly.
        if (control != CC_ScrollBar || !bar || bar->orientation != Qt::Vertical ||
            option->rect.height() <= BandHeight || !painter->device()) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device()->devicePixelRatio();
        const QRect whole = option->rect;
        for (int top = whole.top(); top <= whole.bottom(); top += BandHeight) {
            // The last band takes what is left: a bar with rows 0 to 59 gives bands of 24, 24 and
            // 60 - 48 = 12 rows.
            const QRect band(whole.left(), top, whole.width(), std::min(BandHeight, whole.bottom() + 1 - top));
            QImage image(band.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            {
                QPainter p(&image);
                p.setRenderHints(painter->renderHints());
                p.setFont(painter->font());
                p.setPen(painter->pen());
                p.setBrush(painter->brush());
                p.setBrushOrigin(painter->brushOrigin() - band.topLeft());
                // The option keeps the full rectangle, so the style lays out the same groove and
                // slider for every band; the shift picks the slice and the image's edges cut off
                // the rest.
                p.translate(-band.topLeft());
                baseStyle()->drawComplexControl(control, option, &p, widget);
            }
            painter->drawImage(band.topLeft(), image);
        }
    }
};

QStyle* bandStyle()
{
    // One for every banded scroll bar, made again if the application's style changes.
    static QPointer<BandStyle> style;
    static QPointer<QStyle> madeFor;
    if (!style || madeFor != QApplication::style()) {
        style = new BandStyle;
        // QWidget::setStyle() takes no ownership, so the application owns the shared style.
        style->setParent(qApp);
        madeFor = QApplication::style();
    }
    return style;
}

} // namespace

void paintInBands(QScrollBar* bar)
{
    bar->setStyle(bandStyle());
}

} // namespace forms
