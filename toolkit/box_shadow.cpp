#include "toolkit/box_shadow.h"

#include "toolkit/gaussian_blur.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <cmath>

namespace {

QPixmap shadowPixmap(QSizeF size, qreal radius, qreal sigma, const QColor &color, qreal dpr, qreal margin)
{
    const QString key = QStringLiteral("larkShadow:%1x%2:%3:%4:%5:%6")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(radius)
                            .arg(sigma)
                            .arg(color.rgba(), 0, 16)
                            .arg(dpr);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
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
    QPixmapCache::insert(key, cached);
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
