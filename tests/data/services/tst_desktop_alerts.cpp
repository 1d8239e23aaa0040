// Sales alerts on this desktop: the alert watch reads the signed-in account's workspaces now and then
// and hands each new event in once, as its push, with a desktop notification over the session bus
// while the window is not in front; a click opens the notification's detail. A misbehaving backend,
// a damaged state file, a second account or the user's own switches never cost or fake a sale.
#include "support/test_main.h"
#include "data/models/push_message.h"
#include "data/services/account_sales_data.h"
#include "data/services/alert_watch.h"
#include "data/services/workspace_service.h"
#include "presentation/notifications/notification_detail_screen.h"
#include "presentation/notifications/sales_page_harness.h"
#include "support/await_sync.h"
#include "toolkit/fire_and_forget.h"

#include <QLibraryInfo>
#include <QtDBus>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QString kAccountA = QStringLiteral("tok-acct-1");
const QString kAccountB = QStringLiteral("tok-acct-2");
constexpr int kWait = 30000;  // the machine may be busy: what is awaited comes, however slowly

// Stands in for the desktop's notification service on the private bus.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Shown {
        uint id;
        QString summary;
        QString body;
        QStringList actions;
    };
    QList<Shown> shown;
    QList<uint> closed;
    uint nextId = 700;

    QStringList texts() const
    {
        QStringList out;
        for (const Shown &s : shown)
            out << s.summary + "|" + s.body;
        return out;
    }

    // What the desktop sends when the user clicks the notification.
    static void click(uint id)
    {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                         QStringLiteral("org.freedesktop.Notifications"),
                                                         QStringLiteral("ActionInvoked"));
        signal << id << QStringLiteral("default");
        QDBusConnection::sessionBus().send(signal);
    }

public slots:
    uint Notify(const QString &, uint, const QString &, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &, int)
    {
        shown.append({++nextId, summary, body, actions});
        return nextId;
    }
    void CloseNotification(uint id) { closed.append(id); }
    QStringList GetCapabilities() { return {QStringLiteral("body"), QStringLiteral("actions")}; }
};

QJsonObject saleEvent(const QString &id, const QString &at, const QString &title = QStringLiteral("New sale"),
                      const QString &body = QStringLiteral("$9.99 · Pro yearly"))
{
    return QJsonObject{{"id", id},       {"at", at},          {"title", title},        {"body", body},
                       {"type", "SALE"}, {"label", "Purchase"}, {"amount", 9.99}, {"currency", "USD"},
                       {"app", "Fit"},   {"environment", "PRODUCTION"}};
}

QString inboxId(const QString &workspaceId, const QString &eventId) { return PushMessage::watchedId(workspaceId, eventId); }

// The push rig with the workspace API, the alert watch on, and the window behind other windows.
struct AlertRig {
    explicit AlertRig(std::optional<QString> account = kAccountA)
        : push({QByteArray(R"({"push_device_code": "DEV-HERE"})"), true, true, account})
    {
        api = std::make_unique<FakeWorkspaceApi>(push.backend);
        api->requireToken(kAccountA);
        api->addWorkspace(QJsonObject{{"id", "w1"}, {"name", "Main"}});
        api->setEvents("w1", QJsonArray{saleEvent("ev_old", "2026-03-07T09:00:00.000Z")});
        push.watchAlerts = true;
        attach();
    }

    ~AlertRig()
    {
        // Nothing of the watch may reach the next test.
        push.push.alertWatch().stop();
    }

    AlertWatch &watch() { return push.push.alertWatch(); }

    void attach()
    {
        watch().setFrontSource([this] { return front; });
        rounds = std::make_unique<QSignalSpy>(&watch(), &AlertWatch::roundFinished);
    }

    // Waits for the rounds started so far to end.
    void waitRounds(int count) { QTRY_COMPARE_WITH_TIMEOUT(rounds->count(), count, kWait); }

    // Started, past the first look, with one new event delivered.
    void startWithOneAlert(const QString &eventId)
    {
        push.init();
        waitRounds(1);
        api->deliverEvent("w1", "h1", saleEvent(eventId, "2026-03-07T10:00:00.000Z"));
        round();
        QTRY_COMPARE_WITH_TIMEOUT(push.inboxIds(), QStringList{inboxId("w1", eventId)}, kWait);
    }

    // One more round, from idle.
    void round()
    {
        const int before = int(rounds->count());
        awaitSync(watch().pollNow());
        QCOMPARE(rounds->count(), before + 1);
        QCoreApplication::processEvents();
    }
    bool lastRoundOk() const { return rounds->last().at(0).toBool(); }

    // A new start of the app on the same files: a new messaging layer and a fresh push service.
    void restart()
    {
        push.settle();
        push.native.reset();
        push.native = std::make_unique<plugins::CloudMessagingNative>(&push.prefs.messenger, push.statePath);
        push.push.resetForTests();
        push.keepWatchOffline();
        attach();
        push.push.useMessenger(&push.prefs.messenger);
        push.init();
    }

    // What the account client does at a sign-out: the token goes, then the device forgets the sales.
    void signOut()
    {
        awaitSync(plugins::SecureStore::shared().remove(AuthService::kTokenKey));
        awaitSync(AccountSalesData::signedOut(push.prefs.store.get()));
        emit AuthService::sessionChangesSignal().changed();
        push.settle();
    }

    void signIn(const QString &token)
    {
        awaitSync(plugins::SecureStore::shared().write(AuthService::kTokenKey, token));
        emit AuthService::sessionChangesSignal().changed();
    }

    int watchRequests() const
    {
        int n = 0;
        for (const FakeBackend::Request &r : push.backend.requests()) {
            if (r.path.startsWith(QLatin1String("/api/v1/workspaces")))
                ++n;
        }
        return n;
    }

    QString storedMarks() const { return push.prefs.onDisk().value(AccountSalesData::kAlertMarksKey).toString(); }

    // This computer among a workspace's devices, with its alert switch.
    void addThisDevice(const QString &workspaceId, bool alerts)
    {
        QJsonObject detail = api->detail(workspaceId);
        detail.insert("devices", QJsonArray{QJsonObject{{"id", "dev_here"},
                                                        {"code", "DEV-HERE"},
                                                        {"platform", "linux"},
                                                        {"userAlerts", alerts}}});
        api->setDetail(workspaceId, detail);
    }

    // Declared first, so it outlives the rig's last answers.
    std::unique_ptr<FakeWorkspaceApi> api;
    PushRig push;
    std::unique_ptr<QSignalSpy> rounds;
    bool front = false;
};

QString eventTime(int minute)
{
    return QDateTime(QDate(2026, 3, 8), QTime(0, 0), Qt::UTC).addSecs(60LL * minute).toString(Qt::ISODateWithMs);
}

// Whether a backend for the network's state has been loaded into this process.
bool networkBackendLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/networkinformation/");
}

}  // namespace

class TestDesktopAlerts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void aNewEventReachesEveryPlaceAPushDoesOnce();
    void aRestartDeliversNothingAgain();
    void failuresBackOffAndSuccessRestoresThePace();
    void aDrippingAnswerEndsWithTheExchangeLimit();
    void answersWithoutTheirListKeepTheMarks_data();
    void answersWithoutTheirListKeepTheMarks();
    void aWorkspaceMissingFromOneListKeepsItsMarks();
    void twoWorkspacesWithTheSameEventIdAreTwoSales();
    void anAnswerFarLargerThanAskedIsReadOnlyAsFarAsAsked();
    void moreThanAPageSinceTheLastRoundIsPagedBack();
    void anEventWithoutATitleFallsBackAsAPushDoes();
    void testEventsFollowTheDataMode();
    void thisComputersSwitchHolds();
    void nothingAfterSignOut();
    void aSecondAccountSeesNoneOfTheFirsts();
    void aRefusedSessionStopsSaysSoAndResumesAtSignIn();
    void aDamagedStateFileCostsNoSale();
    void unreadableMarksAreKeptAside();
    void networkStateIsFollowedFromTheFirstWatch();

private:
    FakeNotifications m_notifications;
};

void TestDesktopAlerts::initTestCase()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        QSKIP("No session bus; run the tests under dbus-run-session (scripts/test.sh does)");
    if (bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.Notifications")))
        QSKIP("A notification service already runs on this bus");
    QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &m_notifications,
                               QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.Notifications")));
}

void TestDesktopAlerts::cleanupTestCase()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
}

void TestDesktopAlerts::init()
{
    m_notifications.shown.clear();
    m_notifications.closed.clear();
}

void TestDesktopAlerts::aNewEventReachesEveryPlaceAPushDoesOnce()
{
    AlertRig rig;
    rig.push.init();
    // The first look takes the workspace as it is: its past is no news.
    rig.waitRounds(1);
    QCOMPARE(rig.rounds->at(0).at(0).toBool(), true);
    QVERIFY(rig.push.push.inbox().isEmpty());
    QVERIFY(m_notifications.shown.isEmpty());
    const qsizetype badgesBefore = rig.push.badges.size();

    rig.api->deliverEvent("w1", "h1", saleEvent("ev_new", "2026-03-07T10:00:00.123456Z", "New sale", "<b>$9.99</b> & Pro"));
    rig.round();
    const QString id = inboxId("w1", "ev_new");
    QTRY_COMPARE_WITH_TIMEOUT(rig.push.inboxIds(), QStringList{id}, kWait);
    const PushMessage m = rig.push.push.inbox().first();
    QCOMPARE(m.title, QStringLiteral("New sale"));
    QCOMPARE(m.body, QStringLiteral("<b>$9.99</b> & Pro"));
    QCOMPARE(m.at, QDateTime::fromString("2026-03-07T10:00:00.123Z", Qt::ISODateWithMs));
    QVERIFY(m.isOwnerAlert());
    QCOMPARE(m.eventId(), std::optional<QString>("ev_new"));
    QCOMPARE(m.data.value("workspace"), QStringLiteral("w1"));
    QCOMPARE(m.sale()->amount, std::optional<double>(9.99));
    QCOMPARE(rig.push.push.unreadCount(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(rig.push.badges.value(rig.push.badges.size() - 1, -1), 1, kWait);
    QVERIFY(rig.push.badges.size() > badgesBefore);
    // The backend's text stays text where the desktop reads markup.
    QTRY_COMPARE_WITH_TIMEOUT(m_notifications.texts(), QStringList{"New sale|&lt;b&gt;$9.99&lt;/b&gt; &amp; Pro"}, kWait);
    QVERIFY(m_notifications.shown.first().actions.contains("default"));
    rig.push.settle();
    QCOMPARE(rig.push.storedIds(), QStringList{id});

    // Seen once, never again; and in front, a new one reaches the inbox without a notification.
    rig.front = true;
    rig.round();
    rig.api->deliverEvent("w1", "h1", saleEvent("ev_front", "2026-03-07T10:05:00.000Z", "Renewal"));
    rig.round();
    QTRY_COMPARE_WITH_TIMEOUT(rig.push.inboxIds(), (QStringList{inboxId("w1", "ev_front"), id}), kWait);
    QCOMPARE(rig.push.push.unreadCount(), 2);
    QCOMPARE(m_notifications.shown.size(), 1);

    // A click on the notification opens the alert as a tapped push, and the tap opens its detail.
    QSignalSpy taps(&rig.push.push, &PushNotificationService::taps);
    FakeNotifications::click(m_notifications.shown.first().id);
    QTRY_COMPARE_WITH_TIMEOUT(taps.count(), 1, kWait);
    const QVariantMap tap = taps.at(0).at(0).toMap();
    QCOMPARE(tap.value("_messageId").toString(), id);
    QCOMPARE(rig.push.inboxIds(), (QStringList{id, inboxId("w1", "ev_front")}));
    PageWindow w;
    fireAndForget(NotificationDetailScreen::openFromPush(w.home, tap), "test");
    QTRY_VERIFY_WITH_TIMEOUT(w.top<NotificationDetailScreen>(), kWait);
    QCOMPARE(w.top<NotificationDetailScreen>()->push()->id, id);
    QCOMPARE(w.top<NotificationDetailScreen>()->title(), QStringLiteral("New sale"));
    // A second click on the same notification does nothing more.
    FakeNotifications::click(m_notifications.shown.first().id);
    QCoreApplication::processEvents();
    rig.round();
    QCOMPARE(taps.count(), 1);
}

void TestDesktopAlerts::aRestartDeliversNothingAgain()
{
    AlertRig rig;
    rig.startWithOneAlert("ev_1");
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_notifications.shown.size(), 1);
    awaitSync(rig.push.push.markRead({PushReadState::pushKey(inboxId("w1", "ev_1"))}));

    // Closed: one more event comes meanwhile. At the next start it reaches the inbox, once, without
    // a desktop notification; the one already told is not told again.
    rig.push.watchAlerts = false;
    rig.restart();
    rig.api->deliverEvent("w1", "h1", saleEvent("ev_2", "2026-03-07T11:00:00.000Z"));
    rig.push.watchAlerts = true;
    rig.watch().onlineChanged();
    rig.waitRounds(1);
    const QStringList both{inboxId("w1", "ev_2"), inboxId("w1", "ev_1")};
    QTRY_COMPARE_WITH_TIMEOUT(rig.push.inboxIds(), both, kWait);
    QCOMPARE(rig.push.push.unreadCount(), 1);
    rig.round();
    rig.restart();
    rig.waitRounds(1);
    rig.round();
    rig.push.settle();
    QCOMPARE(rig.push.inboxIds(), both);
    QCOMPARE(rig.push.storedIds(), both);
    QCOMPARE(m_notifications.shown.size(), 1);
}

void TestDesktopAlerts::failuresBackOffAndSuccessRestoresThePace()
{
    using std::chrono::milliseconds;
    AlertRig rig;
    rig.front = true;
    rig.push.backend.on("GET", FakeWorkspaceApi::route("/workspaces"),
                        FakeBackend::Response::json(500, QJsonObject{{"error", "down"}}));
    rig.push.init();
    AlertWatch &watch = rig.watch();
    rig.waitRounds(1);
    QCOMPARE(rig.rounds->at(0).at(0).toBool(), false);
    QCOMPARE(watch.nextDelay(), std::optional<milliseconds>(milliseconds(120000)));
    for (const qint64 expected : {240000, 480000, 960000, 1800000, 1800000}) {
        rig.round();
        QCOMPARE(watch.nextDelay(), std::optional<milliseconds>(milliseconds(expected)));
    }
    QCOMPARE(watch.failuresInARow(), 6);

    // Back: the pace is the front one again, and the background one behind other windows.
    rig.push.backend.on("GET", FakeWorkspaceApi::route("/workspaces"), [&rig](const FakeBackend::Request &) {
        return FakeBackend::Response::json(200, QJsonObject{{"workspaces", rig.api->workspaces()}});
    });
    rig.round();
    QVERIFY(rig.lastRoundOk());
    QCOMPARE(watch.nextDelay(), std::optional<milliseconds>(milliseconds(60000)));
    rig.front = false;
    watch.frontChanged();
    QCOMPARE(watch.nextDelay(), std::optional<milliseconds>(milliseconds(300000)));

    // One workspace's events failing is a failure too; a page that is no JSON object as well.
    rig.push.backend.on("GET", FakeWorkspaceApi::route("/workspaces/w1/events"),
                        FakeBackend::Response::raw(200, "<html>portal</html>", "text/html"));
    rig.round();
    QVERIFY(!rig.lastRoundOk());
    QCOMPARE(watch.nextDelay(), std::optional<milliseconds>(milliseconds(600000)));

    // Offline: no round is planned and none is made.
    rig.push.watchAlerts = false;
    watch.onlineChanged();
    QVERIFY(!watch.nextDelay());
    const int asked = rig.watchRequests();
    awaitSync(watch.pollNow());
    QCOMPARE(rig.watchRequests(), asked);
}

void TestDesktopAlerts::aDrippingAnswerEndsWithTheExchangeLimit()
{
    // A byte every 100 ms is never silent long enough for a transfer time-out: only a limit on the
    // whole exchange ends it, and the next round is planned.
    AlertRig rig;
    AlertWatch::Timing timing = rig.watch().timing();
    timing.timeout = std::chrono::milliseconds(1500);
    rig.watch().setTiming(timing);
    rig.push.init();
    rig.waitRounds(1);
    FakeBackend::Response drip = FakeBackend::Response::json(200, QJsonObject{{"events", QJsonArray()}});
    drip.body.append(QByteArray(2000, ' '));
    drip.dripMs = 100;
    rig.push.backend.on("GET", FakeWorkspaceApi::route("/workspaces/w1/events"), drip);
    rig.round();
    QVERIFY(!rig.lastRoundOk());
    QVERIFY(rig.watch().nextDelay());
    QCOMPARE(rig.watch().failuresInARow(), 1);
    // The marks of that round's workspace are what they were, and the watch goes on.
    rig.push.backend.on("GET", FakeWorkspaceApi::route("/workspaces/w1/events"), [&rig](const FakeBackend::Request &r) {
        Q_UNUSED(r);
        return FakeBackend::Response::json(
            200, QJsonObject{{"events", QJsonArray{saleEvent("ev_late", "2026-03-07T12:00:00.000Z"),
                                                   saleEvent("ev_old", "2026-03-07T09:00:00.000Z")}}});
    });
    rig.round();
    QVERIFY(rig.lastRoundOk());
    QTRY_COMPARE_WITH_TIMEOUT(rig.push.inboxIds(), QStringList{inboxId("w1", "ev_late")}, kWait);
}

void TestDesktopAlerts::answersWithoutTheirListKeepTheMarks_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    for (const char *path : {"/workspaces", "/workspaces/w1/events"}) {
        QTest::addRow("%s: {}", path) << path << QByteArray("{}");
        QTest::addRow("%s: null", path) << path << QByteArray(R"({"workspaces":null,"events":null})");
        QTest::addRow("%s: maintenance", path) << path << QByteArray(R"({"error":"maintenance"})");
    }
}

void TestDesktopAlerts::answersWithoutTheirListKeepTheMarks()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    AlertRig rig;
    rig.push.init();
    rig.waitRounds(1);
    rig.push.settle();
    const QString marks = rig.storedMarks();
    QVERIFY(marks.contains("ev_old"));

    // A 200 without the list is no answer: the round fails and nothing is forgotten.
    rig.push.backend.on("GET", FakeWorkspaceApi::route(path), FakeBackend::Response::raw(200, body, "application/json"));
    rig.api->deliverEvent("w1", "h1", saleEvent("ev_new", "2026-03-07T10:00:00.000Z"));
    rig.round();
    QVERIFY(!rig.lastRoundOk());
    rig.push.settle();
    QCOMPARE(rig.storedMarks(), marks);
    QVERIFY(rig.push.inboxIds().isEmpty());

    // Back to normal: the event that came meanwhile is news.
    rig.push.backend.on("GET", FakeWorkspaceApi::route(path), [&rig, path](const FakeBackend::Request &) {
        if (path == "/workspaces")
            return FakeBackend::Response::json(200, QJsonObject{{"workspaces", rig.api->workspaces()}});
        return FakeBackend::Response::json(
            200, QJsonObject{{"events", QJsonArray{saleEvent("ev_new", "2026-03-07T10:00:00.000Z"),
                                                   saleEvent("ev_old", "2026-03-07T09:00:00.000Z")}}});
    });
    rig.round();
    QVERIFY(rig.lastRoundOk());
    QTRY_COMPARE_WITH_TIMEOUT(rig.push.inboxIds(), QStringList{inboxId("w1", "ev_new")}, kWait);
    QCOMPARE(m_notifications.shown.size(), 1);
}

void TestDesktopAlerts::aWorkspaceMissingFromOneListKeepsItsMarks()
{
    AlertRig rig;
    rig.push.init();
    rig.waitRounds(1);
    // An empty list for a round (a backend hiccup) is no reason to forget what w1 has seen.
    rig.push.backend.on("GET", FakeWorkspaceApi::route("/workspaces"),
                        FakeBackend::Response::json(200, QJsonObject{{"workspaces", QJsonArray()}}));
    rig.round();
    QVERIFY(rig.lastRoundOk());
    QVERIFY(rig.watch().marks().contains("w1"));
    rig.push.settle();
    QVERIFY(rig.storedMarks().contains("ev_old"));

    rig.api->deliverEvent("w1", "h1", saleEvent("ev_back", "2026-03-07T10:00:00.000Z"));
    rig.push.backend.on("GET", FakeWorkspaceApi::route("/workspaces"), [&rig](const FakeBackend::Request &) {
        return FakeBackend::Response::json(200, QJsonObject{{"workspaces", rig.api->workspaces()}});
    });
    rig.round();
    QTRY_COMPARE_WITH_TIMEOUT(rig.push.inboxIds(), QStringList{inboxId("w1", "ev_back")}, kWait);
}

void TestDesktopAlerts::twoWorkspacesWithTheSameEventIdAreTwoSales()
{
    AlertRig rig;
    rig.api->addWorkspace(QJsonObject{{"id", "w2"}, {"name", "Other"}});
    rig.push.init();
    rig.waitRounds(1);
    rig.api->deliverEvent("w1", "h1", saleEvent("evt_1", "2026-03-07T10:00:00.000Z", "Sale in Main"));
    rig.api->deliverEvent("w2", "h2", saleEvent("evt_1", "2026-03-07T10:01:00.000Z", "Sale in Other"));
    rig.round();
    QTRY_COMPARE_WITH_TIMEOUT(rig.push.inboxIds(), (QStringList{inboxId("w2", "evt_1"), inboxId("w1", "evt_1")}), kWait);
    QCOMPARE(rig.push.push.unreadCount(), 2);
    QCOMPARE(rig.push.push.inbox().first().title, QStringLiteral("Sale in Other"));
    QCOMPARE(rig.push.push.inbox().last().title, QStringLiteral("Sale in Main"));
    QVERIFY(inboxId("w1", "a:b") != inboxId("w1:a", "b"));
}

void TestDesktopAlerts::anAnswerFarLargerThanAskedIsReadOnlyAsFarAsAsked()
{
    AlertRig rig;
    QJsonArray seen;
    for (int i = 0; i < 100; ++i)
        seen.append(saleEvent(QStringLiteral("s%1").arg(i), eventTime(-i)));
    rig.api->setEvents("w1", seen);
    rig.push.init();
    rig.waitRounds(1);
    // Three new ones, then the hundred seen, then tens of thousands nobody asked for.
    QJsonArray events{saleEvent("n3", eventTime(3)), saleEvent("n2", eventTime(2)), saleEvent("n1", eventTime(1))};
    for (const QJsonValue &e : std::as_const(seen))
        events.append(e);
    for (int i = 0; i < 40000; ++i)
        events.append(saleEvent(QStringLiteral("junk%1").arg(i), "2026-03-01T00:00:00.000Z"));
    rig.push.backend.on("GET", FakeWorkspaceApi::route("/workspaces/w1/events"),
                        FakeBackend::Response::json(200, QJsonObject{{"events", events}}));
    rig.round();
    QVERIFY(rig.lastRoundOk());
    QTRY_COMPARE_WITH_TIMEOUT(rig.push.inboxIds(),
                              (QStringList{inboxId("w1", "n3"), inboxId("w1", "n2"), inboxId("w1", "n1")}), kWait);
    const AlertMarks::Workspace *marks = rig.watch().marks().find("w1");
    QVERIFY(marks);
    QCOMPARE(marks->ids.size(), AlertWatch::kPageSize + 3);
    QVERIFY(!marks->lookup.contains("junk0"));
    QTRY_COMPARE_WITH_TIMEOUT(m_notifications.shown.size(), 3, kWait);
}

void TestDesktopAlerts::moreThanAPageSinceTheLastRoundIsPagedBack()
{
    // A week with the app closed: 250 sales since the last one seen.
    AlertRig rig;
    rig.startWithOneAlert("ev_1");
    if (QTest::currentTestFailed())
        return;
    rig.push.watchAlerts = false;
    rig.restart();
    for (int i = 1; i <= 250; ++i)
        rig.api->deliverEvent("w1", "h1", saleEvent(QStringLiteral("wk%1").arg(i), eventTime(i)));
    rig.push.watchAlerts = true;
    rig.watch().onlineChanged();
    rig.waitRounds(1);
    QTRY_COMPARE_WITH_TIMEOUT(rig.push.push.inbox().size(), 251, kWait);
    QCOMPARE(rig.push.inboxIds().first(), inboxId("w1", "wk250"));
    QCOMPARE(rig.push.inboxIds().at(249), inboxId("w1", "wk1"));
    rig.push.settle();
    // The stored inbox keeps its newest 200.
    QCOMPARE(rig.push.storedIds().size(), 200);
    QCOMPARE(rig.push.storedIds().last(), inboxId("w1", "wk51"));
    // Asked page by page, a hundred more each time, until the one seen came.
    QStringList limits;
    for (const FakeBackend::Request &r : rig.push.backend.requests("GET", FakeWorkspaceApi::route("/workspaces/w1/events")))
        limits << QUrlQuery(r.query).queryItemValue("limit");
    QCOMPARE(limits.mid(limits.size() - 3), (QStringList{"100", "200", "300"}));
    // Told once, oldest first, and none of it on the desktop: the app was closed meanwhile.
    QCOMPARE(m_notifications.shown.size(), 1);
    rig.round();
    QCOMPARE(rig.push.push.inbox().size(), 251);
}

void TestDesktopAlerts::anEventWithoutATitleFallsBackAsAPushDoes()
{
    AlertRig rig;
    rig.push.init();
    rig.waitRounds(1);
    QJsonObject untitled = saleEvent("ev_untitled", "2026-03-07T10:00:00.000Z");
    untitled.remove("title");
    rig.api->deliverEvent("w1", "h1", untitled);
    rig.round();
    QTRY_COMPARE_WITH_TIMEOUT(rig.push.push.inbox().size(), 1, kWait);
    // The inbox row and the desktop say the same.
    QCOMPARE(rig.push.push.inbox().first().title, QStringLiteral("Larkspan"));
    QTRY_COMPARE_WITH_TIMEOUT(m_notifications.texts(), QStringList{"Larkspan|$9.99 · Pro yearly"}, kWait);
}

void TestDesktopAlerts::testEventsFollowTheDataMode()
{
    AlertRig rig;
    rig.push.init();
    rig.waitRounds(1);
    auto withField = [](const QString &id, int minute, const QString &key, const QJsonValue &value) {
        QJsonObject e = saleEvent(id, eventTime(minute));
        e.insert(key, value);
        return e;
    };
    const QList<QJsonObject> tests{withField("t_flag", 1, "test", true), withField("t_type", 2, "type", "TEST"),
                                   withField("t_source", 3, "sourceId", "test"),
                                   withField("t_sample", 4, "externalId", "sample-42"),
                                   withField("t_label", 5, "label", "Mua hàng (thử)"),
                                   withField("t_sandbox", 6, "environment", "Sandbox")};
    QJsonArray all;
    for (const QJsonObject &e : tests)
        all.prepend(e);
    all.append(saleEvent("ev_old", "2026-03-07T09:00:00.000Z"));
    rig.api->setEvents("w1", all);

    // Live: in the inbox's history, but neither the bell nor the desktop hears of them.
    rig.round();
    QTRY_COMPARE_WITH_TIMEOUT(rig.push.push.inbox().size(), 6, kWait);
    for (const PushMessage &m : rig.push.push.inbox())
        QVERIFY2(m.isTestData(), qPrintable(m.id));
    QCOMPARE(rig.push.push.unreadCount(), 0);
    QCoreApplication::processEvents();
    QVERIFY(m_notifications.shown.isEmpty());

    // Test mode shows and counts them, on the desktop too.
    DataModeController::mode().setValue(DataMode::test);
    QCOMPARE(rig.push.push.unreadCount(), 6);
    rig.api->deliverEvent("w1", "h1", withField("t_more", 9, "test", true));
    rig.round();
    QTRY_COMPARE_WITH_TIMEOUT(m_notifications.shown.size(), 1, kWait);
    QCOMPARE(rig.push.push.unreadCount(), 7);
}

void TestDesktopAlerts::thisComputersSwitchHolds()
{
    AlertRig rig;
    rig.push.init();
    rig.waitRounds(1);
    rig.addThisDevice("w1", false);

    // Switched off for this computer: seen, but not told.
    rig.api->deliverEvent("w1", "h1", saleEvent("ev_off", eventTime(1)));
    rig.round();
    QVERIFY(rig.lastRoundOk());
    rig.push.settle();
    QVERIFY(rig.push.inboxIds().isEmpty());
    QCOMPARE(rig.push.push.unreadCount(), 0);
    QVERIFY(m_notifications.shown.isEmpty());

    // Back on: the next sale is told, the one missed while off is not told late.
    WorkspaceService service;
    awaitSync(service.setDeviceAlerts("dev_here", true));
    rig.api->deliverEvent("w1", "h1", saleEvent("ev_on", eventTime(2)));
    rig.round();
    QTRY_COMPARE_WITH_TIMEOUT(rig.push.inboxIds(), QStringList{inboxId("w1", "ev_on")}, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(m_notifications.shown.size(), 1, kWait);
}

void TestDesktopAlerts::nothingAfterSignOut()
{
    AlertRig rig;
    rig.startWithOneAlert("ev_1");
    if (QTest::currentTestFailed())
        return;
    rig.push.settle();
    QVERIFY(!rig.storedMarks().isEmpty());

    rig.signOut();
    AlertWatch &watch = rig.watch();
    QTRY_VERIFY_WITH_TIMEOUT(!watch.isWatching(), kWait);
    QVERIFY(!watch.nextDelay());
    // The account's alerts and marks leave the device with its other sales data.
    QTRY_VERIFY_WITH_TIMEOUT(rig.push.inboxIds().isEmpty(), kWait);
    rig.push.settle();
    QVERIFY(rig.push.storedIds().isEmpty());
    QVERIFY(!rig.push.prefs.onDisk().contains(AccountSalesData::kAlertMarksKey));
    QCOMPARE(rig.push.push.unreadCount(), 0);
    // Its notification is closed.
    QTRY_COMPARE_WITH_TIMEOUT(m_notifications.closed, QList<uint>{m_notifications.shown.first().id}, kWait);

    const int asked = rig.watchRequests();
    rig.api->deliverEvent("w1", "h1", saleEvent("ev_2", "2026-03-07T11:00:00.000Z"));
    awaitSync(watch.pollNow());
    QCoreApplication::processEvents();
    QCOMPARE(rig.watchRequests(), asked);
    QVERIFY(rig.push.inboxIds().isEmpty());
    QCOMPARE(m_notifications.shown.size(), 1);
}

void TestDesktopAlerts::aSecondAccountSeesNoneOfTheFirsts()
{
    // Each account sees its own workspaces only: w1 is the first one's, w2 the second one's.
    QHash<QString, QJsonArray> events{{"w1", {saleEvent("a_old", "2026-03-07T09:00:00.000Z")}},
                                      {"w2", {saleEvent("b_old", "2026-03-07T09:00:00.000Z")}}};
    QStringList asked;  // token and path of every watch request
    AlertRig rig;
    rig.push.backend.on("GET", FakeWorkspaceApi::route("/workspaces"), [&](const FakeBackend::Request &r) {
        asked << QString::fromUtf8(r.header("authorization")) + " " + r.path;
        const QString id = r.header("authorization") == "Bearer " + kAccountA.toUtf8() ? "w1" : "w2";
        return FakeBackend::Response::json(200, QJsonObject{{"workspaces", QJsonArray{QJsonObject{{"id", id}}}}});
    });
    for (const QString id : {"w1", "w2"}) {
        rig.push.backend.on("GET", FakeWorkspaceApi::route("/workspaces/" + id + "/events"),
                            [&, id](const FakeBackend::Request &r) {
                                asked << QString::fromUtf8(r.header("authorization")) + " " + r.path;
                                const QByteArray owner = "Bearer " + (id == "w1" ? kAccountA : kAccountB).toUtf8();
                                if (r.header("authorization") != owner)
                                    return FakeBackend::Response::json(404, QJsonObject{{"error", "not found"}});
                                return FakeBackend::Response::json(200, QJsonObject{{"events", events.value(id)}});
                            });
        // Whether this computer is switched off there: asked when there is news.
        rig.push.backend.on("GET", FakeWorkspaceApi::route("/workspaces/" + id),
                            FakeBackend::Response::json(200, QJsonObject{{"workspace", QJsonObject{{"id", id}}}}));
    }
    rig.push.init();
    rig.waitRounds(1);
    events["w1"].prepend(saleEvent("a_new", "2026-03-07T10:00:00.000Z", "A's sale"));
    rig.round();
    QTRY_COMPARE_WITH_TIMEOUT(rig.push.inboxIds(), QStringList{inboxId("w1", "a_new")}, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(m_notifications.shown.size(), 1, kWait);
    const uint aNotification = m_notifications.shown.first().id;

    rig.signOut();
    QTRY_VERIFY_WITH_TIMEOUT(rig.push.inboxIds().isEmpty(), kWait);
    asked.clear();
    rig.signIn(kAccountB);
    rig.waitRounds(3);
    // A's notification, still on the desktop for all the desktop knows, clicked under B: nothing.
    QSignalSpy taps(&rig.push.push, &PushNotificationService::taps);
    FakeNotifications::click(aNotification);
    QTest::qWait(200);
    rig.push.settle();
    QCOMPARE(taps.count(), 0);
    QVERIFY(rig.push.inboxIds().isEmpty());
    QVERIFY(rig.push.storedIds().isEmpty());

    events["w1"].prepend(saleEvent("a_later", "2026-03-07T11:00:00.000Z", "A's later sale"));
    events["w2"].prepend(saleEvent("b_new", "2026-03-07T11:00:00.000Z", "B's sale"));
    rig.round();
    QTRY_COMPARE_WITH_TIMEOUT(rig.push.inboxIds(), QStringList{inboxId("w2", "b_new")}, kWait);
    rig.push.settle();
    QCOMPARE(rig.push.storedIds(), QStringList{inboxId("w2", "b_new")});
    const QString b = "Bearer " + kAccountB;
    QCOMPARE(asked, (QStringList{b + " /api/v1/workspaces", b + " /api/v1/workspaces/w2/events",
                                 b + " /api/v1/workspaces", b + " /api/v1/workspaces/w2/events"}));
    QTRY_COMPARE_WITH_TIMEOUT(m_notifications.texts(),
                              (QStringList{"A's sale|$9.99 · Pro yearly", "B's sale|$9.99 · Pro yearly"}), kWait);
}

void TestDesktopAlerts::aRefusedSessionStopsSaysSoAndResumesAtSignIn()
{
    AlertRig rig;
    rig.push.init();
    rig.waitRounds(1);
    QSignalSpy expired(&rig.push.push, &PushNotificationService::sessionExpiredChanged);
    rig.api->requireToken(QStringLiteral("tok-rotated"));
    rig.round();
    QVERIFY(!rig.watch().isWatching());
    QVERIFY(!rig.watch().nextDelay());
    QVERIFY(rig.push.push.sessionExpired());
    QCOMPARE(expired.count(), 1);

    // Signed in again: the watch picks up where the account's marks left it.
    rig.api->deliverEvent("w1", "h1", saleEvent("ev_after", eventTime(5)));
    rig.signIn(QStringLiteral("tok-rotated"));
    QTRY_VERIFY_WITH_TIMEOUT(rig.watch().isWatching(), kWait);
    QVERIFY(!rig.push.push.sessionExpired());
    rig.waitRounds(3);
    QVERIFY(rig.lastRoundOk());
    QTRY_COMPARE_WITH_TIMEOUT(rig.push.inboxIds(), QStringList{inboxId("w1", "ev_after")}, kWait);
}

void TestDesktopAlerts::aDamagedStateFileCostsNoSale()
{
    AlertRig rig;
    rig.startWithOneAlert("ev_1");
    if (QTest::currentTestFailed())
        return;
    rig.push.settle();
    // Two bytes cut off the messaging layer's own state, while the app is closed.
    rig.push.watchAlerts = false;
    rig.push.native.reset();
    QFile state(rig.push.statePath);
    QVERIFY(state.open(QIODevice::ReadWrite));
    const QByteArray bytes = state.readAll();
    QVERIFY(state.resize(bytes.size() - 2));
    state.close();
    rig.api->deliverEvent("w1", "h1", saleEvent("ev_2", "2026-03-07T11:00:00.000Z"));
    rig.restart();
    // Kept aside, not overwritten.
    const QStringList aside = QDir(QFileInfo(rig.push.statePath).path())
                                  .entryList({QFileInfo(rig.push.statePath).fileName() + ".unreadable-*"});
    QCOMPARE(aside.size(), 1);
    rig.push.watchAlerts = true;
    rig.watch().onlineChanged();
    rig.waitRounds(1);
    QTRY_COMPARE_WITH_TIMEOUT(rig.push.inboxIds(), (QStringList{inboxId("w1", "ev_2"), inboxId("w1", "ev_1")}), kWait);
}

void TestDesktopAlerts::unreadableMarksAreKeptAside()
{
    AlertRig rig;
    rig.startWithOneAlert("ev_1");
    if (QTest::currentTestFailed())
        return;
    rig.push.settle();
    rig.push.watchAlerts = false;
    awaitSync(rig.push.prefs.store->setString(AccountSalesData::kAlertMarksKey, QStringLiteral("{\"w1\":{\"ids\":[\"ev")));
    rig.restart();
    rig.push.settle();
    QCOMPARE(rig.push.prefs.onDisk().value(AccountSalesData::kAlertMarksAsideKey).toString(),
             QStringLiteral("{\"w1\":{\"ids\":[\"ev"));
    QVERIFY(rig.push.errors.contains(QStringLiteral("Alert marks unreadable")));
    // A fresh start from what the workspace holds: nothing told twice.
    rig.push.watchAlerts = true;
    rig.watch().onlineChanged();
    rig.waitRounds(1);
    QVERIFY(rig.lastRoundOk());
    rig.push.settle();
    QCOMPARE(rig.push.inboxIds(), QStringList{inboxId("w1", "ev_1")});
    QVERIFY(rig.storedMarks().contains("ev_1"));
}

// The network's state comes from a backend that loads the desktop's network libraries: a start that
// watches nothing (no account) never loads it, the first watch does.
void TestDesktopAlerts::networkStateIsFollowedFromTheFirstWatch()
{
    AlertRig rig(std::nullopt);
    // The watch as the app has it, on the system's network state.
    rig.push.push.resetForTests();
    rig.push.push.useMessenger(&rig.push.prefs.messenger);
    rig.attach();
    rig.push.init();
    QVERIFY(!rig.watch().isWatching());
    QVERIFY(!networkBackendLoaded());
    const QDir backends(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/networkinformation"));
    if (backends.isEmpty(QDir::Files))
        QSKIP("no backend for the network's state on this machine");
    rig.signIn(kAccountA);
    QTRY_VERIFY_WITH_TIMEOUT(rig.watch().isWatching(), kWait);
    QVERIFY(networkBackendLoaded());
}

LARK_TEST_MAIN(TestDesktopAlerts)
#include "tst_desktop_alerts.moc"
