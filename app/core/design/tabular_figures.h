#pragma once
// Text with tabular figures: every digit in a cell as wide as the font's widest digit, so numbers
// keep their width as they change (Qt 6.4 has no switch for the font feature itself).

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

namespace TabularFigures {

qreal cellWidth(const QFont &font);
qreal width(const QFont &font, const QString &text);
// Draws from a point on the baseline.
void draw(QPainter &painter, const QPointF &baseline, const QFont &font, const QString &text);
// Draws one line inside rect with the alignment (left, right or centre; top, bottom or centre).
void draw(QPainter &painter, const QRectF &rect, Qt::Alignment alignment, const QFont &font, const QString &text);

}  // namespace TabularFigures
