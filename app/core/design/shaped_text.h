#pragma once
// One line of text drawn as QPainter::drawText draws it from a point, with the line shaped once per
// font, text, device resolution and direction and kept: labels repaint on every frame of a page, and
// shaping them anew each time cost more than drawing their glyphs.

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QString>

class QPaintDevice;
class QPainter;

namespace ShapedText {

struct Shaped {
    QList<QGlyphRun> glyphs;  // baseline at zero
    qreal advance = 0;        // the font's own, as measured without a device
};

// Shaped for the device and the direction, as QPainter::drawText would shape the line.
const Shaped &shaped(const QFont &font, const QString &text, const QPaintDevice *device,
                     Qt::LayoutDirection direction = Qt::LeftToRight);
// Draws the shaped line with its baseline starting at the point.
void paint(QPainter &painter, const QPointF &baseline, const Shaped &shaped);
// painter.setFont(font) and painter.drawText(baseline, text), from the kept shaping.
void draw(QPainter &painter, const QPointF &baseline, const QFont &font, const QString &text);

}  // namespace ShapedText
