// The store holder: loading, then loaded or error; only the newest load publishes; nothing after close.
#include "support/test_main.h"
#include "core/dot_env.h"
#include "data/services/store_service.h"
#include "presentation/store/store_cubit.h"
#include "support/await_sync.h"
#include "support/fake_backend.h"
#include "support/fake_store_api.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

using Response = FakeBackend::Response;

// The spy keeps one argument list for each emission, in order. Only the status of the state in the
// first argument is taken, so a test can compare a whole run of publications as one list.
QList<StoreStatus> statusesOf(const QSignalSpy &spy)
{
    QList<StoreStatus> out;
    for (const QList<QVariant> &args : spy)
        out << args.first().value<StoreState>().status;
    return out;
}

}  // namespace

// Lets a QVariant hold a StoreState, the form in which the spy keeps the signal's argument and
// statusesOf() reads it back.
Q_DECLARE_METATYPE(StoreState)

class TestStoreCubit : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void constructionStartsTheFirstLoad();
    void failureEndsInTheErrorState();
    void reloadPassesThroughLoading();
    void equalStatesPublishNothing();
    void slowLoadOvertakenByANewerOneChangesNothing();
    void closedHolderPublishesNothing();
    void loadAfterDisposedServiceEndsInError();

private:
    std::unique_ptr<FakeBackend> m_backend;
    std::unique_ptr<FakeStoreApi> m_api;
    // Each test hands this raw pointer to a local cubit, which is gone when the test function
    // returns, before cleanup() frees the service.
    std::unique_ptr<StoreService> m_service;
};

void TestStoreCubit::init()
{
    qRegisterMetaType<StoreState>();
    m_backend = std::make_unique<FakeBackend>();
    QVERIFY(m_backend->start());
    m_api = std::make_unique<FakeStoreApi>(*m_backend);
    m_api->setProducts({FakeStoreApi::product("p1", "Quick Guide"), FakeStoreApi::product("p2", "Icon Set")});
    DotEnv::setCurrent(DotEnv::parse("ZAVUZ_API_BASE=" + m_backend->baseUrl().toString() + "\n"));
    m_service = std::make_unique<StoreService>();
}

void TestStoreCubit::cleanup()
{
    m_service.reset();
    m_backend.reset();
    m_api.reset();
}

void TestStoreCubit::constructionStartsTheFirstLoad()
{
    StoreCubit cubit(m_service.get());
    QCOMPARE(cubit.state(), StoreState::loading);
    QTRY_COMPARE(cubit.state().status, StoreStatus::loaded);
    QCOMPARE(cubit.state().products.size(), 2);
    QCOMPARE(cubit.state().products.at(0).name, QStringLiteral("Quick Guide"));
    QCOMPARE(m_api->requests().size(), 1);
}

void TestStoreCubit::failureEndsInTheErrorState()
{
    m_api->setAnswer(Response::json(500, QJsonObject{}));
    StoreCubit cubit(m_service.get());
    QTRY_COMPARE(cubit.state(), StoreState::error);
    QVERIFY(cubit.state().products.isEmpty());
}

void TestStoreCubit::reloadPassesThroughLoading()
{
    StoreCubit cubit(m_service.get());
    QTRY_COMPARE(cubit.state().status, StoreStatus::loaded);
    // Attached after the first load has ended, so the spy sees only the two reloads.
    QSignalSpy spy(&cubit, &StoreCubit::stateChanged);
    // Status 200 with a body that does not parse must count as a failure, not as an empty list.
    m_api->setAnswer(Response::raw(200, "not json"));
    awaitSync(cubit.load());
    QCOMPARE(statusesOf(spy), (QList<StoreStatus>{StoreStatus::loading, StoreStatus::error}));
    m_api->setProducts({});
    awaitSync(cubit.load());
    // The spy is never cleared, so the list also holds the first reload's two states. An empty
    // product list ends in loaded, not in error.
    QCOMPARE(statusesOf(spy),
             (QList<StoreStatus>{StoreStatus::loading, StoreStatus::error, StoreStatus::loading, StoreStatus::loaded}));
    QCOMPARE(cubit.state(), (StoreState{StoreStatus::loaded, {}}));
}

void TestStoreCubit::equalStatesPublishNothing()
{
    m_api->setAnswer(Response::json(500, QJsonObject{}));
    StoreCubit cubit(m_service.get());
    QSignalSpy spy(&cubit, &StoreCubit::stateChanged);
    // The first load's "loading" equals the initial state: only its end is published.
    QTRY_COMPARE(cubit.state(), StoreState::error);
    QCOMPARE(statusesOf(spy), QList<StoreStatus>{StoreStatus::error});
}

void TestStoreCubit::slowLoadOvertakenByANewerOneChangesNothing()
{
    Response slow = Response::json(200, QJsonObject{{"products", QJsonArray{FakeStoreApi::product("old", "Old")}}});
    // 400 ms keeps the first answer back while the refresh completes; the 700 ms wait further down
    // outlasts it.
    slow.delayMs = 400;
    m_api->queue(slow);
    m_api->setProducts({FakeStoreApi::product("new", "New")});
    StoreCubit cubit(m_service.get());
    // The queued answer goes to the first request. Without this wait the refresh could reach the
    // backend first and be given the slow one.
    QTRY_COMPARE(m_api->requests().size(), 1);
    // The refresh answers at once and ends first; the first load ends later and must drop its answer.
    awaitSync(cubit.load());
    QCOMPARE(cubit.state().status, StoreStatus::loaded);
    QCOMPARE(cubit.state().products.first().id, QStringLiteral("new"));
    // Attached after the refresh has published, so a single emission here would come from the
    // overtaken load.
    QSignalSpy spy(&cubit, &StoreCubit::stateChanged);
    QTest::qWait(700);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(cubit.state().products.first().id, QStringLiteral("new"));
}

void TestStoreCubit::closedHolderPublishesNothing()
{
    Response slow = Response::json(200, QJsonObject{{"products", QJsonArray{}}});
    slow.delayMs = 200;
    m_api->setAnswer(slow);
    StoreCubit cubit(m_service.get());
    QSignalSpy spy(&cubit, &StoreCubit::stateChanged);
    QTRY_COMPARE(m_api->requests().size(), 1);
    cubit.close();
    QVERIFY(cubit.isClosed());
    awaitSync(cubit.load());  // ends, yet publishes nothing
    // Longer than the 200 ms delay, so the first load's answer has come in too before the count is
    // checked.
    QTest::qWait(400);
    QCOMPARE(spy.count(), 0);
    // The state stays as close() found it: the answer was still out, so it is loading.
    QCOMPARE(cubit.state(), StoreState::loading);
}

void TestStoreCubit::loadAfterDisposedServiceEndsInError()
{
    // With no answer coming, dispose() is what ends the waiting load; the service is disposed in
    // mid-load, not before it.
    m_api->setAnswer(Response::never());
    StoreCubit cubit(m_service.get());
    QTRY_COMPARE(m_api->requests().size(), 1);
    m_service->dispose();
    QTRY_COMPARE(cubit.state(), StoreState::error);
}

LARK_TEST_GUILESS_MAIN(TestStoreCubit)
#include "tst_store_cubit.moc"
