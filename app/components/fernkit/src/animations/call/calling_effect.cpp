/*
 * Paints three translucent white discs around one centre, driven by a 2000 ms controller that the
 * first show creates. Each value change asks for a repaint, and the paint rebuilds the discs from
 * the controller's current value, so no ring state is kept between frames. Mouse events pass
 * through to whatever lies beneath.
 */
#include "components/fernkit/src/animations/call/calling_effect.h"

#include "toolkit/animation_controller.h"
#include "toolkit/tween.h"

#include <QPainter>

namespace {
QColor white(double opacity)
{
    return QColor(255, 255, 255, qRound(opacity * 255));
}
}  // namespace

CallingEffectWidget::CallingEffectWidget(qreal size, QWidget *parent) : View(parent), m_size(size)
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

double CallingEffectWidget::animationValue() const
{
    return m_controller ? m_controller->value() : 0.0;
}

// Each diameter grows by s / 2 over a cycle. With s = 180 the rings go from 90, 45 and 0 at t = 0
// to 180, 135 and 90 at t = 1. The inner ring ends at the diameter and opacity (90, 0.5) where the
// outer one starts, which softens the snap back to t = 0.
std::array<CallingEffectWidget::Ring, 3> CallingEffectWidget::ringsAt(qreal s, double t)
{
    static const ColorTween outer{white(0.5), white(0.001)};
    static const ColorTween middle{white(0.75), white(0.25)};
    static const ColorTween inner{white(1.0), white(0.5)};
    return {Ring{s / 2 + t * s / 2, outer.at(t)}, Ring{s / 4 + t * s / 2, middle.at(t)},
            Ring{t * s / 2, inner.at(t)}};
}

QSize CallingEffectWidget::sizeHint() const
{
    return QSizeF(m_size, m_size).toSize();
}

void CallingEffectWidget::firstShown()
{
    m_controller = new AnimationController(std::chrono::milliseconds(2000), this);
    connect(m_controller, &AnimationController::valueChanged, this, [this] { update(); });
    // No reverse phase and no pause: a finished cycle snaps back and starts again.
    connect(m_controller, &AnimationController::statusChanged, this, [this](AnimationStatus status) {
        if (status == AnimationStatus::Completed) {
            m_controller->reset();
            m_controller->forward();
        }
    });
    m_controller->forward(0.0);
}

void CallingEffectWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QPointF centre = QRectF(rect()).center();
    for (const Ring &ring : ringsAt(m_size, animationValue())) {
        p.setBrush(ring.color);
        p.drawEllipse(centre, ring.diameter / 2, ring.diameter / 2);
    }
}
