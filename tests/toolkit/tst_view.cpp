// View base: first show, configuration updates, keyed rebuilds and the coroutine guard.
#include "support/test_main.h"
#include "toolkit/configurable.h"
#include "toolkit/keyed_slot.h"
#include "toolkit/timers.h"
#include "toolkit/view.h"
#include "toolkit/view_guard.h"

#include <QLabel>
#include <QtTest>

namespace {

// The defaulted comparison goes by value, so two separately built Config{3} objects are equal.
struct Config {
    int value = 0;
    bool operator==(const Config &) const = default;
};

class Counter : public View, public Configurable<Config> {
public:
    using View::View;
    int shows = 0;
    QList<std::pair<int, int>> updates;  // (previous, now)

protected:
    void firstShown() override { ++shows; }
    void configUpdated(const Config &previous) override { updates.append({previous.value, config().value}); }
};

// The coroutine runs at once up to the delay, so a caller can delete the label while it waits. The
// result tells whether the label was touched: 1 for yes, 0 for no.
QCoro::Task<int> touchAfterDelay(QLabel *label)
{
    // Taken before the first suspension, while the label still exists; the raw pointer alone could
    // not tell after the wait that the label is gone.
    ViewGuard guard(label);
    co_await delay(label, std::chrono::milliseconds(20));
    if (!guard)
        co_return 0;
    label->setText(QStringLiteral("late"));
    co_return 1;
}

}  // namespace

class TstView : public QObject {
    Q_OBJECT
private slots:
    void firstShownRunsOnce()
    {
        QWidget window;
        auto *view = new Counter(&window);
        QCOMPARE(view->shows, 0);
        window.show();
        QCOMPARE(view->shows, 1);
        view->hide();
        view->show();
        QCOMPARE(view->shows, 1);
        QVERIFY(view->hasBeenShown());
    }

    void setConfigReachesHookEvenWhenEqual()
    {
        Counter view;
        view.setConfig(Config{3});
        // An equal config must not be filtered out: the hook gets (0, 3), starting from the
        // default value, and then (3, 3).
        view.setConfig(Config{3});
        QCOMPARE(view.updates, (QList<std::pair<int, int>>{{0, 3}, {3, 3}}));
    }

    void keyedSlotRebuildsOnNewKey()
    {
        // Counts the builds: 1 for the first child, none for the equal key, 2 for the new key, 3
        // for the forced rebuild.
        int built = 0;
        KeyedSlot slot([&] { return new QLabel(QString::number(++built)); }, 1);
        // A QPointer, because the old child may be deleted later than the swap; QTRY_VERIFY below
        // runs the event loop until it turns null.
        QPointer<QWidget> first = slot.child();
        slot.setKey(1);
        QCOMPARE(slot.child(), first.data());
        slot.setKey(2);
        QVERIFY(slot.child() != first.data());
        QCOMPARE(qobject_cast<QLabel *>(slot.child())->text(), QStringLiteral("2"));
        QTRY_VERIFY(first.isNull());
        slot.rebuild();
        QCOMPARE(built, 3);
    }

    void coroutineAfterViewGoneDoesNothing()
    {
        auto *label = new QLabel;
        auto task = touchAfterDelay(label);
        delete label;
        QCOMPARE(QCoro::waitFor(task), 0);

        QLabel kept;
        QCOMPARE(QCoro::waitFor(touchAfterDelay(&kept)), 1);
        QCOMPARE(kept.text(), QStringLiteral("late"));
    }
};

LARK_TEST_MAIN(TstView)
#include "tst_view.moc"
