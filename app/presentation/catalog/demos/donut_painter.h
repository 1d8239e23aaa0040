#pragma once
// Paints a ring of coloured segments clockwise from twelve o'clock, grown to a progress, with a small
// gap after each segment.

#include <QColor>
#include <QList>
#include <QSizeF>

class QPainter;

struct DonutSegment {
    qreal share = 0;
    QColor color;

    bool operator==(const DonutSegment &) const = default;
};

struct DonutPainter {
    static constexpr qreal kStroke = 18;
    static constexpr qreal kInset = 10;
    static constexpr qreal kGap = 0.04;  // radians after every segment

    QList<DonutSegment> segments;
    qreal progress = 0;

    // A segment whose sweep is not above the gap draws nothing.
    void paint(QPainter &painter, const QSizeF &size) const;
    // Only the progress animates.
    bool shouldRepaint(const DonutPainter &old) const;
};
