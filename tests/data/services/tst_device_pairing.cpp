// Pairing this device with a workspace: the preview by token, the pair call and every failure text.
#include "support/test_main.h"

#include "data/services/pairing_exception.h"
#include "data/services/push_rig.h"
#include "data/services/response_format_error.h"

#include <QtTest>

namespace {

// Holds the characters that matter in a URL: a slash, a question mark, a hash, a space, a percent
// sign, a plus and a letter outside ASCII. A token of plain letters would pass even with no
// encoding at all.
const QString kToken = QStringLiteral("pair_a/b?c#d e%+é");

// Awaits the preview or the pair call and turns a PairingException into its message, so a test can
// compare the text a user would see. An exception of an unrelated type is not caught here and
// fails the test by itself.
QString pairingFailure(PushNotificationService &push, const QString &token, bool preview)
{
    try {
        if (preview)
            awaitTask(push.previewPairing(token));
        else
            awaitTask(push.pair(token));
    } catch (const PairingException &e) {
        return e.message();
    }
    // None of the expected messages equals this text, so a call that wrongly succeeds fails the
    // comparison and shows why.
    return QStringLiteral("(no failure)");
}

}  // namespace

// Each test builds its own PushRig, sets the backend's answers on rig.api and reads the result
// from three places: the service, the preference file and the recorded requests. A slot ending in
// _data fills the rows for the slot of the same name, which then runs once for each row.
class TestDevicePairing : public QObject {
    Q_OBJECT
private slots:
    void previewSendsTheTokenAsOnePathSegment();
    void pairSendsTheTokenUnchangedAndKeepsTheCode();
    void pairWithoutADeviceCodeKeepsTheStoredOne();
    void signedOutThisDesktopIsNotPaired();
    void answersThatAreNoJsonObjectFail_data();
    void answersThatAreNoJsonObjectFail();
    void pairTurnsNotificationsOnFirst();
    void answerFailures_data();
    void answerFailures();
    void deviceFailures_data();
    void deviceFailures();
};

void TestDevicePairing::previewSendsTheTokenAsOnePathSegment()
{
    // init() is left out on purpose: the last check of this test needs a service that was never
    // set up.
    PushRig rig;
    rig.api->setPreview(kToken, FakeBackend::Response::json(
                                    200, QJsonObject{{"workspace", QJsonObject{{"name", "Acme"}}}, {"invitedBy", "Ann"}}));
    const QJsonObject preview = awaitTask(rig.push.previewPairing(kToken));
    QCOMPARE(preview.value("invitedBy").toString(), QStringLiteral("Ann"));

    // A single request also shows that a preview does not register the device on the way.
    QCOMPARE(rig.backend.requests().size(), 1);
    const FakeBackend::Request sent = rig.backend.requests().first();
    QCOMPARE(sent.method, QByteArray("GET"));
    // Each special character is escaped: the slash as %2F, the question mark as %3F, the hash as
    // %23, the space as %20, the percent sign as %25, the plus as %2B, and é as its two UTF-8
    // bytes, %C3%A9. A bare slash would make two path segments, and a bare question mark would
    // start a query.
    QCOMPARE(sent.path, QStringLiteral("/api/v1/push/pair/pair_a%2Fb%3Fc%23d%20e%25%2B%C3%A9"));
    QVERIFY(sent.query.isEmpty());
    QVERIFY(!sent.headers.contains("authorization"));
    QVERIFY(!sent.headers.contains("content-type"));
    // No set-up or account is needed for a preview.
    QVERIFY(!rig.push.isInitialized());
}

void TestDevicePairing::pairSendsTheTokenUnchangedAndKeepsTheCode()
{
    // The code changes twice in this test: the registration during init() replaces "OLD" with
    // "DEV-1", then the pair answer brings "DEV-2".
    PushRig rig({QByteArray(R"({"push_enabled": true, "push_device_code": "OLD"})")});
    rig.init();
    // Drops the requests made during init(), so the counts below cover the pair call alone.
    rig.backend.clearRequests();
    const QJsonObject answer = awaitTask(rig.push.pair(kToken));
    QCOMPARE(answer.value("workspace").toObject().value("id").toString(), QStringLiteral("ws_1"));

    QCOMPARE(rig.api->pairings().size(), 1);
    QCOMPARE(rig.backend.requests().size(), 1);  // already enabled with a token: no new registration
    const FakeBackend::Request sent = rig.api->pairings().first();
    QCOMPARE(sent.header("authorization"), QByteArray("Bearer tok-acct-1"));
    QCOMPARE(sent.header("content-type"), QByteArray("application/json"));
    const QJsonObject body = rig.api->pairBodies().first();
    // QJsonObject returns its keys sorted, so this compares the whole set: a field added to the
    // body or missing from it fails here.
    QCOMPARE(body.keys(), (QStringList{"installId", "locale", "pairToken", "platform", "token"}));
    // In the JSON body the token travels as it is; the percent encoding belongs to the preview's
    // path only.
    QCOMPARE(body.value("pairToken").toString(), kToken);
    // Compared with the file, not with the service, so an id that was sent but never saved would
    // be noticed.
    QCOMPARE(body.value("installId").toString(), rig.prefs.onDisk().value("push_install_id").toString());
    // No push provider here: the install id stands for a provider token, and the platform is this one.
    QCOMPARE(body.value("token").toString(), body.value("installId").toString());
    QCOMPARE(body.value("platform").toString(), QStringLiteral("linux"));

    // "DEV-2" comes from the rig's own pair answer, as this test sets none. Memory and disk are
    // both checked, since a code kept only in memory would be lost at the next start.
    QCOMPARE(rig.push.deviceCode(), std::optional<QString>("DEV-2"));
    QCOMPARE(rig.prefs.onDisk().value("push_device_code").toString(), QStringLiteral("DEV-2"));
    QVERIFY(rig.logs.contains("🔔 Paired with workspace ws_1"));
}

void TestDevicePairing::pairWithoutADeviceCodeKeepsTheStoredOne()
{
    PushRig rig({QByteArray(R"({"push_enabled": true, "push_device_code": "OLD"})")});
    // An empty device object is enough to count as paired, though it carries no code. A missing
    // device, or one that is no object, is a failure instead; see the last rows of
    // answerFailures_data().
    rig.api->setPairAnswer(FakeBackend::Response::json(200, QJsonObject{{"device", QJsonObject{}}, {"ok", true}}));
    rig.init();
    const QJsonObject answer = awaitTask(rig.push.pair("pair_x"));
    QCOMPARE(answer.value("ok").toBool(), true);
    QCOMPARE(rig.push.deviceCode(), std::optional<QString>("DEV-1"));  // from the registration at start
    QCOMPARE(rig.prefs.onDisk().value("push_device_code").toString(), QStringLiteral("DEV-1"));
}

void TestDevicePairing::signedOutThisDesktopIsNotPaired()
{
    // Alerts reach this desktop through the signed-in account: without one, pairing would promise
    // alerts that never come. Nothing is asked, enabled or registered first.
    PushRig rig({QByteArray(R"({"push_device_code": "OLD"})"), true, false, std::nullopt});
    // With no account there is no registration here, so "OLD" is not replaced by "DEV-1" as it is
    // in the signed-in tests.
    rig.init();
    rig.backend.clearRequests();
    QCOMPARE(pairingFailure(rig.push, "pair_x", false), PushNotificationService::kSignInFirst);
    QVERIFY(rig.backend.requests().isEmpty());
    // pair() normally turns notifications on before its own request. The missing key shows that
    // the account is checked before that step.
    QVERIFY(!rig.prefs.onDisk().contains("push_enabled"));
    // Still undecided, so the user was not asked for permission either.
    QCOMPARE(rig.push.authorizationStatus(), QStringLiteral("notDetermined"));
    QCOMPARE(rig.push.deviceCode(), std::optional<QString>("OLD"));
    QCOMPARE(rig.prefs.onDisk().value("push_device_code").toString(), QStringLiteral("OLD"));
}

// Four bodies for each of the two calls make eight rows. All are sent with status 200, so only the
// body can cause the failure.
void TestDevicePairing::answersThatAreNoJsonObjectFail_data()
{
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QByteArray>("body");
    for (const bool preview : {true, false}) {
        const char *which = preview ? "preview: " : "pair: ";
        QTest::addRow("%sempty", which) << preview << QByteArray("");
        QTest::addRow("%sa portal's page", which) << preview << QByteArray("<html>Sign in to the Wi-Fi</html>");
        // The list holds a device with a code, so code that reached into the first element would
        // wrongly accept it.
        QTest::addRow("%sa list", which) << preview << QByteArray(R"([{"device":{"code":"X"}}])");
        // Cut after the code's value: the text names a code, yet it is not complete JSON and must
        // not be used.
        QTest::addRow("%scut JSON", which) << preview << QByteArray(R"({"device":{"code":"X")");
    }
}

void TestDevicePairing::answersThatAreNoJsonObjectFail()
{
    QFETCH(bool, preview);
    QFETCH(QByteArray, body);
    PushRig rig({QByteArray(R"({"push_enabled": true, "push_device_code": "OLD"})")});
    // Makes the registration in init() fail, so the stored code stays "OLD". Otherwise it would
    // become "DEV-1" before the call under test.
    rig.api->setRegisterAnswer(FakeBackend::Response::json(500, QJsonObject{}));
    rig.init();
    const FakeBackend::Response answer = FakeBackend::Response::raw(200, body, "text/html");
    rig.api->setPreview("pair_x", answer);
    rig.api->setPairAnswer(answer);
    if (preview)
        QVERIFY_THROWS_EXCEPTION(ResponseFormatError, awaitTask(rig.push.previewPairing("pair_x")));
    else
        QVERIFY_THROWS_EXCEPTION(ResponseFormatError, awaitTask(rig.push.pair("pair_x")));
    // Not paired: no code kept, no success logged.
    QCOMPARE(rig.push.deviceCode(), std::optional<QString>("OLD"));
    QCOMPARE(rig.prefs.onDisk().value("push_device_code").toString(), QStringLiteral("OLD"));
    // Looks for the start of the line only, because the full success text goes on with a workspace
    // id.
    for (const QString &line : std::as_const(rig.logs))
        QVERIFY2(!line.startsWith("🔔 Paired"), qPrintable(line));
}

void TestDevicePairing::pairTurnsNotificationsOnFirst()
{
    PushRig rig({QByteArray(), true, false});
    rig.init();
    // The starting point: with empty preferences init() alone fetches no token, so the one found
    // later comes from pair().
    QVERIFY(!rig.push.messagingToken());
    awaitTask(rig.push.pair("pair_x"));
    QCOMPARE(rig.prefs.onDisk().value("push_enabled"), QJsonValue(true));
    QVERIFY(rig.push.messagingToken());
    // The registration of enable() goes first, then the pair call.
    QStringList paths;
    for (const FakeBackend::Request &r : rig.backend.requests())
        paths << r.path;
    // The full list is compared, so a swapped order, a repeated registration or an extra request
    // fails.
    QCOMPARE(paths, (QStringList{FakePushApi::kDevices, FakePushApi::kPair}));
}

// Five kinds of answer for both calls and two for pairing alone make twelve rows. The message is
// the backend's own error text when that is a string, and otherwise a general text with the status
// code.
void TestDevicePairing::answerFailures_data()
{
    QTest::addColumn<bool>("preview");
    QTest::addColumn<FakeBackend::Response>("answer");
    QTest::addColumn<QString>("message");

    using R = FakeBackend::Response;
    const R expired = R::json(404, QJsonObject{{"error", "This code has expired"}});
    const R html = R::raw(500, "<html>oops</html>");
    // The error field exists but holds a number, so the message falls back to the status: "Pairing
    // failed (403)".
    const R bare = R::json(403, QJsonObject{{"error", 7}});
    // Were the redirect followed, the outcome would be that of the second address, and the message
    // would not name 301.
    R redirect = R::raw(301, "");
    redirect.headers = {{"Location", "http://127.0.0.1:1/"}};
    for (const bool preview : {true, false}) {
        const char *which = preview ? "preview: " : "pair: ";
        QTest::addRow("%s404 with error", which) << preview << expired << "This code has expired";
        QTest::addRow("%s500 not JSON", which) << preview << html << "Pairing failed (500)";
        QTest::addRow("%serror that is no text", which) << preview << bare << "Pairing failed (403)";
        QTest::addRow("%sredirect not followed", which) << preview << redirect << "Pairing failed (301)";
        QTest::addRow("%snetwork", which) << preview << R::never()
                                          << "Network error. Check the connection and try again.";
    }
    // A 200 that names no device added none.
    QTest::newRow("pair: 200 without a device") << false << R::json(200, QJsonObject{}) << "Pairing failed (200)";
    // A bare string is not taken for the device's code, so "DEV-9" must not be kept.
    QTest::newRow("pair: 200 with a device that is no object")
        << false << R::json(200, QJsonObject{{"device", "DEV-9"}}) << "Pairing failed (200)";
}

void TestDevicePairing::answerFailures()
{
    QFETCH(bool, preview);
    QFETCH(FakeBackend::Response, answer);
    QFETCH(QString, message);

    PushRig rig({QByteArray(R"({"push_enabled": true, "push_device_code": "OLD"})")});
    // Runs before the answers are set and succeeds, which leaves "DEV-1" as the code that a failed
    // call must not touch.
    rig.init();
    rig.api->setPreview("pair_x", answer);
    rig.api->setPairAnswer(answer);
    QCOMPARE(pairingFailure(rig.push, "pair_x", preview), message);
    QCOMPARE(rig.push.deviceCode(), std::optional<QString>("DEV-1"));
}

// The device column is a word that deviceFailures() uses to choose its set-up; it is not sent
// anywhere.
void TestDevicePairing::deviceFailures_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("message");
    QTest::newRow("not set up") << "not set up" << "Notifications are not available on this device.";
    QTest::newRow("permission refused") << "refused" << "Allow notifications for Larkspan first, then scan again.";
    QTest::newRow("no token") << "no token" << "Could not get a push token on this device. Try again later.";
    QTest::newRow("unknown token") << "unknown" << "not found";
}

void TestDevicePairing::deviceFailures()
{
    QFETCH(QString, device);
    QFETCH(QString, message);

    PushRig rig({QByteArray(R"({"push_enabled": true})"), true, false});
    // Both cases replace the messaging channel's handler, and do so before init(), so that the
    // set-up already meets the changed device.
    if (device == "refused" || device == "no token") {
        // The two cases differ only in this answer: "no token" is granted permission and fails
        // later, when the token is asked for.
        const bool grant = device == "no token";
        engine::MethodChannel(&rig.prefs.messenger, plugins::channels::cloudMessaging)
            .setSyncMethodCallHandler([grant](const engine::MethodCall &call) {
                if (call.method == "requestPermission" || call.method == "getNotificationSettings")
                    return engine::MethodResult::success(grant ? QStringLiteral("authorized") : QStringLiteral("denied"));
                return engine::MethodResult::success();  // and no token
            });
    }
    // Without init() the service has no set-up to pair with, which is the first case.
    if (device != "not set up")
        rig.init();
    if (device == "unknown") {
        // The preview of a token the backend does not know.
        QCOMPARE(pairingFailure(rig.push, "pair_unknown", true), message);
        return;
    }
    rig.backend.clearRequests();
    QCOMPARE(pairingFailure(rig.push, "pair_x", false), message);
    // The failure comes before the pair request, so the backend never receives the pairing token.
    QVERIFY(rig.api->pairings().isEmpty());
    // The file started with true: a refused permission also switches the stored setting off.
    if (device == "refused")
        QCOMPARE(rig.prefs.onDisk().value("push_enabled"), QJsonValue(false));
}

LARK_TEST_GUILESS_MAIN(TestDevicePairing)
#include "tst_device_pairing.moc"
