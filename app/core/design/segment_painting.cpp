#include "core/design/segment_painting.h"

#include "toolkit/material_icon.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

void paintSegment(QPainter &p, const QRectF &box, const QString &label, const SegmentLook &look)
{
    p.setPen(Qt::NoPen);
    for (const QColor &wash : {look.fill, look.hover}) {
        if (!wash.isValid() || wash.alpha() == 0)
            continue;
        p.setBrush(wash);
        p.drawRoundedRect(box, look.radius, look.radius);
    }
    const QFontMetricsF fm(look.font);
    const QRectF inner = box.adjusted(look.insetH, 0, -look.insetH, 0);
    const bool hasIcon = !look.icon.isEmpty();
    // Icon and label as one block, centred.
    const qreal block = fm.height() + (hasIcon ? look.iconSize : 0);
    qreal y = box.top() + (box.height() - block) / 2;
    if (hasIcon) {
        MaterialIcons::paint(p, QRectF(inner.left(), y, inner.width(), look.iconSize), look.icon, look.iconSize,
                             look.ink);
        y += look.iconSize;
    }
    p.setFont(look.font);
    p.setPen(look.ink);
    p.drawText(QRectF(inner.left(), y, inner.width(), fm.height()), Qt::AlignCenter | Qt::TextSingleLine,
               fm.elidedText(label, Qt::ElideRight, inner.width()));
}

QRect segmentSlot(const QRectF &inner, int count, int index, bool rightToLeft)
{
    const qreal w = inner.width() / count;
    const int slot = rightToLeft ? count - 1 - index : index;
    const int x0 = int(std::lround(inner.left() + w * slot));
    const int x1 = int(std::lround(inner.left() + w * (slot + 1)));
    return QRect(x0, int(inner.top()), x1 - x0, int(inner.height()));
}
