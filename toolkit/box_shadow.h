#pragma once
// Soft shadows behind rounded boxes, blurred once per shape and colour and then cached.

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>

class QPainter;

struct BoxShadow {
    QColor color;
    QPointF offset;
    qreal blurRadius = 0;
    qreal spreadRadius = 0;

    bool operator==(const BoxShadow &) const = default;
};

// Paints each shadow in order: the box grown by its spread, moved by its offset, blurred by its radius.
void paintBoxShadows(QPainter &painter, const QRectF &box, qreal cornerRadius, const QList<BoxShadow> &shadows);
