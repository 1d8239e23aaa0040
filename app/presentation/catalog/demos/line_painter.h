#pragma once
// Paints a smooth line chart with a fading area under it, drawn in from the left up to a progress.

#include <QColor>
#include <QList>
#include <QSizeF>

class QPainter;

struct LinePainter {
    QList<qreal> values;
    // 0 draws nothing, 1 the whole chart.
    qreal progress = 0;
    QColor color;

    // The scale's top is the largest value times 1.1; the curve leaves and reaches every point
    // horizontally.
    void paint(QPainter &painter, const QSizeF &size) const;
    // Only the animated parts count: the progress and the colour.
    bool shouldRepaint(const LinePainter &old) const;
};
