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

namespace {

// A shadow from nine pieces of one blurred box that depends only on radius, blur and colour: its
// corners as they are, its edges and middle stretched from a single unit-wide strip. A shape that
// changes size on every frame (a page growing in) then blurs once, not once per frame. Drawn on
// whole device pixels, so the pieces meet without seams. False when the shape or the painter's
// transform does not allow it; the caller then blurs the exact shape.
bool paintSliced(QPainter &painter, const QRectF &shape, qreal radius, qreal sigma, const QColor &color, qreal dpr,
                 qreal margin)
{
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() <= 0 || t.m22() <= 0)
        return false;
    // The corner piece: the margin outside, the blur's reach inside, and the curve.
    const qreal corner = std::ceil(2 * margin + radius);
    const qreal small = 2 * (corner - margin) + 1;  // the small box's shape: one unit of middle
    if (shape.width() < small || shape.height() < small)
        return false;
    const QPixmap pm = shadowPixmap(QSizeF(small, small), radius, sigma, color, dpr, margin);
    const qreal c = corner * dpr;          // a corner piece in the pixmap's pixels
    const qreal mid = pm.width() - 2 * c;  // the unit strip
    if (mid <= 0 || pm.height() - 2 * c <= 0)
        return false;
    // The pieces' edges on whole device pixels, then back to the painter's units.
    const QRectF device = t.mapRect(shape.adjusted(-margin, -margin, margin, margin));
    const qreal x0 = std::round(device.left()), y0 = std::round(device.top());
    const qreal x3 = std::round(device.right()), y3 = std::round(device.bottom());
    const qreal x1 = std::round(x0 + corner * t.m11()), x2 = std::round(x3 - corner * t.m11());
    const qreal y1 = std::round(y0 + corner * t.m22()), y2 = std::round(y3 - corner * t.m22());
    if (x2 < x1 || y2 < y1)
        return false;
    const QTransform back = t.inverted();
    const qreal xs[4] = {x0, x1, x2, x3}, ys[4] = {y0, y1, y2, y3};
    const qreal us[4] = {0, c, c + mid, qreal(pm.width())}, vs[4] = {0, c, pm.height() - c, qreal(pm.height())};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row])
                continue;
            const QRectF target = back.mapRect(QRectF(QPointF(xs[col], ys[row]), QPointF(xs[col + 1], ys[row + 1])));
            painter.drawPixmap(target, pm, QRectF(QPointF(us[col], vs[row]), QPointF(us[col + 1], vs[row + 1])));
        }
    return true;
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
        if (paintSliced(painter, shape, radius, sigma, s.color, dpr, margin))
            continue;
        const QPixmap pm = shadowPixmap(shape.size(), radius, sigma, s.color, dpr, margin);
        painter.drawPixmap(shape.topLeft() - QPointF(margin, margin), pm);
    }
}
