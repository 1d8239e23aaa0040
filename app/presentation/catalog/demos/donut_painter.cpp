/*
 * Draws each segment as its own arc stroke, carrying a running start angle through the list.
 * Progress scales every sweep, so the ring grows from twelve o'clock.
 */
#include "presentation/catalog/demos/donut_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

void DonutPainter::paint(QPainter &painter, const QSizeF &size) const
{
    const QRectF ring = QRectF(QPointF(0, 0), size).adjusted(kInset, kInset, -kInset, -kInset);
    if (ring.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // Angles run clockwise from twelve o'clock; Qt's arcs run counter-clockwise from three o'clock.
    qreal start = -M_PI / 2;
    for (const DonutSegment &segment : segments) {
        // A share of 0.25 at progress 1 sweeps about 1.571 radians, of which 1.531 are drawn.
        const qreal sweep = segment.share * 2 * M_PI * progress;
        const qreal drawn = std::max<qreal>(0, sweep - kGap);
        if (drawn > 0) {
            QPainterPath arc;
            const qreal startDegrees = -start * 180 / M_PI;
            arc.arcMoveTo(ring, startDegrees);
            arc.arcTo(ring, startDegrees, -drawn * 180 / M_PI);
            QPen pen(segment.color, kStroke);
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawPath(arc);
        }
        // Moves on by the full sweep, not the drawn part; the difference is the visible gap.
        start += sweep;
    }
    painter.restore();
}

bool DonutPainter::shouldRepaint(const DonutPainter &old) const
{
    return old.progress != progress;
}
