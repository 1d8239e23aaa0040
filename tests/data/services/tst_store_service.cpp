// The store client against a loopback backend: which answers give products and which fail.
#include "support/test_main.h"
#include "core/dot_env.h"
#include "data/services/network_failure.h"
#include "data/services/store_service.h"
#include "support/await_sync.h"
#include "support/fake_backend.h"
#include "support/fake_store_api.h"

#include <QtTest>
#include <limits>
#include <memory>

// Runs the store client against a backend on the loopback address and checks which answers become
// products, which become failures, and of what kind. For each test, init() starts a fresh backend,
// writes its address into the current configuration and then builds the service, which reads the
// address on construction. Tests change the fake's answer, call getProducts() and wait for its
// task, whose failure arrives as an exception.
Q_DECLARE_METATYPE(QList<StoreProduct>)

namespace {

using Response = FakeBackend::Response;

// The products text goes into the body as it stands, so a row can also pass something that is not
// a list.
Response productsAnswer(const QByteArray &products)
{
    return Response::raw(200, "{\"products\":" + products + "}", "application/json");
}

// Fields not set here keep the defaults of StoreProduct. The rows that send just an id compare
// against those defaults, so changing one changes what these rows demand.
StoreProduct product(const QString &id, const QString &name = {})
{
    StoreProduct p;
    p.id = id;
    p.name = name;
    return p;
}

}  // namespace

// Qt Test calls init() and cleanup() around every test and every data row, so no answer or
// recorded request carries over.
class TestStoreService : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void answersGiveProductsOrFail_data();
    void answersGiveProductsOrFail();
    void sendsAPlainGetWithoutToken();
    void redirectsAreNotFollowed();
    void timeOutEndsInFailure();
    void disposeEndsCallsInFlight();
    void baseAddressLosesTrailingSlashes();
    void withoutLoadedConfigurationConstructionFails();

private:
    std::unique_ptr<FakeBackend> m_backend;
    std::unique_ptr<FakeStoreApi> m_api;
    std::unique_ptr<StoreService> m_service;
};

// The order matters: the address is known once the backend has started, and the configuration must
// hold it before the service is built.
void TestStoreService::init()
{
    m_backend = std::make_unique<FakeBackend>();
    QVERIFY(m_backend->start());
    m_api = std::make_unique<FakeStoreApi>(*m_backend);
    // The slash at the end is deliberate; baseAddressLosesTrailingSlashes expects it to be gone
    // from the service's address.
    DotEnv::setCurrent(DotEnv::parse("ZAVUZ_API_BASE=" + m_backend->baseUrl().toString() + "/\n"));
    m_service = std::make_unique<StoreService>();
}

// The service goes first, while the backend that its calls talk to still exists.
void TestStoreService::cleanup()
{
    m_service.reset();
    m_backend.reset();
    m_api.reset();
}

// The error column picks one of three outcomes: empty means that the list must match, "format"
// means an exception other than StoreRequestError, and other text must equal the StoreRequestError
// message exactly.
void TestStoreService::answersGiveProductsOrFail_data()
{
    QTest::addColumn<Response>("answer");
    // Qt Test can carry this list type in a column because of the metatype declaration at the top.
    QTest::addColumn<QList<StoreProduct>>("products");
    QTest::addColumn<QString>("error");  // empty: the products above

    StoreProduct full = product("p1", "Icon Set");
    full.description = "Sixty icons";
    full.priceVnd = 99000;
    full.priceUsd = 3.99;
    full.image = "https://cdn.example/icons.png";
    full.hasFile = true;
    StoreProduct truncated = product("p1");
    truncated.priceVnd = 2;
    StoreProduct negative = product("p1");
    negative.priceVnd = -2;
    // 1e30 lies far above the largest qint64, about 9.2e18, and converting such a double directly
    // is undefined in C++. The expected result is therefore the nearest limit.
    StoreProduct clampedUp = product("p1");
    clampedUp.priceVnd = std::numeric_limits<qint64>::max();
    StoreProduct clampedDown = product("p1");
    clampedDown.priceVnd = std::numeric_limits<qint64>::min();

    QTest::newRow("empty array") << productsAnswer("[]") << QList<StoreProduct>{} << "";
    QTest::newRow("every field") << productsAnswer(R"([{"id":"p1","name":"Icon Set","description":"Sixty icons",
        "priceVnd":99000,"priceUsd":3.99,"image":"https://cdn.example/icons.png","hasFile":true,"active":true}])")
                                 << QList<StoreProduct>{full} << "";
    QTest::newRow("active false is skipped, order kept")
        << productsAnswer(R"([{"id":"a","name":"A"},{"id":"b","active":false},{"id":"c","name":"C"}])")
        << QList<StoreProduct>{product("a", "A"), product("c", "C")} << "";
    // Only a literal false hides a product. Null, text and zero do not count as false, as this row
    // and the next two show.
    QTest::newRow("active null stays") << productsAnswer(R"([{"id":"a","active":null}])")
                                       << QList<StoreProduct>{product("a")} << "";
    QTest::newRow("active text stays") << productsAnswer(R"([{"id":"a","active":"yes"}])")
                                       << QList<StoreProduct>{product("a")} << "";
    QTest::newRow("active zero stays") << productsAnswer(R"([{"id":"a","active":0}])")
                                       << QList<StoreProduct>{product("a")} << "";
    QTest::newRow("only id: empty texts, no file") << productsAnswer(R"([{"id":"p1"}])")
                                                   << QList<StoreProduct>{product("p1")} << "";
    QTest::newRow("priceVnd 2.9 cut to 2") << productsAnswer(R"([{"id":"p1","priceVnd":2.9}])")
                                           << QList<StoreProduct>{truncated} << "";
    // The fraction is cut towards zero; rounding down would give -3.
    QTest::newRow("priceVnd -2.9 cut to -2") << productsAnswer(R"([{"id":"p1","priceVnd":-2.9}])")
                                             << QList<StoreProduct>{negative} << "";
    QTest::newRow("priceVnd 1e30 clamped") << productsAnswer(R"([{"id":"p1","priceVnd":1e30}])")
                                           << QList<StoreProduct>{clampedUp} << "";
    QTest::newRow("priceVnd -1e30 clamped") << productsAnswer(R"([{"id":"p1","priceVnd":-1e30}])")
                                            << QList<StoreProduct>{clampedDown} << "";
    // A missing list is a failure and not an empty store, unlike the first row, where the list is
    // there but empty.
    QTest::newRow("no products") << Response::raw(200, R"({"items":[]})", "application/json")
                                 << QList<StoreProduct>{} << "format";
    QTest::newRow("products not a list") << productsAnswer(R"({"id":"p1"})") << QList<StoreProduct>{} << "format";
    QTest::newRow("element not an object") << productsAnswer(R"(["p1"])") << QList<StoreProduct>{} << "format";
    // One bad element fails the whole list, although the product before it is fine.
    QTest::newRow("no id") << productsAnswer(R"([{"id":"a"},{"name":"Nameless"}])") << QList<StoreProduct>{}
                           << "format";
    QTest::newRow("number as id") << productsAnswer(R"([{"id":7}])") << QList<StoreProduct>{} << "format";
    QTest::newRow("number as name") << productsAnswer(R"([{"id":"a","name":7}])") << QList<StoreProduct>{}
                                    << "format";
    QTest::newRow("text as priceUsd") << productsAnswer(R"([{"id":"a","priceUsd":"3.99"}])")
                                      << QList<StoreProduct>{} << "format";
    QTest::newRow("text as hasFile") << productsAnswer(R"([{"id":"a","hasFile":"true"}])")
                                     << QList<StoreProduct>{} << "format";
    // The active flag is checked before the other fields. Otherwise the number in name would fail
    // the list, as it does for a visible product above.
    QTest::newRow("a skipped product is not read")
        << productsAnswer(R"([{"id":"a","active":false,"name":7}])") << QList<StoreProduct>{} << "";
    QTest::newRow("500") << Response::json(500, QJsonObject{{"error", "boom"}}) << QList<StoreProduct>{}
                         << "getProducts failed [500]";
    QTest::newRow("404") << Response::raw(404, "") << QList<StoreProduct>{} << "getProducts failed [404]";
    QTest::newRow("not JSON") << Response::raw(200, "<html>", "text/html") << QList<StoreProduct>{} << "format";
    QTest::newRow("an array, not an object") << Response::raw(200, "[]", "application/json")
                                             << QList<StoreProduct>{} << "format";
}

// Runs one row and sorts the result by how the call ended. A row that expects a status text but
// gets some other exception fails in the last handler, which prints that exception's text.
void TestStoreService::answersGiveProductsOrFail()
{
    QFETCH(Response, answer);
    QFETCH(QList<StoreProduct>, products);
    QFETCH(QString, error);
    m_api->setAnswer(answer);
    try {
        const QList<StoreProduct> got = awaitSync(m_service->getProducts());
        // Needed because failing rows also carry an empty product list: a call that wrongly
        // returned an empty list would otherwise pass the comparison below.
        QVERIFY2(error.isEmpty(), "the list should have failed");
        QCOMPARE(got, products);
    } catch (const StoreRequestError &e) {
        QCOMPARE(QString::fromStdString(e.what()), error);
    } catch (const std::exception &e) {
        QVERIFY2(error == "format", e.what());
    }
}

// Uses the fake's default answer, since only the request matters. Neither an authorization nor a
// cookie header may go out with it.
void TestStoreService::sendsAPlainGetWithoutToken()
{
    awaitSync(m_service->getProducts());
    const QList<FakeBackend::Request> requests = m_api->requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().path, FakeStoreApi::kProducts);
    QVERIFY(requests.first().query.isEmpty());
    QVERIFY(!requests.first().headers.contains("authorization"));
    QVERIFY(!requests.first().headers.contains("cookie"));
}

void TestStoreService::redirectsAreNotFollowed()
{
    // Another host's product list would be shown as the store's.
    FakeBackend elsewhere;
    QVERIFY(elsewhere.start());
    // The other host offers a valid list on the same path, so a client that followed the redirect
    // would succeed and run into the QFAIL below.
    elsewhere.on("GET", FakeStoreApi::kProducts, productsAnswer(R"([{"id":"foreign","name":"Not ours"}])"));
    Response moved = Response::json(302, QJsonObject{});
    moved.headers.append({"Location", elsewhere.baseUrl().toString().toUtf8() + FakeStoreApi::kProducts.toUtf8()});
    m_api->setAnswer(moved);
    try {
        awaitSync(m_service->getProducts());
        QFAIL("a redirect should fail the list");
    } catch (const StoreRequestError &e) {
        QCOMPARE(QString::fromStdString(e.what()), QStringLiteral("getProducts failed [302]"));
    }
    // The failure alone is not enough: the other host must not have been contacted at all.
    QVERIFY(elsewhere.requests().isEmpty());
}

void TestStoreService::timeOutEndsInFailure()
{
    m_api->setAnswer(Response::never());
    // The backend never answers, so this short limit is what ends the call.
    m_service->setTimeout(std::chrono::milliseconds(200));
    try {
        awaitSync(m_service->getProducts());
        QFAIL("a call that got no answer succeeded");
    } catch (const NetworkFailure &e) {
        // Tells a time-out apart from other network failures, which have the same type.
        QVERIFY(e.timedOut());
    }
}

void TestStoreService::disposeEndsCallsInFlight()
{
    m_api->setAnswer(Response::never());
    QCoro::Task<QList<StoreProduct>> call = m_service->getProducts();
    // The call counts as in flight once the backend has its request. Disposing earlier could end
    // it before anything was sent.
    QTRY_COMPARE(m_api->requests().size(), 1);
    m_service->dispose();
    // The task can only be moved, so it is handed over to the wait, which throws the failure it
    // ended with.
    QVERIFY_THROWS_EXCEPTION(NetworkFailure, awaitSync(std::move(call)));
    // A call started after dispose() must fail as well, with the same type.
    QVERIFY_THROWS_EXCEPTION(NetworkFailure, awaitSync(m_service->getProducts()));
}

// Covers both sources of the address: the configured one without its slash, and the default when
// the configuration is loaded but lacks the key.
void TestStoreService::baseAddressLosesTrailingSlashes()
{
    QCOMPARE(m_service->base(), m_backend->baseUrl().toString());
    // An unrelated key makes this a loaded configuration without an address, which is different
    // from the blank one in the next test.
    DotEnv::setCurrent(DotEnv::parse("OTHER=1\n"));
    QCOMPARE(StoreService().base(), StoreService::kDefaultBase);
}

void TestStoreService::withoutLoadedConfigurationConstructionFails()
{
    // A default-constructed configuration counts as not loaded, so the constructor throws here and
    // does not fall back to the default address.
    DotEnv::setCurrent(DotEnv());
    QVERIFY_THROWS_EXCEPTION(DotEnvError, StoreService());
}

// No GUI is needed here, so this main does without one.
LARK_TEST_GUILESS_MAIN(TestStoreService)
#include "tst_store_service.moc"
