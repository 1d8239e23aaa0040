/*
 * Renders the source widget into an image, multiplies that image's alpha by the gradient and
 * paints the result at the place of the source. The mask is kept in object-bounding mode, so one
 * gradient fits any widget size.
 */
#include "toolkit/alpha_mask_effect.h"

#include <QPainter>

AlphaMaskEffect::AlphaMaskEffect(QGradient mask, QObject *parent) : QGraphicsEffect(parent), m_mask(std::move(mask))
{
    m_mask.setCoordinateMode(QGradient::ObjectBoundingMode);
}

QLinearGradient AlphaMaskEffect::horizontalFade(qreal inner)
{
    QLinearGradient g(0, 0, 1, 0);
    g.setColorAt(0, Qt::transparent);
    // inner should lie above 0 and be at most 0.5: 0.1 gives full opacity from 0.1 to 0.9.
    g.setColorAt(inner, Qt::black);
    g.setColorAt(1 - inner, Qt::black);
    g.setColorAt(1, Qt::transparent);
    return g;
}

void AlphaMaskEffect::setMask(const QGradient &mask)
{
    m_mask = mask;
    m_mask.setCoordinateMode(QGradient::ObjectBoundingMode);
    update();
}

void AlphaMaskEffect::draw(QPainter *painter)
{
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (source.isNull())
        return;
    QImage img = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&img);
        // DestinationIn keeps the image's colours and uses only the alpha of the brush.
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        const QRectF area(QPointF(0, 0), QSizeF(img.size()) / img.devicePixelRatio());
        p.fillRect(area, QBrush(m_mask));
    }
    painter->drawImage(offset, img);
}
