/*
 * Builds one cubic path through the values and uses it twice, closed down to the baseline for the
 * fading area and open for the stroke. A clip reveals both from the left.
 */
#include "presentation/catalog/demos/line_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

void LinePainter::paint(QPainter &painter, const QSizeF &size) const
{
    const qsizetype n = values.size();
    if (n < 2 || progress <= 0 || size.isEmpty())
        return;
    const qreal w = size.width();
    const qreal h = size.height();
    // With values 0, 50 and 100 the top is 110, so in a height of 110 the peak lies at y 10.
    const qreal top = *std::max_element(values.begin(), values.end()) * 1.1;
    if (top <= 0)
        return;
    const auto point = [&](qsizetype i) { return QPointF(w * qreal(i) / qreal(n - 1), h - values[i] * h / top); };
    QPainterPath line(point(0));
    for (qsizetype i = 1; i < n; ++i) {
        const QPointF a = point(i - 1);
        const QPointF b = point(i);
        // Both control points share the middle x, which makes each joint flat.
        const qreal m = (a.x() + b.x()) / 2;
        line.cubicTo(QPointF(m, a.y()), QPointF(m, b.y()), b);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Progress above 1 is capped, so an overshooting animation cannot widen the clip.
    painter.setClipRect(QRectF(0, 0, w * std::min<qreal>(progress, 1), h));
    QPainterPath area = line;
    area.lineTo(w, h);
    area.lineTo(0, h);
    area.closeSubpath();
    QLinearGradient fade(0, 0, 0, h);
    QColor from = color;
    from.setAlphaF(0.35f);
    QColor to = color;
    to.setAlphaF(0);
    fade.setColorAt(0, from);
    fade.setColorAt(1, to);
    painter.fillPath(area, fade);
    QPen pen(color, 3);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(line);
    painter.restore();
}

bool LinePainter::shouldRepaint(const LinePainter &old) const
{
    return old.progress != progress || old.color != color;
}
