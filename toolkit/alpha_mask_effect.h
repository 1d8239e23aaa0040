#pragma once
// Draws a widget and its subtree with its alpha multiplied by a gradient (fading edges).

#include <QGraphicsEffect>
#include <QGradient>

class AlphaMaskEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    // Only the gradient's alpha matters. Coordinates in the unit square of the widget's rectangle
    // (the gradient is set to object-bounding mode).
    explicit AlphaMaskEffect(QGradient mask, QObject *parent = nullptr);
    // Transparent at both ends, opaque from `inner` to 1 - `inner` (horizontal).
    static QLinearGradient horizontalFade(qreal inner);

    void setMask(const QGradient &mask);

protected:
    void draw(QPainter *painter) override;

private:
    QGradient m_mask;
};
