// Controller scopes: a controller found from descendants, each reader subscribed once.
#include "support/test_main.h"
#include "toolkit/controller_scope.h"

#include <QtTest>

namespace {

class Counter : public QObject {
    Q_OBJECT
signals:
    void changed();
};

// Has the same signal as Counter but is a type of its own, which is what keeps their scopes apart
// on one widget.
class Timer : public QObject {
    Q_OBJECT
signals:
    void changed();
};

}  // namespace

class TstControllerScope : public QObject {
    Q_OBJECT
private slots:
    void eachControllerTypeHasItsOwnScope()
    {
        QWidget root;
        // The plain widget in between makes the lookup climb more than one parent.
        auto *leaf = new QWidget(new QWidget(&root));
        Counter counter;
        Timer timer;
        // Before anything is attached, the lookups give null and the exit callback is empty.
        QVERIFY(!ControllerScope<Counter>::find(leaf));
        QVERIFY(!ControllerScope<Counter>::of(leaf, [] {}));
        QVERIFY(!ControllerScope<Counter>::exitOf(leaf));

        int exits = 0;
        ControllerScope<Counter>::attach(&root, &counter, [&] { ++exits; });
        ControllerScope<Timer>::attach(&root, &timer);
        QCOMPARE(ControllerScope<Counter>::find(leaf), &counter);
        QCOMPARE(ControllerScope<Timer>::find(leaf), &timer);
        // exitOf hands back the callback without running it; the second pair of brackets does, so
        // the count goes to 1.
        ControllerScope<Counter>::exitOf(leaf)();
        QCOMPARE(exits, 1);
        QVERIFY(!ControllerScope<Timer>::exitOf(leaf));
        // Nothing was subscribed by reading.
        QVERIFY(!ControllerSubscriptions::find(leaf, &counter));
    }

    void readerSubscribedOnce()
    {
        QWidget root;
        auto *reader = new QWidget(&root);
        Counter counter;
        Timer timer;
        ControllerScope<Counter>::attach(&root, &counter);
        ControllerScope<Timer>::attach(&root, &timer);
        int counts = 0, ticks = 0;
        QCOMPARE(ControllerScope<Counter>::of(reader, [&] { ++counts; }), &counter);
        // The second callback is dropped, not added or swapped in: one signal leaves counts at 1,
        // where both would make 101 and the later one alone 100.
        QCOMPARE(ControllerScope<Counter>::of(reader, [&] { counts += 100; }), &counter);
        // Another controller is followed apart from the first.
        QCOMPARE(ControllerScope<Timer>::of(reader, [&] { ++ticks; }), &timer);
        emit counter.changed();
        QCOMPARE(counts, 1);
        QCOMPARE(ticks, 0);
        emit timer.changed();
        QCOMPARE(ticks, 1);
        QCOMPARE(counts, 1);
    }

    void newControllerGetsNewSubscription()
    {
        QWidget root;
        auto *reader = new QWidget(&root);
        int heard = 0;
        {
            // The inner block destroys this controller while the root and the reader live on.
            Counter first;
            ControllerScope<Counter>::attach(&root, &first);
            ControllerScope<Counter>::of(reader, [&] { ++heard; });
        }
        // The scope no longer hands out the destroyed controller.
        QVERIFY(!ControllerScope<Counter>::find(reader));
        Counter second;
        ControllerScope<Counter>::attach(&root, &second);
        // The last argument becomes the object name of the subscription, looked up below among the
        // reader's children.
        ControllerScope<Counter>::subscribe(reader, ControllerScope<Counter>::find(reader), [&] { heard += 10; },
                                            QStringLiteral("counterSubscription"));
        emit second.changed();
        // Only the new callback runs; had the first one followed the scope to this controller, the
        // sum would be 11.
        QCOMPARE(heard, 10);
        QCOMPARE(reader->findChildren<QObject *>(QStringLiteral("counterSubscription")).size(), 1);
    }
};

LARK_TEST_MAIN(TstControllerScope)
#include "tst_controller_scope.moc"
