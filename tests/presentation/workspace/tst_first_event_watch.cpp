// The first-event watch against the loopback backend: start, stop and restart, a real event, a rise
// the list cannot explain, the app's own sample alerts, the time-out and ticks while a load runs.
#include "support/test_main.h"

#include "presentation/workspace/first_event_watch.h"
#include "webhook_rig.h"

#include <QSignalSpy>
#include <QtTest>

using namespace webhookrig;

namespace {

const std::chrono::hours kNever{1};

struct Watching {
    Watching() : cubit(backend.service.get(), "w1"), watch(&cubit, "hg")
    {
        awaitSync(cubit.load());
        // The test drives the ticks itself.
        watch.setTiming(kNever, FirstEventWatch::kLimit);
    }
    int detailLoads() const { return backend.backend.requests("GET", FakeWorkspaceApi::route("/workspaces/w1")).size(); }
    // One beat, then the reload it started.
    void beat()
    {
        const int before = detailLoads();
        watch.tick();
        QTRY_VERIFY(!watch.isLoading());
        QVERIFY(detailLoads() > before);
    }

    Backend backend;
    WorkspaceCubit cubit;
    FirstEventWatch watch;
};

}  // namespace

class TestFirstEventWatch : public QObject {
    Q_OBJECT
private slots:
    void startStopRestart();
    void startNeedsTheWebhookOrAFallback();
    void realEventsAreReceived_data();
    void realEventsAreReceived();
    void sampleAlertsOnlyRaiseTheBaseline();
    void aRiseWithoutItsEventIsReceived();
    void timesOutAfterTheLimit();
    void aTickWhileALoadRunsIsSkipped();
    void theTimerDrivesItToo();
};

void TestFirstEventWatch::startStopRestart()
{
    Watching w;
    QSignalSpy changed(&w.watch, &FirstEventWatch::changed);
    QVERIFY(w.watch.start());
    QVERIFY(w.watch.isWatching());
    QCOMPARE(w.watch.baseline(), std::optional<qint64>(0));
    w.watch.stop();
    QVERIFY(!w.watch.isWatching());
    QVERIFY(!w.watch.baseline());
    QCOMPARE(changed.size(), 2);
    // A restart takes the count as it is now.
    w.backend.setHook("hg", QJsonObject{{"eventCount", 4}});
    awaitSync(w.cubit.load());
    QVERIFY(w.watch.start());
    QCOMPARE(w.watch.baseline(), std::optional<qint64>(4));
    // A stopped watch ignores rises.
    w.watch.stop();
    w.backend.api->deliverEvent("w1", "hg", QJsonObject{{"externalId", "GPA.1"}});
    awaitSync(w.cubit.load());
    QVERIFY(!w.watch.hasReceived());
}

void TestFirstEventWatch::startNeedsTheWebhookOrAFallback()
{
    Backend backend;
    WorkspaceCubit cubit(backend.service.get(), "w1");  // not loaded
    FirstEventWatch watch(&cubit, "hg");
    QVERIFY(!watch.start());
    QVERIFY(!watch.isWatching());
    QVERIFY(watch.start(2));
    QCOMPARE(watch.baseline(), std::optional<qint64>(2));
    watch.stop();
}

void TestFirstEventWatch::realEventsAreReceived_data()
{
    QTest::addColumn<QJsonObject>("event");
    QTest::newRow("a purchase") << QJsonObject{{"externalId", "GPA.3321-0001"}, {"label", "Purchase"}};
    // Google Play's own test notification is what the test step asks for.
    QTest::newRow("the store's test notification") << QJsonObject{{"test", true}, {"label", "Test notification"}};
    QTest::newRow("no external id") << QJsonObject{{"label", "Renewal"}};
}

void TestFirstEventWatch::realEventsAreReceived()
{
    QFETCH(QJsonObject, event);
    Watching w;
    QSignalSpy received(&w.watch, &FirstEventWatch::received);
    QVERIFY(w.watch.start());
    w.beat();
    QVERIFY(w.watch.isWatching());
    w.backend.api->deliverEvent("w1", "hg", event);
    w.beat();
    QCOMPARE(received.size(), 1);
    QVERIFY(w.watch.hasReceived());
    QVERIFY(!w.watch.isWatching());
    // Nothing more happens once received.
    w.watch.tick();
    QVERIFY(!w.watch.isLoading());
}

void TestFirstEventWatch::sampleAlertsOnlyRaiseTheBaseline()
{
    Watching w;
    QSignalSpy received(&w.watch, &FirstEventWatch::received);
    QVERIFY(w.watch.start());
    w.backend.api->deliverEvent("w1", "hg", QJsonObject{{"externalId", "sample-1"}, {"test", true}});
    w.beat();
    QVERIFY(w.watch.isWatching());
    QCOMPARE(w.watch.baseline(), std::optional<qint64>(1));
    QCOMPARE(received.size(), 0);
    // A sample and a real event in one reload: received.
    w.backend.api->deliverEvent("w1", "hg", QJsonObject{{"externalId", "sample-2"}});
    w.backend.api->deliverEvent("w1", "hg", QJsonObject{{"externalId", "GPA.1"}});
    w.beat();
    QCOMPARE(received.size(), 1);
}

void TestFirstEventWatch::aRiseWithoutItsEventIsReceived()
{
    Watching w;
    QVERIFY(w.watch.start());
    // The count rose but the event is not among the newest ones loaded.
    w.backend.setHook("hg", QJsonObject{{"eventCount", 1}});
    w.beat();
    QVERIFY(w.watch.hasReceived());
    // Another webhook's events do not count for this one.
    Watching other;
    QVERIFY(other.watch.start());
    other.backend.api->deliverEvent("w1", "hc", QJsonObject{{"externalId", "x"}});
    other.beat();
    QVERIFY(!other.watch.hasReceived());
    QVERIFY(other.watch.isWatching());
}

void TestFirstEventWatch::timesOutAfterTheLimit()
{
    Watching w;
    w.watch.setTiming(kNever, std::chrono::milliseconds(0));
    QVERIFY(w.watch.start());
    const int loads = w.detailLoads();
    w.watch.tick();
    QVERIFY(w.watch.hasTimedOut());
    QVERIFY(!w.watch.isWatching());
    QCOMPARE(w.detailLoads(), loads);
    // A new start clears it and gets a new deadline.
    w.watch.setTiming(kNever, FirstEventWatch::kLimit);
    QVERIFY(w.watch.start());
    QVERIFY(!w.watch.hasTimedOut());
    w.beat();
    QVERIFY(w.watch.isWatching());
}

void TestFirstEventWatch::aTickWhileALoadRunsIsSkipped()
{
    Watching w;
    const QString path = FakeWorkspaceApi::route("/workspaces/w1");
    Backend &b = w.backend;
    w.backend.backend.on("GET", path, [&b](const FakeBackend::Request &) {
        FakeBackend::Response r = FakeBackend::Response::json(200, b.api->detail("w1"));
        r.delayMs = 300;
        return r;
    });
    QVERIFY(w.watch.start());
    const int loads = w.detailLoads();
    w.watch.tick();
    QVERIFY(w.watch.isLoading());
    w.watch.tick();
    w.watch.tick();
    QTRY_VERIFY(!w.watch.isLoading());
    QCOMPARE(w.detailLoads(), loads + 1);
    w.watch.tick();
    QTRY_COMPARE(w.detailLoads(), loads + 2);
}

void TestFirstEventWatch::theTimerDrivesItToo()
{
    Watching w;
    w.watch.setTiming(std::chrono::milliseconds(20), FirstEventWatch::kLimit);
    QVERIFY(w.watch.start());
    w.backend.api->deliverEvent("w1", "hg", QJsonObject{{"externalId", "GPA.7"}});
    QTRY_VERIFY(w.watch.hasReceived());
}

LARK_TEST_MAIN(TestFirstEventWatch)
#include "tst_first_event_watch.moc"
