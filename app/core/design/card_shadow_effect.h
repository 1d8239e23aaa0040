#pragma once
// Paints soft box shadows around a widget into its parent's space, then the widget itself.

#include "toolkit/box_shadow.h"

#include <QGraphicsEffect>

class CardShadowEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    CardShadowEffect(QList<BoxShadow> shadows, qreal cornerRadius, QObject *parent = nullptr);

    QRectF boundingRectFor(const QRectF &rect) const override;

    // Changes the shadows in place. Replacing a widget's effect deletes the old one at once, which Qt
    // cannot take while it walks that widget's children (showing them, say).
    void setShadows(QList<BoxShadow> shadows, qreal cornerRadius);
    const QList<BoxShadow> &shadows() const { return m_shadows; }

protected:
    void draw(QPainter *painter) override;

private:
    QList<BoxShadow> m_shadows;
    qreal m_radius;
};
