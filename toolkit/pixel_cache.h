#pragma once
// Drawings that stay the same from frame to frame (an icon glyph, a ring's track), kept as premultiplied
// pictures and copied in place of drawing them again, where the copy gives the very pixels the drawing
// would have given: a raster painter on a 32-bit premultiplied (or opaque) target, drawing at full
// opacity with source-over, under a uniform scale without rotation. Elsewhere the caller draws as before.

#include <QRectF>
#include <QString>
#include <functional>

class QPainter;

namespace PixelCache {

// Whether the painter's target and state let a copy stand in for a drawing.
bool copiesExactly(const QPainter &painter);

// Draws the picture kept under key, or makes it first. draw paints as it would on the painter, in the
// same logical coordinates, what falls inside box grown by margin device pixels on every side; the
// picture keeps the device scale and where box falls inside a device pixel, so its copy lands on the
// same pixels with the same coverage. The key names everything else the drawing depends on (shape,
// colour, font). Returns false, having drawn nothing, where a copy would not match: the caller then
// draws itself.
bool paint(QPainter &painter, const QRectF &box, int margin, const QString &key,
           const std::function<void(QPainter &)> &draw);

}  // namespace PixelCache
