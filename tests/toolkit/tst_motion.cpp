// Motion: curves, tweens, the animation controller, implicit animation, frame callbacks, timers, all-of.
#include "support/test_main.h"
#include "toolkit/all_of.h"
#include "toolkit/animated_value.h"
#include "toolkit/animation_controller.h"
#include "toolkit/curve.h"
#include "toolkit/frame_callbacks.h"
#include "toolkit/timers.h"
#include "toolkit/tween.h"

#include <QElapsedTimer>
#include <qcoro/qcorotimer.h>
#include <QtTest>
#include <stdexcept>

namespace {
// Checks curves and tweens as plain calculations, and controllers, animated values, paint
// callbacks and timers against the real clock. The timed tests run the event loop through QTRY
// macros, qWait or QCoro::waitFor, because nothing advances while it is blocked. The small
// coroutines ahead of the class make tasks that end or fail after a chosen delay, which lets the
// all-of test decide the order in which its tasks finish.
QCoro::Task<int> valueLater(int v, int ms)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
    co_return v;
}
// The count goes up before the throw, so a failed task also counts as ended. The counter is the
// caller's and must outlive the task.
QCoro::Task<> failLater(const char *what, int ms, int *ended)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
    ++*ended;
    throw std::runtime_error(what);
}
// QCoro::waitFor never returns from a task that throws, so the failure is read inside a coroutine.
template <typename T>
QCoro::Task<QString> failureOf(QCoro::Task<T> task)
{
    try {
        // Awaiting rethrows what the task threw, and that has to happen inside the try to be
        // caught.
        co_await std::move(task);
        // An empty string means the task did not fail.
        co_return QString();
    } catch (const std::runtime_error &e) {
        co_return QString::fromUtf8(e.what());
    }
}
QCoro::Task<> endLater(int ms, int *ended)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
    ++*ended;
}
}  // namespace

class TstMotion : public QObject {
    Q_OBJECT
private slots:
    void curves_data()
    {
        // An index into the table in curves(): 0 linear, 1 easeOutCubic, 2 easeInOutCubic, 3
        // easeInOut, 4 easeIn. Both lists must keep the same order.
        QTest::addColumn<int>("which");
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("expected");
        // Reference values of the standard cubic curves.
        QTest::newRow("linear") << 0 << 0.3 << 0.3;
        QTest::newRow("easeOutCubic 0.5") << 1 << 0.5 << 0.8751;
        // Not 0.5, since this curve is not symmetric about its middle, unlike easeInOut two rows
        // down.
        QTest::newRow("easeInOutCubic 0.5") << 2 << 0.5 << 0.5169;
        QTest::newRow("easeInOutCubic 0.25") << 2 << 0.25 << 0.0872;
        QTest::newRow("easeInOut 0.5") << 3 << 0.5 << 0.5;
        QTest::newRow("easeIn 0.5") << 4 << 0.5 << 0.3153;
        QTest::newRow("ends") << 1 << 1.0 << 1.0;
        // An input past the end counts as 1.0.
        QTest::newRow("clamped") << 1 << 1.5 << 1.0;
    }
    void curves()
    {
        QFETCH(int, which);
        QFETCH(double, t);
        QFETCH(double, expected);
        const Curve *table[] = {&Curves::linear, &Curves::easeOutCubic, &Curves::easeInOutCubic, &Curves::easeInOut,
                                &Curves::easeIn};
        // The tolerance is wider than the rounding of the four-digit references, yet still tells
        // 0.5169 from 0.5.
        QVERIFY(std::abs(table[which]->transform(t) - expected) < 0.002);
    }

    void elasticOvershootsAndSettles()
    {
        double peak = 0;
        // Sampling finds the overshoot without knowing where the peak lies. Adding 0.01 repeatedly
        // may not land exactly on 1.0, so the end value is checked by itself below.
        for (double t = 0; t <= 1.0; t += 0.01)
            peak = std::max(peak, Curves::elasticOut.transform(t));
        QVERIFY(peak > 1.0);
        QCOMPARE(Curves::elasticOut.transform(1.0), 1.0);
    }

    void tweens()
    {
        // A quarter of the way from 10 to 20: 10 + 10 * 0.25 = 12.5.
        QCOMPARE((Tween<double>{10, 20}.at(0.25)), 12.5);
        const QColor mid = ColorTween{QColor(0, 0, 0, 0), QColor(255, 100, 50, 255)}.at(0.5);
        // Alpha is blended like the other channels, and halves round up: 255 * 0.5 = 127.5 becomes
        // 128.
        QCOMPARE(mid, QColor(128, 50, 25, 128));
    }

    void forwardCompletesAndReverseDismisses()
    {
        AnimationController c(std::chrono::milliseconds(120));
        QList<AnimationStatus> statuses;
        connect(&c, &AnimationController::statusChanged, [&](AnimationStatus s) { statuses << s; });
        c.forward();
        // The status changes within the call to forward(), before any frame has run.
        QCOMPARE(c.status(), AnimationStatus::Forward);
        QTRY_COMPARE(c.status(), AnimationStatus::Completed);
        QCOMPARE(c.value(), 1.0);
        c.reverse();
        QTRY_COMPARE(c.status(), AnimationStatus::Dismissed);
        QCOMPARE(c.value(), 0.0);
        // Each status is reported once per change, including the start of each run.
        QCOMPARE(statuses, (QList<AnimationStatus>{AnimationStatus::Forward, AnimationStatus::Completed,
                                                   AnimationStatus::Reverse, AnimationStatus::Dismissed}));
    }

    void reverseTakesItsOwnCurve()
    {
        AnimationController c(std::chrono::milliseconds(1000));
        c.setCurve(Curves::easeIn);
        c.setReverseCurve(Curves::easeOut);
        // Starts from the far end, so reverse() has the whole range to cover without a forward run
        // first.
        c.setValue(1.0);
        c.reverse();
        // Waits for the middle of the range, because the two curves meet at 0 and 1 and could not
        // be told apart there.
        QTRY_VERIFY(c.value() < 0.9 && c.value() > 0.1);
        QVERIFY(std::abs(c.curvedValue() - Curves::easeOut.transform(c.value())) < 1e-9);
        QTRY_COMPARE(c.status(), AnimationStatus::Dismissed);
        c.forward();
        QVERIFY(std::abs(c.curvedValue() - Curves::easeIn.transform(c.value())) < 1e-9);
    }

    void statusListenerCanRestart()
    {
        // A completed run reset and run again by its listener, as a looping effect does.
        AnimationController c(std::chrono::milliseconds(60));
        int completions = 0;
        connect(&c, &AnimationController::statusChanged, [&](AnimationStatus s) {
            // Only completions are counted. The first two restart the run from inside the signal,
            // so the controller must cope with reset() and forward() while it is still reporting.
            // The third is left alone, so the value stays at 1.0.
            if (s == AnimationStatus::Completed && ++completions < 3) {
                c.reset();
                c.forward();
            }
        });
        c.forward();
        QTRY_COMPARE(completions, 3);
        QCOMPARE(c.value(), 1.0);
    }

    void animateToAndRepeat()
    {
        // This is the time for the full range from 0 to 1. Going to 0.5 is due after about 100 ms,
        // and the limit of 190 rules out a full-length run.
        AnimationController c(std::chrono::milliseconds(200));
        QElapsedTimer clock;
        clock.start();
        c.animateTo(0.5);
        QTRY_COMPARE(c.value(), 0.5);
        // Half the distance takes about half the time.
        QVERIFY(clock.elapsed() < 190);

        // With a 50 ms period, the 300 ms watched below span several passes, so a falling value
        // must be seen if the animation runs back down.
        c.repeat(true, std::chrono::milliseconds(50));
        bool wentDown = false;
        double last = c.value();
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 300) {
            QTest::qWait(5);
            if (c.value() < last)
                wentDown = true;
            last = c.value();
        }
        // A repeat has no end of its own; it runs until stop().
        QVERIFY(c.isAnimating());
        QVERIFY(wentDown);
        c.stop();
        QVERIFY(!c.isAnimating());
    }

    void animatedValueReachesEachTarget()
    {
        QObject owner;
        int changes = 0;
        AnimatedValue<QColor> color(&owner, std::chrono::milliseconds(100), Curves::easeOutCubic, [&] { ++changes; });
        color.setTarget(Qt::white);
        QCOMPARE(color.value(), QColor(Qt::white));  // the first target shows at once
        color.setTarget(Qt::black);
        // A colour between the two targets proves that the value travels and does not jump.
        QTRY_VERIFY(color.value() != QColor(Qt::white) && color.value() != QColor(Qt::black));
        QTRY_COMPARE(color.value(), QColor(Qt::black));
        QVERIFY(changes > 1);
    }

    void afterNextPaintRunsOnceAfterPainting()
    {
        QWidget w;
        int calls = 0;
        afterNextPaint(&w, [&] { ++calls; });
        // Lets the event loop run, so a callback that waited only for the next turn and not for a
        // paint would be caught.
        QTest::qWait(20);
        QCOMPARE(calls, 0);  // not shown, not painted
        w.show();
        QTRY_COMPARE(calls, 1);
        w.update();
        QTest::qWait(30);
        QCOMPARE(calls, 1);
    }

    void delayAndPeriodicTimer()
    {
        auto *context = new QObject;
        auto gone = delay(context, std::chrono::milliseconds(20));
        delete context;
        // The context is deleted before the 20 ms are up. The delay must still finish, with false,
        // or this wait would hang.
        QCOMPARE(QCoro::waitFor(gone), false);

        PeriodicTimer timer(std::chrono::milliseconds(10));
        timer.start();
        // The timer is passed as a parameter and not captured, since a coroutine keeps its
        // parameters but not the captures of its lambda.
        auto count = [](PeriodicTimer *t) -> QCoro::Task<int> {
            int ticks = 0;
            // Each tick gives true. After stop() on the third tick the next wait gives false,
            // which ends the loop with ticks at 3.
            while (co_await t->next()) {
                if (++ticks == 3)
                    t->stop();
            }
            co_return ticks;
        };
        QCOMPARE(QCoro::waitFor(count(&timer)), 3);
        QVERIFY(!timer.isActive());
    }

    void allOfWaitsForAllThenFailsWithFirstFailure()
    {
        // The second task ends first, at 5 ms against 30, and the sum needs both results.
        auto [a, b] = QCoro::waitFor(allOf(valueLater(1, 30), valueLater(2, 5)));
        QCOMPARE(a + b, 3);

        int ended = 0;
        // "First" goes by time and not by position: the last argument fails at 10 ms, the middle
        // one at 40. The task that succeeds outlasts both at 60 ms.
        auto all = allOf(endLater(60, &ended), failLater("second", 40, &ended), failLater("first", 10, &ended));
        QCOMPARE(QCoro::waitFor(failureOf(std::move(all))), QStringLiteral("first"));
        QCOMPARE(ended, 3);  // the wait did not end at the first failure
    }
};

LARK_TEST_MAIN(TstMotion)
#include "tst_motion.moc"
