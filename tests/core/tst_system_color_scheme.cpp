// Theme mode "system": the desktop's colour-scheme preference from the settings portal, and its changes.
#include "support/test_main.h"
#include "core/system_color_scheme.h"
#include "core/theme_controller.h"

#include <QSignalSpy>
#include <QtDBus>
#include <QtTest>

namespace {

// Only the exact namespace and key give the chosen scheme; other questions get 0, no preference. A
// watcher that asked for the wrong setting would thus read light and fail the tests that expect
// dark.
QVariant schemeValue(const QString &nameSpace, const QString &key, uint scheme)
{
    if (nameSpace == SystemColorScheme::kNamespace && key == SystemColorScheme::kKey)
        return QVariant::fromValue(scheme);
    return QVariant::fromValue(uint(0));
}

// Stands in for the settings portal; it answers from a thread of its own, as a separate process would.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // 1 means dark. It is not changed after the object moves to its thread, so it needs no lock.
    uint scheme = 1;

public slots:
    // The slot's name is the method's name on the bus and QDBusVariant its variant type, so both
    // belong to the protocol.
    QDBusVariant ReadOne(const QString &nameSpace, const QString &key)
    {
        return QDBusVariant(schemeValue(nameSpace, key, scheme));
    }
};

// An older portal: only Read, which wraps the value once more.
class OldPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    uint scheme = 1;

public slots:
    QDBusVariant Read(const QString &nameSpace, const QString &key)
    {
        return QDBusVariant(QVariant::fromValue(QDBusVariant(schemeValue(nameSpace, key, scheme))));
    }
};

// Serves one portal object on a connection of its own, answering on a worker thread.
struct PortalHost {
    // The tests ask for the scheme right after building the watcher, with no event loop run in
    // between. A portal on the same thread could not answer then, hence the worker. The object
    // must have no parent, or it could not be moved.
    PortalHost(QObject *served, const QString &connection) : name(connection), portal(served)
    {
        // A named connection of its own keeps the portal apart from the session connection used by
        // the watcher, so calls and signals travel over the bus.
        bus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name));
        worker.start();
        portal->moveToThread(&worker);
        // The object is registered before the name, so whoever finds the service finds it ready.
        // If the first step fails the second is skipped and registered stays false.
        registered = bus->registerObject(SystemColorScheme::kPath, portal, QDBusConnection::ExportAllSlots)
                     && bus->registerService(kFakeService);
    }
    ~PortalHost()
    {
        // Taken down in reverse: first the name, then the object, then the connection. The thread
        // is ended last, so that the portal can be deleted from here.
        bus->unregisterService(kFakeService);
        bus->unregisterObject(SystemColorScheme::kPath);
        // Our own reference to the connection goes before it is closed by name.
        bus.reset();
        QDBusConnection::disconnectFromBus(name);
        worker.quit();
        worker.wait();
        delete portal;  // its thread has ended
    }
    static inline const QString kFakeService = QStringLiteral("org.larkspan.test.Portal");
    QString name;
    QThread worker;
    QObject *portal;
    std::unique_ptr<QDBusConnection> bus;
    bool registered = false;
};

const QString kFakeService = PortalHost::kFakeService;

}  // namespace

class TestSystemColorScheme : public QObject {
    Q_OBJECT
private slots:
    void portalValues_data();
    void portalValues();
    void themeModeDecidesUnlessSystem();
    void noPortalGivesLight();
    void readsThePortalAndFollowsItsChanges();
    void olderPortalIsReadThroughRead();
};

void TestSystemColorScheme::portalValues_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("dark");
    QTest::newRow("prefers dark") << QVariant::fromValue(uint(1)) << true;
    QTest::newRow("no preference") << QVariant::fromValue(uint(0)) << false;
    QTest::newRow("prefers light") << QVariant::fromValue(uint(2)) << false;
    // One more variant layer is looked through, which the older Read call needs.
    QTest::newRow("wrapped dark") << QVariant::fromValue(QDBusVariant(QVariant::fromValue(uint(1)))) << true;
    // Text is not converted to a number, so "1" does not mean dark.
    QTest::newRow("text") << QVariant(QString("1")) << false;
    QTest::newRow("nothing") << QVariant() << false;
}

void TestSystemColorScheme::portalValues()
{
    QFETCH(QVariant, value);
    QFETCH(bool, dark);
    QCOMPARE(SystemColorScheme::isDarkValue(value), dark);
}

void TestSystemColorScheme::themeModeDecidesUnlessSystem()
{
    QSignalSpy spy(&ThemeController::dark(), &ChangeNotifier::changed);
    ThemeController::mode().setValue(ThemeMode::dark);
    QVERIFY(ThemeController::dark().value());
    ThemeController::mode().setValue(ThemeMode::light);
    QVERIFY(!ThemeController::dark().value());
    ThemeController::mode().setValue(ThemeMode::system);
    QCOMPARE(ThemeController::dark().value(), SystemColorScheme::instance().prefersDark());
    // Starting from mode system there are two changes whatever the desktop prefers: if light, on
    // the steps to dark and to light; if dark, on the steps to light and back to system.
    QVERIFY(spy.count() >= 2);
}

void TestSystemColorScheme::noPortalGivesLight()
{
    if (!QDBusConnection::sessionBus().isConnected())
        QSKIP("No session bus; run the tests under dbus-run-session");
    QElapsedTimer timer;
    timer.start();
    SystemColorScheme watcher(QDBusConnection::sessionBus(), "org.larkspan.test.NoSuchPortal");
    QVERIFY(!watcher.prefersDark());
    // A missing service must be noticed quickly, not after the usual D-Bus call timeout of 25
    // seconds, since the caller is blocked meanwhile.
    QVERIFY(timer.elapsed() < 2000);
}

void TestSystemColorScheme::readsThePortalAndFollowsItsChanges()
{
    if (!QDBusConnection::sessionBus().isConnected())
        QSKIP("No session bus; run the tests under dbus-run-session");
    auto *portal = new FakePortal;
    // The host takes the portal over and deletes it once its thread has ended.
    PortalHost host(portal, "fake-portal");
    QVERIFY(host.registered);

    SystemColorScheme watcher(QDBusConnection::sessionBus(), kFakeService);
    QVERIFY(watcher.prefersDark());
    QSignalSpy spy(&watcher, &SystemColorScheme::changed);

    auto announce = [&host](const QString &nameSpace, const QString &key, uint value) {
        QDBusMessage signal = QDBusMessage::createSignal(SystemColorScheme::kPath, SystemColorScheme::kInterface,
                                                         "SettingChanged");
        // The inner layer holds the number and the QDBusVariant makes the argument a variant on
        // the bus, as the signal requires.
        signal << nameSpace << key << QVariant::fromValue(QDBusVariant(QVariant::fromValue(value)));
        QVERIFY(host.bus->send(signal));
    };
    announce("org.freedesktop.appearance", "accent-color", 2);  // another key: ignored
    announce("org.freedesktop.appearance", "color-scheme", 2);
    // Signals from one connection arrive in order, so the accent colour came first; a count of
    // exactly 1 shows that it was ignored.
    QTRY_COMPARE(spy.count(), 1);
    QVERIFY(!watcher.prefersDark());
    announce("org.freedesktop.appearance", "color-scheme", 1);
    QTRY_COMPARE(spy.count(), 2);
    QVERIFY(watcher.prefersDark());
}

// This portal has no ReadOne, so that call fails and the value must come through Read, in its
// extra layer. Dark proves both the second attempt and the unwrapping.
void TestSystemColorScheme::olderPortalIsReadThroughRead()
{
    if (!QDBusConnection::sessionBus().isConnected())
        QSKIP("No session bus; run the tests under dbus-run-session");
    auto *portal = new OldPortal;
    PortalHost host(portal, "old-portal");
    QVERIFY(host.registered);
    SystemColorScheme watcher(QDBusConnection::sessionBus(), kFakeService);
    QVERIFY(watcher.prefersDark());
}

LARK_TEST_GUILESS_MAIN(TestSystemColorScheme)
#include "tst_system_color_scheme.moc"
