#include "core/design/segment_painting.h"

#include "toolkit/material_icon.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
// How far a label may shrink to fit before it is cut.
constexpr qreal kSegmentMinTextScale = 0.75;
}  // namespace

void paintSegment(QPainter &p, const QRectF &box, const QString &label, const SegmentLook &look)
{
    p.setPen(Qt::NoPen);
    for (const QColor &wash : {look.fill, look.hover}) {
        if (!wash.isValid() || wash.alpha() == 0)
            continue;
        p.setBrush(wash);
        p.drawRoundedRect(box, look.radius, look.radius);
    }
    const QRectF inner = box.adjusted(look.insetH, 0, -look.insetH, 0);
    const QFont font = segmentLabelFont(look.font, label, inner.width());
    const QFontMetricsF fm(font);
    const bool hasIcon = !look.icon.isEmpty();
    // Icon and label as one block, centred.
    const qreal block = fm.height() + (hasIcon ? look.iconSize : 0);
    qreal y = box.top() + (box.height() - block) / 2;
    if (hasIcon) {
        MaterialIcons::paint(p, QRectF(inner.left(), y, inner.width(), look.iconSize), look.icon, look.iconSize,
                             look.ink);
        y += look.iconSize;
    }
    p.setFont(font);
    p.setPen(look.ink);
    p.drawText(QRectF(inner.left(), y, inner.width(), fm.height()), Qt::AlignCenter | Qt::TextSingleLine,
               fm.elidedText(label, Qt::ElideRight, inner.width()));
}

QFont segmentLabelFont(const QFont &font, const QString &label, qreal width)
{
    // A label wider than its share (a long translation in a narrow window) gives up some size before it
    // gives up letters.
    const qreal natural = QFontMetricsF(font).horizontalAdvance(label);
    if (natural <= width || natural <= 0)
        return font;
    QFont fitted = font;
    if (font.pixelSize() > 0) {
        const int floorPx = int(std::ceil(font.pixelSize() * kSegmentMinTextScale));
        int px = std::max(floorPx, int(font.pixelSize() * width / natural));
        fitted.setPixelSize(px);
        // Whole pixels can still overrun by a hair.
        while (px > floorPx && QFontMetricsF(fitted).horizontalAdvance(label) > width)
            fitted.setPixelSize(--px);
    } else {
        fitted.setPointSizeF(std::max(font.pointSizeF() * kSegmentMinTextScale, font.pointSizeF() * width / natural));
    }
    return fitted;
}

QRect segmentSlot(const QRectF &inner, int count, int index, bool rightToLeft)
{
    const qreal w = inner.width() / count;
    const int slot = rightToLeft ? count - 1 - index : index;
    const int x0 = int(std::lround(inner.left() + w * slot));
    const int x1 = int(std::lround(inner.left() + w * (slot + 1)));
    return QRect(x0, int(inner.top()), x1 - x0, int(inner.height()));
}
