// Fernkit views that move: count-down, animated count, shake, circle indicator, calling effect, expansion.
#include "support/test_main.h"
#include "components/fernkit/src/animations/call/calling_effect.h"
#include "components/fernkit/src/animations/circle_progress_indicator/animated_circle_progress_indicator.h"
#include "components/fernkit/src/animations/skake_widget.h"
#include "components/fernkit/src/widgets/circle_progress_bar/animated_double_count.h"
#include "components/fernkit/src/widgets/circle_progress_bar/circle_progress_bar.h"
#include "components/fernkit/src/widgets/countdown/count_down_widget.h"
#include "components/fernkit/src/widgets/expand/expansion_widget.h"
#include "toolkit/animation_controller.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Runs moving widgets in shown windows and compares what their controllers and painters report at
// rest, in mid-run and at the end. Tests that depend on progress wait for the window to be exposed
// and then poll with the QTRY macros, because animation and timer ticks arrive through the event
// loop. The retargeting tests change a config during or after a run and check where the next run
// starts. The count-down test records each builder call as one of these pairs, whose equality lets
// whole sequences be compared and whose text form is shown on a mismatch.
struct Build {
    int remaining;
    bool done;
    bool operator==(const Build &) const = default;
};

// Turns the recorded builds into text for a failure message, with a d after the seconds when done
// was set: the start of a full run reads "30d 30 29".
char *describe(const QList<Build> &builds)
{
    QStringList parts;
    for (const Build &b : builds)
        parts.append(QStringLiteral("%1%2").arg(b.remaining).arg(b.done ? "d" : ""));
    // The buffer behind qPrintable lasts only until the end of the full expression, so a heap copy
    // is returned.
    return qstrdup(qPrintable(parts.join(' ')));
}
}  // namespace

class TstFernkitMotion : public QObject {
    Q_OBJECT
private slots:
    void countDownController()
    {
        CountDownController c;
        QSignalSpy changes(&c, &CountDownController::changed);
        c.init(30);
        QCOMPARE(c.remainingSeconds(), 30);
        c.updateTime(12);  // idle: ignored, no notification
        c.stop();
        QCOMPARE(changes.size(), 0);
        QCOMPARE(c.remainingSeconds(), 30);

        c.run();
        QVERIFY(c.isRunning());
        // A negative time is held at 0, so the remaining seconds never show the -4.
        c.updateTime(-4);
        QCOMPARE(c.remainingSeconds(), 0);
        c.run();  // already running: nothing
        // Still 0 and not 30: a run refills the time only when the controller was stopped before.
        QCOMPARE(c.remainingSeconds(), 0);
        c.stop();
        QVERIFY(!c.isRunning());
        c.run();  // refills
        QCOMPARE(c.remainingSeconds(), 30);
        // The idle calls added nothing. Four fits one notification each for the first run, the
        // clamped update, the stop and the last run.
        QCOMPARE(changes.size(), 4);
    }

    // The whole timeline on a fast timer: 30 down to 0 while running, stopped one tick later.
    void countDownRunsAndReplays()
    {
        QList<Build> builds;
        std::function<bool()> replay;
        CountDownConfig config;
        // One count every 5 ms takes the run from 30 to 0 in roughly 150 ms instead of half a
        // minute.
        config.tick = std::chrono::milliseconds(5);
        config.builder = [&](std::chrono::seconds left, bool done, std::function<bool()> again) {
            builds.append(Build{int(left.count()), done});
            // The newest replay function is kept outside the widget, so the test can still call it
            // after the view has been deleted.
            replay = again;
            return new QLabel(QString::number(left.count()));
        };
        auto *view = new CountDownWidget(config);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        // The very first build already reports done, so the size check keeps this wait from ending
        // before the run has begun.
        QTRY_VERIFY_WITH_TIMEOUT(!builds.isEmpty() && builds.last().done && builds.size() > 2, 10000);

        // Expected are 30 with done set before the start, 31 running builds from 30 to 0, and 0
        // with done set: 33 in all.
        QList<Build> expected{{30, true}};
        for (int s = 30; s >= 0; --s)
            expected.append(Build{s, false});
        expected.append(Build{0, true});
        QVERIFY2(builds == expected, describe(builds));
        QVERIFY(!view->hasTimer());

        // Replay restarts at 30 with a new timer; while running it refuses.
        builds.clear();
        QVERIFY(replay());
        QVERIFY(view->controller()->isRunning());
        QVERIFY(view->hasTimer());
        QCOMPARE(builds.first(), (Build{30, false}));
        QVERIFY(!replay());
        QTRY_VERIFY_WITH_TIMEOUT(builds.last().done, 10000);
        // A replay gives the 31 running builds and the final done one. The idle build that opened
        // the first run does not come again.
        QCOMPARE(builds.size(), 32);

        // Gone while running: the timer goes with it and the replay function stays harmless.
        QVERIFY(replay());
        delete view;
        QVERIFY(!replay());
    }

    void animatedCountReachesTarget()
    {
        AnimatedCountConfig config;
        config.value = 62;
        AnimatedCount count(config);
        QCOMPARE(count.numberText(), QStringLiteral("0"));
        count.show();
        QVERIFY(QTest::qWaitForWindowExposed(&count));
        QTRY_COMPARE(count.controller()->status(), AnimationStatus::Completed);
        QCOMPARE(count.numberText(), QStringLiteral("62"));

        // A new target counts from 62 down to it.
        config.value = 30;
        count.setConfig(config);
        QVERIFY(count.controller()->isAnimating());
        // The new run has started, yet the figure shown is still the old target, so the number
        // does not jump when the config changes.
        QCOMPARE(count.shownValue(), 62.0);
        QTRY_COMPARE(count.numberText(), QStringLiteral("30"));
    }

    // An equal config in mid-count restarts from the figure reached, over a fresh run.
    void animatedCountRestartsOnEqualConfig()
    {
        AnimatedCountConfig config;
        config.value = 100;
        // Two seconds leave enough time to catch the count on its way and change the config there.
        config.duration = std::chrono::milliseconds(2000);
        AnimatedCount count(config);
        count.show();
        QVERIFY(QTest::qWaitForWindowExposed(&count));
        QTRY_VERIFY(count.shownValue() > 20);
        const double reached = count.shownValue();
        count.setConfig(config);
        // The controller is back near 0 while the figure stays within 5 of the one reached, so the
        // new run covers only the rest of the way to 100.
        QVERIFY(count.controller()->value() < 0.05);
        QVERIFY(qAbs(count.shownValue() - reached) < 5);
        QTRY_VERIFY_WITH_TIMEOUT(count.controller()->status() == AnimationStatus::Completed, 5000);
        QVERIFY(qAbs(count.shownValue() - 100) < 1e-9);
    }

    // The rows pin down rounding to the given number of digits, the comma as separator and zero
    // padding, as in 0.5 with two digits becoming 0,50.
    void countFormat_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 61.6 << 0 << "62";
        QTest::newRow("decimal comma") << 62.26 << 1 << "62,3";
        QTest::newRow("two digits") << 0.5 << 2 << "0,50";
    }
    void countFormat()
    {
        QFETCH(double, value);
        QFETCH(int, digits);
        QFETCH(QString, text);
        QCOMPARE(AnimatedCount::format(value, digits), text);
    }

    void shakeMovesAndReturns()
    {
        ShakeKey key;
        // The key gives no state until a shake widget has been built with it.
        QVERIFY(!key.currentState());
        auto *field = new QLineEdit;
        ShakeWidget shake(field, key);
        shake.resize(200, 40);
        shake.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shake));
        ShakeWidgetState *state = key.currentState();
        QVERIFY(state);
        QCOMPARE(shake.currentOffset(), 0.0);

        // Gathers the largest swing over all value changes, because the QTRY polls could miss the
        // peaks between two looks.
        double furthest = 0;
        QObject::connect(state->animationController(), &AnimationController::valueChanged, &shake,
                         [&] { furthest = std::max(furthest, std::abs(shake.currentOffset())); });
        state->shake();
        QTRY_VERIFY(state->animationController()->value() > 0.3);
        // The graphics effect exists only while the shake runs; after the end it must be gone
        // again.
        QVERIFY(shake.graphicsEffect());
        // A second call mid-shake does not restart it.
        const double before = state->animationController()->value();
        state->shake();
        // A restart would have put the value back to 0, below the one read just before.
        QVERIFY(state->animationController()->value() >= before);

        // The shake ends as Dismissed with value 0, not as Completed at 1, so the controller is
        // back at its starting point.
        QTRY_COMPARE(state->animationController()->status(), AnimationStatus::Dismissed);
        QCOMPARE(shake.currentOffset(), 0.0);
        QCOMPARE(state->animationController()->value(), 0.0);
        QVERIFY(!shake.graphicsEffect());
        // More than 6 shows that a real swing was seen and not just the first small steps; 12 is
        // the upper limit, with slack for rounding.
        QVERIFY(furthest > 6 && furthest <= 12.0 + 1e-9);
        QCOMPARE(field->geometry(), shake.rect());

        // A shake after the end plays again.
        state->shake();
        QVERIFY(state->animationController()->isAnimating());
    }

    void shakeOffsetCurve()
    {
        ShakeWidget shake(new QWidget);
        shake.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shake));
        AnimationController *c = shake.state()->animationController();
        QCOMPARE(c->duration(), std::chrono::milliseconds(400));
        // Setting the value by hand reads the curve without waiting for frames. Both points fit 12
        // * sin(6π * value): 0.5 gives the sine of 3π, which is 0, and 1/12 gives the sine of π/2,
        // which is 1.
        c->setValue(0.5);
        QVERIFY(qAbs(shake.state()->offset()) < 1e-9);
        c->setValue(1.0 / 12);  // a quarter of the first swing
        QVERIFY(qAbs(shake.state()->offset() - 12) < 1e-9);
    }

    void shakeKeyForgetsGoneWidget()
    {
        ShakeKey key;
        auto *shake = new ShakeWidget(new QWidget, key);
        shake->show();
        QVERIFY(QTest::qWaitForWindowExposed(shake));
        QVERIFY(key.currentState());
        // The key outlives the widget here, so it must notice the deletion; otherwise currentState
        // would return a dangling pointer.
        delete shake;
        QVERIFY(!key.currentState());
    }

    // A second change mid-run starts from the previous value, over a full run.
    void circleIndicatorRetargets()
    {
        AnimatedCircleProgressIndicatorConfig config;
        config.value = 0.3;
        config.size = 96;
        config.strokeWidth = 6;
        AnimatedCircleProgressIndicator ring(config);
        QCOMPARE(ring.sizeHint(), QSize(100, 100));
        ring.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ring));
        // The first value is not animated from 0: start and end both hold it from the beginning.
        QCOMPARE(ring.startValue(), 0.3);
        QCOMPARE(ring.endValue(), 0.3);
        config.value = 0.6;
        ring.setConfig(config);
        // Lets the run from 0.3 to 0.6 get under way, so that the next change interrupts it.
        QTest::qWait(100);
        config.value = 0.9;
        ring.setConfig(config);
        QCOMPARE(ring.startValue(), 0.6);
        QCOMPARE(ring.endValue(), 0.9);
        // Below 0.62 the ring has hardly left 0.6 on its way to 0.9, so the controller began again
        // instead of keeping its progress.
        QVERIFY(ring.shownProgress() < 0.62);
        QTRY_COMPARE(ring.controller()->status(), AnimationStatus::Completed);
        QCOMPARE(ring.shownProgress(), 0.9);
        // An equal value changes nothing.
        ring.setConfig(config);
        // Status is read straight after the call, when a run that had been started would show as
        // Forward.
        QCOMPARE(ring.controller()->status(), AnimationStatus::Completed);
    }

    void circleProgressBarRetargets()
    {
        CircleProgressBarConfig config;
        config.value = 0.62;
        config.backgroundColor = QColor(0, 0, 255, 38);
        config.foregroundColor = Qt::blue;
        CircleProgressBar bar(config);
        bar.resize(140, 140);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // The bar has to rest at 0.62 in blue first, so that the reads after setConfig show what
        // the next run starts from.
        QTRY_COMPARE(bar.controller()->status(), AnimationStatus::Completed);
        QCOMPARE(bar.currentPainter().fraction, 0.62);

        config.value = 0.2;
        config.foregroundColor = Qt::red;
        bar.setConfig(config);
        // Straight after the change the painter still gives the old fraction and colour; both
        // reach their new values with the same controller.
        QCOMPARE(bar.currentPainter().fraction, 0.62);
        QCOMPARE(bar.currentPainter().arcColor, QColor(Qt::blue));
        QTRY_COMPARE(bar.controller()->status(), AnimationStatus::Completed);
        QCOMPARE(bar.currentPainter().fraction, 0.2);
        QCOMPARE(bar.currentPainter().arcColor, QColor(Qt::red));

        // Same value, other colour: nothing runs, the last colour tween stays.
        config.foregroundColor = Qt::green;
        bar.setConfig(config);
        QVERIFY(!bar.controller()->isAnimating());
        QCOMPARE(bar.currentPainter().arcColor, QColor(Qt::red));

        CircleProgressBarPainter painter;
        // The circle keeps 6 clear on each side, so 140 leaves 140 - 12 = 128.
        QCOMPARE(painter.circleRect(QSizeF(140, 140)), QRectF(6, 6, 128, 128));
    }

    void callingEffectLoops()
    {
        const auto start = CallingEffectWidget::ringsAt(180, 0);
        // Each ring grows by 90, half of 180, in one cycle. The alphas checked fit 255 * (1 -
        // diameter / 180): diameter 90 gives 127.5, rounded to 128, and 135 gives 63.75, rounded
        // to 64.
        QCOMPARE(start[0].diameter, 90.0);
        QCOMPARE(start[1].diameter, 45.0);
        QCOMPARE(start[2].diameter, 0.0);
        QCOMPARE(start[0].color.alpha(), 128);
        QCOMPARE(start[2].color.alpha(), 255);
        const auto end = CallingEffectWidget::ringsAt(180, 1);
        QCOMPARE(end[0].diameter, 180.0);
        QCOMPARE(end[1].diameter, 135.0);
        QCOMPARE(end[2].diameter, 90.0);
        QCOMPARE(end[0].color.alpha(), 0);
        QCOMPARE(end[1].color.alpha(), 64);

        CallingEffectWidget effect;
        QCOMPARE(effect.size(), QSize(180, 180));
        // The controller comes into being only when the widget is shown, so it can't be used
        // before then.
        QVERIFY(!effect.controller());
        effect.show();
        QVERIFY(QTest::qWaitForWindowExposed(&effect));
        QVERIFY(effect.controller());
        effect.controller()->setDuration(std::chrono::milliseconds(150));
        bool wrapped = false;
        double last = 0;
        QObject::connect(effect.controller(), &AnimationController::valueChanged, &effect, [&](double v) {
            // A fall from above 0.5 counts as the jump from the end of a cycle to its start. The
            // flag stays set, because the values after the jump rise again.
            wrapped = wrapped || (last > 0.5 && v < last);
            last = v;
        });
        QTRY_VERIFY(wrapped);
        QTRY_VERIFY(effect.controller()->isAnimating());
    }

    void expansionOpensAndReverses()
    {
        auto *content = new QLabel(QStringLiteral("Yes — manage your subscription from your account settings."));
        // A fixed height gives the open panel an exact figure: its size hint must grow by 60 and
        // nothing else.
        content->setFixedHeight(60);
        ExpansionWidget panel(new QLabel(QStringLiteral("Can I cancel anytime?")), content);
        panel.resize(300, 200);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QCOMPARE(panel.contentHeight(), 60);
        QCOMPARE(panel.controller()->duration(), std::chrono::milliseconds(300));
        QVERIFY(!panel.isExpanded());
        const int closedHeight = panel.sizeHint().height();
        // The arrow at the header's trailing end, pointing down while closed.
        QWidget *arrow = panel.arrow();
        QVERIFY(arrow && arrow->isVisible());
        // The arrow's right edge, mapped into the panel, must meet the panel's own right edge, so
        // no inset is left there.
        QCOMPARE(arrow->mapTo(&panel, QPoint(arrow->width(), 0)).x(), panel.width());
        const QImage closedArrow = arrow->grab().toImage();

        // The click goes to the header's parent, which is the widget that reacts to the tap, and
        // not to the label itself.
        QTest::mouseClick(panel.header()->parentWidget(), Qt::LeftButton);
        QCOMPARE(panel.controller()->status(), AnimationStatus::Forward);
        QTRY_VERIFY(panel.controller()->value() > 0.2);
        // Mid-run, a tap reverses from where it is.
        const double at = panel.controller()->value();
        QTest::mouseClick(panel.header()->parentWidget(), Qt::LeftButton);
        QCOMPARE(panel.controller()->status(), AnimationStatus::Reverse);
        // With a tap at about 0.3, a run that first jumped to 1 before reversing would miss this
        // tolerance.
        QVERIFY(qAbs(panel.controller()->value() - at) < 0.2);
        QTRY_COMPARE(panel.controller()->status(), AnimationStatus::Dismissed);

        panel.toggle();
        QTRY_COMPARE(panel.controller()->status(), AnimationStatus::Completed);
        QCOMPARE(panel.sizeHint().height(), closedHeight + 60);
        // Open, it has turned.
        const QImage openArrow = arrow->grab().toImage();
        QVERIFY(openArrow != closedArrow);
        panel.toggle();
        QCOMPARE(panel.controller()->status(), AnimationStatus::Reverse);
    }
};

LARK_TEST_MAIN(TstFernkitMotion)
#include "tst_fernkit_motion.moc"
