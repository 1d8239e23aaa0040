/*
 * Drives a value between 0 and 1 over time and reports it with a status. Calls such as forward(),
 * reverse() and animateTo() pass through run(), which records start, target, duration and curve
 * and starts the clock; repeat() sets up its endless cycle itself. The clock then calls tick(),
 * which computes each value from the elapsed time.
 */
#include "toolkit/animation_controller.h"

#include <QAbstractAnimation>
#include <algorithm>
#include <cmath>

// An endless animation that only reports elapsed time, so every controller ticks with Qt's frames.
class AnimationController::Clock : public QAbstractAnimation {
public:
    explicit Clock(AnimationController *owner) : QAbstractAnimation(owner), m_owner(owner) {}
    // -1 means no defined end, so the clock never finishes by itself; tick() has to stop it.
    int duration() const override { return -1; }

protected:
    void updateCurrentTime(int currentTime) override { m_owner->tick(currentTime); }

private:
    AnimationController *m_owner;
};

AnimationController::AnimationController(Duration duration, QObject *parent)
    : QObject(parent), m_duration(duration), m_clock(new Clock(this))
{
}

AnimationController::~AnimationController()
{
    // The clock is a child, deleted only in QObject's destructor, after this class's members are
    // gone, so it is stopped while they still exist.
    m_clock->stop();
}

bool AnimationController::isAnimating() const
{
    return m_clock->state() == QAbstractAnimation::Running;
}

void AnimationController::setValue(double value)
{
    stop();
    m_repeating = false;
    value = std::clamp(value, 0.0, 1.0);
    emitValue(value);
    // A value strictly between the ends leaves the status as it was.
    if (value == 0.0)
        setStatus(AnimationStatus::Dismissed);
    else if (value == 1.0)
        setStatus(AnimationStatus::Completed);
}

void AnimationController::forward(std::optional<double> from)
{
    if (from)
        emitValue(std::clamp(*from, 0.0, 1.0));
    // Only the remaining distance takes time: with 200 ms, starting at 0.75 runs for 50 ms.
    const double share = 1.0 - m_value;
    run(1.0, Duration(std::llround(m_duration.count() * share)), Curves::linear, true);
}

void AnimationController::reverse(std::optional<double> from)
{
    if (from)
        emitValue(std::clamp(*from, 0.0, 1.0));
    const Duration full = m_reverseDuration.value_or(m_duration);
    run(0.0, Duration(std::llround(full.count() * m_value)), Curves::linear, false);
}

void AnimationController::animateTo(double target, std::optional<Duration> duration, const Curve &curve)
{
    target = std::clamp(target, 0.0, 1.0);
    const bool forwardDirection = target >= m_value;
    Duration d;
    // A given duration is used whole, whatever the distance. Otherwise it is scaled: 300 ms from
    // 0.2 to 0.8 gives 180 ms.
    if (duration) {
        d = *duration;
    } else {
        const Duration full = forwardDirection ? m_duration : m_reverseDuration.value_or(m_duration);
        d = Duration(std::llround(full.count() * std::abs(target - m_value)));
    }
    run(target, d, curve, forwardDirection);
}

void AnimationController::repeat(bool reverse, std::optional<Duration> period)
{
    m_clock->stop();
    m_repeating = true;
    m_repeatReverse = reverse;
    m_from = m_value;
    m_runMs = double(period.value_or(m_duration).count());
    if (m_runMs <= 0) {
        m_repeating = false;
        return;
    }
    setStatus(AnimationStatus::Forward);
    m_clock->start();
}

void AnimationController::reset()
{
    setValue(0.0);
}

// Leaves value and status alone, so a run stopped midway still reads as Forward or Reverse.
void AnimationController::stop()
{
    m_clock->stop();
}

double AnimationController::curvedValue() const
{
    const AnimationStatus direction = m_curveDirection.value_or(m_status);
    if (m_reverseCurve && direction == AnimationStatus::Reverse)
        return m_reverseCurve->transform(m_value);
    return m_curve.transform(m_value);
}

void AnimationController::run(double target, Duration duration, const Curve &curve, bool forwardDirection)
{
    m_clock->stop();
    m_repeating = false;
    const AnimationStatus running = forwardDirection ? AnimationStatus::Forward : AnimationStatus::Reverse;
    // The final status follows the direction, not the value: animateTo(0.5) from 0.2 ends as
    // Completed.
    const AnimationStatus done = forwardDirection ? AnimationStatus::Completed : AnimationStatus::Dismissed;
    // Nothing to animate, so the run ends at once. This also keeps m_runMs above zero, as tick()
    // divides by it.
    if (duration.count() <= 0 || target == m_value) {
        emitValue(target);
        setStatus(done);
        return;
    }
    m_from = m_value;
    m_to = target;
    m_runMs = double(duration.count());
    m_runCurve = curve;
    setStatus(running);
    m_clock->start();
}

void AnimationController::tick(int elapsedMs)
{
    if (m_repeating) {
        // The start value counts as time already spent. From 0.25 with a period of 1000 ms, t is
        // 0.75 after 500 ms and reaches 1 after 750 ms; from there an odd cycle runs backwards if
        // asked to.
        const double initial = m_from * m_runMs;
        const double t = (elapsedMs + initial) / m_runMs;
        const double cycle = std::floor(t);
        const double frac = t - cycle;
        const bool backwards = m_repeatReverse && std::fmod(cycle, 2.0) == 1.0;
        emitValue(backwards ? 1.0 - frac : frac);
        return;
    }
    const double t = std::min(1.0, elapsedMs / m_runMs);
    const double v = m_from + (m_to - m_from) * m_runCurve.transform(t);
    if (t < 1.0) {
        emitValue(v);
        return;
    }
    // Finish first, so that a status listener may start the next run.
    m_clock->stop();
    const AnimationStatus done = m_status == AnimationStatus::Reverse ? AnimationStatus::Dismissed
                                                                      : AnimationStatus::Completed;
    emitValue(m_to);
    setStatus(done);
}

void AnimationController::setStatus(AnimationStatus status)
{
    // Remembers the direction in which the value left an end until it comes to rest again.
    // Reversing a forward run midway thus keeps the forward curve, so curvedValue() does not jump.
    // This happens before the equality check, so a repeated status counts too.
    if (status == AnimationStatus::Dismissed || status == AnimationStatus::Completed)
        m_curveDirection.reset();
    else if (!m_curveDirection)
        m_curveDirection = status;
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged(status);
}

void AnimationController::emitValue(double value)
{
    if (value == m_value)
        return;
    m_value = value;
    emit valueChanged(value);
}
