// The account client against a scripted backend: requests as sent, answers as read, the token's life.
#include "support/test_main.h"
#include "core/analytics.h"
#include "core/debug_logger.h"
#include "core/dot_env.h"
#include "data/services/auth_exception.h"
#include "data/services/auth_service.h"
#include "data/services/network_failure.h"
#include "data/services/push_notification_service.h"
#include "data/services/response_format_error.h"
#include "engine/method_channel.h"
#include "plugins/client/memory_secure_store.h"
#include "plugins/client/preference_store.h"
#include "plugins/native/preference_store_native.h"
#include "plugins/plugin_channels.h"
#include "plugins/await_sync.h"
#include "support/fake_backend.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The value must be one that appears nowhere by chance, because cleanup() searches every log line
// for it. It also holds no quote or backslash, so it can be pasted into a JSON body unescaped.
const QString kPassword = QStringLiteral("s3cret-Pass!");
// Test tokens start with "tok-", which lets cleanup() catch a leak of either one with a single
// substring check. A new token constant has to keep that prefix.
const QString kAuthToken = QStringLiteral("tok-7f3a9c");
const QString kNewToken = QStringLiteral("tok-new-51d2");

// The analytics service's end: what reaches it while the gate is open.
struct FakeAnalytics {
    explicit FakeAnalytics(engine::BinaryMessenger *messenger) : channel(messenger, plugins::channels::analytics)
    {
        // Each call is flattened to one string so that a test can compare a whole sequence as a
        // list. logEvent with the name "login" becomes "event:login". A setUserId without an id,
        // or with a null one, becomes "user:", which is how the tables spell a sign-out.
        channel.setSyncMethodCallHandler([this](const engine::MethodCall &call) {
            const QVariantMap args = call.arguments.toMap();
            if (call.method == "logEvent")
                calls << "event:" + args.value("name").toString();
            else if (call.method == "setUserId")
                calls << "user:" + args.value("id").toString();
            else
                calls << call.method;
            return engine::MethodResult::success();
        });
    }
    engine::MethodChannel channel;
    QStringList calls;
};

// The smallest body that login and registration accept: a token, and a user that has both an id
// and an e-mail. Rows that test an unusable user leave out one of these or change its type.
QJsonObject signedInAnswer(const QString &token)
{
    return {{"token", token}, {"user", QJsonObject{{"id", "u-1"}, {"email", "ann@example.com"}}}};
}

QString requestLine(const FakeBackend::Request &r) { return QString::fromLatin1(r.method) + u' ' + r.path; }

}  // namespace

// Backend, secure store, analytics end and log capture are set up once and shared by the tests;
// init() brings them back to a known state before each one. Qt Test runs the slots in the order
// declared here, so the tests that answer through the fallback come before those that install
// routes of their own with on(), which stay until replaced.
class TestAuthService : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void requestsAsSent_data();
    void requestsAsSent();
    void baseAddress();
    void answers_data();
    void answers();
    void deletionTimeoutCoversTheWholeCall_data();
    void deletionTimeoutCoversTheWholeCall();
    void silentServerEndsEveryCallInTime_data();
    void silentServerEndsEveryCallInTime();
    void cutAnswerIsANetworkFailure();
    void tokenMovesFromPreferencesOnce();
    void storeFailureReachesCaller();
    void disposeEndsRunningCalls();
    void redirectsAreNotFollowed();

private:
    void setToken(const std::optional<QString> &token);
    std::optional<QString> secureToken() const;

    FakeBackend m_backend;
    // Not owned: the object belongs to the shared SecureStore once initTestCase() has handed it
    // over. Kept to look into the store and make it fail.
    plugins::MemorySecureStore *m_secure = nullptr;
    // Declared before m_analytics, so it is destroyed after it; the channel in there was built on
    // a pointer to this messenger.
    engine::BinaryMessenger m_messenger;
    std::unique_ptr<FakeAnalytics> m_analytics;
    QStringList m_logs;  // every log and error line, with its error text
};

// Installs the process-wide hooks once for the whole run. Whatever a single test changes on them
// has to be put back by that test or by init().
void TestAuthService::initTestCase()
{
    QVERIFY(m_backend.start());
    auto secure = std::make_unique<plugins::MemorySecureStore>();
    // The raw pointer is taken before the move, since the unique_ptr is empty afterwards.
    m_secure = secure.get();
    plugins::SecureStore::setShared(std::move(secure));
    m_analytics = std::make_unique<FakeAnalytics>(&m_messenger);
    Analytics::useMessenger(&m_messenger);
    Analytics::enabled = true;
    // No preferences by default, so the secure store is the only place a token can come from.
    // tokenMovesFromPreferencesOnce() plugs in its own store and takes it out again.
    AuthService::usePreferences(nullptr);
    DebugLogger::onLog = [this](const QString &, const QString &message) { m_logs << message; };
    // The error text goes behind the message, so a check such as startsWith("me() failed") still
    // matches while cleanup() searches the error text for secrets too.
    DebugLogger::onError = [this](const QString &, const QString &message, const std::optional<QString> &error,
                                  const std::optional<QString> &) { m_logs << message + " | " + error.value_or(""); };
}

void TestAuthService::init()
{
    // Several trailing slashes: all of them go.
    DotEnv::setCurrent(DotEnv::parse("ZAVUZ_API_BASE=" + m_backend.baseUrl().toString() + "///\n"));
    // Unawaited calls of the previous test land first.
    QTest::qWait(50);
    // Has to follow the wait above: a request arriving late from the previous test would otherwise
    // be counted as one of the next test's.
    m_backend.clearRequests();
    m_backend.setFallback([](const FakeBackend::Request &) { return FakeBackend::Response::json(404, QJsonObject{}); });
    // Must come before setToken(): storeFailureReachesCaller() leaves the store failing, and the
    // write or removal of a token goes through that same store.
    m_secure->setFailing(false);
    setToken(std::nullopt);
    m_analytics->calls.clear();
    m_logs.clear();
}

// Runs after every test and every data row, so the ban on secrets covers all the operations and
// failure texts exercised here without each test repeating it.
void TestAuthService::cleanup()
{
    // No secret ever reaches a log line or the analytics service.
    for (const QString &line : std::as_const(m_logs)) {
        QVERIFY2(!line.contains(kPassword), qPrintable(line));
        QVERIFY2(!line.contains("tok-"), qPrintable(line));
    }
    for (const QString &call : std::as_const(m_analytics->calls))
        QVERIFY2(!call.contains("tok-") && !call.contains(kPassword), qPrintable(call));
}

// Goes straight to the store, past AuthService, so preparing a test moves no session counter and
// sends no analytics event. No value means the entry is removed.
void TestAuthService::setToken(const std::optional<QString> &token)
{
    if (token)
        awaitSync(m_secure->write(AuthService::kTokenKey, *token));
    else
        awaitSync(m_secure->remove(AuthService::kTokenKey));
}

// Looks at the store's entries directly. AuthService::storedToken() would be the wrong tool here,
// because reading through it can itself move a token over from the preferences.
std::optional<QString> TestAuthService::secureToken() const
{
    const auto it = m_secure->entries().constFind(AuthService::kTokenKey);
    return it == m_secure->entries().cend() ? std::nullopt : std::optional<QString>(*it);
}

// An empty contentType or authorization column demands that the header reads as empty. That
// matters for login and register: a token is stored before the call, and it must not be sent
// along.
void TestAuthService::requestsAsSent_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("authorization");
    QTest::addColumn<QByteArray>("body");

    // Compared byte for byte, so the order of the keys and the absence of whitespace count. The
    // spaces and capitals in the address are there to show that it is neither trimmed nor
    // lowercased.
    const QByteArray credentials = R"({"email":"  Ann@Example.com ","password":")" + kPassword.toUtf8() + R"("})";
    const QByteArray bearer = "Bearer " + kToken.toUtf8();
    QTest::newRow("login") << "login" << "POST /api/v1/auth/login" << QByteArray("application/json") << QByteArray()
                           << credentials;
    QTest::newRow("register") << "register" << "POST /api/v1/auth/register" << QByteArray("application/json")
                              << QByteArray() << credentials;
    QTest::newRow("me") << "me" << "GET /api/v1/me" << QByteArray() << bearer << QByteArray();
    QTest::newRow("logout") << "logout" << "POST /api/v1/auth/logout" << QByteArray() << bearer << QByteArray();
    QTest::newRow("deleteAccount") << "deleteAccount" << "DELETE /api/v1/me" << QByteArray() << bearer << QByteArray();
}

void TestAuthService::requestsAsSent()
{
    QFETCH(QString, operation);
    QFETCH(QString, line);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, authorization);
    QFETCH(QByteArray, body);

    // One answer serves all five operations: login and register need the token and the user, me()
    // needs the user, and the other two get their 200.
    m_backend.setFallback([](const FakeBackend::Request &) {
        return FakeBackend::Response::json(200, signedInAnswer(kNewToken));
    });
    setToken(kToken);
    AuthService auth;
    try {
        // E-mail and password go exactly as given.
        if (operation == "login")
            awaitSync(auth.login("  Ann@Example.com ", kPassword));
        else if (operation == "register")
            awaitSync(auth.registerAccount("  Ann@Example.com ", kPassword));
        else if (operation == "me")
            awaitSync(auth.me());
        else if (operation == "logout")
            awaitSync(auth.logout());
        else
            awaitSync(auth.deleteAccount());
    } catch (const std::exception &e) {
        QFAIL(e.what());
    }

    // Exactly one request, so no operation sends a retry or a follow-up of its own after a 200.
    QCOMPARE(m_backend.requests().size(), 1);
    const FakeBackend::Request &sent = m_backend.requests().first();
    QCOMPARE(requestLine(sent), line);
    QCOMPARE(sent.header("content-type"), contentType);
    QCOMPARE(sent.header("authorization"), authorization);
    QCOMPARE(sent.body, body);
}

void TestAuthService::baseAddress()
{
    // init() wrote the address with "///" behind it, so equality with the plain backend address
    // shows that all three slashes were removed.
    AuthService configured;
    QCOMPARE(configured.baseUrl(), m_backend.baseUrl().toString());

    // Without the key: the local development server.
    DotEnv::setCurrent(DotEnv::parse("OTHER=1\n"));
    // A parsed configuration that lacks the key is a valid state and gives the default address. It
    // differs from the default-constructed DotEnv below, which makes the constructor throw.
    AuthService fallback;
    QCOMPARE(fallback.baseUrl(), QString("http://127.0.0.1:8080"));

    // Before start-up has loaded the configuration there is no client.
    DotEnv::setCurrent(DotEnv());
    QVERIFY_THROWS_EXCEPTION(DotEnvError, AuthService());
}

// One operation against one scripted answer, and everything that should (not) follow from it.
void TestAuthService::answers_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("signedIn");     // a token is stored before the call
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("outcome");   // "ok", the me e-mail, "none", "format" or the AuthException text
    QTest::addColumn<QString>("code");      // the AuthException's code, "-" for none
    QTest::addColumn<QString>("tokenAfter");  // "-" for none
    QTest::addColumn<int>("changes");       // sessionChanges moves (and resync requests)
    QTest::addColumn<QStringList>("sent");  // request lines, in order
    QTest::addColumn<QStringList>("analytics");
    QTest::addColumn<QString>("logLine");   // a log line that must appear, empty for none expected

    const QByteArray ok = QJsonDocument(signedInAnswer(kNewToken)).toJson();
    const QByteArray meOk = R"({"user":{"id":"u-1","email":"ann@example.com"}})";
    const QStringList none;
    const QString meLine = "GET /api/v1/me";
    const QString logoutLine = "POST /api/v1/auth/logout";
    const QString deleteLine = "DELETE /api/v1/me";

    // The scripted answer holds a perfectly good user, so a request sent by mistake would show up
    // as an e-mail in the outcome as well as in the request list.
    QTest::newRow("me, no token: no request") << "me" << false << 200 << meOk << "none" << "-" << "-" << 0 << none
                                              << none << "";
    QTest::newRow("me 200") << "me" << true << 200 << meOk << "ann@example.com" << "-" << kAuthToken << 0
                            << QStringList{meLine} << QStringList{"user:u-1"} << "";
    // Two requests in this order: the refused me(), then a sign-out that still carries the expired
    // token although the store ends up empty. The session counter moves once, not once per
    // request.
    QTest::newRow("me 401 forgets and signs out with the expired token")
        << "me" << true << 401 << QByteArray(R"({"error":"expired"})") << "none" << "-" << "-" << 1
        << QStringList{meLine, logoutLine} << QStringList{"user:"} << "";
    // Only a 401 speaks against the token. A server error gives no user for now but must not sign
    // anyone out.
    QTest::newRow("me 500 keeps the token") << "me" << true << 500 << QByteArray("oops") << "none" << "-" << kAuthToken
                                            << 0 << QStringList{meLine} << none << "";
    // The id is a number and the e-mail is missing. me() turns the decoding failure into "none"
    // plus a log line, where login throws it to the caller.
    QTest::newRow("me 200 unusable user: logged, none")
        << "me" << true << 200 << QByteArray(R"({"user":{"id":7}})") << "none" << "-" << kAuthToken << 0
        << QStringList{meLine} << none << "me() failed";
    QTest::newRow("me 200 not JSON: logged, none") << "me" << true << 200 << QByteArray("<html>") << "none" << "-"
                                                   << kAuthToken << 0 << QStringList{meLine} << none << "me() failed";
    // The counter and the analytics reset do not depend on a token having been there: signing out
    // while signed out still moves sessionChanges by one.
    QTest::newRow("logout, no token: still forgets, no request")
        << "logout" << false << 200 << QByteArray() << "ok" << "-" << "-" << 1 << none << QStringList{"user:"} << "";
    QTest::newRow("logout, server fails: signed out anyway")
        << "logout" << true << 500 << QByteArray("down") << "ok" << "-" << "-" << 1 << QStringList{logoutLine}
        << QStringList{"user:"} << "";
    // The event comes before the user id is cleared, so the deletion is still reported under the
    // account it belongs to.
    QTest::newRow("delete 200") << "deleteAccount" << true << 200 << QByteArray("{}") << "ok" << "-" << "-" << 1
                                << QStringList{deleteLine} << QStringList{"event:account_deleted", "user:"}
                                << "🗑️ account deleted";
    // With a 401 the body is not needed, so text that is no JSON does no harm. Unlike me(), the
    // deletion sends no sign-out request afterwards.
    QTest::newRow("delete 401 counts as done") << "deleteAccount" << true << 401 << QByteArray("not json") << "ok"
                                               << "-" << "-" << 1 << QStringList{deleteLine}
                                               << QStringList{"event:account_deleted", "user:"}
                                               << "🗑️ account deleted";
    // A body that cannot be read falls back to a text built from the status, here 500. The account
    // still exists, so the token and the counter stay as they were.
    QTest::newRow("delete 500 not JSON") << "deleteAccount" << true << 500 << QByteArray("<html>boom</html>")
                                         << "Request failed (500)" << "-" << kAuthToken << 0 << QStringList{deleteLine}
                                         << none << "";
    QTest::newRow("delete 409 with error and code")
        << "deleteAccount" << true << 409 << QByteArray(R"({"error":"Cancel your plan first","code":"active_plan"})")
        << "Cancel your plan first" << "active_plan" << kAuthToken << 0 << QStringList{deleteLine} << none << "";
    // Success is tied to 200, with 401 as the one exception above, and not to the 2xx range.
    QTest::newRow("delete 204 is no success") << "deleteAccount" << true << 204 << QByteArray() << "Request failed (204)"
                                              << "-" << kAuthToken << 0 << QStringList{deleteLine} << none << "";
    // Refused on the client: the exception carries its own code, "unauthorized", and the server is
    // never asked.
    QTest::newRow("delete, no token") << "deleteAccount" << false << 200 << QByteArray() << "Sign in first"
                                      << "unauthorized" << "-" << 0 << none << none << "";
    QTest::newRow("register 200 logs the sign-up")
        << "register" << false << 200 << ok << "ok" << "-" << kNewToken << 1
        << QStringList{"POST /api/v1/auth/register"} << QStringList{"event:sign_up", "user:u-1"}
        << "🔐 auth/register ok for ann@example.com";
    QTest::newRow("login 200 logs the login") << "login" << false << 200 << ok << "ok" << "-" << kNewToken << 1
                                              << QStringList{"POST /api/v1/auth/login"}
                                              << QStringList{"event:login", "user:u-1"}
                                              << "🔐 auth/login ok for ann@example.com";
    // An answer that is valid JSON but has no "error" gets the generic text; the next row shows
    // the server's own text taking its place.
    QTest::newRow("login refused without error") << "login" << false << 401 << QByteArray("{}")
                                                 << "Authentication failed" << "-" << "-" << 0
                                                 << QStringList{"POST /api/v1/auth/login"} << none << "";
    QTest::newRow("login refused with error") << "login" << false << 400 << QByteArray(R"({"error":"Wrong password"})")
                                              << "Wrong password" << "-" << "-" << 0
                                              << QStringList{"POST /api/v1/auth/login"} << none << "";
    // Here login differs from deleteAccount: a refusal whose body is not JSON ends as a format
    // failure and not as an AuthException with the status in it.
    QTest::newRow("login refused, not JSON: a decoding failure")
        << "login" << false << 502 << QByteArray("Bad gateway") << "format" << "-" << "-" << 0
        << QStringList{"POST /api/v1/auth/login"} << none << "";
    // The user has no e-mail. The token is stored, the counter moved and the login event sent
    // before the user is read, so the call throws and yet leaves a session behind. "user:u-1" is
    // missing because that step comes after the failure.
    QTest::newRow("login 200, unusable user: token already kept")
        << "login" << false << 200 << QByteArray(R"({"token":"tok-new-51d2","user":{"id":"u-1"}})") << "format"
        << "-" << kNewToken << 1 << QStringList{"POST /api/v1/auth/login"} << QStringList{"event:login"} << "";
}

void TestAuthService::answers()
{
    QFETCH(QString, operation);
    QFETCH(bool, signedIn);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, outcome);
    QFETCH(QString, code);
    QFETCH(QString, tokenAfter);
    QFETCH(int, changes);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, analytics);
    QFETCH(QString, logLine);

    // Status and body are captured by value, because the fallback stays installed after this
    // function has returned, until the next init() replaces it.
    m_backend.setFallback([status, body](const FakeBackend::Request &r) {
        // The sign-out that follows a 401 is answered like any sign-out.
        if (r.path == "/api/v1/auth/logout" && status == 401)
            return FakeBackend::Response::json(200, QJsonObject{});
        return FakeBackend::Response::raw(status, body, "application/json");
    });
    setToken(signedIn ? std::optional<QString>(kAuthToken) : std::nullopt);
    // These counters belong to the process and keep growing from row to row, so only the
    // difference over this one call can be compared.
    const int changesBefore = AuthService::sessionChanges();
    const int resyncBefore = PushNotificationService::instance().resyncRequests();
    // Created after setToken() and right before the call, so that it counts only what the
    // operation itself triggers.
    QSignalSpy changed(&AuthService::sessionChangesSignal(), &ChangeNotifier::changed);

    AuthService auth;
    QString got;
    QString gotCode = "-";
    try {
        if (operation == "me") {
            const std::optional<Me> me = awaitSync(auth.me());
            got = me ? me->email : QStringLiteral("none");
        } else {
            if (operation == "login")
                awaitSync(auth.login("ann@example.com", kPassword));
            else if (operation == "register")
                awaitSync(auth.registerAccount("ann@example.com", kPassword));
            else if (operation == "logout")
                awaitSync(auth.logout());
            else
                awaitSync(auth.deleteAccount());
            got = "ok";
        }
    } catch (const AuthException &e) {
        got = e.message();
        // An exception without a code reads as "-", the same as no exception at all; the outcome
        // column tells the two apart.
        gotCode = e.code().value_or("-");
    } catch (const ResponseFormatError &) {
        // A broken answer and a broken user are separate exception types, and the table treats
        // both as "format". A NetworkFailure is not caught, as no row expects one.
        got = "format";
    } catch (const MeFormatError &) {
        got = "format";
    }
    QCOMPARE(got, outcome);
    QCOMPARE(gotCode, code);
    QCOMPARE(secureToken().value_or("-"), tokenAfter);
    QCOMPARE(AuthService::sessionChanges() - changesBefore, changes);
    // Counter, signal and push resync must move in step. A counter that moved without its signal
    // would leave listeners showing the old session.
    QCOMPARE(changed.count(), changes);
    QCOMPARE(PushNotificationService::instance().resyncRequests() - resyncBefore, changes);

    QStringList lines;
    for (const FakeBackend::Request &r : m_backend.requests())
        lines << requestLine(r);
    QCOMPARE(lines, sent);
    // Every call after sign-in carries the token that was stored, also the sign-out after a 401.
    for (const FakeBackend::Request &r : m_backend.requests()) {
        // The prefix ending in "l" matches both login and logout, so this check is left with the
        // /api/v1/me requests. The sign-out is checked by the condition below, and login and
        // register carry no token to check.
        if (!r.path.startsWith("/api/v1/auth/l") && !r.path.endsWith("register"))
            QCOMPARE(r.header("authorization"), "Bearer " + kAuthToken.toUtf8());
        if (r.path == "/api/v1/auth/logout")
            QCOMPARE(r.header("authorization"), "Bearer " + kAuthToken.toUtf8());
    }
    // Analytics calls are not awaited by the operation and may arrive after it has returned, so
    // the comparison is repeated for a while before it counts as failed.
    QTRY_COMPARE(m_analytics->calls, analytics);
    if (!logLine.isEmpty()) {
        const bool found = std::any_of(m_logs.cbegin(), m_logs.cend(),
                                       [&](const QString &l) { return l.startsWith(logLine); });
        QVERIFY2(found, qPrintable(m_logs.join('\n')));
    }
}

void TestAuthService::deletionTimeoutCoversTheWholeCall_data()
{
    QTest::addColumn<FakeBackend::Response>("answer");
    QTest::newRow("no answer") << FakeBackend::Response::never();
    // Bytes keep coming, so only a limit on the whole call (not on silence) ends it.
    FakeBackend::Response slow = FakeBackend::Response::raw(200, QByteArray(40, ' ') + "{}", "application/json");
    // The pause is well below the 400 ms limit set in the test, so a timer restarted by each
    // arriving piece would never run out.
    slow.dripMs = 100;
    QTest::newRow("head at once, body dripping") << slow;
}

void TestAuthService::deletionTimeoutCoversTheWholeCall()
{
    QFETCH(FakeBackend::Response, answer);
    m_backend.on("DELETE", "/api/v1/me", answer);
    setToken(kAuthToken);
    const int changesBefore = AuthService::sessionChanges();

    AuthService auth;
    // deleteAccount() has a limit of its own, separate from setTimeout(), which the other calls
    // use.
    auth.setDeleteTimeout(std::chrono::milliseconds(400));
    QElapsedTimer clock;
    clock.start();
    bool timedOut = false;
    try {
        awaitSync(auth.deleteAccount());
    } catch (const NetworkFailure &e) {
        timedOut = e.timedOut();
    }
    // Stays false if the call succeeds or fails for a reason other than time, so this rules out
    // both.
    QVERIFY(timedOut);
    // The bound is far above 400 ms to leave room for a slow machine; it only has to show that the
    // call did not wait for the answer.
    QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
    // The session stays.
    QCOMPARE(secureToken(), std::optional<QString>(kAuthToken));
    QCOMPARE(AuthService::sessionChanges(), changesBefore);
    QVERIFY(!m_analytics->calls.contains("event:account_deleted"));
}

// deleteAccount is not listed because it obeys the separate limit tested above.
void TestAuthService::silentServerEndsEveryCallInTime_data()
{
    QTest::addColumn<QString>("operation");
    for (const char *operation : {"login", "register", "me", "logout"})
        QTest::newRow(operation) << operation;
}

void TestAuthService::silentServerEndsEveryCallInTime()
{
    QFETCH(QString, operation);
    for (const char *path : {"/api/v1/auth/login", "/api/v1/auth/register", "/api/v1/auth/logout"})
        m_backend.on("POST", path, FakeBackend::Response::never());
    m_backend.on("GET", "/api/v1/me", FakeBackend::Response::never());
    setToken(kAuthToken);

    AuthService auth;
    auth.setTimeout(std::chrono::milliseconds(300));
    QString outcome;
    if (operation == "login" || operation == "register") {
        try {
            awaitSync(operation == "login" ? auth.login("ann@example.com", kPassword)
                                           : auth.registerAccount("ann@example.com", kPassword));
            outcome = "ok";
        } catch (const NetworkFailure &e) {
            outcome = e.timedOut() ? "timed out" : "network";
        }
        QCOMPARE(outcome, QString("timed out"));
        // A sign-in that fails must leave the earlier session untouched, so the old token is still
        // there.
        QCOMPARE(secureToken(), std::optional<QString>(kAuthToken));
    } else if (operation == "me") {
        // me() does not throw on a timeout. It returns no user, writes a log line and keeps the
        // token, since silence says nothing about whether the token is valid.
        QVERIFY(!awaitSync(auth.me()).has_value());
        QVERIFY(std::any_of(m_logs.cbegin(), m_logs.cend(), [](const QString &l) { return l.startsWith("me() failed"); }));
        QCOMPARE(secureToken(), std::optional<QString>(kAuthToken));
    } else {
        // Neither throws nor keeps the token: the user is signed out on this device whether or not
        // the server answers.
        awaitSync(auth.logout());
        QCOMPARE(secureToken(), std::nullopt);
    }
    // One request per operation also means that a timeout does not start a second attempt.
    QCOMPARE(m_backend.requests().size(), 1);
    // The routes outlive the test: later tests meet an answering server again.
    for (const char *path : {"/api/v1/auth/login", "/api/v1/auth/register", "/api/v1/auth/logout"})
        m_backend.on("POST", path, FakeBackend::Response::json(404, QJsonObject{}));
    m_backend.on("GET", "/api/v1/me", FakeBackend::Response::json(404, QJsonObject{}));
}

void TestAuthService::cutAnswerIsANetworkFailure()
{
    const QByteArray whole = QJsonDocument(signedInAnswer(kNewToken)).toJson(QJsonDocument::Compact);
    m_backend.on("POST", "/api/v1/auth/login", FakeBackend::Response::cut(200, whole, whole.size() - 5));
    AuthService auth;
    // The status was already 200 when the connection broke, so the status alone must not count as
    // success. The failure is one of the network and not of the format, even though the part
    // received is no valid JSON.
    QVERIFY_THROWS_EXCEPTION(NetworkFailure, awaitSync(auth.login("ann@example.com", kPassword)));
    QCOMPARE(secureToken(), std::nullopt);

    // A deletion whose answer breaks off is no proof that the account is gone: the session stays.
    setToken(kAuthToken);
    m_backend.on("DELETE", "/api/v1/me", FakeBackend::Response::cut(200, R"({"ok":true})", 3));
    QVERIFY_THROWS_EXCEPTION(NetworkFailure, awaitSync(auth.deleteAccount()));
    QCOMPARE(secureToken(), std::optional<QString>(kAuthToken));
    QVERIFY(!m_analytics->calls.contains("event:account_deleted"));
    // Routes set with on() survive init(), so both are set back to the plain 404.
    m_backend.on("POST", "/api/v1/auth/login", FakeBackend::Response::json(404, QJsonObject{}));
    m_backend.on("DELETE", "/api/v1/me", FakeBackend::Response::json(404, QJsonObject{}));
}

void TestAuthService::tokenMovesFromPreferencesOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.json");
    // A messenger, a native end and a preferences file of its own keep this test apart from the
    // shared ones. The messenger is declared first and so outlives both ends built on it.
    engine::BinaryMessenger messenger;
    plugins::PreferenceStoreNative native(&messenger, path);
    plugins::PreferenceStore prefs(&messenger);
    awaitSync(prefs.open());
    awaitSync(prefs.setString(AuthService::kTokenKey, kAuthToken));
    AuthService::usePreferences(&prefs);
    // AuthService holds a pointer to the local prefs. The guard is declared after prefs and
    // therefore runs before it is destroyed, also when a failing check returns early.
    auto restore = qScopeGuard([] { AuthService::usePreferences(nullptr); });

    // The secure store was emptied by init(), so the token can only come from the preferences.
    // Reading it is what triggers the move.
    QCOMPARE(awaitSync(AuthService::storedToken()), std::optional<QString>(kAuthToken));
    QCOMPARE(secureToken(), std::optional<QString>(kAuthToken));
    QVERIFY(!prefs.containsKey(AuthService::kTokenKey));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // containsKey() asks the client's side; reading the file back shows that the token is gone
    // from disk as well.
    QVERIFY(!QJsonDocument::fromJson(file.readAll()).object().contains(AuthService::kTokenKey));

    // Once moved, the secure store is the one source.
    awaitSync(prefs.setString(AuthService::kTokenKey, "tok-stale"));
    QCOMPARE(awaitSync(AuthService::storedToken()), std::optional<QString>(kAuthToken));
    QVERIFY(awaitSync(AuthService().isSignedIn()));

    // Forgetting clears both places, so no old token comes back on the next start.
    AuthService auth;
    awaitSync(auth.logout());
    QCOMPARE(secureToken(), std::nullopt);
    QVERIFY(!prefs.containsKey(AuthService::kTokenKey));
    // If signing out had cleared the secure store alone, this read would have moved "tok-stale"
    // over and signed the user in again.
    QCOMPARE(awaitSync(AuthService::storedToken()), std::nullopt);
    QVERIFY(!awaitSync(auth.isSignedIn()));
}

void TestAuthService::storeFailureReachesCaller()
{
    setToken(kAuthToken);
    // Only after the token has been written, because that write goes through the same store.
    m_secure->setFailing(true);
    AuthService auth;
    QVERIFY_THROWS_EXCEPTION(plugins::SecureStoreException, awaitSync(AuthService::storedToken()));
    // me() turns network and format failures into "no user", but not this one: a store that cannot
    // be read is not the same as being signed out.
    QVERIFY_THROWS_EXCEPTION(plugins::SecureStoreException, awaitSync(auth.me()));
    QVERIFY_THROWS_EXCEPTION(plugins::SecureStoreException, awaitSync(auth.logout()));
    // The token is read before anything is sent, so a failing store means that no request leaves,
    // not even for the sign-out.
    QVERIFY(m_backend.requests().isEmpty());
}

void TestAuthService::disposeEndsRunningCalls()
{
    m_backend.on("GET", "/api/v1/me", FakeBackend::Response::never());
    m_backend.on("POST", "/api/v1/auth/login", FakeBackend::Response::never());
    setToken(kAuthToken);

    // Each call runs unawaited, as a screen would start it, and notes how it ended.
    QString meResult, loginResult;
    // The lambdas capture nothing and get everything as parameters. A coroutine keeps its
    // parameters in its own frame, while captures would stay in the lambda object. The result
    // strings are reached by pointer and must outlive the tasks.
    auto watchMe = [](QCoro::Task<std::optional<Me>> task, QString *out) -> QCoro::Task<void> {
        const std::optional<Me> me = co_await std::move(task);
        *out = me ? me->email : QStringLiteral("none");
    };
    auto watchLogin = [](QCoro::Task<Me> task, QString *out) -> QCoro::Task<void> {
        try {
            co_await std::move(task);
            *out = QStringLiteral("ok");
        } catch (const NetworkFailure &) {
            *out = QStringLiteral("network");
        }
    };
    auto auth = std::make_unique<AuthService>();
    QCoro::Task<void> me = watchMe(auth->me(), &meResult);
    QCoro::Task<void> login = watchLogin(auth->login("ann@example.com", kPassword), &loginResult);
    // Both requests have to be at the server before the client is destroyed, otherwise the test
    // would not be about running calls.
    QTRY_COMPARE(m_backend.requests().size(), 2);
    QVERIFY(meResult.isEmpty() && loginResult.isEmpty());

    auth.reset();  // the owner goes away mid-call
    // Every waiting caller must get an end and not hang: me() gives no user as with other network
    // failures, login throws.
    QTRY_COMPARE(meResult, QString("none"));
    QTRY_COMPARE(loginResult, QString("network"));
    QVERIFY(std::any_of(m_logs.cbegin(), m_logs.cend(), [](const QString &l) { return l.startsWith("me() failed"); }));
    // Destroying the client is not a sign-out, so the token stays for the next start.
    QCOMPARE(secureToken(), std::optional<QString>(kAuthToken));
}

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp file.
LARK_TEST_GUILESS_MAIN(TestAuthService)
#include "tst_auth_service.moc"

void TestAuthService::redirectsAreNotFollowed()
{
    // The token must never travel to wherever a server points.
    FakeBackend::Response moved = FakeBackend::Response::json(302, QJsonObject{});
    // The target is an absolute address on this same backend, so a followed redirect would leave a
    // trace in the recorded requests.
    moved.headers.append({"Location", m_backend.baseUrl().toString().toUtf8() + "/elsewhere"});
    m_backend.on("GET", "/api/v1/me", moved);
    m_backend.on("GET", "/elsewhere", FakeBackend::Response::json(200, QJsonObject{{"id", "u1"}, {"email", "x@y.z"}}));
    setToken(QString(kAuthToken));

    AuthService auth;
    // A status other than 200 reads as no user.
    QVERIFY(!awaitSync(auth.me()).has_value());
    // The request lists give the proof: one request to the original path and none to the target.
    QCOMPARE(m_backend.requests("GET", "/api/v1/me").size(), 1);
    QVERIFY(m_backend.requests("GET", "/elsewhere").isEmpty());
}
