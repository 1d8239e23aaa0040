/*
 * Renders the source to a pixmap, recolours it pixel by pixel on the CPU and draws the result in
 * its place. The matrix work sits in a static function that needs no effect object.
 */
#include "toolkit/color_matrix_effect.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

ColorMatrixEffect::Matrix ColorMatrixEffect::identity()
{
    return {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
}

ColorMatrixEffect::Matrix ColorMatrixEffect::luminance()
{
    return {0.2126f, 0.7152f, 0.0722f, 0, 0, 0.2126f, 0.7152f, 0.0722f, 0, 0,
            0.2126f, 0.7152f, 0.0722f, 0, 0, 0,       0,       0,       1, 0};
}

ColorMatrixEffect::ColorMatrixEffect(Matrix matrix, QObject *parent) : QGraphicsEffect(parent), m_matrix(matrix) {}

void ColorMatrixEffect::setMatrix(const Matrix &matrix)
{
    m_matrix = matrix;
    update();
}

QImage ColorMatrixEffect::apply(const QImage &image, const Matrix &m)
{
    // Conversion undoes premultiplication and gives 32-bit pixels, which the QRgb cast below
    // relies on. The caller's image stays untouched.
    QImage img = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = line[x];
            const float in[4] = {float(qRed(p)), float(qGreen(p)), float(qBlue(p)), float(qAlpha(p))};
            int out[4];
            for (int row = 0; row < 4; ++row) {
                const float *r = &m[row * 5];
                const float v = r[0] * in[0] + r[1] * in[1] + r[2] * in[2] + r[3] * in[3] + r[4];
                // Rounds, then limits to a byte: pure red under the luminance matrix gives 0.2126
                // * 255 = 54.2, so 54.
                out[row] = std::clamp(int(std::lround(v)), 0, 255);
            }
            line[x] = qRgba(out[0], out[1], out[2], out[3]);
        }
    }
    return img;
}

void ColorMatrixEffect::draw(QPainter *painter)
{
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (source.isNull())
        return;
    const QImage filtered = apply(source.toImage(), m_matrix);
    painter->save();
    // Pixmap and offset are already in device coordinates; keeping the painter's transform would
    // apply it twice.
    painter->setWorldTransform(QTransform());
    painter->drawImage(offset, filtered);
    painter->restore();
}
