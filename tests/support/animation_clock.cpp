#include "support/animation_clock.h"

#include "support/test_main.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <QTimerEvent>

namespace larktest {

AnimationClock *AnimationClock::instance()
{
    static AnimationClock *clock = [] {
        auto *c = new AnimationClock;
        c->install();
        return c;
    }();
    return clock;
}

void AnimationClock::settle(int ms)
{
    const qint64 target = m_total + ms;
    // Only a hang reaches the deadline.
    QDeadlineTimer deadline(larktest::patienceMs);
    // An animation started just now begins on a queued call; idle for a few turns means done.
    int idleTurns = 0;
    while (m_total < target && idleTurns < 3 && !deadline.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        idleTurns = isRunning() ? 0 : idleTurns + 1;
    }
}

void AnimationClock::start()
{
    // The time is the driver's own since it started, as Qt's animation timer expects.
    m_elapsed = 0;
    m_wall.start();
    QAnimationDriver::start();
    // A short pause between frames leaves the loop time for the sockets and processes a test drives.
    m_frames.start(1, Qt::PreciseTimer, this);
}

void AnimationClock::stop()
{
    m_frames.stop();
    QAnimationDriver::stop();
}

void AnimationClock::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_frames.timerId())
        frame();
    else
        QAnimationDriver::timerEvent(event);
}

void AnimationClock::frame()
{
    const qint64 step = std::max<qint64>(frameMs, m_wall.restart());
    m_elapsed += step;
    m_total += step;
    advance();
}

}  // namespace larktest
