#pragma once
// Painting one segment of a segmented control (its pill, hover wash, icon and label) and the equal
// slots segments share across a track. Each control keeps its own look values.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

struct SegmentLook {
    QColor fill{};   // the pill behind the label; none when unset or transparent
    QColor hover{};  // the wash over a segment under the pointer; none when unset or transparent
    qreal radius = 0;
    QColor ink{};
    QFont font{};
    qreal insetH = 0;  // the label's room at both ends
    QString icon{};    // drawn above the label; empty for none
    qreal iconSize = 0;
};

void paintSegment(QPainter &painter, const QRectF &box, const QString &label, const SegmentLook &look);

// The font a label is drawn in within `width`: the look's own, or smaller (down to three quarters of it)
// when the label is wider; past that the label is cut with an ellipsis.
QFont segmentLabelFont(const QFont &font, const QString &label, qreal width);

// Segment `index` of `count` equal slots across `inner`, the first at the right when right to left.
QRect segmentSlot(const QRectF &inner, int count, int index, bool rightToLeft);
