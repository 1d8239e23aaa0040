// The workspace client against a loopback backend: what each call sends, what it gives back, how it fails.
#include "support/test_main.h"
#include "core/dot_env.h"
#include "data/models/format_exception.h"
#include "data/services/auth_service.h"
#include "data/services/backend_call.h"
#include "data/services/network_failure.h"
#include "data/services/response_format_error.h"
#include "data/services/workspace_exception.h"
#include "data/services/workspace_service.h"
#include "plugins/client/memory_secure_store.h"
#include "support/fake_backend.h"
#include "support/fake_workspace_api.h"

#include "../plugins/await_sync.h"

#include <QNetworkAccessManager>
#include <QtTest>
#include <functional>
#include <memory>

using Call = std::function<QCoro::Task<void>(WorkspaceService *)>;
// QtTest carries table columns in QVariant, so std::function must be known to the meta-type system
// before addColumn<Call> and QFETCH(Call, ...) compile.
Q_DECLARE_METATYPE(Call)

namespace {

// Default token for signIn and the one the fake API demands. The request test spells out "Bearer
// tok-123" by itself, so a new value here must be carried over there.
const QString kToken = QStringLiteral("tok-123");

// Runs a call that returns something, dropping the value.
template <typename T>
QCoro::Task<void> drop(QCoro::Task<T> task)
{
    // The by-value parameter lives in this coroutine's frame, so the inner task stays alive until
    // it ends. Its exception passes through the co_await, which lets the failure tests use drop
    // too.
    co_await std::move(task);
}

QJsonObject wsJson(const QString &id, const QString &name)
{
    return QJsonObject{{"id", id}, {"name", name}, {"webhookCount", 1}};
}

}  // namespace

// QtTest runs init and cleanup around each test function and again for each data row. Every row
// therefore starts with a new backend and an empty request log, which is what makes exact request
// counts such as 1 meaningful.
class TestWorkspaceService : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyCallSendsItsRequest_data();
    void everyCallSendsItsRequest();
    void resultsAreReadFromTheirKeys();
    void failureConvention_data();
    void failureConvention();
    void timeOutCoversTheWholeCall();
    void unreachableServerIsANetworkFailure();
    void cutOrOversizedAnswerIsANetworkFailure_data();
    void cutOrOversizedAnswerIsANetworkFailure();
    void baseAddressLosesTrailingSlashes();
    void outsideIdsStayOnePathSegment();
    void emptyAnswersGiveEmptyLists();
    void answersThatAreNoJsonObjectFail_data();
    void answersThatAreNoJsonObjectFail();
    void verifyPlayReturnsTheReason_data();
    void verifyPlayReturnsTheReason();
    void disposeEndsCallsInFlightAndLaterOnes();
    void closedClientOutlivesItsReplies();
    void withoutLoadedConfigurationConstructionFails();

private:
    void signIn(const QString &token = kToken);
    // Not owned: the shared secure store owns the object once init has handed it over. The pointer
    // holds until the next init installs another store.
    plugins::MemorySecureStore *m_secure = nullptr;
    // Declared in the order they depend on each other: the API is built on the backend, and the
    // service talks to both. Destruction runs in reverse, as cleanup does by hand.
    std::unique_ptr<FakeBackend> m_backend;
    std::unique_ptr<FakeWorkspaceApi> m_api;
    std::unique_ptr<WorkspaceService> m_service;
};

void TestWorkspaceService::signIn(const QString &token)
{
    awaitSync(m_secure->write(AuthService::kTokenKey, token));
}

// Order matters: the backend must be listening before its address goes into the configuration, and
// the configuration must be in place before the service is constructed, since the constructor
// fails without one.
void TestWorkspaceService::init()
{
    auto secure = std::make_unique<plugins::MemorySecureStore>();
    // Taken before the move below, which leaves the unique_ptr empty.
    m_secure = secure.get();
    plugins::SecureStore::setShared(std::move(secure));
    m_backend = std::make_unique<FakeBackend>();
    // When this fails, QVERIFY returns from init and QtTest skips the test function, so no test
    // runs without a backend.
    QVERIFY(m_backend->start());
    m_api = std::make_unique<FakeWorkspaceApi>(*m_backend);
    m_api->requireToken(kToken);
    m_api->addWorkspace(wsJson("w1", "Main"));
    m_api->setDetail("w1", QJsonObject{{"workspace", wsJson("w1", "Main")},
                                       {"webhooks", QJsonArray{QJsonObject{{"id", "h1"}, {"kind", "googleplay"}}}},
                                       {"devices", QJsonArray{QJsonObject{{"id", "d1"}, {"code", "ABC"}}}}});
    // Newest first. The order counts: resultsAreReadFromTheirKeys asks for one event and expects
    // e2.
    m_api->setEvents("w1", QJsonArray{QJsonObject{{"id", "e2"}, {"at", "2025-12-14T10:00:00Z"}},
                                      QJsonObject{{"id", "e1"}, {"at", "2025-12-13T10:00:00Z"}}});
    DotEnv::setCurrent(DotEnv::parse("ZAVUZ_API_BASE=" + m_backend->baseUrl().toString() + "\n"));
    m_service = std::make_unique<WorkspaceService>();
    // The token may be stored after the service exists because it is looked up per call. The "no
    // token" row relies on the same thing when it removes the token from a ready-made service.
    signIn();
}

// Reverse order of construction, so the service goes while its server still exists and the API
// goes before the backend it refers to. The secure store and the configuration stay in place until
// the next init replaces them.
void TestWorkspaceService::cleanup()
{
    m_service.reset();
    m_api.reset();
    m_backend.reset();
}

// One row per request shape. Paths are written without the API prefix, which the test adds through
// FakeWorkspaceApi::route; the query is compared as raw text, without its question mark.
void TestWorkspaceService::everyCallSendsItsRequest_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QJsonValue>("body");  // undefined: no body

    // Undefined rather than Null, because the test branches on isUndefined() to tell "no body
    // expected" from an expected JSON body.
    const QJsonValue none(QJsonValue::Undefined);
    QTest::newRow("list") << Call([](WorkspaceService *s) { return drop(s->list()); }) << QByteArray("GET")
                          << "/workspaces" << "" << none;
    QTest::newRow("detail") << Call([](WorkspaceService *s) { return drop(s->detail("w1")); }) << QByteArray("GET")
                            << "/workspaces/w1" << "" << none;
    // Calls events without a limit, which pins the default argument at 100.
    QTest::newRow("events default limit") << Call([](WorkspaceService *s) { return drop(s->events("w1")); })
                                          << QByteArray("GET") << "/workspaces/w1/events" << "limit=100" << none;
    QTest::newRow("events 500") << Call([](WorkspaceService *s) { return drop(s->events("w1", 500)); })
                                << QByteArray("GET") << "/workspaces/w1/events" << "limit=500" << none;
    QTest::newRow("create") << Call([](WorkspaceService *s) { return drop(s->create("Shop")); }) << QByteArray("POST")
                            << "/workspaces" << "" << QJsonValue(QJsonObject{{"name", "Shop"}});
    QTest::newRow("rename") << Call([](WorkspaceService *s) { return drop(s->rename("w1", "Renamed")); })
                            << QByteArray("PUT") << "/workspaces/w1" << ""
                            << QJsonValue(QJsonObject{{"name", "Renamed"}});
    QTest::newRow("delete") << Call([](WorkspaceService *s) { return drop(s->delete_("w1")); })
                            << QByteArray("DELETE") << "/workspaces/w1" << "" << none;
    QTest::newRow("createWebhook play")
        << Call([](WorkspaceService *s) { return drop(s->createWebhook("w1", "My App", "googleplay", "Play", "com.x")); })
        << QByteArray("POST") << "/workspaces/w1/webhooks" << ""
        << QJsonValue(QJsonObject{{"name", "Play"}, {"kind", "googleplay"}, {"appName", "My App"}, {"packageName", "com.x"}});
    // An empty package name must leave the key out altogether. Whole objects are compared, so a
    // body with "packageName": "" would fail this row.
    QTest::newRow("createWebhook without package")
        << Call([](WorkspaceService *s) { return drop(s->createWebhook("w1", "My App", "custom", "Server", "")); })
        << QByteArray("POST") << "/workspaces/w1/webhooks" << ""
        << QJsonValue(QJsonObject{{"name", "Server"}, {"kind", "custom"}, {"appName", "My App"}});
    // The caller's object is the whole body: the service adds no keys of its own, so fields that
    // are not being changed are not sent.
    QTest::newRow("updateWebhook")
        << Call([](WorkspaceService *s) { return drop(s->updateWebhook("w1", "h1", QJsonObject{{"includeSandbox", true}})); })
        << QByteArray("PUT") << "/workspaces/w1/webhooks/h1" << "" << QJsonValue(QJsonObject{{"includeSandbox", true}});
    QTest::newRow("deleteWebhook") << Call([](WorkspaceService *s) { return drop(s->deleteWebhook("w1", "h1")); })
                                   << QByteArray("DELETE") << "/workspaces/w1/webhooks/h1" << "" << none;
    QTest::newRow("rotateSecret") << Call([](WorkspaceService *s) { return drop(s->rotateSecret("w1", "h1")); })
                                  << QByteArray("POST") << "/workspaces/w1/webhooks/h1/rotate" << "" << none;
    QTest::newRow("testWebhook") << Call([](WorkspaceService *s) { return drop(s->testWebhook("w1", "h1")); })
                                 << QByteArray("POST") << "/workspaces/w1/webhooks/h1/test" << "" << none;
    QTest::newRow("verifyPlay") << Call([](WorkspaceService *s) { return drop(s->verifyPlay("w1", "h1")); })
                                << QByteArray("POST") << "/workspaces/w1/webhooks/h1/play-verify" << "" << none;
    QTest::newRow("sendTest") << Call([](WorkspaceService *s) { return drop(s->sendTest("w1")); }) << QByteArray("POST")
                              << "/workspaces/w1/test" << "" << none;
    // The one call in the table whose route lies outside /workspaces; the device is addressed by
    // its own id with no workspace in the path.
    QTest::newRow("setDeviceAlerts") << Call([](WorkspaceService *s) { return drop(s->setDeviceAlerts("d1", false)); })
                                     << QByteArray("PUT") << "/push/my-devices/d1" << ""
                                     << QJsonValue(QJsonObject{{"userAlerts", false}});
}

void TestWorkspaceService::everyCallSendsItsRequest()
{
    QFETCH(Call, call);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QString, query);
    QFETCH(QJsonValue, body);

    awaitSync(call(m_service.get()));
    // Exactly one request also rules out retries and extra lookups made on the side.
    QCOMPARE(m_backend->requests().size(), 1);
    const FakeBackend::Request &r = m_backend->requests().first();
    QCOMPARE(r.method, method);
    QCOMPARE(r.path, FakeWorkspaceApi::route(path));
    QCOMPARE(r.query, query);
    QCOMPARE(r.header("authorization"), QByteArray("Bearer tok-123"));
    // Calls without a body still announce application/json, while calls with one add the charset.
    // The two header values differ on purpose in this check, so a shared default for both would
    // break one branch.
    if (body.isUndefined()) {
        QVERIFY(r.body.isEmpty());
        QCOMPARE(r.header("content-type"), QByteArray("application/json"));
    } else {
        // Compared as parsed objects, so key order and white space in the sent text do not matter.
        QCOMPARE(QJsonDocument::fromJson(r.body).object(), body.toObject());
        QCOMPARE(r.header("content-type"), QByteArray("application/json; charset=utf-8"));
    }
}

// Runs against the stateful fake API instead of canned answers. The second half is a chain: the
// workspace id comes from create, the hook id from createWebhook, and the later calls need both,
// so the steps can't be reordered freely.
void TestWorkspaceService::resultsAreReadFromTheirKeys()
{
    const QList<Workspace> all = awaitSync(m_service->list());
    QCOMPARE(all.size(), 1);
    QCOMPARE(all[0].name, QString("Main"));

    const WorkspaceDetail detail = awaitSync(m_service->detail("w1"));
    QCOMPARE(detail.workspace.id, QString("w1"));
    QCOMPARE(detail.webhooks.size(), 1);
    QVERIFY(detail.webhooks[0].isGooglePlay());
    QCOMPARE(detail.devices[0].code, QString("ABC"));

    // Two events are stored and the limit is 1, so the answer holds just the first of them, e2.
    const QList<AlertEvent> events = awaitSync(m_service->events("w1", 1));
    QCOMPARE(events.size(), 1);
    QCOMPARE(events[0].id, QString("e2"));

    const Workspace created = awaitSync(m_service->create("Shop"));
    QCOMPARE(created.name, QString("Shop"));
    const WorkspaceWebhook hook = awaitSync(m_service->createWebhook(created.id, "App", "revenuecat", "RC", ""));
    QCOMPARE(hook.kind, QString("revenuecat"));
    const WorkspaceWebhook rotated = awaitSync(m_service->rotateSecret(created.id, hook.id));
    // Checks that the secret returned is the new one; a call that handed back the record from
    // before the rotation would give equal secrets.
    QVERIFY(rotated.secret != hook.secret);
    // The service account is sent as a string that itself contains JSON, not as a nested object,
    // hence the escaped quotes.
    const WorkspaceWebhook updated =
        awaitSync(m_service->updateWebhook(created.id, hook.id, QJsonObject{{"playServiceAccount", "{\"k\":1}"}}));
    QVERIFY(updated.playServiceAccount);
    QVERIFY(awaitSync(m_service->sendTest("w1")).isTest());
    QVERIFY(awaitSync(m_service->testWebhook(created.id, hook.id)).isTest());
    awaitSync(m_service->setDeviceAlerts("d1", false));
    // setDeviceAlerts gives nothing to inspect, so the effect is read from the fake's own state. A
    // missing key would be an undefined value, which does not equal false, so the check can't pass
    // by accident.
    QCOMPARE(m_api->device("d1").value("userAlerts"), QJsonValue(false));
}

// Each row fixes the status and body of the answer to list() and the failure it must turn into.
// For "format" rows the message and signedOut columns are not compared.
void TestWorkspaceService::failureConvention_data()
{
    QTest::addColumn<bool>("token");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("failure");  // "workspace", "format"
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("signedOut");

    // The status of 200 plays no part here: the call is refused before anything is sent, and the
    // test expects zero requests.
    QTest::newRow("no token") << false << 200 << QByteArray() << "workspace" << "Sign in first" << true;
    // A 401 replaces the server's own text with a fixed message and marks the user as signed out.
    // The 403 row below does the opposite: it keeps the server's text and the session.
    QTest::newRow("401 with error text") << true << 401 << QByteArray(R"({"error":"token revoked"})") << "workspace"
                                         << "Session expired — sign in again" << true;
    QTest::newRow("403 with error text") << true << 403 << QByteArray(R"({"error":"Not a member"})") << "workspace"
                                         << "Not a member" << false;
    QTest::newRow("500 without body") << true << 500 << QByteArray() << "workspace" << "Request failed (500)" << false;
    QTest::newRow("500 not JSON") << true << 500 << QByteArray("<html>oops</html>") << "workspace"
                                  << "Request failed (500)" << false;
    QTest::newRow("500 JSON array") << true << 500 << QByteArray(R"(["error"])") << "workspace"
                                    << "Request failed (500)" << false;
    // The body would read as a valid empty list, so this row shows that the status decides first
    // and that 200 is what counts as success, not the whole 2xx range.
    QTest::newRow("201 is no success") << true << 201 << QByteArray(R"({"workspaces":[]})") << "workspace"
                                       << "Request failed (201)" << false;
    QTest::newRow("204 is no success") << true << 204 << QByteArray() << "workspace" << "Request failed (204)" << false;
    QTest::newRow("302 is not followed") << true << 302 << QByteArray() << "workspace" << "Request failed (302)"
                                         << false;
    // The error key exists but holds a number. It is neither turned into "42" nor replaced by the
    // status text; reading it as text fails with a FormatException.
    QTest::newRow("error that is not text") << true << 500 << QByteArray(R"({"error":42})") << "format" << "" << false;
}

void TestWorkspaceService::failureConvention()
{
    QFETCH(bool, token);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, failure);
    QFETCH(QString, message);
    QFETCH(bool, signedOut);

    if (!token)
        awaitSync(m_secure->remove(AuthService::kTokenKey));
    FakeBackend::Response response = FakeBackend::Response::raw(status, body, "application/json");
    m_backend->on("GET", FakeWorkspaceApi::route("/workspaces"), response);
    try {
        awaitSync(m_service->list());
        // QFAIL records the failure and returns. An exception of a type not caught below leaves
        // the function and fails the test as well, so the two handlers are the full list of
        // accepted outcomes.
        QFAIL("the call succeeded");
    } catch (const WorkspaceException &e) {
        QCOMPARE(failure, QString("workspace"));
        QCOMPARE(e.message(), message);
        QCOMPARE(e.signedOut(), signedOut);
    } catch (const FormatException &) {
        QCOMPARE(failure, QString("format"));
    }
    // Zero requests without a token, one with it. The one also shows that a 302 leads to no second
    // request.
    QCOMPARE(m_backend->requests().size(), token ? 1 : 0);
}

void TestWorkspaceService::timeOutCoversTheWholeCall()
{
    // Short enough to keep the test quick, yet well above the 50 ms delay used for the slow but
    // successful answer further down.
    m_service->setTimeout(std::chrono::milliseconds(300));
    m_backend->on("GET", FakeWorkspaceApi::route("/workspaces"), FakeBackend::Response::never());
    QElapsedTimer clock;
    clock.start();
    try {
        awaitSync(m_service->list());
        QFAIL("the call succeeded");
    } catch (const NetworkFailure &e) {
        QVERIFY(e.timedOut());
    }
    // A loose upper bound, far above 300 ms so that a busy machine passes, but low enough to
    // notice if the set limit were ignored in favour of a much longer one.
    QVERIFY(clock.elapsed() < 5000);
    // An answer that arrives within the limit is a success.
    FakeBackend::Response slow = FakeBackend::Response::json(200, QJsonObject{{"workspaces", QJsonArray()}});
    slow.delayMs = 50;
    // Registering the route again replaces the answer that never comes. The same service is used,
    // so a timed-out call must leave it usable.
    m_backend->on("GET", FakeWorkspaceApi::route("/workspaces"), slow);
    QVERIFY(awaitSync(m_service->list()).isEmpty());
}

void TestWorkspaceService::unreachableServerIsANetworkFailure()
{
    // Read while the backend still exists; afterwards its address can't be asked for.
    const QString base = m_backend->baseUrl().toString();
    m_service.reset();
    m_api.reset();
    m_backend.reset();  // nothing listens there any more
    DotEnv::setCurrent(DotEnv::parse("ZAVUZ_API_BASE=" + base + "\n"));
    // A new service, built after the configuration was set again, because the member was released
    // together with the backend.
    WorkspaceService service;
    try {
        awaitSync(service.list());
        QFAIL("the call succeeded");
    } catch (const NetworkFailure &e) {
        // A refused connection and an expired limit share one exception type; timedOut() is what
        // tells them apart.
        QVERIFY(!e.timedOut());
    }
}

void TestWorkspaceService::cutOrOversizedAnswerIsANetworkFailure_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("path");
    QTest::addColumn<FakeBackend::Response>("answer");

    const QByteArray workspaces = R"({"workspaces":[{"id":"w1","name":"Main"},{"id":"w2","name":"Shop"}]})";
    const QByteArray events = R"({"events":[{"id":"e1","at":"2025-12-13T10:00:00Z"}]})";
    // Shared by several rows, while the path column must name the route that the chosen call
    // requests, or the prepared answer would not be the one it gets.
    const Call list([](WorkspaceService *s) { return drop(s->list()); });
    const Call eventsCall([](WorkspaceService *s) { return drop(s->events("w1")); });
    // The first 20 bytes are {"workspaces":[{"id" and so end inside the first record. A client
    // that accepted what had arrived would have to report broken JSON, but the expected outcome is
    // a network failure.
    QTest::newRow("list cut inside the first workspace")
        << list << "/workspaces" << FakeBackend::Response::cut(200, workspaces, 20);
    QTest::newRow("list cut after the head") << list << "/workspaces" << FakeBackend::Response::cut(200, workspaces, 0);
    // Twelve bytes reach just past the opening brace of the first event: {"events":[{
    QTest::newRow("events cut") << eventsCall << "/workspaces/w1/events" << FakeBackend::Response::cut(200, events, 12);
    // A body that is valid JSON throughout but far bigger than any answer of the backend.
    QByteArray huge = R"({"workspaces":[],"padding":")" + QByteArray(17 * 1024 * 1024, 'x') + R"("})";
    // The padding alone is 17 × 1024 × 1024 = 17,825,792 bytes, above the 16,777,216 of 16 MiB.
    // Its workspace list is valid and empty, so without a size limit the call would succeed and
    // the test would fail.
    QTest::newRow("list beyond 16 MiB")
        << list << "/workspaces" << FakeBackend::Response::raw(200, huge, "application/json");
}

void TestWorkspaceService::cutOrOversizedAnswerIsANetworkFailure()
{
    QFETCH(Call, call);
    QFETCH(QString, path);
    QFETCH(FakeBackend::Response, answer);
    m_backend->on("GET", FakeWorkspaceApi::route(path), answer);
    try {
        awaitSync(call(m_service.get()));
        QFAIL("a cut answer counted as a success");
    } catch (const NetworkFailure &e) {
        // Both a cut and an oversized answer must be told apart from an expired time limit.
        QVERIFY(!e.timedOut());
    }
    // The next whole answer reads as usual.
    m_backend->on("GET", FakeWorkspaceApi::route(path),
                  FakeBackend::Response::json(200, QJsonObject{{"workspaces", QJsonArray{wsJson("w1", "Main")}},
                                                               {"events", QJsonArray{}}}));
    // The answer above holds both a "workspaces" and an "events" key, so it suits whichever call
    // the row uses. The service is the one that has just failed, which shows that the failure
    // leaves no lasting state behind.
    awaitSync(call(m_service.get()));
}

void TestWorkspaceService::baseAddressLosesTrailingSlashes()
{
    // Three extra slashes, so that removing just one would still be noticed.
    DotEnv::setCurrent(DotEnv::parse("ZAVUZ_API_BASE=" + m_backend->baseUrl().toString() + "///\n"));
    WorkspaceService service;
    QCOMPARE(service.base(), m_backend->baseUrl().toString());
    awaitSync(service.list());
    QCOMPARE(m_backend->requests().first().path, QString("/api/v1/workspaces"));

    DotEnv::setCurrent(DotEnv::parse("OTHER=1\n"));
    // A loaded configuration that lacks the key falls back to the default address. That is a
    // different case from no loaded configuration, which makes the constructor throw.
    QCOMPARE(WorkspaceService().base(), WorkspaceService::kDefaultBase);
}

void TestWorkspaceService::outsideIdsStayOnePathSegment()
{
    // An id from push data must not reach another route ("/", "?", "#", "..") or the query.
    const QString id = QStringLiteral("a/../b?limit=1#x é");
    // The fake is given the raw id. The event is found only if the service's encoding, once
    // decoded on the other side, yields exactly this text again.
    m_api->addWorkspace(wsJson(id, "Odd"));
    m_api->setEvents(id, QJsonArray{QJsonObject{{"id", "odd-1"}}});
    const QList<AlertEvent> events = awaitSync(m_service->events(id));
    QCOMPARE(events.size(), 1);
    const FakeBackend::Request &r = m_backend->requests().first();
    // Slash, question mark, equals sign, hash and space are percent-encoded, and é becomes its two
    // UTF-8 bytes, C3 A9. The dots stay as they are: between encoded slashes they are part of one
    // longer segment, not a step up.
    QCOMPARE(r.path, QString("/api/v1/workspaces/a%2F..%2Fb%3Flimit%3D1%23x%20%C3%A9/events"));
    // The "limit=1" inside the id stays in the path; the query holds just the service's own limit.
    QCOMPARE(r.query, QString("limit=100"));

    // Encoding can't help with these. An empty id would leave /workspaces/ with no segment, and
    // dots are unreserved characters, so "." and ".." keep their meaning as path steps. They are
    // refused with an exception instead.
    for (const QString &bad : {QString(), QStringLiteral(".."), QStringLiteral(".")}) {
        // The log still holds the events request from above, and must be empty for the check that
        // nothing was sent.
        m_backend->clearRequests();
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, awaitSync(m_service->delete_(bad)));
        QVERIFY(m_backend->requests().isEmpty());
    }
}

void TestWorkspaceService::emptyAnswersGiveEmptyLists()
{
    m_backend->on("GET", FakeWorkspaceApi::route("/workspaces"), FakeBackend::Response::raw(200, "{}"));
    // A missing key counts as an empty list, and so does an explicit null in the events case that
    // follows. The answer must still be a JSON object, though, as answersThatAreNoJsonObjectFail
    // shows.
    QVERIFY(awaitSync(m_service->list()).isEmpty());
    m_backend->on("GET", FakeWorkspaceApi::route("/workspaces/w1/events"),
                  FakeBackend::Response::json(200, QJsonObject{{"events", QJsonValue::Null}}));
    QVERIFY(awaitSync(m_service->events("w1")).isEmpty());
    // Where a record is needed, its absence is a format error.
    m_backend->on("POST", FakeWorkspaceApi::route("/workspaces"), FakeBackend::Response::raw(200, "{}"));
    QVERIFY_THROWS_EXCEPTION(FormatException, awaitSync(m_service->create("x")));
    m_backend->on("GET", FakeWorkspaceApi::route("/workspaces"),
                  FakeBackend::Response::json(200, QJsonObject{{"workspaces", QJsonArray{1}}}));
    // Leniency ends at the list itself: an element that is no object makes the whole call fail and
    // is not skipped.
    QVERIFY_THROWS_EXCEPTION(FormatException, awaitSync(m_service->list()));
}

// The bodies fall into two groups: text that is not valid JSON at all, and valid JSON whose top
// level is a list or a number. Both must end the same way.
void TestWorkspaceService::answersThatAreNoJsonObjectFail_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("a portal's page") << QByteArray("<html><body>Sign in to the Wi-Fi</body></html>");
    QTest::newRow("a list") << QByteArray(R"([{"id":"w1"}])");
    QTest::newRow("a number") << QByteArray("42");
    QTest::newRow("cut JSON") << QByteArray(R"({"workspaces":[)");
}

void TestWorkspaceService::answersThatAreNoJsonObjectFail()
{
    QFETCH(QByteArray, body);
    // A 200 that is no answer of the API is no success: no empty list, no done deletion.
    const FakeBackend::Response answer = FakeBackend::Response::raw(200, body, "text/html");
    m_backend->on("GET", FakeWorkspaceApi::route("/workspaces"), answer);
    m_backend->on("GET", FakeWorkspaceApi::route("/workspaces/w1/events"), answer);
    m_backend->on("GET", FakeWorkspaceApi::route("/workspaces/w1"), answer);
    // The deletion is included because it returns nothing: without a check of the body, a portal's
    // 200 page would pass for a completed delete.
    m_backend->on("DELETE", FakeWorkspaceApi::route("/workspaces/w1/webhooks/h1"), answer);
    QVERIFY_THROWS_EXCEPTION(ResponseFormatError, awaitSync(m_service->list()));
    QVERIFY_THROWS_EXCEPTION(ResponseFormatError, awaitSync(m_service->events("w1")));
    QVERIFY_THROWS_EXCEPTION(ResponseFormatError, awaitSync(m_service->detail("w1")));
    QVERIFY_THROWS_EXCEPTION(ResponseFormatError, awaitSync(m_service->deleteWebhook("w1", "h1")));
    // A failure's body that is no object still gives the status text.
    m_backend->on("GET", FakeWorkspaceApi::route("/workspaces"), FakeBackend::Response::raw(503, body, "text/html"));
    try {
        awaitSync(m_service->list());
        QFAIL("a 503 passed");
    } catch (const WorkspaceException &e) {
        // With a failure status the body is just a possible source of a message, so being
        // unreadable does not turn the failure into a ResponseFormatError.
        QCOMPARE(e.message(), QStringLiteral("Request failed (503)"));
    }
}

void TestWorkspaceService::verifyPlayReturnsTheReason_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("reason");  // empty: verified

    QTest::newRow("ok") << QJsonObject{{"ok", true}} << "";
    // The error text is looked at only when ok is not true.
    QTest::newRow("ok wins over error") << QJsonObject{{"ok", true}, {"error", "ignored"}} << "";
    QTest::newRow("not ok, no error") << QJsonObject{{"ok", false}} << "Verification failed";
    // The string "true" is not converted; nothing but the JSON boolean counts as verified.
    QTest::newRow("ok as text is not ok") << QJsonObject{{"ok", "true"}} << "Verification failed";
    QTest::newRow("server's reason") << QJsonObject{{"ok", false}, {"error", "No access to the package"}}
                                     << "No access to the package";
}

void TestWorkspaceService::verifyPlayReturnsTheReason()
{
    QFETCH(QJsonObject, answer);
    QFETCH(QString, reason);
    m_api->setPlayVerify(answer);
    const std::optional<QString> result = awaitSync(m_service->verifyPlay("w1", "h1"));
    QCOMPARE(result.value_or(QString()), reason);
    // value_or above makes a missing value and an empty string look alike. This line separates
    // them: verified means no value at all.
    QCOMPARE(result.has_value(), !reason.isEmpty());
}

void TestWorkspaceService::disposeEndsCallsInFlightAndLaterOnes()
{
    m_backend->on("GET", FakeWorkspaceApi::route("/workspaces"), FakeBackend::Response::never());
    std::exception_ptr failure;
    bool done = false;
    // awaitSync would block until the call ends, but here the test must act while it is pending,
    // so the outcome is written to variables instead. They are passed as arguments, not captured,
    // since captures belong to the lambda object and not to the coroutine's frame. The references
    // stay valid because the test waits for done before its locals go.
    auto run = [](WorkspaceService *s, std::exception_ptr &f, bool &d) -> QCoro::Task<void> {
        try {
            QCoro::Task<QList<Workspace>> listing = s->list();
            co_await std::move(listing);
        } catch (...) {
            f = std::current_exception();
        }
        d = true;
    };
    // The task runs up to its first suspension right away and is kept in a variable while the test
    // goes on.
    QCoro::Task<void> pending = run(m_service.get(), failure, done);
    // Waits until the request has really reached the backend; otherwise the service could be
    // destroyed before there was a call in flight.
    QTRY_COMPARE(m_backend->requests().size(), 1);
    m_service.reset();  // the owner goes away with the call in flight
    // The coroutine resumes through the event loop, so the result has to be polled for.
    QTRY_VERIFY(done);
    QVERIFY_THROWS_EXCEPTION(NetworkFailure, std::rethrow_exception(failure));

    WorkspaceService service;
    service.dispose();
    QVERIFY_THROWS_EXCEPTION(NetworkFailure, awaitSync(service.list()));
    // Still the one request from the first service: a disposed service fails before sending.
    QCOMPARE(m_backend->requests().size(), 1);
}

// An aborted reply still reads its manager while its last queued signals arrive: deleted first,
// the manager would leave it a dangling pointer.
void TestWorkspaceService::closedClientOutlivesItsReplies()
{
    m_backend->on("GET", FakeWorkspaceApi::route("/workspaces"), FakeBackend::Response::never());
    auto client = std::make_unique<QNetworkAccessManager>();
    // A QPointer turns null when its object is deleted, which lets the test follow the manager's
    // lifetime after giving up ownership.
    const QPointer<QNetworkAccessManager> watched = client.get();
    bool failed = false;
    auto run = [](QPointer<QNetworkAccessManager> http, QUrl address, bool &f) -> QCoro::Task<void> {
        try {
            co_await BackendCall::send(http, "GET", BackendCall::request(address.toString()), QByteArray(),
                                       std::chrono::milliseconds(0), QStringLiteral("closed"));
        } catch (const NetworkFailure &) {
            f = true;
        }
    };
    QCoro::Task<void> pending = run(watched, m_backend->baseUrl().resolved(QUrl("/api/v1/workspaces")), failed);
    QTRY_COMPARE(m_backend->requests().size(), 1);
    BackendCall::close(client);
    // close empties the owner's pointer at once, although the manager itself is still alive, as
    // the next check shows. The owner must not use the client after this.
    QVERIFY(!client);
    QVERIFY(!watched.isNull());
    QTRY_VERIFY(failed);
    // Deletion follows later, from the event loop, after the aborted call has ended with its
    // NetworkFailure.
    QTRY_VERIFY(watched.isNull());

    // With no call in flight it goes at once.
    client = std::make_unique<QNetworkAccessManager>();
    const QPointer<QNetworkAccessManager> idle = client.get();
    BackendCall::close(client);
    // Checked without running the event loop, so the deletion has to happen inside close.
    QVERIFY(idle.isNull());
}

void TestWorkspaceService::withoutLoadedConfigurationConstructionFails()
{
    // A default-constructed DotEnv counts as not loaded. The setting is global, but the next init
    // replaces it before another service is built.
    DotEnv::setCurrent(DotEnv());
    QVERIFY_THROWS_EXCEPTION(DotEnvError, WorkspaceService());
}

// The .moc file is included after the class because a Q_OBJECT class declared in a source file has
// its generated code compiled into that same file.
LARK_TEST_MAIN(TestWorkspaceService)
#include "tst_workspace_service.moc"
