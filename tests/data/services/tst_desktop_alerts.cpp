// Sales alerts on this desktop: the messaging layer watches the backend for new events of the
// signed-in account's workspaces and hands each one in once, as its push, with a desktop notification
// over the session bus while the window is not in front; a click opens the notification's detail.
#include "support/test_main.h"
#include "data/models/push_message.h"
#include "data/services/account_sales_data.h"
#include "presentation/notifications/notification_detail_screen.h"
#include "presentation/notifications/sales_page_harness.h"
#include "support/await_sync.h"
#include "toolkit/fire_and_forget.h"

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
    void CloseNotification(uint) {}
    QStringList GetCapabilities() { return {QStringLiteral("body"), QStringLiteral("actions")}; }
};

QJsonObject saleEvent(const QString &id, const QString &at, const QString &title = QStringLiteral("New sale"),
                      const QString &body = QStringLiteral("$9.99 · Pro yearly"))
{
    return QJsonObject{{"id", id},       {"at", at},          {"title", title},        {"body", body},
                       {"type", "SALE"}, {"label", "Purchase"}, {"amount", 9.99}, {"currency", "USD"},
                       {"app", "Fit"},   {"environment", "PRODUCTION"}};
}

// The push rig with the workspace API, the alert watch on, and the window behind other windows.
struct AlertRig {
    explicit AlertRig(std::optional<QString> account = kAccountA) : push({QByteArray(), true, true, account})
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
        push.native->alertWatch().stop();
    }

    void attach()
    {
        plugins::AlertWatch &watch = push.native->alertWatch();
        watch.setFrontSource([this] { return front; });
        rounds = std::make_unique<QSignalSpy>(&watch, &plugins::AlertWatch::roundFinished);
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
        QTRY_COMPARE_WITH_TIMEOUT(push.inboxIds(), QStringList{"watch_" + eventId}, kWait);
    }

    // One more round, from idle.
    void round()
    {
        const int before = int(rounds->count());
        awaitSync(push.native->alertWatch().pollNow());
        QCOMPARE(rounds->count(), before + 1);
        QCoreApplication::processEvents();
    }

    // A new start of the app on the same files: a new messaging layer and a fresh push service.
    void restart()
    {
        push.settle();
        push.native.reset();
        push.native = std::make_unique<plugins::CloudMessagingNative>(&push.prefs.messenger, push.statePath);
        push.native->alertWatch().setOnlineSource([this] { return push.watchAlerts; });
        attach();
        push.push.resetForTests();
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

    // Declared first, so it outlives the rig's last answers.
    std::unique_ptr<FakeWorkspaceApi> api;
    PushRig push;
    std::unique_ptr<QSignalSpy> rounds;
    bool front = false;
};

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
    void nothingAfterSignOut();
    void aSecondAccountSeesNoneOfTheFirsts();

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

void TestDesktopAlerts::init() { m_notifications.shown.clear(); }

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
    QTRY_COMPARE_WITH_TIMEOUT(rig.push.inboxIds(), QStringList{"watch_ev_new"}, kWait);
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
    QCOMPARE(rig.push.storedIds(), QStringList{"watch_ev_new"});

    // Seen once, never again; and in front, a new one reaches the inbox without a notification.
    rig.front = true;
    rig.round();
    rig.api->deliverEvent("w1", "h1", saleEvent("ev_front", "2026-03-07T10:05:00.000Z", "Renewal"));
    rig.round();
    QTRY_COMPARE_WITH_TIMEOUT(rig.push.inboxIds(), (QStringList{"watch_ev_front", "watch_ev_new"}), kWait);
    QCOMPARE(rig.push.push.unreadCount(), 2);
    QCOMPARE(m_notifications.shown.size(), 1);

    // A click on the notification opens the alert as a tapped push, and the tap opens its detail.
    QSignalSpy taps(&rig.push.push, &PushNotificationService::taps);
    FakeNotifications::click(m_notifications.shown.first().id);
    QTRY_COMPARE_WITH_TIMEOUT(taps.count(), 1, kWait);
    const QVariantMap tap = taps.at(0).at(0).toMap();
    QCOMPARE(tap.value("_messageId").toString(), QStringLiteral("watch_ev_new"));
    QCOMPARE(rig.push.inboxIds(), (QStringList{"watch_ev_new", "watch_ev_front"}));
    PageWindow w;
    fireAndForget(NotificationDetailScreen::openFromPush(w.home, tap), "test");
    QTRY_VERIFY_WITH_TIMEOUT(w.top<NotificationDetailScreen>(), kWait);
    QCOMPARE(w.top<NotificationDetailScreen>()->push()->id, QStringLiteral("watch_ev_new"));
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
    awaitSync(rig.push.push.markRead({PushReadState::pushKey("watch_ev_1")}));

    // Closed: one more event comes meanwhile. At the next start it reaches the inbox, once, without
    // a desktop notification; the one already told is not told again.
    rig.push.watchAlerts = false;
    rig.restart();
    rig.api->deliverEvent("w1", "h1", saleEvent("ev_2", "2026-03-07T11:00:00.000Z"));
    rig.push.watchAlerts = true;
    rig.push.native->alertWatch().onlineChanged();
    rig.waitRounds(1);
    QTRY_COMPARE_WITH_TIMEOUT(rig.push.inboxIds(), (QStringList{"watch_ev_2", "watch_ev_1"}), kWait);
    QCOMPARE(rig.push.push.unreadCount(), 1);
    rig.round();
    rig.restart();
    rig.waitRounds(1);
    rig.round();
    rig.push.settle();
    QCOMPARE(rig.push.inboxIds(), (QStringList{"watch_ev_2", "watch_ev_1"}));
    QCOMPARE(rig.push.storedIds(), (QStringList{"watch_ev_2", "watch_ev_1"}));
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
    plugins::AlertWatch &watch = rig.push.native->alertWatch();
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
    QCOMPARE(rig.rounds->last().at(0).toBool(), true);
    QCOMPARE(watch.nextDelay(), std::optional<milliseconds>(milliseconds(60000)));
    rig.front = false;
    watch.frontChanged();
    QCOMPARE(watch.nextDelay(), std::optional<milliseconds>(milliseconds(300000)));

    // One workspace's events failing is a failure too; a page that is no JSON object as well.
    rig.push.backend.on("GET", FakeWorkspaceApi::route("/workspaces/w1/events"),
                        FakeBackend::Response::raw(200, "<html>portal</html>", "text/html"));
    rig.round();
    QCOMPARE(rig.rounds->last().at(0).toBool(), false);
    QCOMPARE(watch.nextDelay(), std::optional<milliseconds>(milliseconds(600000)));

    // Offline: no round is planned and none is made.
    rig.push.watchAlerts = false;
    watch.onlineChanged();
    QVERIFY(!watch.nextDelay());
    const int asked = rig.watchRequests();
    awaitSync(watch.pollNow());
    QCOMPARE(rig.watchRequests(), asked);
}

void TestDesktopAlerts::nothingAfterSignOut()
{
    AlertRig rig;
    rig.startWithOneAlert("ev_1");
    if (QTest::currentTestFailed())
        return;

    rig.signOut();
    plugins::AlertWatch &watch = rig.push.native->alertWatch();
    QTRY_VERIFY_WITH_TIMEOUT(!watch.isWatching(), kWait);
    QVERIFY(!watch.nextDelay());
    // The account's alerts leave the device with its other sales data.
    QTRY_VERIFY_WITH_TIMEOUT(rig.push.inboxIds().isEmpty(), kWait);
    rig.push.settle();
    QVERIFY(rig.push.storedIds().isEmpty());
    QCOMPARE(rig.push.push.unreadCount(), 0);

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
    }
    rig.push.init();
    rig.waitRounds(1);
    events["w1"].prepend(saleEvent("a_new", "2026-03-07T10:00:00.000Z", "A's sale"));
    rig.round();
    QTRY_COMPARE_WITH_TIMEOUT(rig.push.inboxIds(), QStringList{"watch_a_new"}, kWait);

    rig.signOut();
    QTRY_VERIFY_WITH_TIMEOUT(rig.push.inboxIds().isEmpty(), kWait);
    asked.clear();
    rig.signIn(kAccountB);
    rig.waitRounds(3);
    events["w1"].prepend(saleEvent("a_later", "2026-03-07T11:00:00.000Z", "A's later sale"));
    events["w2"].prepend(saleEvent("b_new", "2026-03-07T11:00:00.000Z", "B's sale"));
    rig.round();
    QTRY_COMPARE_WITH_TIMEOUT(rig.push.inboxIds(), QStringList{"watch_b_new"}, kWait);
    rig.push.settle();
    QCOMPARE(rig.push.storedIds(), QStringList{"watch_b_new"});
    const QString b = "Bearer " + kAccountB;
    QCOMPARE(asked, (QStringList{b + " /api/v1/workspaces", b + " /api/v1/workspaces/w2/events",
                                 b + " /api/v1/workspaces", b + " /api/v1/workspaces/w2/events"}));
    QCOMPARE(m_notifications.texts(), (QStringList{"A's sale|$9.99 · Pro yearly", "B's sale|$9.99 · Pro yearly"}));
}

LARK_TEST_MAIN(TestDesktopAlerts)
#include "tst_desktop_alerts.moc"
