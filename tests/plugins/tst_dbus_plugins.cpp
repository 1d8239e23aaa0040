// The kinds that speak to the desktop over the session bus: the dock badge and local notifications.
#include "support/test_main.h"
#include "plugins/client/dock_badge_client.h"
#include "plugins/client/local_notifications_client.h"
#include "plugins/native/dock_badge_native.h"
#include "plugins/native/local_notifications_native.h"

#include <QtDBus>
#include "await_sync.h"

#include <QtTest>
#include <qcoro/qcorotask.h>

using plugins::DockBadgeNative;
using plugins::LocalNotificationsNative;

namespace {

// Stands in for the desktop's notification service on the private bus.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList shown;  // summary + "|" + body
    QList<uint> closed;
    // Incremented before it is returned, so the first notification gets id 42.
    uint nextId = 41;

public slots:
    // The parameter types form the D-Bus signature that a caller has to match, so the unused ones
    // must stay. The replaced id is among those ignored: each call gets a new id.
    uint Notify(const QString &, uint, const QString &, const QString &summary, const QString &body,
                const QStringList &, const QVariantMap &, int)
    {
        shown.append(summary + "|" + body);
        return ++nextId;
    }
    void CloseNotification(uint id) { closed.append(id); }
    QStringList GetCapabilities() { return {"body"}; }
};

}  // namespace

// The messenger and both native sides are created once in initTestCase and shared by the tests, so
// a test must reset what it counts.
class TestDbusPlugins : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void badgeSignalCarriesTheCount_data();
    void badgeSignalCarriesTheCount();
    void notificationsGoToTheDesktopService();

public slots:
    // Has to be a slot, because the D-Bus connection finds it by its signature string.
    void onLauncherUpdate(const QString &appUri, const QVariantMap &properties)
    {
        m_updates.append({appUri, properties});
    }

private:
    // Declared before the native sides that receive its address, so it is destroyed after them.
    engine::BinaryMessenger m_messenger;
    std::unique_ptr<DockBadgeNative> m_badge;
    std::unique_ptr<LocalNotificationsNative> m_notifications;
    QList<QPair<QString, QVariantMap>> m_updates;
};

void TestDbusPlugins::initTestCase()
{
    // A skip in initTestCase skips the tests that follow as well, so they never meet the null
    // native pointers.
    if (!QDBusConnection::sessionBus().isConnected())
        QSKIP("No session bus; run the tests under dbus-run-session (scripts/test.sh does)");
    m_badge = std::make_unique<DockBadgeNative>(&m_messenger);
    m_notifications = std::make_unique<LocalNotificationsNative>(&m_messenger);
    // The empty service and path match any sender and object; only the interface and the signal
    // name select what is received.
    QVERIFY(QDBusConnection::sessionBus().connect(QString(), QString(), DockBadgeNative::kInterface, "Update", this,
                                                  SLOT(onLauncherUpdate(QString, QVariantMap))));
}

void TestDbusPlugins::badgeSignalCarriesTheCount_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("shownCount");
    QTest::addColumn<bool>("visible");
    QTest::newRow("twelve") << qint64(12) << qint64(12) << true;
    QTest::newRow("one") << qint64(1) << qint64(1) << true;
    QTest::newRow("zero hides") << qint64(0) << qint64(0) << false;
    // A negative count is sent as zero, not as it is: -4 gives count 0 with the badge hidden.
    QTest::newRow("negative hides") << qint64(-4) << qint64(0) << false;
}

void TestDbusPlugins::badgeSignalCarriesTheCount()
{
    QFETCH(qint64, count);
    QFETCH(qint64, shownCount);
    QFETCH(bool, visible);
    // The list is shared between rows. Clearing it lets the check below demand exactly one signal
    // per setCount.
    m_updates.clear();
    const plugins::DockBadgeClient client(&m_messenger);
    awaitSync(client.setCount(count));
    // The signal comes back over the bus, so the event loop has to run before it is counted.
    QTRY_COMPARE(m_updates.size(), 1);
    QCOMPARE(m_updates.at(0).first, DockBadgeNative::kAppUri);
    const QVariantMap props = m_updates.at(0).second;
    QCOMPARE(props.value("count").toLongLong(), shownCount);
    QCOMPARE(props.value("count-visible").toBool(), visible);
}

void TestDbusPlugins::notificationsGoToTheDesktopService()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    const plugins::LocalNotificationsClient client(&m_messenger);
    // The test needs the name to be free, both for the failing initialize below and to register
    // its own service.
    if (bus.interface()->isServiceRegistered(LocalNotificationsNative::kService))
        QSKIP("A notification service already runs on this bus");
    QVERIFY(!awaitSync(client.initialize()));

    FakeNotifications fake;
    // The object is exported before the name is taken, so whoever sees the name can already call
    // it.
    QVERIFY(bus.registerObject(LocalNotificationsNative::kPath, &fake, QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerService(LocalNotificationsNative::kService));
    // The same client failed to initialize a moment ago, so an earlier failure must not be
    // remembered.
    QVERIFY(awaitSync(client.initialize()));

    awaitSync(client.show(7, "Sale", "€4.99 from Vietnam"));
    QCOMPARE(fake.shown, QStringList{"Sale|€4.99 from Vietnam"});
    awaitSync(client.cancel(7));
    // The caller's id 7 is translated to 42, the id that the service returned from Notify.
    QCOMPARE(fake.closed, QList<uint>{42});
    awaitSync(client.cancel(7));  // already gone: nothing more is sent
    QCOMPARE(fake.closed.size(), 1);

    // The session connection outlives this test while the fake does not, so the name and the path
    // are given back here.
    bus.unregisterService(LocalNotificationsNative::kService);
    bus.unregisterObject(LocalNotificationsNative::kPath);
}

LARK_TEST_MAIN(TestDbusPlugins)
#include "tst_dbus_plugins.moc"
