#pragma once
// Paints soft box shadows around a widget into its parent's space, then the widget itself.

#include "toolkit/box_shadow.h"

#include <QGraphicsEffect>

class CardShadowEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    CardShadowEffect(QList<BoxShadow> shadows, qreal cornerRadius, QObject *parent = nullptr);

    QRectF boundingRectFor(const QRectF &rect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    QList<BoxShadow> m_shadows;
    qreal m_radius;
};
