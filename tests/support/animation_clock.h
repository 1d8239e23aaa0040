#pragma once
// Qt's animation clock for tests: frames follow each other as fast as the event loop turns, and each
// moves the animations on by at least 16 ms of their own time (more when the wall clock ran further,
// so an animation never runs slower than it would on Qt's own clock). A test that waits for an
// animation's end so waits for its frames, not for the wall clock.

#include <QAnimationDriver>
#include <QBasicTimer>
#include <QElapsedTimer>

namespace larktest {

class AnimationClock : public QAnimationDriver {
public:
    static constexpr int frameMs = 16;

    // The clock every test program runs on, installed as its application starts.
    static AnimationClock *instance();

    qint64 elapsed() const override { return m_elapsed; }
    // The animations' time over all runs of the clock.
    qint64 total() const { return m_total; }
    // Runs the event loop until the animations have run `ms` of their time, or until none runs.
    void settle(int ms);

protected:
    void start() override;
    void stop() override;
    void timerEvent(QTimerEvent *event) override;

private:
    void frame();

    qint64 m_elapsed = 0;
    qint64 m_total = 0;
    QElapsedTimer m_wall;
    QBasicTimer m_frames;
};

}  // namespace larktest
