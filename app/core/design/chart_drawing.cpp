#include "core/design/chart_drawing.h"

#include "toolkit/path_trim.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

QString ChartDrawing::formatValue(double x)
{
    const double whole = std::round(x);
    // Sums of thirds and fifths land a hair off whole numbers; those still read as whole.
    if (std::abs(x - whole) <= 1e-9 * std::max(1.0, std::abs(x)))
        return QString::number(whole == 0 ? 0.0 : whole, 'f', 0);
    return QString::number(x, 'f', 1);
}

QPainterPath ChartDrawing::smooth(const QList<QPointF> &points)
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    path.moveTo(points.first());
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF a = points[i - 1], b = points[i];
        const qreal mx = (a.x() + b.x()) / 2;
        path.cubicTo(QPointF(mx, a.y()), QPointF(mx, b.y()), b);
    }
    return path;
}

QPainterPath ChartDrawing::trim(const QPainterPath &path, qreal t)
{
    return trimPath(path, t);
}

QFont ChartDrawing::labelFont(const QFont &base)
{
    QFont f = base;
    f.setPixelSize(11);
    f.setWeight(QFont::DemiBold);
    return f;
}

void ChartDrawing::label(QPainter &painter, const QFont &base, const QString &text, QPointF at, const QColor &color,
                         bool alignRight, bool center)
{
    const QFont f = labelFont(base);
    const QFontMetricsF fm(f);
    const qreal w = fm.horizontalAdvance(text);
    const qreal h = fm.height();
    qreal left = at.x();
    if (center)
        left -= w / 2;
    else if (alignRight)
        left -= w;
    painter.save();
    painter.setFont(f);
    painter.setPen(color);
    // Axis labels read left to right whatever the layout direction.
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.drawText(QPointF(left, at.y() - h / 2 + fm.ascent()), text);
    painter.restore();
}
