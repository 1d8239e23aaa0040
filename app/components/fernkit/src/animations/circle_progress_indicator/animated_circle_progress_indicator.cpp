/*
 * Draws a circular track and a progress arc, and moves the arc between two stored end points with
 * one controller. The first show creates the controller with both end points at the configured
 * value; a later config with another value sets new end points and restarts the run. Painting
 * reads the interpolated progress, while the ring's rectangle and the child's place are both
 * worked out from the widget's inset rectangle.
 */
#include "components/fernkit/src/animations/circle_progress_indicator/animated_circle_progress_indicator.h"

#include "components/fernkit/src/core/fernkit_theme.h"
#include "toolkit/animation_controller.h"

#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {
constexpr qreal kInset = 2;
constexpr std::chrono::milliseconds kStartDelay{200};
}  // namespace

AnimatedCircleProgressIndicator::AnimatedCircleProgressIndicator(AnimatedCircleProgressIndicatorConfig config,
                                                                 QWidget *child, QWidget *parent)
    : View(parent), Configurable(std::move(config)), m_child(child)
{
    if (m_child)
        m_child->setParent(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Until the first show there is no controller, so t is 0 and the result is m_start. Afterwards the
// eased t blends the end points: from 0.2 to 0.6 at t = 0.5 gives 0.4.
double AnimatedCircleProgressIndicator::shownProgress() const
{
    const double t = m_controller ? m_controller->curvedValue() : 0.0;
    return m_start + t * (m_end - m_start);
}

// The inset is added on both sides, so a size of 48 asks for 52. A wider child widens the view,
// but the height follows the ring alone.
QSize AnimatedCircleProgressIndicator::sizeHint() const
{
    qreal width = config().size;
    if (m_child)
        width = std::max<qreal>(width, m_child->sizeHint().width());
    return QSize(int(std::ceil(width + 2 * kInset)), int(std::ceil(config().size + 2 * kInset)));
}

void AnimatedCircleProgressIndicator::firstShown()
{
    m_start = m_end = config().value;
    m_controller = new AnimationController(config().duration, this);
    m_controller->setCurve(Curves::easeInOut);
    connect(m_controller, &AnimationController::valueChanged, this, [this] { update(); });
    // Start equals end, so this first run holds the value; it starts only if the view is still there.
    QTimer::singleShot(kStartDelay, m_controller, [c = m_controller] { c->forward(0.0); });
}

void AnimatedCircleProgressIndicator::configUpdated(const AnimatedCircleProgressIndicatorConfig &previous)
{
    if (m_controller)
        m_controller->setDuration(config().duration);
    updateGeometry();
    // Without a controller the view has not been shown yet, and firstShown() will read the newest
    // value itself. With an unchanged value a repaint is enough for new colours or sizes, and a
    // run in progress keeps its end points.
    if (config().value == previous.value || !m_controller) {
        update();
        return;
    }
    // The run starts from the previous config's value, not from what is drawn now. If a run from 0
    // to 0.5 is cut off at 0.3 by a new value of 1, the next run goes from 0.5 to 1.
    m_start = previous.value;
    m_end = config().value;
    m_controller->forward(0.0);
    update();
}

QRectF AnimatedCircleProgressIndicator::ringRect() const
{
    const qreal s = config().size;
    const QRectF inner = QRectF(rect()).adjusted(kInset, kInset, -kInset, -kInset);
    return QRectF(inner.center().x() - s / 2, inner.center().y() - s / 2, s, s);
}

void AnimatedCircleProgressIndicator::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    placeChild();
}

void AnimatedCircleProgressIndicator::placeChild()
{
    if (!m_child)
        return;
    // The child is centred in a box as high as the ring, over it.
    const QRectF box = QRectF(rect()).adjusted(kInset, kInset, -kInset, -kInset);
    QSize hint = m_child->sizeHint().expandedTo(m_child->minimumSize()).boundedTo(box.size().toSize());
    if (!hint.isValid())
        hint = box.size().toSize();
    const QPointF c = box.center();
    m_child->setGeometry(QRect(qRound(c.x() - hint.width() / 2.0), qRound(c.y() - hint.height() / 2.0),
                               hint.width(), hint.height()));
}

void AnimatedCircleProgressIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = config().strokeWidth;
    // A pen is centred on its path, so the path moves in by half the stroke to keep the line
    // inside the ring's square. A size of 48 with a stroke of 4 gives an arc path 44 across.
    const QRectF arcRect = ringRect().adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    if (config().backgroundColor) {
        p.setPen(QPen(*config().backgroundColor, stroke));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(arcRect);
    }
    const double progress = std::clamp(shownProgress(), 0.0, 1.0);
    if (progress <= 0)
        return;
    const QColor arc = config().valueColor.value_or(FernkitTheme::of(this).primary);
    // drawArc counts in sixteenths of a degree, anticlockwise when positive. A progress of 0.25
    // therefore spans -1440, a quarter turn clockwise.
    p.setPen(QPen(arc, stroke, Qt::SolidLine, Qt::FlatCap));
    // From the top, clockwise.
    p.drawArc(arcRect, 90 * 16, -int(std::lround(progress * 360 * 16)));
}
