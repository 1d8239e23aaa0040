/*
 * Turns points and labels into painted chart parts. Curves follow one chain: smooth builds a cubic
 * path through the points, trim cuts it to the share drawn in so far, and the pen strokes the
 * result whole or in dashes. Axis labels all go through label, with the alignment that suits their
 * position. The line, curve and dot routines leave their pen or brush set on the painter; only
 * label restores its state.
 */
#include "core/design/chart_drawing.h"

#include "toolkit/path_trim.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

QString ChartDrawing::formatValue(double x)
{
    // The tolerance is 1e-9 up to a size of 1 and grows with x beyond that. A tiny negative such
    // as -1e-12 rounds to negative zero, which is replaced by plain 0 so that no minus sign
    // appears.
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
    const qsizetype n = points.size();
    if (n == 1)
        return path;
    // A monotone cubic (the Steffen tangents): every point's slope comes from its two neighbouring
    // secants, flat only at a turn, and never steeper than keeps each stretch inside its two ends' heights.
    QList<qreal> secant(n - 1), tangent(n);
    // One secant joins each pair of neighbours, so n points give n - 1; two points with the same x
    // get slope 0 instead of a division by zero.
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const qreal dx = points[i + 1].x() - points[i].x();
        secant[i] = dx != 0 ? (points[i + 1].y() - points[i].y()) / dx : 0;
    }
    const auto sign = [](qreal v) { return v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0; };
    for (qsizetype i = 1; i + 1 < n; ++i) {
        const qreal h0 = points[i].x() - points[i - 1].x(), h1 = points[i + 1].x() - points[i].x();
        const qreal s0 = secant[i - 1], s1 = secant[i];
        // The widths are crossed so that the nearer neighbour's slope weighs more: widths 1 and 3
        // with slopes 2 and 4 give (2 * 3 + 4 * 1) / 4 = 2.5.
        const qreal mean = h0 + h1 != 0 ? (s0 * h1 + s1 * h0) / (h0 + h1) : 0;
        // Opposite signs add up to 0, which flattens a turn; equal signs add up to 2 or -2. Slopes
        // 2 and 4 with mean 2.5 give 2 * min(2, 4, 1.25) = 2.5, while slopes 1 and 10 with mean
        // 5.5 are held to 2 * 1 = 2.
        tangent[i] = (sign(s0) + sign(s1)) * std::min({std::abs(s0), std::abs(s1), 0.5 * std::abs(mean)});
    }
    // The ends lean as the secant beside them asks, within the same bound.
    const auto endTangent = [&](qreal s, qreal inner) {
        // With s = 2 and an inner tangent of 2.5 the end slope is (6 - 2.5) / 2 = 1.75.
        const qreal t = (3 * s - inner) / 2;
        if (sign(t) != sign(s))
            return 0.0;
        return std::abs(t) > 3 * std::abs(s) ? 3 * s : t;
    };
    // Two points have no inner tangent to lean on, so both ends take the only secant and the curve
    // is a straight line.
    tangent[0] = n > 2 ? endTangent(secant[0], tangent[1]) : secant[0];
    tangent[n - 1] = n > 2 ? endTangent(secant[n - 2], tangent[n - 2]) : secant[n - 2];
    for (qsizetype i = 1; i < n; ++i) {
        const QPointF a = points[i - 1], b = points[i];
        // Each control point lies a third of the way along, on the tangent of its own end: from
        // (0, 0) to (3, 6) with both slopes 2 they are (1, 2) and (2, 4).
        const qreal third = (b.x() - a.x()) / 3;
        path.cubicTo(QPointF(a.x() + third, a.y() + third * tangent[i - 1]),
                     QPointF(b.x() - third, b.y() - third * tangent[i]), b);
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
    // Centring wins when both flags are set.
    if (center)
        left -= w / 2;
    else if (alignRight)
        left -= w;
    painter.save();
    painter.setFont(f);
    painter.setPen(color);
    // Axis labels read left to right whatever the layout direction.
    painter.setLayoutDirection(Qt::LeftToRight);
    // drawText wants the baseline, so the ascent is added to the top of the line: middle 100,
    // height 14 and ascent 11 give 100 - 7 + 11 = 104.
    painter.drawText(QPointF(left, at.y() - h / 2 + fm.ascent()), text);
    painter.restore();
}

void ChartDrawing::gridLines(QPainter &painter, qreal width, qreal top, qreal height, int steps, const QColor &color)
{
    painter.setPen(QPen(color, 1));
    for (int i = 0; i <= steps; ++i) {
        // Height 90 in 4 steps gives offsets 0, 22.5, 45, 67.5 and 90. There must be at least one
        // step, since 0 would divide by zero.
        const qreal y = top + height * i / steps;
        painter.drawLine(QPointF(0, y), QPointF(width, y));
    }
}

void ChartDrawing::xLabels(QPainter &painter, const QFont &base, const QStringList &labels, qreal width, qreal y,
                           const QColor &color)
{
    const qsizetype n = labels.size();
    for (qsizetype k = 0; k < n; ++k) {
        // A lone label starts at 0, which also avoids dividing by n - 1 = 0. Three labels across
        // 200 land at 0, 100 and 200, aligned left, centred and right.
        const qreal x = n > 1 ? k * width / (n - 1) : 0;
        label(painter, base, labels[k], QPointF(x, y), color, k == n - 1 && n > 1, k > 0 && k < n - 1);
    }
}

void ChartDrawing::curve(QPainter &painter, const QList<QPointF> &points, qreal progress, const QPen &pen)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen);
    painter.drawPath(trim(smooth(points), progress));
}

void ChartDrawing::dashedCurve(QPainter &painter, const QList<QPointF> &points, qreal progress, const QPen &pen,
                               qreal dash, qreal period)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen);
    // Dashes measured along the curve, so that they keep their length where it bends.
    for (const QPainterPath &contour : pathContours(trim(smooth(points), progress))) {
        const qreal length = contour.length();
        // The last dash is cut at the contour's end: length 23, dash 4 and period 10 give 0 to 4,
        // 10 to 14 and 20 to 23. The period must be positive, or the loop would not advance.
        for (qreal d = 0; d < length; d += period)
            painter.drawPath(extractPath(contour, d, std::min(d + dash, length)));
    }
}

void ChartDrawing::ringDot(QPainter &painter, QPointF at, qreal outer, qreal inner, const QColor &ring,
                           const QColor &hole)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(ring);
    painter.drawEllipse(at, outer, outer);
    // The hole is painted over the disc, not cut out, so the ring shows only where outer exceeds
    // inner.
    painter.setBrush(hole);
    painter.drawEllipse(at, inner, inner);
}
