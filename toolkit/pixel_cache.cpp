#include "toolkit/pixel_cache.h"

#include <QCache>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <cmath>
#include <memory>
#include <optional>

namespace PixelCache {

namespace {

struct Key {
    QString key;
    qreal scale;
    int phaseX;  // in 64ths of a device pixel
    int phaseY;
    bool operator==(const Key &) const = default;
};

size_t qHash(const Key &k, size_t seed = 0)
{
    return qHashMulti(seed, k.key, k.scale, k.phaseX, k.phaseY);
}

// Icons and rings of a few screens; the cost is in kilobytes.
QCache<Key, QImage> &pictures()
{
    thread_local QCache<Key, QImage> cache(8 * 1024);
    return cache;
}

// The part of a device pixel past the whole one, in 64ths; none when it falls between them (a drawing
// moved by arbitrary fractions is not worth keeping).
std::optional<int> sixtyFourths(qreal fraction)
{
    const qreal v = fraction * 64;
    const qreal r = std::round(v);
    if (std::abs(v - r) > 1e-6)
        return std::nullopt;
    return int(r);
}

}  // namespace

bool copiesExactly(const QPainter &painter)
{
    if (painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0)
        return false;
    QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return false;
    const QPaintDevice *device = engine->paintDevice();
    if (!device)
        return false;
    // Source-over of a premultiplied picture rounds as the drawing does only on these targets.
    switch (device->devType()) {
    case QInternal::Image: {
        const QImage::Format f = static_cast<const QImage *>(device)->format();
        if (f != QImage::Format_ARGB32_Premultiplied && f != QImage::Format_RGB32)
            return false;
        break;
    }
    case QInternal::Pixmap:
        if (static_cast<const QPixmap *>(device)->depth() != 32)
            return false;
        break;
    default:
        return false;
    }
    const QTransform t = painter.deviceTransform();
    return t.type() <= QTransform::TxScale && t.m11() == t.m22() && t.m11() > 0;
}

bool paint(QPainter &painter, const QRectF &box, int margin, const QString &key, const std::function<void(QPainter &)> &draw)
{
    if (box.isEmpty() || !copiesExactly(painter))
        return false;
    const QTransform t = painter.deviceTransform();
    const qreal scale = t.m11();
    const QPointF at = t.map(box.topLeft());
    const QPointF whole(std::floor(at.x()), std::floor(at.y()));
    const QPointF phase = at - whole;
    const std::optional<int> px = sixtyFourths(phase.x());
    const std::optional<int> py = sixtyFourths(phase.y());
    if (!px || !py)
        return false;
    const Key k{key, scale, *px, *py};
    QImage *picture = pictures().object(k);
    if (!picture) {
        const QSizeF device = box.size() * scale;
        const QSize pixels(int(std::ceil(phase.x() + device.width())) + 2 * margin,
                           int(std::ceil(phase.y() + device.height())) + 2 * margin);
        auto made = std::make_unique<QImage>(pixels, QImage::Format_ARGB32_Premultiplied);
        made->setDevicePixelRatio(scale);
        made->fill(Qt::transparent);
        {
            QPainter p(made.get());
            // box's top-left lands at the same place inside its device pixel as on the painter.
            p.translate((phase + QPointF(margin, margin)) / scale - box.topLeft());
            draw(p);
        }
        const int cost = std::max(1, int(qint64(pixels.width()) * pixels.height() * 4 / 1024));
        if (!pictures().insert(k, made.release(), cost))
            return false;
        picture = pictures().object(k);
        if (!picture)
            return false;
    }
    painter.drawImage(box.topLeft() - (phase + QPointF(margin, margin)) / scale, *picture);
    return true;
}

}  // namespace PixelCache
