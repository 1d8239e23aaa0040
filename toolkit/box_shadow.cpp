#include "toolkit/box_shadow.h"

#include "toolkit/gaussian_blur.h"

#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <cmath>

namespace {

struct ShadowKey {
    qreal width, height, radius, sigma, dpr;
    QRgb color;
    bool operator==(const ShadowKey &) const = default;
};

size_t qHash(const ShadowKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.width, k.height, k.radius, k.sigma, k.dpr, k.color);
}

QPixmap shadowPixmap(QSizeF size, qreal radius, qreal sigma, const QColor &color, qreal dpr, qreal margin)
{
    // Looked up at every paint of every shadow: by value, without building a text key each time.
    // The pixmaps stay in the shared pixmap cache, which may drop them; then they are made again.
    static QHash<ShadowKey, QPixmapCache::Key> known;
    const ShadowKey key{size.width(), size.height(), radius, sigma, dpr, color.rgba()};
    QPixmap cached;
    if (const auto it = known.constFind(key); it != known.cend() && QPixmapCache::find(*it, &cached))
        return cached;
    const QSizeF full(size.width() + 2 * margin, size.height() + 2 * margin);
    QImage img((full * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(QRectF(QPointF(margin, margin), size), radius, radius);
    }
    cached = QPixmap::fromImage(sigma > 0 ? gaussianBlur(img, sigma) : img);
    if (known.size() > 4096)
        known.clear();  // keys of pixmaps long dropped
    known.insert(key, QPixmapCache::insert(cached));
    return cached;
}

}  // namespace

void paintBoxShadows(QPainter &painter, const QRectF &box, qreal cornerRadius, const QList<BoxShadow> &shadows)
{
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    for (const BoxShadow &s : shadows) {
        if (s.color.alpha() == 0)
            continue;
        const QRectF shape = box.adjusted(-s.spreadRadius, -s.spreadRadius, s.spreadRadius, s.spreadRadius)
                                 .translated(s.offset);
        if (shape.width() <= 0 || shape.height() <= 0)
            continue;
        const qreal radius = std::max<qreal>(0, cornerRadius + s.spreadRadius);
        const qreal sigma = blurRadiusToSigma(s.blurRadius);
        const qreal margin = std::ceil(sigma * 3);
        const QPixmap pm = shadowPixmap(shape.size(), radius, sigma, s.color, dpr, margin);
        painter.drawPixmap(shape.topLeft() - QPointF(margin, margin), pm);
    }
}
