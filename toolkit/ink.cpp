/*
 * Turns a widget's pointer events into a hover tint and a press splash, which the host draws by
 * calling paint(). The event filter only sets flags, restarts animations and asks for a repaint;
 * paint() derives the look from that state. A press restarts the spread and a release starts the
 * fade without stopping the spread, so a quick tap still shows a growing splash.
 */
#include "toolkit/ink.h"

#include "toolkit/animation_controller.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <cmath>

Ink::Ink(QWidget *host)
    : QObject(host), m_host(host), m_hover(0, 0, 0, 0x14), m_splash(0, 0, 0, 0x1F),
      m_spread(new AnimationController(std::chrono::milliseconds(300), this)),
      m_fade(new AnimationController(std::chrono::milliseconds(200), this))
{
    host->setAttribute(Qt::WA_Hover);
    host->installEventFilter(this);
    auto repaint = [this] { m_host->update(); };
    connect(m_spread, &AnimationController::valueChanged, this, repaint);
    connect(m_fade, &AnimationController::valueChanged, this, repaint);
}

void Ink::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled) {
        // With the press cleared, a release that arrives later starts no fade. Hover is still
        // tracked while disabled.
        m_pressed = false;
        m_spread->reset();
        m_fade->reset();
        m_host->update();
    }
}

void Ink::paint(QPainter &painter, const QRectF &rect) const
{
    if (!m_enabled)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(rect, m_radius, m_radius);
    painter.setClipPath(clip, Qt::IntersectClip);
    if (m_hovered && m_hover.alpha() > 0)
        painter.fillRect(rect, m_hover);
    const double splashOpacity = m_pressed ? 1.0 : 1.0 - m_fade->value();
    // Once the button is up the fade must be running: resting at 0 it would otherwise mean full
    // opacity.
    if ((m_pressed || m_fade->isAnimating()) && splashOpacity > 0) {
        // Distance to the farthest corner, so the full circle covers rect. For 100 by 40 pressed
        // at (20, 10) it is hypot(80, 30), about 85, and the radius starts near 26.
        const qreal far = std::hypot(std::max(m_origin.x() - rect.left(), rect.right() - m_origin.x()),
                                     std::max(m_origin.y() - rect.top(), rect.bottom() - m_origin.y()));
        const qreal r = far * (0.3 + 0.7 * Curves::easeOut.transform(m_spread->value()));
        QColor c = m_splash;
        c.setAlphaF(c.alphaF() * splashOpacity);
        painter.setPen(Qt::NoPen);
        painter.setBrush(c);
        painter.drawEllipse(m_origin, r, r);
    }
    painter.restore();
}

bool Ink::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::Enter:
        m_hovered = true;
        m_host->update();
        break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
        m_hovered = false;
        m_host->update();
        break;
    case QEvent::MouseButtonPress:
        if (m_enabled && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_pressed = true;
            m_origin = static_cast<QMouseEvent *>(event)->position();
            m_fade->reset();
            m_spread->forward(0.0);
            m_host->update();
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_pressed) {
            m_pressed = false;
            m_fade->forward(0.0);
            m_host->update();
        }
        break;
    default:
        break;
    }
    // The event is only observed; the host still handles it.
    return false;
}
