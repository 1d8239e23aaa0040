/*
 * Widens a widget's painted area to take in its shadows, then paints them beneath the widget's own
 * drawing. The bounds and the painting use the same shadow list, so setShadows has to refresh
 * both.
 */
#include "core/design/card_shadow_effect.h"

#include <QPainter>
#include <cmath>

CardShadowEffect::CardShadowEffect(QList<BoxShadow> shadows, qreal cornerRadius, QObject *parent)
    : QGraphicsEffect(parent), m_shadows(std::move(shadows)), m_radius(cornerRadius)
{
}

void CardShadowEffect::setShadows(QList<BoxShadow> shadows, qreal cornerRadius)
{
    if (shadows == m_shadows && cornerRadius == m_radius)
        return;
    m_shadows = std::move(shadows);
    m_radius = cornerRadius;
    updateBoundingRect();
    update();
}

QRectF CardShadowEffect::boundingRectFor(const QRectF &rect) const
{
    QRectF r = rect;
    for (const BoxShadow &s : m_shadows) {
        // Blur counts twice: spread 2 with blur 8 reaches 18 on each side before the offset is
        // applied. Uniting with the original rectangle keeps the widget covered even when a shadow
        // is shifted away.
        const qreal reach = s.spreadRadius + s.blurRadius * 2;
        r |= rect.adjusted(-reach, -reach, reach, reach).translated(s.offset);
    }
    return r;
}

void CardShadowEffect::draw(QPainter *painter)
{
    const QRectF box = sourceBoundingRect(Qt::LogicalCoordinates);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    paintBoxShadows(*painter, box, m_radius, m_shadows);
    painter->restore();
    drawSource(painter);
}
