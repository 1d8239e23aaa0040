// The workspace list and workspace holders against the loopback backend: statuses, messages, what a
// reload keeps, which mutations reload, and overlapping loads.
#include "support/test_main.h"

#include "core/debug_logger.h"
#include "core/dot_env.h"
#include "core/holder_harness.h"
#include "data/services/account_sales_data.h"
#include "data/services/auth_service.h"
#include "data/services/transaction_history_store.h"
#include "data/services/workspace_exception.h"
#include "data/services/workspace_service.h"
#include "plugins/client/memory_secure_store.h"
#include "presentation/workspace/workspace_cubit.h"
#include "presentation/workspace/workspaces_cubit.h"
#include "support/await_sync.h"
#include "support/fake_backend.h"
#include "support/fake_workspace_api.h"

#include <QJsonArray>
#include <QtTest>
#include <functional>
#include <memory>

using Mutation = std::function<QCoro::Task<void>(WorkspaceCubit *)>;
using Setup = std::function<void(FakeBackend &, FakeWorkspaceApi &, WorkspaceService &)>;
// The test tables keep their cells in QVariants, so these types need a metatype. The macro has to
// stand at global scope and ahead of the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(Mutation)
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(LoadStatus)

namespace {

// The fake API demands this token and the secure store holds it. Both sides must use the same
// value, or the loads end signed out.
const QString kToken = QStringLiteral("tok-ws");

// Turns a task with a result into Task<void>, so that calls returning a webhook or an optional fit
// the Mutation signature. An exception passes through the co_await unchanged, which the failing
// runs of the mutation test rely on.
template <typename T>
QCoro::Task<void> drop(QCoro::Task<T> task)
{
    // The task is taken by value and so lives in this coroutine's frame until it is done; awaiting
    // it consumes it, hence the move.
    co_await std::move(task);
}

// The smallest workspace object the tests need, used both in list answers and as the "workspace"
// part of a detail answer.
QJsonObject ws(const QString &id, const QString &name) { return {{"id", id}, {"name", name}, {"webhookCount", 1}}; }

// The text under "error" is what the user sees: "Database down" here ends up as the holder's error
// or the exception's message.
QJsonObject errorBody(const QString &message) { return {{"error", message}}; }

// Each test builds its own Rig, so scripted answers and request counts start afresh. Members are
// destroyed in reverse order, so the service and the fake API go before the backend they were set
// up against.
struct Rig {
    Rig()
    {
        // The raw pointer is taken before ownership moves to the shared slot. It is used only in
        // this constructor, because a setup may later put another store in the slot, and this one
        // may then be gone.
        auto store = std::make_unique<plugins::MemorySecureStore>();
        secure = store.get();
        plugins::SecureStore::setShared(std::move(store));
        AuthService::usePreferences(nullptr);
        // The backend has to be running before its base URL is written into the environment below.
        QVERIFY(backend.start());
        api = std::make_unique<FakeWorkspaceApi>(backend);
        api->requireToken(kToken);
        api->addWorkspace(ws("w1", "Main"));
        // The starting detail for w1: the webhook h1, the device d1 and the first secret are what
        // the mutations and the secret test refer to by id or value.
        api->setDetail("w1", QJsonObject{{"workspace", ws("w1", "Main")},
                                         {"webhooks", QJsonArray{QJsonObject{{"id", "h1"}, {"kind", "googleplay"},
                                                                             {"secret", "whsec_first"}}}},
                                         {"devices", QJsonArray{QJsonObject{{"id", "d1"}, {"code", "ABC"}}}}});
        // Two events, the newer first; the ready row of workspaceLoad counts them.
        api->setEvents("w1", QJsonArray{QJsonObject{{"id", "e2"}, {"at", "2025-12-14T10:00:00Z"}},
                                        QJsonObject{{"id", "e1"}, {"at", "2025-12-13T10:00:00Z"}}});
        // Points the client at the loopback backend. It is set before the service is made, so it
        // is in place whenever the service reads it.
        DotEnv::setCurrent(DotEnv::parse("ZAVUZ_API_BASE=" + backend.baseUrl().toString() + "\n"));
        service = std::make_unique<WorkspaceService>();
        // Goes through the pointer kept above and so into the store that was just made shared. The
        // write is asynchronous and must be finished before a load asks for the token.
        awaitSync(secure->write(AuthService::kTokenKey, kToken));
        // Collects each logged error as "tag: message", for example "Cubit: workspaces load
        // failed: …", and drops the two optional arguments. The lambda keeps a pointer to this
        // Rig.
        DebugLogger::onError = [this](const QString &tag, const QString &message, const std::optional<QString> &,
                                      const std::optional<QString> &) { errors << tag + QStringLiteral(": ") + message; };
    }
    // The hook is global and points into this Rig, so it has to be cleared before the members go;
    // a later error would otherwise write to a dead list.
    ~Rig() { DebugLogger::onError = {}; }

    // How the tests notice a reload: one load of the workspace makes one GET of this route, so a
    // rise from 1 to 2 means that the holder loaded again. The events are a separate route with
    // its own count.
    int detailRequests() const { return backend.requests("GET", FakeWorkspaceApi::route("/workspaces/w1")).size(); }

    FakeBackend backend;
    std::unique_ptr<FakeWorkspaceApi> api;
    std::unique_ptr<WorkspaceService> service;
    // Not owned here; ownership went to the shared slot.
    plugins::MemorySecureStore *secure = nullptr;
    QStringList errors;
};

// Keeps the list's order, so a comparison of ids also checks where a new workspace was put.
QStringList idsOf(const QList<Workspace> &list)
{
    QStringList ids;
    for (const Workspace &w : list)
        ids << w.id;
    return ids;
}

}  // namespace

// The tests drive the holders through the real WorkspaceService and answer over HTTP from the fake
// backend, so a status or message checked here has come through the service's own error handling.
class TestWorkspaceHolders : public QObject {
    Q_OBJECT
private slots:
    void listLoad_data();
    void listLoad();
    void createAppendsAndClearsTheError();
    void failedCreateLeavesTheState();
    void workspaceLoad_data();
    void workspaceLoad();
    void timedOutReloadKeepsTheData();
    void mutationsReloadAfterSuccessOnly_data();
    void mutationsReloadAfterSuccessOnly();
    void rotateSecretGivesTheWebhookAfterTheReload();
    void verifyPlayGivesTheReasonAndNeverReloads();
    void webhookLookup();
    void overlappingLoadsEndWithTheLatest();
    void nothingIsPublishedAfterClose();
    void equalStatesArePublishedOnce();
    void deleteForgetsTheWorkspacesLocalData();
};

void TestWorkspaceHolders::listLoad_data()
{
    // Each row carries a function that changes the finished Rig before the holder is made, which
    // lets one test body cover all the ways a load can end.
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<LoadStatus>("status");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("logged");

    QTest::newRow("ready") << Setup([](FakeBackend &, FakeWorkspaceApi &, WorkspaceService &) {})
                           << LoadStatus::ready << QStringList{"w1"} << QString() << QString();
    QTest::newRow("signed out first")
        << Setup([](FakeBackend &, FakeWorkspaceApi &, WorkspaceService &) {
               // Swaps in an empty store, so no token is found. The text differs from the one for
               // a refused token, so the two causes of signedOut can be told apart.
               plugins::SecureStore::setShared(std::make_unique<plugins::MemorySecureStore>());
           })
        << LoadStatus::signedOut << QStringList() << QStringLiteral("Sign in first") << QString();
    QTest::newRow("refused token") << Setup([](FakeBackend &, FakeWorkspaceApi &api, WorkspaceService &) {
        // The stored token stays and the API now wants another, so this refusal comes from the
        // server.
        api.requireToken(QStringLiteral("someone-else"));
    }) << LoadStatus::signedOut << QStringList() << QStringLiteral("Session expired — sign in again") << QString();
    QTest::newRow("server error") << Setup([](FakeBackend &b, FakeWorkspaceApi &, WorkspaceService &) {
        // A route scripted on the backend takes the place of the fake API's own answer for the
        // same method and path.
        b.on("GET", FakeWorkspaceApi::route("/workspaces"), FakeBackend::Response::json(500, errorBody("Database down")));
    }) << LoadStatus::error << QStringList() << QStringLiteral("Database down") << QString();
    QTest::newRow("time-out") << Setup([](FakeBackend &b, FakeWorkspaceApi &, WorkspaceService &s) {
        // The short limit lets a request that gets no answer end after 150 ms. This is the one row
        // with a log entry: the user gets a general text and the details go to the log, while an
        // error with a message from the server is shown and not logged.
        s.setTimeout(std::chrono::milliseconds(150));
        b.on("GET", FakeWorkspaceApi::route("/workspaces"), FakeBackend::Response::never());
    }) << LoadStatus::error << QStringList() << QStringLiteral("Could not reach the server")
                              << QStringLiteral("Cubit: workspaces load failed: ");
}

void TestWorkspaceHolders::listLoad()
{
    QFETCH(Setup, setup);
    QFETCH(LoadStatus, status);
    Rig rig;
    // Runs after the Rig is complete, so a setup can override the token, the routes and the
    // time-out given there.
    setup(rig.backend, *rig.api, *rig.service);
    WorkspacesCubit cubit(rig.service.get());
    // Making the holder loads nothing: it stays in the default state until load is called. The spy
    // is attached after this, so it counts just what the load publishes.
    QCOMPARE(cubit.state(), WorkspacesState{});
    QSignalSpy published(&cubit, &WorkspacesCubit::stateChanged);
    awaitSync(cubit.load());
    QCOMPARE(cubit.state().status, status);
    QFETCH(QStringList, ids);
    QCOMPARE(idsOf(cubit.state().workspaces), ids);
    QFETCH(QString, error);
    // An absent error and an empty one compare alike here, which lets the ready row use an empty
    // string.
    QCOMPARE(cubit.state().error.value_or(QString()), error);
    // No loading state in between: the load publishes once.
    QCOMPARE(published.size(), 1);
    QFETCH(QString, logged);
    if (logged.isEmpty()) {
        // The sign-out rows and the server's own message land here: expected failures leave the
        // log empty.
        QVERIFY(rig.errors.isEmpty());
    } else {
        QCOMPARE(rig.errors.size(), 1);
        QVERIFY2(rig.errors.first().startsWith(logged), qPrintable(rig.errors.first()));
    }
}

void TestWorkspaceHolders::createAppendsAndClearsTheError()
{
    Rig rig;
    // Joins the w1 of the Rig, so the list has two entries and an append can be told from an
    // insert at the front.
    rig.api->addWorkspace(ws("w2", "Second"));
    WorkspacesCubit cubit(rig.service.get());
    awaitSync(cubit.load());
    QCOMPARE(idsOf(cubit.state().workspaces), (QStringList{"w1", "w2"}));

    // A failed reload sets the error; create clears it and appends at the end.
    rig.backend.on("GET", FakeWorkspaceApi::route("/workspaces"), FakeBackend::Response::json(500, errorBody("Busy")));
    awaitSync(cubit.load());
    QCOMPARE(cubit.state().status, LoadStatus::error);
    // From here the list route gives a fixed answer of w1 and w2. A third id after create can
    // therefore only come from the holder's own append and not from a reload.
    rig.backend.on("GET", FakeWorkspaceApi::route("/workspaces"), FakeBackend::Response::json(200, QJsonObject{
        {"workspaces", QJsonArray{ws("w1", "Main"), ws("w2", "Second")}}}));
    awaitSync(cubit.load());
    // The server chooses the id, so the expected list is built from the returned workspace.
    const Workspace created = awaitSync(cubit.create(QStringLiteral("Shop")));
    QCOMPARE(created.name, QStringLiteral("Shop"));
    QCOMPARE(cubit.state().status, LoadStatus::ready);
    QCOMPARE(cubit.state().error, std::nullopt);
    QCOMPARE(idsOf(cubit.state().workspaces), (QStringList{"w1", "w2", created.id}));

    // Also straight after a failure, without a good load in between.
    rig.backend.on("GET", FakeWorkspaceApi::route("/workspaces"), FakeBackend::Response::json(500, errorBody("Busy")));
    awaitSync(cubit.load());
    QCOMPARE(cubit.state().error, std::optional<QString>("Busy"));
    // The list then holds just the new workspace: a failed load leaves no earlier entries for
    // create to append to. The single-workspace holder differs here, as it keeps its detail
    // through a failed reload.
    const Workspace again = awaitSync(cubit.create(QStringLiteral("Other")));
    QCOMPARE(cubit.state().status, LoadStatus::ready);
    QCOMPARE(cubit.state().error, std::nullopt);
    QCOMPARE(idsOf(cubit.state().workspaces), QStringList{again.id});
}

void TestWorkspaceHolders::failedCreateLeavesTheState()
{
    Rig rig;
    WorkspacesCubit cubit(rig.service.get());
    awaitSync(cubit.load());
    // A copy, so the comparison at the end covers status, list and error together.
    const WorkspacesState before = cubit.state();
    // Scripted after the load, so only the create fails. A 403 is passed on with the server's
    // message, which the caller can show.
    rig.backend.on("POST", FakeWorkspaceApi::route("/workspaces"),
                   FakeBackend::Response::json(403, errorBody("Workspace limit reached")));
    try {
        awaitSync(cubit.create(QStringLiteral("Shop")));
        // QFAIL records the failure and leaves the test, so a create that returns normally can't
        // go on to the state check.
        QFAIL("create should have failed");
    } catch (const WorkspaceException &e) {
        QCOMPARE(e.message(), QStringLiteral("Workspace limit reached"));
    }
    QCOMPARE(cubit.state(), before);
}

void TestWorkspaceHolders::workspaceLoad_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<LoadStatus>("status");
    QTest::addColumn<bool>("hasDetail");
    QTest::addColumn<int>("events");
    QTest::addColumn<QString>("error");

    QTest::newRow("ready") << Setup([](FakeBackend &, FakeWorkspaceApi &, WorkspaceService &) {})
                           << LoadStatus::ready << true << 2 << QString();
    QTest::newRow("events fail with a message")
        << Setup([](FakeBackend &b, FakeWorkspaceApi &, WorkspaceService &) {
               // The detail succeeds and only the events fail. The row expects no detail at all,
               // because the holder publishes both together or keeps what it had, which is nothing
               // on a first load.
               b.on("GET", FakeWorkspaceApi::route("/workspaces/w1/events"),
                    FakeBackend::Response::json(500, errorBody("Events unavailable")));
           })
        << LoadStatus::error << false << 0 << QStringLiteral("Events unavailable");
    QTest::newRow("events fail without a message")
        << Setup([](FakeBackend &b, FakeWorkspaceApi &, WorkspaceService &) {
               // The body is not JSON, so there is no "error" text to take and the message is made
               // from the status code: 500 gives "Request failed (500)".
               b.on("GET", FakeWorkspaceApi::route("/workspaces/w1/events"),
                    FakeBackend::Response::raw(500, "oops"));
           })
        << LoadStatus::error << false << 0 << QStringLiteral("Request failed (500)");
    QTest::newRow("signed out") << Setup([](FakeBackend &, FakeWorkspaceApi &, WorkspaceService &) {
        // With an empty store the load ends before the network, so the request counts are skipped
        // for this row.
        plugins::SecureStore::setShared(std::make_unique<plugins::MemorySecureStore>());
    }) << LoadStatus::signedOut << false << 0 << QStringLiteral("Sign in first");
}

void TestWorkspaceHolders::workspaceLoad()
{
    QFETCH(Setup, setup);
    Rig rig;
    setup(rig.backend, *rig.api, *rig.service);
    WorkspaceCubit cubit(rig.service.get(), QStringLiteral("w1"));
    awaitSync(cubit.load());
    QFETCH(LoadStatus, status);
    QFETCH(bool, hasDetail);
    QFETCH(int, events);
    QFETCH(QString, error);
    QCOMPARE(cubit.state().status, status);
    // Detail and events start empty and are checked separately, so a half-applied answer would
    // show up.
    QCOMPARE(cubit.state().detail.has_value(), hasDetail);
    QCOMPARE(cubit.state().events.size(), events);
    QCOMPARE(cubit.state().error.value_or(QString()), error);
    if (status == LoadStatus::signedOut)
        return;  // nothing is asked without a token
    // Both asked at once, each once.
    QCOMPARE(rig.detailRequests(), 1);
    QCOMPARE(rig.backend.requests("GET", FakeWorkspaceApi::route("/workspaces/w1/events")).size(), 1);
    // On success the query is checked too: the holder asks for at most 100 events.
    if (hasDetail)
        QCOMPARE(rig.backend.requests("GET", FakeWorkspaceApi::route("/workspaces/w1/events")).first().query,
                 QStringLiteral("limit=100"));
}

void TestWorkspaceHolders::timedOutReloadKeepsTheData()
{
    Rig rig;
    WorkspaceCubit cubit(rig.service.get(), QStringLiteral("w1"));
    awaitSync(cubit.load());
    // The copy from the good load is the reference for both failures below.
    const WorkspaceState good = cubit.state();
    QVERIFY(good.detail);
    // Shortened only after the first load, which thereby keeps the service's usual time limit.
    rig.service->setTimeout(std::chrono::milliseconds(150));
    // Only the detail hangs; the events still answer. Since both must arrive for a new state,
    // neither the detail nor the events may change.
    rig.backend.on("GET", FakeWorkspaceApi::route("/workspaces/w1"), FakeBackend::Response::never());
    awaitSync(cubit.load());
    // Status and error describe the latest attempt while the data describes the last good one. A
    // reader of the state must therefore not take an error to mean that there is nothing to show.
    QCOMPARE(cubit.state().status, LoadStatus::error);
    QCOMPARE(cubit.state().error, std::optional<QString>("Could not reach the server"));
    QCOMPARE(cubit.state().detail, good.detail);
    QCOMPARE(cubit.state().events, good.events);
    // The first load succeeded and logged nothing, so this single entry belongs to the time-out.
    QCOMPARE(rig.errors.size(), 1);
    QVERIFY(rig.errors.first().startsWith(QStringLiteral("Cubit: workspace load failed: ")));

    // A signed-out reload keeps them too.
    rig.backend.on("GET", FakeWorkspaceApi::route("/workspaces/w1"),
                   FakeBackend::Response::json(401, errorBody("Unauthorized")));
    // A 401 changes the status to signedOut, yet the detail on show stays.
    awaitSync(cubit.load());
    QCOMPARE(cubit.state().status, LoadStatus::signedOut);
    QCOMPARE(cubit.state().detail, good.detail);
}

void TestWorkspaceHolders::mutationsReloadAfterSuccessOnly_data()
{
    // Each row gives a call on the holder, the request it must make and whether success reloads
    // the workspace. Method and path serve twice: to count the request in the first run and to
    // script its failure in the second.
    QTest::addColumn<Mutation>("mutation");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");  // the call's route, scripted to fail in the failing run
    QTest::addColumn<bool>("reloads");

    QTest::newRow("rename") << Mutation([](WorkspaceCubit *c) { return c->rename(QStringLiteral("Renamed")); })
                            << QByteArray("PUT") << "/workspaces/w1" << true;
    // No reload after a delete, since the workspace it would ask for is gone.
    QTest::newRow("delete") << Mutation([](WorkspaceCubit *c) { return c->delete_(); }) << QByteArray("DELETE")
                            << "/workspaces/w1" << false;
    QTest::newRow("sendTest") << Mutation([](WorkspaceCubit *c) { return drop(c->sendTest()); }) << QByteArray("POST")
                              << "/workspaces/w1/test" << true;
    // The route is not under the workspace, but the device is part of the workspace's detail, so
    // the change needs a reload to show.
    QTest::newRow("setDeviceAlerts")
        << Mutation([](WorkspaceCubit *c) { return c->setDeviceAlerts(QStringLiteral("d1"), false); })
        << QByteArray("PUT") << "/push/my-devices/d1" << true;
    QTest::newRow("updateWebhook") << Mutation([](WorkspaceCubit *c) {
        return drop(c->updateWebhook(QStringLiteral("h1"), QJsonObject{{"enabled", false}}));
    }) << QByteArray("PUT") << "/workspaces/w1/webhooks/h1" << true;
    QTest::newRow("deleteWebhook") << Mutation([](WorkspaceCubit *c) { return c->deleteWebhook(QStringLiteral("h1")); })
                                   << QByteArray("DELETE") << "/workspaces/w1/webhooks/h1" << true;
    QTest::newRow("rotateSecret") << Mutation([](WorkspaceCubit *c) { return drop(c->rotateSecret(QStringLiteral("h1"))); })
                                  << QByteArray("POST") << "/workspaces/w1/webhooks/h1/rotate" << true;
    QTest::newRow("testWebhook") << Mutation([](WorkspaceCubit *c) { return drop(c->testWebhook(QStringLiteral("h1"))); })
                                 << QByteArray("POST") << "/workspaces/w1/webhooks/h1/test" << true;
    // Only asks whether the Play side is set up and changes nothing in the detail, so a reload
    // would bring no news.
    QTest::newRow("verifyPlay") << Mutation([](WorkspaceCubit *c) { return drop(c->verifyPlay(QStringLiteral("h1"))); })
                                << QByteArray("POST") << "/workspaces/w1/webhooks/h1/play-verify" << false;
}

void TestWorkspaceHolders::mutationsReloadAfterSuccessOnly()
{
    QFETCH(Mutation, mutation);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(bool, reloads);
    // Deleting also clears local data through the preference store, so both runs give the holder
    // one. It stands outside the blocks and outlives both holders.
    PrefsHarness prefs;
    {
        // The block ends this Rig before the next one is made. Its destructor clears the global
        // error hook, and would clear the second Rig's if the two overlapped.
        Rig rig;
        rig.api->setDetail("w1", QJsonObject{{"workspace", ws("w1", "Main")},
                                             {"webhooks", QJsonArray{QJsonObject{{"id", "h1"}, {"kind", "googleplay"}}}},
                                             {"devices", QJsonArray{QJsonObject{{"id", "d1"}, {"code", "ABC"}}}}});
        WorkspaceCubit cubit(rig.service.get(), QStringLiteral("w1"));
        cubit.setPreferenceStore(prefs.store.get());
        awaitSync(cubit.load());
        // The base count after the first load, against which the reload is measured.
        QCOMPARE(rig.detailRequests(), 1);
        awaitSync(mutation(&cubit));
        // Counted by method as well as path: rename and delete share their path with the detail's
        // GET, which must not be counted here.
        QCOMPARE(rig.backend.requests(method, FakeWorkspaceApi::route(path)).size(), 1);
        // awaitSync returns when the mutation's task is done, and the count is already 2 then: the
        // reload is part of the task and not something started on the side.
        QCOMPARE(rig.detailRequests(), reloads ? 2 : 1);
    }
    {
        // The same call failing: the failure reaches the caller as it is, and nothing reloads.
        Rig rig;
        WorkspaceCubit cubit(rig.service.get(), QStringLiteral("w1"));
        cubit.setPreferenceStore(prefs.store.get());
        awaitSync(cubit.load());
        const WorkspaceState before = cubit.state();
        // Scripted after the first load. For rename and delete the path is that of the detail, but
        // the method differs, so the GET would still work and a stray reload would be counted.
        rig.backend.on(method, FakeWorkspaceApi::route(path), FakeBackend::Response::json(404, errorBody("Gone")));
        try {
            awaitSync(mutation(&cubit));
            QFAIL("the mutation should have failed");
        } catch (const WorkspaceException &e) {
            QCOMPARE(e.message(), QStringLiteral("Gone"));
            // A 404 is an ordinary failure; the caller must not be sent to sign in because of it.
            QCOMPARE(e.signedOut(), false);
        }
        QCOMPARE(rig.detailRequests(), 1);
        // The failure goes to the caller alone and is not also written into the state as an error.
        QCOMPARE(cubit.state(), before);
    }
}

void TestWorkspaceHolders::rotateSecretGivesTheWebhookAfterTheReload()
{
    Rig rig;
    WorkspaceCubit cubit(rig.service.get(), QStringLiteral("w1"));
    awaitSync(cubit.load());
    // webhook() gives an optional, so the arrow needs h1 to be in the loaded detail; webhookLookup
    // covers the cases where it is absent.
    QCOMPARE(cubit.state().webhook("h1")->secret, QStringLiteral("whsec_first"));
    // The call returns the webhook from the server's answer, but only after the reload has
    // replaced the state. The caller can thus use the returned value and the state side by side
    // without a mismatch.
    const WorkspaceWebhook rotated = awaitSync(cubit.rotateSecret(QStringLiteral("h1")));
    QVERIFY(rotated.secret.startsWith(QStringLiteral("whsec_rotated_")));
    // When the caller resumes, the state already shows the new secret.
    QCOMPARE(cubit.state().webhook("h1")->secret, rotated.secret);
}

void TestWorkspaceHolders::verifyPlayGivesTheReasonAndNeverReloads()
{
    Rig rig;
    WorkspaceCubit cubit(rig.service.get(), QStringLiteral("w1"));
    awaitSync(cubit.load());
    // No value means that the check passed; a string is the reason why it did not.
    QCOMPARE(awaitSync(cubit.verifyPlay(QStringLiteral("h1"))), std::nullopt);
    // The refusal comes inside a successful answer, as ok = false with a reason. It is therefore a
    // result and not an exception, unlike the 404 in the mutation test.
    rig.api->setPlayVerify(QJsonObject{{"ok", false}, {"error", "No notifications yet"}});
    QCOMPARE(awaitSync(cubit.verifyPlay(QStringLiteral("h1"))), std::optional<QString>("No notifications yet"));
    // Still the one request of the first load, after a passed and a refused check.
    QCOMPARE(rig.detailRequests(), 1);
}

void TestWorkspaceHolders::webhookLookup()
{
    Rig rig;
    WorkspaceCubit cubit(rig.service.get(), QStringLiteral("w1"));
    // An unknown id and a detail not yet loaded give the same empty result, so callers have to
    // test it before use.
    QCOMPARE(cubit.state().webhook("h1"), std::nullopt);  // no detail yet
    awaitSync(cubit.load());
    QCOMPARE(cubit.state().webhook("h1")->id, QStringLiteral("h1"));
    QCOMPARE(cubit.state().webhook("nope"), std::nullopt);
}

void TestWorkspaceHolders::overlappingLoadsEndWithTheLatest()
{
    Rig rig;
    // The first list answer comes late and is older; the second comes at once.
    int listCalls = 0;
    // A function in place of a fixed answer is run for each request, which lets the first and
    // second differ. It holds the counter by reference, so the counter must outlive the requests.
    rig.backend.on("GET", FakeWorkspaceApi::route("/workspaces"), [&](const FakeBackend::Request &) {
        // The counter goes up while the body is built, so the delay test below sees the number of
        // this same request: 1 gives "old" and the delay, 2 gives "new" at once.
        FakeBackend::Response r = FakeBackend::Response::json(
            200, QJsonObject{{"workspaces", QJsonArray{ws(++listCalls == 1 ? "old" : "new", "W")}}});
        if (listCalls == 1)
            r.delayMs = 300;
        return r;
    });
    int detailCalls = 0;
    // The same arrangement for the single workspace, told apart by name because the id has to stay
    // w1.
    rig.backend.on("GET", FakeWorkspaceApi::route("/workspaces/w1"), [&](const FakeBackend::Request &) {
        FakeBackend::Response r = FakeBackend::Response::json(
            200, QJsonObject{{"workspace", ws("w1", ++detailCalls == 1 ? "Old name" : "New name")}});
        if (detailCalls == 1)
            r.delayMs = 300;
        return r;
    });

    WorkspacesCubit list(rig.service.get());
    WorkspaceCubit one(rig.service.get(), QStringLiteral("w1"));
    // The tasks are kept to be awaited at the end; both loads are under way while the second pair
    // starts.
    QCoro::Task<void> firstList = list.load();
    QCoro::Task<void> firstOne = one.load();
    // Waits until the first requests have reached the backend. Without this the second load's
    // request could arrive first and take the late, older answer, and the test would check the
    // wrong order.
    QTRY_COMPARE(listCalls, 1);
    QTRY_COMPARE(detailCalls, 1);
    // The second answers have no delay, so these loads finish while the first are still held back
    // for 300 ms.
    awaitSync(list.load());
    awaitSync(one.load());
    QCOMPARE(idsOf(list.state().workspaces), QStringList{"new"});
    QCOMPARE(one.state().detail->workspace.name, QStringLiteral("New name"));
    // The older answers arrive afterwards and change nothing.
    awaitSync(std::move(firstList));
    // The older loads must also come to an end, or a caller awaiting one would hang. The checks
    // that follow repeat the earlier ones, now that the late answers are in.
    awaitSync(std::move(firstOne));
    QCOMPARE(idsOf(list.state().workspaces), QStringList{"new"});
    QCOMPARE(one.state().detail->workspace.name, QStringLiteral("New name"));
}

void TestWorkspaceHolders::nothingIsPublishedAfterClose()
{
    Rig rig;
    // The delay keeps the list's answer back until well after close.
    rig.backend.on("GET", FakeWorkspaceApi::route("/workspaces"), [](const FakeBackend::Request &) {
        FakeBackend::Response r = FakeBackend::Response::json(200, QJsonObject{{"workspaces", QJsonArray{ws("w9", "W")}}});
        r.delayMs = 100;
        return r;
    });
    WorkspacesCubit list(rig.service.get());
    WorkspaceCubit one(rig.service.get(), QStringLiteral("w1"));
    QSignalSpy listPublished(&list, &WorkspacesCubit::stateChanged);
    QSignalSpy onePublished(&one, &WorkspaceCubit::stateChanged);
    QCoro::Task<void> listing = list.load();
    QCoro::Task<void> loading = one.load();
    // No turn of the event loop lies between the loads and the two closes, so even the detail,
    // which has no delay, can't be answered before the holder is closed.
    list.close();
    one.close();
    // Closing does not abandon the tasks: they still finish and only their result is dropped.
    awaitSync(std::move(listing));
    awaitSync(std::move(loading));
    QCOMPARE(listPublished.size(), 0);
    QCOMPARE(onePublished.size(), 0);
    // The spies show that no signal was sent; this shows that the state was not changed silently
    // either.
    QCOMPARE(list.state(), WorkspacesState{});
    QCOMPARE(one.state(), WorkspaceState{});

    // A holder deleted while its load runs is not touched when the answer comes.
    auto gone = std::make_unique<WorkspacesCubit>(rig.service.get());
    QCoro::Task<void> orphan = gone->load();
    // The holder goes while its coroutine is suspended in the request. The coroutine has to notice
    // this on resuming, before it reads or writes a member; the service it also uses is still
    // alive.
    gone.reset();
    awaitSync(std::move(orphan));
}

void TestWorkspaceHolders::equalStatesArePublishedOnce()
{
    Rig rig;
    WorkspaceCubit cubit(rig.service.get(), QStringLiteral("w1"));
    QSignalSpy published(&cubit, &WorkspaceCubit::stateChanged);
    awaitSync(cubit.load());
    awaitSync(cubit.load());
    // The first load publishes the change from the default state. The second brings equal data and
    // publishes nothing, which also shows that a reload passes through no loading state in
    // between.
    QCOMPARE(published.size(), 1);
}

void TestWorkspaceHolders::deleteForgetsTheWorkspacesLocalData()
{
    // Two workspaces with local data, so that too broad a clean-up would show. The name map is
    // JSON kept as a string inside JSON, hence the escaped quotes.
    PrefsHarness prefs(R"({"ls_tx_history_w1": "[]", "ls_tx_history_w2": "[]", "ls_notif_workspaces": "{\"w1\":\"Main\",\"w2\":\"Other\"}"})");
    Rig rig;
    WorkspaceCubit cubit(rig.service.get(), QStringLiteral("w1"));
    // The holder clears local data through this store, so it is set before the delete.
    cubit.setPreferenceStore(prefs.store.get());
    awaitSync(cubit.load());
    awaitSync(cubit.delete_());
    // Reads the file and not the store's memory: the removal must have been written by the time
    // delete_ is done.
    const QJsonObject disk = prefs.onDisk();
    QVERIFY(!disk.contains("ls_tx_history_w1"));
    QVERIFY(disk.contains("ls_tx_history_w2"));
    // The map is a string value and is parsed a second time. Only the entry for w1 is gone; the
    // key stays with w2 in it.
    QCOMPARE(QJsonDocument::fromJson(disk.value("ls_notif_workspaces").toString().toUtf8()).object(),
             (QJsonObject{{"w2", "Other"}}));

    // A failed delete forgets nothing.
    WorkspaceCubit other(rig.service.get(), QStringLiteral("w2"));
    other.setPreferenceStore(prefs.store.get());
    // Only this DELETE is scripted to fail. The holder has not loaded w2, so the delete works from
    // the id alone.
    rig.backend.on("DELETE", FakeWorkspaceApi::route("/workspaces/w2"), FakeBackend::Response::json(500, errorBody("No")));
    // The exception comes out of awaitSync, which rethrows what the task ended with.
    QVERIFY_THROWS_EXCEPTION(WorkspaceException, awaitSync(other.delete_()));
    // The history is cleared only after the server has confirmed the delete, so a workspace that
    // still exists keeps its data.
    QVERIFY(prefs.onDisk().contains("ls_tx_history_w2"));
}

// The .moc include below completes the Q_OBJECT class of this .cpp and has to come after its
// declaration.
LARK_TEST_MAIN(TestWorkspaceHolders)
#include "tst_workspace_holders.moc"
