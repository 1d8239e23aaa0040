// The secure credential store: the same contract in memory and on the desktop's Secret Service.
#include "support/test_main.h"
#include "plugins/client/keychain_secure_store.h"
#include "plugins/client/memory_secure_store.h"

#include <QtDBus>
#include "await_sync.h"

#include <QtTest>
#include <qcoro/qcorotask.h>

using plugins::SecureStore;
using plugins::SecureStoreException;

namespace {

// Takes one key through its whole life. The key must be absent at the start, because the first
// read expects nothing, and it is absent again at the end. A failed comparison returns from this
// helper only, so callers should have nothing after it that relies on success.
void checkContract(SecureStore &store, const QString &key)
{
    QCOMPARE(awaitSync(store.read(key)), std::nullopt);
    awaitSync(store.write(key, "tok_first"));
    QCOMPARE(awaitSync(store.read(key)), std::optional<QString>("tok_first"));
    // The rocket takes two UTF-16 units, so this checks that text outside ASCII survives the round
    // trip.
    awaitSync(store.write(key, QStringLiteral("tok_ünïcode 🚀")));
    QCOMPARE(awaitSync(store.read(key)), std::optional<QString>(QStringLiteral("tok_ünïcode 🚀")));
    // An empty token is a stored token.
    awaitSync(store.write(key, ""));
    // An optional holding an empty string differs from nullopt, which stands for no entry.
    QCOMPARE(awaitSync(store.read(key)), std::optional<QString>(""));
    awaitSync(store.remove(key));
    QCOMPARE(awaitSync(store.read(key)), std::nullopt);
    // Removing a key that is already gone must not throw.
    awaitSync(store.remove(key));
}

}  // namespace

class TestSecureStore : public QObject {
    Q_OBJECT
private slots:
    void memoryStore();
    void memoryStoreFailures();
    void secretService();
};

void TestSecureStore::memoryStore()
{
    plugins::MemorySecureStore store;
    checkContract(store, "ls_auth_token");
}

void TestSecureStore::memoryStoreFailures()
{
    plugins::MemorySecureStore store;
    awaitSync(store.write("ls_auth_token", "tok"));
    store.setFailing(true);
    QVERIFY_THROWS_EXCEPTION(SecureStoreException, awaitSync(store.read("ls_auth_token")));
    QVERIFY_THROWS_EXCEPTION(SecureStoreException, awaitSync(store.remove("ls_auth_token")));
    store.setFailing(false);
    // The token is still there, so the failing remove() deleted nothing.
    QCOMPARE(awaitSync(store.read("ls_auth_token")), std::optional<QString>("tok"));
}

void TestSecureStore::secretService()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        QSKIP("No session bus; run the tests under dbus-run-session (scripts/test.sh does)");
    // Asked only once the bus is known to be connected, since interface() gives null without a
    // connection.
    if (!bus.interface()->isServiceRegistered("org.freedesktop.secrets"))
        QSKIP("No Secret Service runs on the session bus: the headless gnome-keyring-daemon could not be "
              "started (scripts/test-session.sh starts it when gnome-keyring is installed)");
    // A service name of our own, so a developer's real keyring entries are never touched.
    plugins::KeychainSecureStore store(QStringLiteral("larkspan-test-%1").arg(QCoreApplication::applicationPid()));
    // The process id in the service name keeps parallel runs apart, and a new name lets the first
    // read find nothing.
    checkContract(store, "ls_auth_token");
}

LARK_TEST_MAIN(TestSecureStore)
#include "tst_secure_store.moc"
