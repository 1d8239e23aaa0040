#pragma once
// Draws a widget and its subtree inside a rounded rectangle with smooth (anti-aliased) edges, where a
// widget mask would be jagged, with an optional outline over the edge.

#include <QColor>
#include <QGraphicsEffect>
#include <QRectF>

class RoundedClipEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit RoundedClipEffect(QObject *parent = nullptr);

    // The shape, in the widget's coordinates; an empty rect means the widget's whole rect.
    void setShape(const QRectF &rect, qreal radius);
    QRectF shapeRect() const { return m_rect; }
    qreal radius() const { return m_radius; }
    // Drawn just inside the edge; width 0 draws none.
    void setOutline(const QColor &color, qreal width);

protected:
    void draw(QPainter *painter) override;

private:
    QRectF m_rect;
    qreal m_radius = 0;
    QColor m_outline;
    qreal m_outlineWidth = 0;
};
