#pragma once
// The drawing routines the line and comparison charts share: numbers, grid and axis labels, smoothed
// curves drawn in, and their dots.

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QStringList>

class QColor;
class QFont;
class QPainter;
class QPen;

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
// steps + 1 level lines across [0, width], the first at top and the last at top + height.
void gridLines(QPainter &painter, qreal width, qreal top, qreal height, int steps, const QColor &color);
// The x-axis labels spread evenly across [0, width] with their middles at y: the first starts at 0,
// the last ends at width, the others are centred on their place.
void xLabels(QPainter &painter, const QFont &base, const QStringList &labels, qreal width, qreal y,
             const QColor &color);
// The smooth curve through the points, drawn in to `progress` of its length.
void curve(QPainter &painter, const QList<QPointF> &points, qreal progress, const QPen &pen);
// The same, in dashes `dash` long, one every `period` along each contour.
void dashedCurve(QPainter &painter, const QList<QPointF> &points, qreal progress, const QPen &pen, qreal dash,
                 qreal period);
// A dot with a hole: a disc of radius `outer` in `ring` with one of radius `inner` in `hole` on top.
void ringDot(QPainter &painter, QPointF at, qreal outer, qreal inner, const QColor &ring, const QColor &hole);

}  // namespace ChartDrawing
