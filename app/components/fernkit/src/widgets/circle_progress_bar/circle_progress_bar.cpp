/*
 * Draws a circular track with a progress arc over a child widget and animates the arc when the
 * value changes. The first showing creates the controller and runs from 0 to the configured value;
 * a later config with another value starts a new run from the fraction on screen. Each value
 * change builds a painter from the tweens and repaints the ring only if it differs from
 * m_lastPainted, which the ring stores as it paints. Until firstShown has run there is no
 * controller and the fraction stays 0.
 */
#include "components/fernkit/src/widgets/circle_progress_bar/circle_progress_bar.h"

#include "toolkit/animation_controller.h"

#include <QPainter>
#include <QResizeEvent>
#include <cmath>

void CircleProgressBarPainter::paint(QPainter &painter, const QSizeF &size) const
{
    const QRectF circle = circleRect(size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(trackColor, strokeWidth));
    painter.drawEllipse(circle);
    if (fraction > 0) {
        // The negative span turns clockwise: a fraction of 0.25 gives -1440, a quarter turn from
        // the top.
        painter.setPen(QPen(arcColor, strokeWidth, Qt::SolidLine, Qt::RoundCap));
        // Qt counts angles anticlockwise from three o'clock, in sixteenths of a degree.
        painter.drawArc(circle, 90 * 16, -int(std::lround(fraction * 360 * 16)));
    }
    painter.restore();
}

QRectF CircleProgressBarPainter::circleRect(const QSizeF &size) const
{
    // The pen straddles the circle's line, so the diameter gives up one stroke width to keep the
    // outer half inside the box: 140 by 140 with a stroke of 12 gives d = 128, starting at 6, 6.
    const qreal d = std::min(size.width() - strokeWidth, size.height() - strokeWidth);
    const QPointF c(size.width() / 2, size.height() / 2);
    return QRectF(c.x() - d / 2, c.y() - d / 2, d, d);
}

bool CircleProgressBarPainter::shouldRepaint(const CircleProgressBarPainter &old) const
{
    return old.fraction != fraction || old.trackColor != trackColor || old.arcColor != arcColor;
}

// Drawn above the child, so the ring lies over it; it takes no input.
class CircleProgressBar::Ring : public QWidget {
public:
    explicit Ring(CircleProgressBar *owner) : QWidget(owner), m_owner(owner)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        m_owner->m_lastPainted = m_owner->currentPainter();
        m_owner->m_lastPainted.paint(p, size());
    }

private:
    CircleProgressBar *m_owner;
};

CircleProgressBar::CircleProgressBar(CircleProgressBarConfig config, QWidget *child, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_child(child), m_ring(nullptr)
{
    if (m_child)
        m_child->setParent(this);
    m_ring = new Ring(this);
    m_ring->raise();
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize CircleProgressBar::sizeHint() const
{
    int side = 140;
    if (m_child) {
        const QSize c = m_child->sizeHint();
        // Leaves one stroke width on each side of the child's larger dimension: a 150 by 100 child
        // with a stroke of 12 asks for 174.
        side = std::max(side, std::max(c.width(), c.height()) + int(2 * config().strokeWidth));
    }
    return QSize(side, side);
}

double CircleProgressBar::curve() const
{
    return m_controller ? m_controller->curvedValue() : 0.0;
}

CircleProgressBarPainter CircleProgressBar::currentPainter() const
{
    const double t = curve();
    CircleProgressBarPainter painter;
    painter.fraction = m_controller ? m_valueTween.at(t) : 0.0;
    painter.strokeWidth = config().strokeWidth;
    painter.trackColor = m_trackTween ? m_trackTween->at(t) : config().backgroundColor;
    painter.arcColor = m_arcTween ? m_arcTween->at(t) : config().foregroundColor;
    return painter;
}

void CircleProgressBar::firstShown()
{
    m_controller = new AnimationController(std::chrono::milliseconds(1000), this);
    m_controller->setCurve(Curves::easeInOut);
    connect(m_controller, &AnimationController::valueChanged, this, [this] {
        if (currentPainter().shouldRepaint(m_lastPainted))
            m_ring->update();
    });
    // Must be set before forward(), since the valueChanged handler reads this tween.
    m_valueTween = Tween<double>{0.0, config().value};
    m_controller->forward();
}

void CircleProgressBar::configUpdated(const CircleProgressBarConfig &previous)
{
    // Before the first showing there is no run to redirect: firstShown reads config().value
    // itself.
    if (config().value == previous.value || !m_controller) {
        m_ring->update();
        return;
    }
    // currentPainter() still sees the old tween and controller position here, so this has to come
    // before reset(): a run from 0 to 0.8 caught at 0.5 restarts from 0.5.
    m_valueTween = Tween<double>{currentPainter().fraction, config().value};
    // A colour that stayed the same drops its tween, so currentPainter() takes it straight from
    // the config.
    if (previous.backgroundColor == config().backgroundColor)
        m_trackTween.reset();
    else
        m_trackTween = ColorTween{previous.backgroundColor, config().backgroundColor};
    if (previous.foregroundColor == config().foregroundColor)
        m_arcTween.reset();
    else
        m_arcTween = ColorTween{previous.foregroundColor, config().foregroundColor};
    m_controller->reset();
    m_controller->forward();
}

void CircleProgressBar::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    if (m_child)
        m_child->setGeometry(rect());
    m_ring->setGeometry(rect());
}
