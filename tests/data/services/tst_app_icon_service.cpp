// The app-icon tiers, the icon channel as the app calls it, and the revenue against the loopback
// workspace API and a real preference file: what counts, what is refreshed, and when the revenue is
// unavailable rather than zero.
#include "support/test_main.h"

#include "core/dot_env.h"
#include "core/holder_harness.h"
#include "data/services/account_sales_data.h"
#include "data/services/app_icon_service.h"
#include "data/services/auth_service.h"
#include "engine/method_channel.h"
#include "l10n/app_localizations.h"
#include "l10n/lookup_app_localizations.h"
#include "plugins/client/memory_secure_store.h"
#include "support/fake_backend.h"
#include "support/fake_workspace_api.h"
#include "toolkit/fire_and_forget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>
#include <memory>

namespace {

// Tests the app icon from three sides: the tier table, the channel calls on a private messenger,
// and the revenue from a loopback backend and a preference file. init gives every case a new
// secure store and a backend that accepts only this token. The token is not stored until signIn
// runs, so a case that skips it is signed out. Revenue cases seed stored history and server events
// first, then call revenue() and compare the total and often the file.
const QString kToken = QStringLiteral("tok-icons");

// The minute counts from midnight UTC on 1 December 2026 and decides which sale is newer. Minute
// 100, for example, gives 01:40.
QJsonObject sale(const QString &id, double amount, const QString &currency, int minute = 0)
{
    return QJsonObject{{"id", id},
                       {"at", QDateTime(QDate(2026, 12, 1), QTime(0, 0), Qt::UTC).addSecs(minute * 60).toString(Qt::ISODate)},
                       {"type", "PURCHASE"},
                       {"amount", amount},
                       {"currency", currency}};
}

QList<AlertEvent> events(const QJsonArray &array)
{
    QList<AlertEvent> out;
    for (const QJsonValue &v : array)
        out << AlertEvent::fromJson(v.toObject());
    return out;
}

// Oldest first from minute 0, amount each: the text a preference file holds for one history.
QString storedHistory(int count, double amount, const QString &prefix)
{
    QJsonArray array;
    // The index serves as both id suffix and minute, and it counts down. A count of 3 gives the
    // sales of minutes 2, 1 and 0 in that order.
    for (int i = count - 1; i >= 0; --i)
        array << sale(prefix + QString::number(i), amount, "USD", i);
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QByteArray prefsWith(const QJsonObject &values)
{
    return QJsonDocument(values).toJson(QJsonDocument::Compact);
}

}  // namespace

class TestAppIconService : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void tierTable();
    void netUsd_data();
    void netUsd();

    void currentReadsTheChannel_data();
    void currentReadsTheChannel();
    void selectSendsTheNativeName();
    void selectFailsWithoutAHandler();

    void signedOutIsZeroWithoutARequest();
    void everyWorkspaceCountsAndIsRefreshed();
    void failedEventsFallBackToTheStoredHistory();
    void unreadableRevenueIsNotZero_data();
    void unreadableRevenueIsNotZero();
    void negativeTotalIsZero();
    void onlyTheNewestKeptEventsCount();
    void signOutMidwayWritesNothingFetched();

private:
    // Has to come before revenue() in any case that expects requests.
    void signIn() { awaitSync(m_secure->write(AuthService::kTokenKey, kToken)); }
    // A new service is made for each call, so no state carries over between calls. Its messenger
    // is null because the revenue does not go through the icon channel.
    std::optional<double> revenue(PrefsHarness &prefs)
    {
        AppIconService service(nullptr, prefs.store.get());
        return awaitSync(service.revenueUsd());
    }

    // Not owned: the shared secure store holds the object, and init sets this pointer anew for
    // each case.
    plugins::MemorySecureStore *m_secure = nullptr;
    std::unique_ptr<FakeBackend> m_backend;
    // Declared after the backend it refers to, so it is also destroyed first.
    std::unique_ptr<FakeWorkspaceApi> m_api;
};

void TestAppIconService::init()
{
    auto secure = std::make_unique<plugins::MemorySecureStore>();
    // The pointer is taken before the move, as the unique_ptr is empty afterwards.
    m_secure = secure.get();
    plugins::SecureStore::setShared(std::move(secure));
    m_backend = std::make_unique<FakeBackend>();
    QVERIFY(m_backend->start());
    m_api = std::make_unique<FakeWorkspaceApi>(*m_backend);
    m_api->requireToken(kToken);
    // Set only after the backend has started, because the address must be the one it listens on.
    DotEnv::setCurrent(DotEnv::parse("ZAVUZ_API_BASE=" + m_backend->baseUrl().toString() + "\n"));
}

void TestAppIconService::cleanup()
{
    // The API goes before the backend it was built on.
    m_api.reset();
    m_backend.reset();
    // An empty configuration keeps the next user of DotEnv from calling a backend that no longer
    // exists.
    DotEnv::setCurrent(DotEnv());
}

void TestAppIconService::tierTable()
{
    QStringList ids;
    for (const AppIconTier &t : AppIconTier::all())
        ids << t.id;
    QCOMPARE(ids, (QStringList{"default", "starter", "first", "momentum", "traction", "growth", "scale", "unicorn",
                               "legend"}));
    // The default icon has no native name, and select relies on this to ask for the primary icon.
    QCOMPARE(AppIconTier::classic().nativeName(), std::nullopt);
    QCOMPARE(AppIconTier::classic().asset(), QStringLiteral("assets/branding/app_icon.png"));
    const AppIconTier growth = *AppIconTier::byId("growth");
    QCOMPARE(growth.minUsd, 10000.0);
    QCOMPARE(growth.group, 2);
    QCOMPARE(growth.nativeName(), std::optional<QString>("growth"));
    QCOMPARE(growth.asset(), QStringLiteral("assets/branding/tiers/growth.png"));
    const AppLocalizations &en = lookupAppLocalizations(Locale(QStringLiteral("en")));
    QCOMPARE(AppIconTier::byId("first")->name(en), QStringLiteral("First Sale"));
    // An id outside the table takes the name of the last tier.
    QCOMPARE((AppIconTier{"sparkle", 0, 0}.name(en)), QStringLiteral("Legend"));
    // Every tier's image is bundled, square and small.
    for (const AppIconTier &t : AppIconTier::all()) {
        QFile file(QStringLiteral(":/") + t.asset());
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(t.asset()));
        // The limit is 102400 bytes for each image.
        QVERIFY(file.size() < 100 * 1024);
        const QImage image = QImage::fromData(file.readAll());
        QCOMPARE(image.size(), QSize(512, 512));
    }
}

void TestAppIconService::netUsd_data()
{
    QTest::addColumn<QJsonArray>("events");
    QTest::addColumn<double>("usd");

    // This and the next three sales are each marked as not real in a different way: by flag, type,
    // external id and environment. Each is worth 50, so one that slipped through would clearly
    // show in the total.
    QJsonObject testFlag = sale("t", 50, "USD");
    testFlag.insert("test", true);
    QJsonObject testType = sale("tt", 50, "USD");
    testType.insert("type", "TEST");
    QJsonObject sample = sale("s", 50, "USD");
    sample.insert("externalId", "sample-42");
    QJsonObject sandbox = sale("sb", 50, "USD");
    sandbox.insert("environment", "sandbox");
    // The key is removed altogether, which is a different input from an amount of 0.
    QJsonObject noAmount = sale("n", 0, "USD");
    noAmount.remove("amount");

    QTest::newRow("usd") << QJsonArray{sale("a", 9.99, "USD")} << 9.99;
    // The currency code is matched in any case: 10 times 1.08 gives 10.8.
    QTest::newRow("lower-case eur at the EUR rate") << QJsonArray{sale("a", 10, "eur")} << 10.8;
    // Small rates must not be rounded away: 100000 at 0.000039 gives 3.9.
    QTest::newRow("vnd") << QJsonArray{sale("a", 100000, "VND")} << 3.9;
    QTest::newRow("no currency counts nothing") << QJsonArray{sale("a", 10, "")} << 0.0;
    QTest::newRow("CHF is outside the table") << QJsonArray{sale("a", 10, "CHF")} << 0.0;
    QTest::newRow("test, sample and sandbox count nothing")
        << QJsonArray{testFlag, testType, sample, sandbox, sale("a", 1, "USD")} << 1.0;
    QTest::newRow("no amount counts nothing") << QJsonArray{noAmount} << 0.0;
    // Both amounts use the same rate, so they cancel whatever that rate is.
    QTest::newRow("refund cancels a sale") << QJsonArray{sale("a", 20, "GBP"), sale("r", -20, "GBP")} << 0.0;
    // The sum may go below zero here: 5 minus 12 is -7. Only revenueUsd raises a negative total to
    // zero.
    QTest::newRow("signs kept") << QJsonArray{sale("a", 5, "USD"), sale("r", -12, "USD")} << -7.0;
}

void TestAppIconService::netUsd()
{
    // This local variable hides the helper of the same name, hence the :: in the call below.
    QFETCH(QJsonArray, events);
    QFETCH(double, usd);
    // A fixed tolerance is used because converted amounts are not exact in binary, and a relative
    // one would not suit the rows that expect 0.
    QVERIFY(qAbs(AppIconService::netUsd(::events(events)) - usd) < 1e-9);
}

void TestAppIconService::currentReadsTheChannel_data()
{
    QTest::addColumn<QVariant>("answer");  // a string: an error with that code when it starts with "!"
    QTest::addColumn<bool>("handled");
    QTest::addColumn<QString>("tier");

    QTest::newRow("growth") << QVariant("growth") << true << "growth";
    QTest::newRow("none is the primary icon") << QVariant() << true << "default";
    QTest::newRow("a name outside the table") << QVariant("sparkle") << true << "default";
    // The answer is a number, so it cannot name a tier and the default is used.
    QTest::newRow("not a name") << QVariant(7) << true << "default";
    QTest::newRow("an error") << QVariant("!unsupported") << true << "default";
    // With no handler the call fails, and current() still answers with the default icon instead of
    // throwing.
    QTest::newRow("no handler") << QVariant() << false << "default";
}

void TestAppIconService::currentReadsTheChannel()
{
    QFETCH(QVariant, answer);
    QFETCH(bool, handled);
    QFETCH(QString, tier);
    engine::BinaryMessenger messenger;
    engine::MethodChannel channel(&messenger, AppIconService::kChannel);
    QStringList methods;
    if (handled)
        channel.setSyncMethodCallHandler([&](const engine::MethodCall &call) {
            methods << call.method;
            // The type is checked first so that the number 7 is passed on as it is. "!unsupported"
            // becomes an error with the code "unsupported".
            if (answer.typeId() == QMetaType::QString && answer.toString().startsWith('!'))
                return engine::MethodResult::error(answer.toString().mid(1));
            return engine::MethodResult::success(answer);
        });
    AppIconService service(&messenger);
    QCOMPARE(awaitSync(service.current()).id, tier);
    // Exactly one "get" is sent when a handler is there. Without one, nothing is recorded.
    QCOMPARE(methods, handled ? QStringList{"get"} : QStringList{});
}

void TestAppIconService::selectSendsTheNativeName()
{
    engine::BinaryMessenger messenger;
    engine::MethodChannel channel(&messenger, AppIconService::kChannel);
    QList<engine::MethodCall> calls;
    channel.setSyncMethodCallHandler([&](const engine::MethodCall &call) {
        calls << call;
        return engine::MethodResult::success();
    });
    AppIconService service(&messenger);
    awaitSync(service.select(*AppIconTier::byId("traction")));
    awaitSync(service.select(AppIconTier::classic()));
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls[0].method, QStringLiteral("set"));
    // The argument is the bare name, not a map.
    QCOMPARE(calls[0].arguments, QVariant("traction"));
    QCOMPARE(calls[1].method, QStringLiteral("set"));
    // An invalid QVariant is the channel's null, which stands for the primary icon.
    QVERIFY(!calls[1].arguments.isValid());
}

void TestAppIconService::selectFailsWithoutAHandler()
{
    engine::BinaryMessenger messenger;
    AppIconService service(&messenger);
    // Unlike current(), select() has no fallback: a caller must learn that the icon did not
    // change.
    QVERIFY_THROWS_EXCEPTION(std::exception, awaitSync(service.select(*AppIconTier::byId("starter"))));
    engine::MethodChannel channel(&messenger, AppIconService::kChannel);
    // An error answered by the handler has to surface in the same way as a missing handler.
    channel.setSyncMethodCallHandler(
        [](const engine::MethodCall &) { return engine::MethodResult::error("denied", "not now"); });
    QVERIFY_THROWS_EXCEPTION(std::exception, awaitSync(service.select(*AppIconTier::byId("starter"))));
}

void TestAppIconService::signedOutIsZeroWithoutARequest()
{
    m_api->addWorkspace(QJsonObject{{"id", "w1"}, {"name", "Main"}});
    PrefsHarness prefs(prefsWith({{"ls_tx_history_w1", storedHistory(3, 10, "old")}}));
    // Stored sales worth 30 are there, but without a token the answer is a known zero, not an
    // absent value.
    QCOMPARE(revenue(prefs), std::optional<double>(0.0));
    QVERIFY(m_backend->requests().isEmpty());
}

void TestAppIconService::everyWorkspaceCountsAndIsRefreshed()
{
    signIn();
    m_api->addWorkspace(QJsonObject{{"id", "w1"}, {"name", "Main"}});
    m_api->addWorkspace(QJsonObject{{"id", "w2"}, {"name", "Second"}});
    // Minute 100 is later than the stored sales at minutes 0 and 1, and the id differs, so this
    // event is added to them.
    m_api->setEvents("w1", QJsonArray{sale("n1", 100, "USD", 100)});
    m_api->setEvents("w2", QJsonArray{sale("n2", 10, "EUR", 100)});
    PrefsHarness prefs(prefsWith({{"ls_tx_history_w1", storedHistory(2, 5, "old")}}));
    const std::optional<double> usd = revenue(prefs);
    QVERIFY(usd);
    // The fresh 100, the two stored sales of 5 and 10 EUR at 1.08 make 120.8.
    QVERIFY(qAbs(*usd - (100 + 10 + 10.8)) < 1e-9);
    // Each workspace's events were asked for with the default page, one after the other.
    QCOMPARE(m_backend->requests("GET", FakeWorkspaceApi::route("/workspaces/w1/events")).first().query,
             QStringLiteral("limit=100"));
    QStringList paths;
    for (const FakeBackend::Request &r : m_backend->requests())
        paths << r.path;
    QCOMPARE(paths, (QStringList{"/api/v1/workspaces", "/api/v1/workspaces/w1/events", "/api/v1/workspaces/w2/events"}));
    // The merge was saved: the sales views read the fresh events offline too.
    const QJsonObject disk = prefs.onDisk();
    // Two stored sales and one fresh sale make three. The second workspace had no history and gets
    // one with a single sale.
    QCOMPARE(QJsonDocument::fromJson(disk.value("ls_tx_history_w1").toString().toUtf8()).array().size(), 3);
    QCOMPARE(QJsonDocument::fromJson(disk.value("ls_tx_history_w2").toString().toUtf8()).array().size(), 1);
}

void TestAppIconService::failedEventsFallBackToTheStoredHistory()
{
    signIn();
    m_api->addWorkspace(QJsonObject{{"id", "w1"}, {"name", "Main"}});
    m_api->addWorkspace(QJsonObject{{"id", "w2"}, {"name", "Second"}});
    m_api->setEvents("w2", QJsonArray{sale("n2", 1, "USD", 100)});
    // Only the events of w1 fail. The workspace list and w2 still answer.
    m_backend->on("GET", FakeWorkspaceApi::route("/workspaces/w1/events"),
                  FakeBackend::Response::json(500, QJsonObject{{"error", "boom"}}));
    const QString stored = storedHistory(4, 25, "old");
    PrefsHarness prefs(prefsWith({{"ls_tx_history_w1", stored}}));
    // Four stored sales of 25 and the fresh sale of 1 make 101.
    QCOMPARE(revenue(prefs), std::optional<double>(101.0));
    // The text must be the same to the letter, so a failed fetch leaves the stored history alone.
    QCOMPARE(prefs.onDisk().value("ls_tx_history_w1").toString(), stored);
}

void TestAppIconService::unreadableRevenueIsNotZero_data()
{
    QTest::addColumn<QString>("why");
    QTest::newRow("the list answers 500") << "list";
    QTest::newRow("the token is refused") << "token";
    QTest::newRow("no configuration") << "config";
}

void TestAppIconService::unreadableRevenueIsNotZero()
{
    QFETCH(QString, why);
    signIn();
    m_api->addWorkspace(QJsonObject{{"id", "w1"}, {"name", "Main"}});
    // Each reason stops the run at the workspace list, before any events are asked for.
    if (why == "list")
        m_backend->on("GET", FakeWorkspaceApi::route("/workspaces"), FakeBackend::Response::json(500, QJsonObject{}));
    else if (why == "token")
        m_api->requireToken("another");
    else
        DotEnv::setCurrent(DotEnv());
    // The stored sales add up to 120. Without the list nobody knows which workspaces count, so
    // this sum must not be passed off as the revenue.
    PrefsHarness prefs(prefsWith({{"ls_tx_history_w1", storedHistory(3, 40, "old")}}));
    QCOMPARE(revenue(prefs), std::nullopt);
}

void TestAppIconService::negativeTotalIsZero()
{
    signIn();
    m_api->addWorkspace(QJsonObject{{"id", "w1"}, {"name", "Main"}});
    m_api->setEvents("w1", QJsonArray{sale("r1", -30, "USD", 10), sale("a1", 10, "USD", 5)});
    PrefsHarness prefs;
    // The refund of 30 and the sale of 10 leave -20, which is reported as 0. The value is present,
    // since the revenue could be read.
    QCOMPARE(revenue(prefs), std::optional<double>(0.0));
}

void TestAppIconService::onlyTheNewestKeptEventsCount()
{
    signIn();
    m_api->addWorkspace(QJsonObject{{"id", "w1"}, {"name", "Main"}});
    // 100 fresh sales of 10, newer than the 2000 stored sales of 1: the 100 oldest stored ones drop out.
    QJsonArray fresh;
    // The minutes run from 5000 down to 4901, all later than the stored sales, which end at minute
    // 1999.
    for (int i = 0; i < 100; ++i)
        fresh << sale("new" + QString::number(i), 10, "USD", 5000 - i);
    m_api->setEvents("w1", fresh);
    PrefsHarness prefs(prefsWith({{"ls_tx_history_w1", storedHistory(AppIconService::kHistoryCap, 1, "old")}}));
    // The cap keeps 2000 sales: 100 fresh ones worth 1000 and 1900 stored ones worth 1900, so 2900
    // in all. Without the cap it would be 3000.
    QCOMPARE(revenue(prefs), std::optional<double>(100 * 10 + 1900 * 1));
}

void TestAppIconService::signOutMidwayWritesNothingFetched()
{
    signIn();
    m_api->addWorkspace(QJsonObject{{"id", "w1"}, {"name", "Main"}});
    PrefsHarness prefs(prefsWith({{"ls_tx_history_w1", storedHistory(2, 5, "old")}}));
    // A plain pointer for the handler below. The store itself belongs to prefs, which lives until
    // the end of this slot.
    plugins::PreferenceStore *store = prefs.store.get();
    // The account signs out while the events are on their way.
    m_backend->on("GET", FakeWorkspaceApi::route("/workspaces/w1/events"), [store](const FakeBackend::Request &) {
        // The sign-out is started before the answer is returned, so the service receives the
        // events after the account began to leave. The handler cannot wait for it, as it has to
        // return its response directly.
        fireAndForget(AccountSalesData::signedOut(store), QStringLiteral("sign-out"));
        return FakeBackend::Response::json(200, QJsonObject{{"events", QJsonArray{sale("n1", 100, "USD", 100)}}});
    });
    // The sum would belong to an account that is no longer signed in, so no value is given, not
    // even zero.
    QCOMPARE(revenue(prefs), std::nullopt);
    // Nobody waited for the sign-out, so the file is polled until the history is gone.
    QTRY_VERIFY(!prefs.onDisk().contains("ls_tx_history_w1"));
    // A few more turns of the event loop give a late write of the fetched events the chance to
    // happen. The check after it would then find the key again.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QVERIFY(!prefs.onDisk().contains("ls_tx_history_w1"));
}

LARK_TEST_GUILESS_MAIN(TestAppIconService)
#include "tst_app_icon_service.moc"
