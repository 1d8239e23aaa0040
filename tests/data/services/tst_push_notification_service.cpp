// Push messaging over the local messaging entry point: received pushes, taps, set-up, and the device's
// registration with the backend.
#include "support/test_main.h"

#include "data/services/push_rig.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Runs the push service inside a PushRig and checks what a message leaves behind: the inbox in
// memory, the stored inbox, the unread count, the badges, the log and the requests reaching a fake
// backend. Each test builds its own rig, usually with preferences given as JSON, and calls init()
// before it delivers messages or asks for registrations; the launch test delivers first on
// purpose. Delivery is asynchronous, so results are polled, and a check that nothing more happens
// waits a fixed time first.
const qint64 kSent = 1765000000000LL;  // 2025-12-06T05:46:40Z

// The amount is a number on purpose: the service keeps message data as text, so 9.99 has to come
// back as "9.99".
QVariantMap saleData(const QString &eventId)
{
    return {{QStringLiteral("kind"), QStringLiteral("owner_alert")},
            {QStringLiteral("eventId"), eventId},
            {QStringLiteral("amount"), 9.99}};
}

// Builds the language tag the registration body must carry. The C locale has no usable tag and
// becomes en-US; other names swap the underscore for a hyphen, so de_DE becomes de-DE.
QString expectedLocale()
{
    const QLocale locale = QLocale::system();
    return locale.language() == QLocale::C ? QStringLiteral("en-US") : locale.name().replace(u'_', u'-');
}

}  // namespace

// Qt Test runs the private slots as tests, except registration_data, which supplies the rows for
// registration.
class TestPushNotificationService : public QObject {
    Q_OBJECT
private slots:
    void foregroundPushIsCountedStoredAndBadged();
    void samePushAgainMovesToTheTopAndKeepsItsReadState();
    void openedPushesBecomeThePendingTapUntilTheShellListens();
    void launchMessageBecomesThePendingTap();
    void backgroundPushIsOnlyStoredUntilTheNextReload();
    void failingCloudProjectStillRestoresTheInbox();
    void secondInitListensOnce();
    void registration_data();
    void registration();
    void permissionRefusedWritesOffAndFetchesNoToken();
    void registrationsRunOneAtATimeAndTheNewestGoesLast();
    void installIdIsStableAndWellFormed();
};

// Follows one foreground message through the count, its signal, the inbox, the badge and the disk.
void TestPushNotificationService::foregroundPushIsCountedStoredAndBadged()
{
    PushRig rig;
    rig.init();
    QVERIFY(rig.push.isInitialized());
    // The spy is attached after init(), so a count of 1 belongs to the delivery alone and not to
    // the restored inbox.
    QSignalSpy counts(&rig.push, &PushNotificationService::unreadCountChanged);

    rig.deliver(PushRig::message("m1", kSent, saleData("ev_1")), PushRig::Delivery::Foreground);
    QTRY_COMPARE(rig.push.unreadCount(), 1);
    QCOMPARE(counts.count(), 1);
    QCOMPARE(rig.inboxIds(), QStringList{"m1"});
    const PushMessage m = rig.push.inbox().first();
    QCOMPARE(m.title, QStringLiteral("New sale"));
    QCOMPARE(m.at, QDateTime::fromMSecsSinceEpoch(kSent));
    QCOMPARE(m.data.value("amount"), QStringLiteral("9.99"));
    // With no badge recorded yet the index is -1 and value() returns the fallback -1, so polling
    // goes on instead of reading outside the list. Only the latest badge is compared.
    QTRY_COMPARE(rig.badges.value(rig.badges.size() - 1, -1), 1);

    rig.settle();
    QCOMPARE(rig.storedIds(), QStringList{"m1"});
    // A push in front is no tap: nothing is routed or held.
    QVERIFY(!rig.push.takePendingTap());
}

// The message id decides what counts as the same push. Reading m1 takes the unread count from 2 to
// 1; when m1 arrives again it replaces its old entry, moves above m2 and must leave the count at
// 1.
void TestPushNotificationService::samePushAgainMovesToTheTopAndKeepsItsReadState()
{
    PushRig rig;
    rig.init();
    rig.deliver(PushRig::message("m1", kSent), PushRig::Delivery::Foreground);
    rig.deliver(PushRig::message("m2", kSent + 1000), PushRig::Delivery::Foreground);
    QTRY_COMPARE(rig.push.unreadCount(), 2);
    // Read marks are kept by key, not inside the message: the key for m1 is "push:m1", as the disk
    // check at the end shows. That is why a new copy of the message is still read.
    awaitTask(rig.push.markRead({PushReadState::pushKey("m1")}));
    QCOMPARE(rig.push.unreadCount(), 1);

    rig.deliver(PushRig::message("m1", kSent + 2000), PushRig::Delivery::Foreground);
    QTRY_COMPARE(rig.inboxIds(), (QStringList{"m1", "m2"}));
    QCOMPARE(rig.push.unreadCount(), 1);
    // Memory is ahead of the disk, so the stored lists are compared after settling.
    rig.settle();
    QCOMPARE(rig.storedIds(), (QStringList{"m1", "m2"}));
    QCOMPARE(rig.diskList(PushReadState::kReadKey), QStringList{"push:m1"});
}

// With nobody connected to the taps signal, an opened push is held for takePendingTap(). One tap
// is held, not a queue: o2 replaces o1, although both stay in the inbox.
void TestPushNotificationService::openedPushesBecomeThePendingTapUntilTheShellListens()
{
    PushRig rig;
    rig.init();
    rig.deliver(PushRig::message("o1", kSent, {{"tab", "store"}}), PushRig::Delivery::Opened);
    // Waiting for o1 before sending o2 fixes which of the two is the newer tap.
    QTRY_COMPARE(rig.inboxIds(), QStringList{"o1"});
    rig.deliver(PushRig::message("o2", kSent + 1, {{"eventId", "ev_2"}, {"amount", 5}}), PushRig::Delivery::Opened);
    QTRY_COMPARE(rig.inboxIds(), (QStringList{"o2", "o1"}));

    // A tap carries the message data as text, so 5 becomes "5", plus the message id under
    // _messageId.
    const QVariantMap expected{{"eventId", "ev_2"}, {"amount", "5"}, {"_messageId", "o2"}};
    QCOMPARE(rig.push.takePendingTap(), std::optional<QVariantMap>(expected));
    // Taking the tap clears it, so the same push cannot be routed twice.
    QVERIFY(!rig.push.takePendingTap());

    // Once the shell listens, taps go straight to it.
    QSignalSpy taps(&rig.push, &PushNotificationService::taps);
    // The spy's connection to the signal is what counts as a listener here. From now on a tap is
    // emitted and must not be held as well, or it would be handled a second time.
    rig.deliver(PushRig::message("o3", kSent + 2), PushRig::Delivery::Opened);
    QTRY_COMPARE(taps.count(), 1);
    QCOMPARE(taps.at(0).at(0).toMap(), (QVariantMap{{"_messageId", "o3"}}));
    QVERIFY(!rig.push.takePendingTap());
}

void TestPushNotificationService::launchMessageBecomesThePendingTap()
{
    PushRig rig;
    // Opened before the app listens: it is the message that launched the app.
    rig.deliver(PushRig::message("launch", kSent, {{"item", "paywall"}}), PushRig::Delivery::Opened);
    rig.init();
    // There is no polling here: the launch message must already be held when init() returns, so
    // that the first screen can ask for it.
    QCOMPARE(rig.push.takePendingTap(),
             std::optional<QVariantMap>(QVariantMap{{"item", "paywall"}, {"_messageId", "launch"}}));
    QCOMPARE(rig.inboxIds(), QStringList{"launch"});
    rig.settle();
    QCOMPARE(rig.storedIds(), QStringList{"launch"});
}

// A background delivery writes to the store and leaves the inbox, the count and the badge alone.
// They catch up through reloadInbox() or when the application becomes active.
void TestPushNotificationService::backgroundPushIsOnlyStoredUntilTheNextReload()
{
    PushRig rig;
    rig.init();
    // Both start-up badges must be in before the list is copied; a late one would look like a
    // badge set by the background push.
    QTRY_COMPARE(rig.badges.size(), 2);  // the reload and the end of the set-up
    const QList<qint64> badgesBefore = rig.badges;
    rig.deliver(PushRig::message("b1", kSent, {}, "Background sale"), PushRig::Delivery::Background);
    QTRY_COMPARE(rig.storedIds(), QStringList{"b1"});
    QVERIFY(rig.logs.contains("🔔 [bg] b1 Background sale"));
    QVERIFY(rig.push.inbox().isEmpty());
    QCOMPARE(rig.push.unreadCount(), 0);
    QCOMPARE(rig.badges, badgesBefore);

    // The reload returns the list it read and also puts it into the service's inbox, so both are
    // checked.
    const QList<PushMessage> reloaded = awaitTask(rig.push.reloadInbox());
    QCOMPARE(reloaded.size(), 1);
    QCOMPARE(rig.inboxIds(), QStringList{"b1"});
    QCOMPARE(rig.push.unreadCount(), 1);

    // Coming back to the front reloads too.
    rig.deliver(PushRig::message("b2", kSent + 1000), PushRig::Delivery::Background);
    // The second message must be on disk before the application comes to the front, or the reload
    // could read a list without it.
    QTRY_COMPARE(rig.storedIds().size(), 2);
    // The signal is emitted by hand, since a test has no real window to leave and return to.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    QTRY_COMPARE(rig.inboxIds(), (QStringList{"b2", "b1"}));
    QCOMPARE(rig.push.unreadCount(), 2);
}

// A cloud project that fails to start costs the messaging but not the history: init() reports one
// error, stays uninitialized, and still restores the stored messages with their badge.
void TestPushNotificationService::failingCloudProjectStillRestoresTheInbox()
{
    // The stored inbox is JSON text inside the JSON preferences, so it is serialized on its own
    // first and then inserted as a string. The entries are one second apart, newest first, the
    // order expected back.
    const QByteArray inbox = QJsonDocument(QJsonArray{
        QJsonObject{{"id", "s2"}, {"title", "B"}, {"body", ""}, {"at", "2025-12-06T05:46:41.000Z"}},
        QJsonObject{{"id", "s1"}, {"title", "A"}, {"body", ""}, {"at", "2025-12-06T05:46:40.000Z"}},
    }).toJson(QJsonDocument::Compact);
    const QByteArray prefs = QJsonDocument(QJsonObject{{"push_inbox", QString::fromUtf8(inbox)},
                                                       {"push_enabled", true}})
                                 .toJson();
    PushRig rig({prefs, /*cloudProject*/ false});
    rig.init();
    QCOMPARE(rig.errors, QStringList{"Push init failed — notifications disabled"});
    QVERIFY(!rig.push.isInitialized());
    QCOMPARE(rig.inboxIds(), (QStringList{"s2", "s1"}));
    // No read marks are stored, so both restored messages count as unread.
    QCOMPARE(rig.push.unreadCount(), 2);
    QTRY_COMPARE(rig.badges.value(rig.badges.size() - 1, -1), 2);

    // Without messaging, enable() returns false but leaves the saved choice on, unlike a refused
    // permission, which writes it off.
    QCOMPARE(awaitTask(rig.push.enable()), false);
    awaitTask(rig.push.resync());
    // A missing request cannot be polled for, so a stray one gets 50 ms to arrive.
    QTest::qWait(50);
    QVERIFY(rig.api->registrations().isEmpty());
    QCOMPARE(rig.prefs.onDisk().value("push_enabled").toBool(), true);
}

// Connecting again on a second init() would double the effects: one opened push would give two
// taps, and one mode change two badges.
void TestPushNotificationService::secondInitListensOnce()
{
    PushRig rig;
    rig.init();
    rig.init();
    QSignalSpy taps(&rig.push, &PushNotificationService::taps);
    rig.deliver(PushRig::message("o1", kSent), PushRig::Delivery::Opened);
    QTRY_COMPARE(taps.count(), 1);
    // The polling stops at the first tap, so a duplicate arriving just after it would go unseen
    // without this wait.
    QTest::qWait(50);
    QCOMPARE(taps.count(), 1);

    rig.settle();
    QTest::qWait(50);
    // Badges from the start and from the push are dropped, so the list then holds just those
    // caused by the mode change.
    rig.badges.clear();
    DataModeController::mode().setValue(DataMode::test);
    QCoreApplication::processEvents();
    QTRY_COMPARE(rig.badges.size(), 1);
    QTest::qWait(50);
    QCOMPARE(rig.badges.size(), 1);
}

// Each row starts with the stored code OLD, so OLD in codeAfter means that the answer changed
// nothing. In the row cut inside the body, the 16 bytes that arrive are exactly the complete
// object with DEV-9 and the 64 spaces after it are lost, so only the missing length gives the cut
// away.
void TestPushNotificationService::registration_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<bool>("permission");
    QTest::addColumn<FakeBackend::Response>("answer");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QString>("codeAfter");  // in memory and on disk; "-" for none
    QTest::addColumn<QString>("logLine");    // one line that must be logged ("" for none)
    QTest::addColumn<QString>("errorLine");

    using R = FakeBackend::Response;
    const R withCode = R::json(200, QJsonObject{{"code", "DEV-9"}});
    QTest::newRow("200 with a code, signed in") << true << true << withCode << 1 << "DEV-9"
                                                << "🔔 Device registered as DEV-9" << "";
    QTest::newRow("signed out: no authorization header") << false << true << withCode << 1 << "DEV-9"
                                                         << "🔔 Device registered as DEV-9" << "";
    QTest::newRow("200 without a code: the stored one stays")
        << true << true << R::json(200, QJsonObject{{"ok", true}}) << 1 << "OLD" << "" << "";
    // An answer with a bad status goes to the log with its number, while a call that ends without
    // a usable answer goes to the errors.
    QTest::newRow("500 is logged, never thrown") << true << true << R::raw(500, "down") << 1 << "OLD"
                                                 << "🔔 Device register failed [500]" << "";
    QTest::newRow("time-out is logged") << true << true << R::never() << 1 << "OLD" << ""
                                        << "Device register failed";
    QTest::newRow("200 that is not a JSON object") << true << true << R::raw(200, "[1]") << 1 << "OLD" << ""
                                                   << "Device register failed";
    // A connection cut inside the body is no answer, even when what arrived reads as JSON.
    QTest::newRow("200 cut inside the body")
        << true << true << R::cut(200, QByteArray(R"({"code":"DEV-9"})") + QByteArray(64, ' '), 16) << 1 << "OLD"
        << "" << "Device register failed";
    // The target is a loopback port where no server is expected. Following the redirect would end
    // in a connection failure, not in the logged 302.
    R redirect = R::raw(302, "");
    redirect.headers = {{"Location", "http://127.0.0.1:1/elsewhere"}};
    QTest::newRow("a redirect is not followed") << true << true << redirect << 1 << "OLD"
                                                << "🔔 Device register failed [302]" << "";
    QTest::newRow("no messaging token: nothing sent or logged") << true << false << withCode << 0 << "OLD" << ""
                                                                << "";
}

// Checks one row from the outcome to the request itself. The stored push_enabled makes init()
// register on its own, so the answer has to be set before it.
void TestPushNotificationService::registration()
{
    QFETCH(bool, signedIn);
    QFETCH(bool, permission);
    QFETCH(FakeBackend::Response, answer);
    QFETCH(int, requests);
    QFETCH(QString, codeAfter);
    QFETCH(QString, logLine);
    QFETCH(QString, errorLine);

    const QByteArray prefs = R"({"push_enabled": true, "push_device_code": "OLD"})";
    PushRig rig({prefs, true, permission,
                 signedIn ? std::optional<QString>("tok-acct-1") : std::nullopt});
    rig.api->setRegisterAnswer(answer);
    rig.init();

    QCOMPARE(rig.api->registrations().size(), requests);
    QCOMPARE(rig.push.deviceCode().value_or("-"), codeAfter);
    // Disk and memory must agree, or the next start would bring back a different code.
    QCOMPARE(rig.prefs.onDisk().value("push_device_code").toString(), codeAfter);
    if (!logLine.isEmpty())
        QVERIFY2(rig.logs.contains(logLine), qPrintable(rig.logs.join('\n')));
    // The whole list is compared, so a row without an error line also fails on an unexpected
    // error.
    QCOMPARE(rig.errors, errorLine.isEmpty() ? QStringList() : QStringList{errorLine});
    QVERIFY(rig.logs.contains("🔔 Push ready (status: " + QString(permission ? "authorized" : "notDetermined") + ")"));

    // Without a token there is no request to inspect, so the row ends here, after checking that no
    // other kind of line was logged and no topic was subscribed.
    if (requests == 0) {
        for (const QString &line : std::as_const(rig.logs))
            QVERIFY2(line.startsWith("🔔 Push ready"), qPrintable(line));
        QVERIFY(rig.native->topics().isEmpty());
        return;
    }
    const FakeBackend::Request sent = rig.api->registrations().first();
    QCOMPARE(sent.header("content-type"), QByteArray("application/json"));
    QCOMPARE(sent.header("authorization"), signedIn ? QByteArray("Bearer tok-acct-1") : QByteArray());
    // A missing header and an empty one both read as empty above; this tells them apart, since a
    // signed-out device must not send the header at all.
    QCOMPARE(sent.headers.contains("authorization"), signedIn);
    const QJsonObject body = rig.api->registrationBodies().first();
    // QJsonObject returns its keys sorted, so the order is fixed, and a field added to the body
    // fails here.
    QCOMPARE(body.keys(), (QStringList{"installId", "locale", "platform", "token"}));
    QCOMPARE(body.value("installId").toString(), rig.prefs.onDisk().value("push_install_id").toString());
    // No push provider here: the install id stands for a provider token, and the platform is this one.
    QCOMPARE(body.value("token").toString(), body.value("installId").toString());
    QCOMPARE(body.value("platform").toString(), QStringLiteral("linux"));
    QCOMPARE(body.value("locale").toString(), expectedLocale());
    QCOMPARE(rig.native->topics(), QStringList{"all"});
    // Just the first 12 characters of the messaging token may appear in the log.
    QVERIFY(rig.logs.contains("🔔 FCM token: " + rig.native->token().left(12) + "…"));
    // The account token never reaches a log line.
    for (const QString &line : std::as_const(rig.logs))
        QVERIFY2(!line.contains("tok-acct"), qPrintable(line));
}

void TestPushNotificationService::permissionRefusedWritesOffAndFetchesNoToken()
{
    PushRig rig({QByteArray(R"({"push_enabled": true})"), true, false});
    // The messaging service's end, refusing: what it was asked is recorded.
    QStringList asked;
    // The handler is installed before init(), so the status read during set-up already comes from
    // it.
    engine::MethodChannel(&rig.prefs.messenger, plugins::channels::cloudMessaging)
        .setSyncMethodCallHandler([&asked](const engine::MethodCall &call) {
            asked << call.method;
            if (call.method == "requestPermission" || call.method == "getNotificationSettings")
                return engine::MethodResult::success(QStringLiteral("denied"));
            // Other calls succeed without a value, so a token request would not fail but would
            // show up in the recorded list.
            return engine::MethodResult::success();
        });
    rig.init();
    QVERIFY(rig.push.isInitialized());
    QCOMPARE(rig.push.authorizationStatus(), QStringLiteral("denied"));
    // Set-up asks questions of its own; clearing leaves the calls made by enable().
    asked.clear();

    QCOMPARE(awaitTask(rig.push.enable()), false);
    QCOMPARE(asked, QStringList{"requestPermission"});
    // Compared as a JSON value because toBool() would also give false for a missing key.
    QCOMPARE(rig.prefs.onDisk().value("push_enabled"), QJsonValue(false));
    QVERIFY(!rig.push.messagingToken());
    QVERIFY(rig.api->registrations().isEmpty());
}

// Requests for registration made while one is running are merged into a single later one. The
// later one must use the state at its sending, so the account token written last is the one the
// backend sees.
void TestPushNotificationService::registrationsRunOneAtATimeAndTheNewestGoesLast()
{
    PushRig rig({QByteArray(R"({"push_enabled": true})")});
    // Limits far above the 150 ms delay keep a time-out from ending a slow request and changing
    // the count.
    rig.push.setTimeoutsForTests(std::chrono::milliseconds(5000), std::chrono::milliseconds(5000));
    rig.init();
    QCOMPARE(rig.api->registrations().size(), 1);

    FakeBackend::Response slow = FakeBackend::Response::json(200, QJsonObject{{"code", "DEV-5"}});
    slow.delayMs = 150;
    rig.api->setRegisterAnswer(slow);
    int inFlight = 0;
    int most = 0;
    // The counter rises when a registration arrives and falls 150 ms later, as long as the answer
    // is held back. Two overlapping requests would push the maximum to 2.
    QObject::connect(&rig.backend, &FakeBackend::requestReceived, &rig.backend, [&](const FakeBackend::Request &r) {
        if (r.path != FakePushApi::kDevices)
            return;
        most = std::max(most, ++inFlight);
        QTimer::singleShot(150, &rig.backend, [&inFlight] { --inFlight; });
    });

    // Neither call is awaited, so the second is made while the first is still unanswered.
    ErrorHooks::runUnawaited(rig.push.resync());
    ErrorHooks::runUnawaited(rig.push.resync());
    rig.native->refreshToken();
    awaitTask(plugins::SecureStore::shared().write(AuthService::kTokenKey, "tok-acct-2"));
    awaitTask(rig.push.resync());

    const QList<FakeBackend::Request> sent = rig.api->registrations();
    QCOMPARE(sent.size(), 3);  // the start, the first resync, then one for everything asked meanwhile
    QCOMPARE(most, 1);
    QCOMPARE(rig.api->registrationBodies().last().value("token").toString(),
             rig.prefs.onDisk().value("push_install_id").toString());
    QCOMPARE(sent.last().header("authorization"), QByteArray("Bearer tok-acct-2"));
    // The refresh replaced the native token during the run, and the service must hold the new one,
    // not the one from the start.
    QCOMPARE(rig.push.messagingToken(), std::optional<QString>(rig.native->token()));
}

void TestPushNotificationService::installIdIsStableAndWellFormed()
{
    QString first;
    {
        PushRig rig({QByteArray(R"({"push_enabled": true})")});
        rig.init();
        // The resync yields a second request, whose id can be compared with the first.
        awaitTask(rig.push.resync());
        const QList<QJsonObject> bodies = rig.api->registrationBodies();
        QCOMPARE(bodies.size(), 2);
        first = bodies.first().value("installId").toString();
        QVERIFY2(QRegularExpression("^[a-zA-Z0-9]{32}$").match(first).hasMatch(), qPrintable(first));
        QCOMPARE(bodies.last().value("installId").toString(), first);
    }
    // Fresh preferences must produce a new id. An equal one would mean that it is derived from
    // something the two rigs share.
    PushRig other({QByteArray(R"({"push_enabled": true})")});
    other.init();
    const QString second = other.api->registrationBodies().first().value("installId").toString();
    QVERIFY(QRegularExpression("^[a-zA-Z0-9]{32}$").match(second).hasMatch());
    QVERIFY(second != first);
}

// Uses the main with a GUI application, because a test emits signals on qGuiApp.
LARK_TEST_MAIN(TestPushNotificationService)
#include "tst_push_notification_service.moc"
