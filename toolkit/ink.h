#pragma once
// Hover and press feedback for a custom-painted control: a hover tint and a spreading press splash.

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QRectF>

class AnimationController;
class QPainter;
class QWidget;

class Ink : public QObject {
    Q_OBJECT
public:
    // Watches the host's pointer events; the host calls paint() from its own paintEvent.
    explicit Ink(QWidget *host);

    void setHoverColor(const QColor &c) { m_hover = c; }
    void setSplashColor(const QColor &c) { m_splash = c; }
    void setRadius(qreal r) { m_radius = r; }
    // Off: no tint, no splash (disabled controls).
    void setEnabled(bool enabled);

    bool isHovered() const { return m_hovered; }
    bool isPressed() const { return m_pressed; }

    // Paints the tint and splash over rect, clipped to its rounded corners.
    void paint(QPainter &painter, const QRectF &rect) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_host;
    QColor m_hover;
    QColor m_splash;
    qreal m_radius = 0;
    bool m_enabled = true;
    bool m_hovered = false;
    bool m_pressed = false;
    QPointF m_origin;
    AnimationController *m_spread;  // grows the splash while pressed
    AnimationController *m_fade;    // fades it after release
};
