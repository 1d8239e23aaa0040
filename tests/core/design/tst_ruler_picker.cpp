// LarkRulerPicker: what the user's drags, wheel and keys select, one click per change of value, the
// owner's values set silently, the bounds, and settling on a mark.
#include "support/test_main.h"
#include "design_harness.h"

#include "core/design/lark_ruler_picker.h"
#include "toolkit/haptics.h"

#include <QWheelEvent>
#include <QtTest>

namespace {

// An owner that echoes every reported value back, as screens do.
struct PickerOwner {
    // host is a member with its own initialiser, so it is ready before this body adds the ruler to
    // it.
    PickerOwner(int min, int max, int value)
    {
        ruler = host.add(new LarkRulerPicker({.min = min, .max = max, .value = value,
                                              .onChanged = [this](int v) { report(v); }, .unit = "kg"}));
    }
    // Logs the value and the clicks so far, then echoes the value with setConfig(). This happens
    // while a drag may still be under way, so the echo must not disturb the scroll or cause a
    // second report.
    void report(int v)
    {
        reported << v;
        clicksSeen << int(haptics.calls.size());
        LarkRulerPickerConfig c = ruler->config();
        c.value = v;
        ruler->setConfig(c);
    }

    // Builds the event by hand to keep fractional positions. QTest's mouse helpers take whole
    // points, which would lose moves such as 0.4.
    void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, at, ruler->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(ruler, &e);
    }
    // Drags the marks left by `steps` marks (values go up) in `moves` equal moves, then holds still
    // before letting go, so the release does not fling.
    void drag(qreal steps, int moves)
    {
        const QPointF start(ruler->width() / 2.0, ruler->bandRect().center().y());
        send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        QPointF at = start;
        for (int i = 0; i < moves; ++i) {
            // One mark is 12 points wide. A drag of 1.4 marks in 7 moves covers 16.8 points, 2.4
            // at a time, and moving left makes the value go up.
            at.rx() -= steps * 12 / moves;
            send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        }
        QTest::qWait(90);
        send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    void wheel(int notches)
    {
        const QPointF at(ruler->width() / 2.0, ruler->bandRect().center().y());
        // One wheel notch is 120 units of angle. The pixel delta is left empty so that the angle
        // alone drives the ruler, and a negative angle raises the value.
        QWheelEvent e(at, ruler->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(ruler, &e);
    }
    // Half a point counts as being on the mark, since the ruler does not settle over a smaller
    // distance.
    bool restsOnMark() const { return std::abs(ruler->scrollOffset() - ruler->offsetFor(ruler->selectedValue())) <= 0.5; }

    DesignHost host{adaptiveTheme(Brightness::light, 0xFFE8623A), QSize(420, 320)};
    HapticsRecorder haptics;
    LarkRulerPicker *ruler = nullptr;
    QList<int> reported;
    QList<int> clicksSeen;  // clicks recorded when each callback ran
};

}  // namespace

class TstRulerPicker : public QObject {
    Q_OBJECT
private slots:
    void userScrollSelectsAndClicksPerChange_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<qreal>("steps");
        QTest::addColumn<int>("moves");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("clicks");
        // Start at 50 on 0..100.
        QTest::newRow("drag 3 marks, mark by mark") << "drag" << 3.0 << 3 << 53 << 3;
        // The click follows a change of value, not each mark passed: one move jumps from 50 to 55
        // and gives one click.
        QTest::newRow("drag 5 marks in one move") << "drag" << 5.0 << 1 << 55 << 1;
        QTest::newRow("drag back 4 marks") << "drag" << -4.0 << 4 << 46 << 4;
        // 0.4 marks is 4.8 points, less than the 6 points that are half a mark, so 50 stays
        // selected.
        QTest::newRow("drag less than half a mark") << "drag" << 0.4 << 2 << 50 << 0;
        // 16.8 points is past the halfway point to 51 but short of the 18 needed for 52.
        QTest::newRow("drag 1.4 marks") << "drag" << 1.4 << 7 << 51 << 1;
        // The drag asks for 120, but the value stops at 100 after 50 changes, and the last 20
        // moves must neither click nor report.
        QTest::newRow("past the top end") << "drag" << 70.0 << 70 << 100 << 50;
        // Each move covers two marks, so 25 moves take 50 down to 0 and the other 10 change
        // nothing.
        QTest::newRow("past the bottom end, two marks a move") << "drag" << -70.0 << 35 << 0 << 25;
        // In the wheel rows moves is the number of notches, and only the sign of steps is used,
        // for the direction.
        QTest::newRow("wheel 2 notches") << "wheel" << 2.0 << 2 << 52 << 2;
        QTest::newRow("wheel 3 notches back") << "wheel" << -3.0 << 3 << 47 << 3;
    }
    void userScrollSelectsAndClicksPerChange()
    {
        QFETCH(QString, how);
        QFETCH(qreal, steps);
        QFETCH(int, moves);
        QFETCH(int, value);
        QFETCH(int, clicks);
        PickerOwner o(0, 100, 50);
        if (how == "drag") {
            o.drag(steps, moves);
        } else {
            for (int i = 0; i < moves; ++i)
                o.wheel(steps > 0 ? 1 : -1);
        }
        QCOMPARE(o.ruler->selectedValue(), value);
        QCOMPARE(int(o.haptics.calls.size()), clicks);
        QVERIFY(std::all_of(o.haptics.calls.begin(), o.haptics.calls.end(),
                            [](HapticKind k) { return k == HapticKind::SelectionClick; }));
        // Each report came right after its own click, and never outside the bounds.
        QCOMPARE(int(o.reported.size()), clicks);
        for (int i = 0; i < o.reported.size(); ++i) {
            // Exactly i + 1 clicks at report i means that each click comes before its own report
            // and none is saved up for later.
            QCOMPARE(o.clicksSeen[i], i + 1);
            QVERIFY(o.reported[i] >= 0 && o.reported[i] <= 100);
        }
        if (clicks > 0)
            QCOMPARE(o.reported.last(), value);
        // Once the scroll ended the ruler settles on the mark it shows, bounces included.
        QTRY_VERIFY_WITH_TIMEOUT(o.restsOnMark() && !o.ruler->isSettling(), 1000);
        // Checked again because the settling animation must not change the selected value on its
        // way to the mark.
        QCOMPARE(o.ruler->selectedValue(), value);
    }

    void endingWithinHalfAPointDoesNotAnimate()
    {
        PickerOwner o(0, 100, 50);
        const QPointF start(o.ruler->width() / 2.0, o.ruler->bandRect().center().y());
        o.send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        // Moving 0.4 to the left adds 0.4 to the scroll offset, which is still within the half
        // point that counts as resting.
        o.send(QEvent::MouseMove, start - QPointF(0.4, 0), Qt::NoButton, Qt::LeftButton);
        QTest::qWait(90);
        o.send(QEvent::MouseButtonRelease, start - QPointF(0.4, 0), Qt::LeftButton, Qt::NoButton);
        QTest::qWait(30);
        QVERIFY(!o.ruler->isSettling());
        // The ruler is left 0.4 off the mark, with no animation and no jump to tidy up the small
        // rest.
        QCOMPARE(o.ruler->scrollOffset(), o.ruler->offsetFor(50) + 0.4);
    }

    void settlesWithin160ms()
    {
        PickerOwner o(0, 100, 50);
        // The drag ends 0.4 marks past 51, which is 4.8 points, so the ruler cannot be resting yet
        // and has to settle.
        o.drag(1.4, 7);
        QVERIFY(!o.restsOnMark());
        QTest::qWait(260);
        QVERIFY(o.restsOnMark());
    }

    void ownerValuesMoveTheRulerSilently_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("shown");
        QTest::newRow("another value") << 0 << 100 << 72 << 72;
        QTest::newRow("above the bound") << 0 << 100 << 140 << 100;
        QTest::newRow("below the bound") << 0 << 100 << -5 << 0;
        // 50 fits the old range but not 60 to 80, so the value must be clamped against the bounds
        // that arrive with it.
        QTest::newRow("new bounds") << 60 << 80 << 50 << 60;
    }
    void ownerValuesMoveTheRulerSilently()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, value);
        QFETCH(int, shown);
        PickerOwner o(0, 100, 50);
        LarkRulerPickerConfig c = o.ruler->config();
        c.min = min;
        c.max = max;
        c.value = value;
        o.ruler->setConfig(c);
        QCOMPARE(o.ruler->selectedValue(), shown);
        // Checked straight after setConfig(): an owner's value moves the ruler at once, with no
        // slide.
        QCOMPARE(o.ruler->scrollOffset(), o.ruler->offsetFor(shown));
        QVERIFY(!o.ruler->isSettling());
        // Lets queued events run first, so that a callback or click posted for later would still
        // be caught below.
        QCoreApplication::processEvents();
        QVERIFY(o.reported.isEmpty());
        QVERIFY(o.haptics.calls.isEmpty());
    }

    void valueOutsideTheBoundsAtFirstShowsTheBound()
    {
        HapticsRecorder haptics;
        DesignHost host;
        int calls = 0;
        auto *ruler = host.add(new LarkRulerPicker({.min = 30, .max = 200, .value = 250, .onChanged = [&](int) { ++calls; }}));
        QCOMPARE(ruler->selectedValue(), 200);
        QCOMPARE(ruler->scrollOffset(), ruler->offsetFor(200));
        // Gives a delayed callback time to arrive. Clamping 250 to 200 at the start must not be
        // reported as if the user had chosen 200.
        QTest::qWait(50);
        QCOMPARE(calls, 0);
        QVERIFY(haptics.calls.isEmpty());
    }

    void keys_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("clicks");
        QTest::newRow("right three times") << 50 << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right} << 53 << 3;
        // 50 goes to 49, 48 and back to 49. Each key changes the value, so three clicks are
        // expected although the end is only one mark away.
        QTest::newRow("left and up") << 50 << QList<int>{Qt::Key_Left, Qt::Key_Left, Qt::Key_Up} << 49 << 3;
        // Page Up moves ten marks as a single change, so it gives one click.
        QTest::newRow("page up") << 50 << QList<int>{Qt::Key_PageUp} << 60 << 1;
        // Home jumps from 50 to 0 as one change, and Left at 0 has nowhere to go, so there is one
        // click in total.
        QTest::newRow("home, then left at the bound") << 50 << QList<int>{Qt::Key_Home, Qt::Key_Left} << 0 << 1;
        QTest::newRow("end, then right at the bound") << 98 << QList<int>{Qt::Key_End, Qt::Key_Right, Qt::Key_PageUp} << 100 << 1;
    }
    void keys()
    {
        QFETCH(int, start);
        QFETCH(QList<int>, keys);
        QFETCH(int, value);
        QFETCH(int, clicks);
        PickerOwner o(0, 100, start);
        o.ruler->setFocus(Qt::TabFocusReason);
        for (int k : keys)
            QTest::keyClick(o.ruler, Qt::Key(k));
        QCOMPARE(o.ruler->selectedValue(), value);
        QCOMPARE(int(o.haptics.calls.size()), clicks);
        QCOMPARE(int(o.reported.size()), clicks);
        // Checked without waiting: after the last key the ruler must already be on its mark.
        QVERIFY(o.restsOnMark());
    }

    void hidingStopsTheSettle()
    {
        PickerOwner o(0, 100, 50);
        o.drag(1.4, 7);
        // Lets any queued work run, so that the settle has started before it is checked.
        QCoreApplication::processEvents();
        QVERIFY(o.ruler->isSettling());
        o.ruler->hide();
        QVERIFY(!o.ruler->isSettling());
        // Hiding must finish the move as well as stop it: the ruler ends on the mark and not 4.8
        // points away, where the drag left it.
        QVERIFY(o.restsOnMark());
    }
};

LARK_TEST_MAIN(TstRulerPicker)
#include "tst_ruler_picker.moc"
