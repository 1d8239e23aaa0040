#pragma once
// Gaussian blur of an image (three box passes per axis, the usual close approximation).

#include <QImage>
#include <QRectF>
#include <functional>

class QPainter;

// The result has the same size as the input, in premultiplied ARGB; edges fade out as over transparency.
QImage gaussianBlur(const QImage &image, qreal sigmaX, qreal sigmaY);
inline QImage gaussianBlur(const QImage &image, qreal sigma) { return gaussianBlur(image, sigma, sigma); }

// The toolkit's conversion of a shadow's blur radius to a sigma.
inline qreal blurRadiusToSigma(qreal radius) { return radius > 0 ? radius * 0.57735 + 0.5 : 0; }

// Draws what draw paints (in the painter's coordinates, within bounds) blurred by sigma:
// blurred strokes and glows. Not cached; for repeated shapes prefer BoxShadow.
void paintBlurred(QPainter &painter, const QRectF &bounds, qreal sigma, const std::function<void(QPainter &)> &draw);
