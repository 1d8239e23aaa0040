/*
 * Redraws a widget's rendered pixels through a rounded, smooth-edged mask. The setters store shape
 * and outline and request a repaint only when a value changed. Drawing then reads them, composes
 * the result in an off-screen image and paints that at the source's offset.
 */
#include "toolkit/rounded_clip_effect.h"

#include <QPainter>
#include <QPainterPath>

RoundedClipEffect::RoundedClipEffect(QObject *parent) : QGraphicsEffect(parent) {}

void RoundedClipEffect::setShape(const QRectF &rect, qreal radius)
{
    if (rect == m_rect && radius == m_radius)
        return;
    m_rect = rect;
    m_radius = radius;
    update();
}

void RoundedClipEffect::setOutline(const QColor &color, qreal width)
{
    if (color == m_outline && width == m_outlineWidth)
        return;
    m_outline = color;
    m_outlineWidth = width;
    update();
}

void RoundedClipEffect::draw(QPainter *painter)
{
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (source.isNull())
        return;
    const QRectF area = (m_rect.isEmpty() ? boundingRect() : m_rect).translated(-offset);
    QPainterPath shape;
    shape.addRoundedRect(area, m_radius, m_radius);
    // An anti-aliased coverage of the shape, then the content only where it covers: a clip path would
    // be aliased on the raster engine.
    QImage img(source.size(), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(source.devicePixelRatio());
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(shape, Qt::black);
        // SourceIn multiplies the content by the alpha already in the image, so the black coverage
        // has to be filled first; its colour does not survive.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.drawPixmap(0, 0, source);
        if (m_outlineWidth > 0 && m_outline.alpha() > 0) {
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            p.setPen(QPen(m_outline, m_outlineWidth));
            p.setBrush(Qt::NoBrush);
            // A pen straddles its path, so the path moves in by half the width: width 2 and radius
            // 16 give an inset of 1 and radius 15.
            const qreal half = m_outlineWidth / 2;
            p.drawRoundedRect(area.adjusted(half, half, -half, -half), std::max(0.0, m_radius - half),
                              std::max(0.0, m_radius - half));
        }
    }
    painter->drawImage(offset, img);
}
