/*
 * Paints a turning sphere of dots on a square widget. The controller created at first show drives
 * the motion: each value change asks for a repaint, and paintEvent turns the current value into an
 * angle for paintSphere, which works out the dots afresh with no stored positions. Hiding stops
 * the controller and showing restarts it. m_spin is null until the first show, so code that reads
 * it checks for that.
 */
#include "core/design/lark_particle_sphere.h"

#include "core/design/accessible_control.h"
#include "core/design/lark_theme_x.h"
#include "toolkit/animation_controller.h"

#include <QPainter>
#include <cmath>

namespace {

constexpr double kGoldenAngle = 2.399963229728653;
constexpr double kTilt = 0.35;

void paintSphere(QPainter &p, QSizeF size, double angle, int count, const QColor &color)
{
    if (count <= 0)
        return;
    const double S = std::min(size.width(), size.height());
    const double cx = size.width() / 2, cy = size.height() / 2;
    const double R = S / 2 * 0.92;
    const double ca = std::cos(angle), sa = std::sin(angle);
    const double ct = std::cos(kTilt), st = std::sin(kTilt);
    p.setPen(Qt::NoPen);
    QColor dot = color;
    // Index order, no depth sorting: later back points may cover earlier front ones.
    for (int i = 0; i < count; ++i) {
        const double phi = i * kGoldenAngle;
        // y falls evenly from near 1 to near -1: with count 4 it is 0.75, 0.25, -0.25, -0.75. The
        // half step keeps points off the poles.
        const double y = 1 - (i + 0.5) * 2 / count;
        const double r = std::sqrt(std::max(0.0, 1 - y * y));
        const double x = r * std::cos(phi), z = r * std::sin(phi);
        const double x2 = x * ca + z * sa;
        const double z2 = z * ca - x * sa;
        // The point lies on a unit sphere, so depth runs from 0 at the back to 1 at the front;
        // radius then goes from 0.8 to 2.4 and alpha from 0.12 to 0.9.
        const double depth = (y * st + z2 * ct + 1) / 2;
        const double radius = 0.8 + 1.6 * depth;
        dot.setAlphaF(std::clamp(0.12 + 0.78 * depth, 0.0, 1.0));
        p.setBrush(dot);
        p.drawEllipse(QPointF(cx + x2 * R, cy + (y * ct - z2 * st) * R), radius, radius);
    }
}

}  // namespace

LarkParticleSphere::LarkParticleSphere(LarkParticleSphereConfig config, QWidget *parent)
    : View(parent), Configurable(std::move(config))
{
    AccessibleControl::setRole(this, QAccessible::Animation);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    configUpdated(config);
}

void LarkParticleSphere::configUpdated(const LarkParticleSphereConfig &)
{
    setFixedSize(std::max(0, config().size), std::max(0, config().size));
    update();
}

QSize LarkParticleSphere::sizeHint() const
{
    return QSize(config().size, config().size);
}

void LarkParticleSphere::firstShown()
{
    m_spin = new AnimationController(kTurn, this);
    connect(m_spin, &AnimationController::valueChanged, this, [this] { update(); });
    m_spin->repeat();
}

void LarkParticleSphere::showEvent(QShowEvent *event)
{
    View::showEvent(event);
    if (m_spin && !m_spin->isAnimating())
        m_spin->repeat();  // from the angle it stopped at
}

void LarkParticleSphere::hideEvent(QHideEvent *event)
{
    View::hideEvent(event);
    if (m_spin)
        m_spin->stop();
}

double LarkParticleSphere::angle() const
{
    // With no controller yet, the sphere rests at angle 0. A value of 0.25 is a quarter turn,
    // about 1.57.
    return m_spin ? m_spin->value() * 2 * M_PI : 0.0;
}

bool LarkParticleSphere::isSpinning() const
{
    return m_spin && m_spin->isAnimating();
}

void LarkParticleSphere::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintSphere(p, size(), angle(), config().count, lark(this).ink);
}
