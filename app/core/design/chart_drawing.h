#pragma once
// The drawing routines the line and comparison charts share: numbers, smoothed lines, draw-in, labels.

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QString>

class QColor;
class QFont;
class QPainter;

namespace ChartDrawing {

// No decimals when x is whole, else exactly one (84, 73.5, 81.1).
QString formatValue(double x);
// A smooth curve through every point that rises where the points rise and falls where they fall: each
// stretch stays between its two ends in y, and only a turn in the points is flat.
QPainterPath smooth(const QList<QPointF> &points);
// Every contour from its start to t times its length.
QPainterPath trim(const QPainterPath &path, qreal t);
// The axis-label font: size 11, weight 600.
QFont labelFont(const QFont &base);
// One line of label text with its vertical middle at `at`; horizontally its middle (center), its right
// edge (alignRight) or its left edge at at.x().
void label(QPainter &painter, const QFont &base, const QString &text, QPointF at, const QColor &color,
           bool alignRight, bool center = false);

}  // namespace ChartDrawing
