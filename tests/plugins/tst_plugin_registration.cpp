// The runner registers exactly the platform plugins the app relies on, in their order, once each.
#include "support/test_main.h"
#include "engine/method_channel.h"
#include "engine/view_controller.h"
#include "plugins/client/plugin_exception.h"
#include "plugins/client/preference_store.h"
#include "runner/generated_plugin_registrant.h"

#include "await_sync.h"

#include <QtTest>
#include <qcoro/qcorotask.h>

namespace {

// Records every request, duplicates included, and hands out real registrars.
class RecordingRegistry : public engine::PluginRegistry {
public:
    // The registrars hold this messenger's address, so it is declared before them and destroyed
    // after them.
    engine::BinaryMessenger messenger;
    QStringList calls;
    std::map<QString, std::unique_ptr<engine::PluginRegistrar>> registrars;

    engine::PluginRegistrar *registrarForPlugin(const QString &key) override
    {
        // The key is noted before the lookup, so a second request shows in the list even though it
        // gets the same registrar.
        calls.append(key);
        // A new key makes an empty slot that is filled just below. The registry keeps ownership,
        // and the returned pointer holds as long as the registry does.
        auto &slot = registrars[key];
        if (!slot)
            slot = std::make_unique<engine::PluginRegistrar>(key, &messenger);
        return slot.get();
    }
    QStringList registeredKeys() const override { return calls; }
};

// The lists are compared as a whole, so a plugin that is missing, added, doubled or moved fails
// the test. A change to the registrant needs the same change here.
const QStringList kExpected{
    "DeepLinksNative",       "DeviceInfoNative",      "AnalyticsNative",    "CloudCoreNative",
    "CrashReportingNative",  "CloudMessagingNative",  "LocalNotificationsNative", "DockBadgeNative",
    "QrScannerNative",       "PackageInfoNative",     "PasskeysNative",     "ShareSheetNative",
    "PreferenceStoreNative", "UrlOpenerNative",
};

}  // namespace

class TestPluginRegistration : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void registersTheTableInOrderOnce();
    void viewControllerKeepsTheOrder();
    void channelsWithoutNativeSideFail_data();
    void channelsWithoutNativeSideFail();
    void appWideStoreOpensOnTheEngine();

private:
    QTemporaryDir m_runtime;
};

void TestPluginRegistration::initTestCase()
{
    // Keep the natives' files and the single-instance socket away from the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_runtime.isValid());
    // This is set once before the first test, since every test registers the natives again and the
    // deep link one takes its socket folder from this variable.
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
}

void TestPluginRegistration::registersTheTableInOrderOnce()
{
    RecordingRegistry registry;
    RegisterGeneratedPlugins(&registry);
    QCOMPARE(registry.calls, kExpected);
}

void TestPluginRegistration::viewControllerKeepsTheOrder()
{
    // This runs the same table against the engine's own registry, so its list of keys must keep
    // the order of registration too.
    engine::ViewController vc;
    RegisterGeneratedPlugins(&vc);
    QCOMPARE(vc.registeredKeys(), kExpected);
}

void TestPluginRegistration::channelsWithoutNativeSideFail_data()
{
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("method");
    // The app's own icon channel has no native side on this desktop.
    QTest::newRow("app icon get") << "larkspan/app_icon" << "get";
    QTest::newRow("app icon set") << "larkspan/app_icon" << "set";
    // This channel does have a native side, yet a method it doesn't know must get the same answer
    // as a channel without one.
    QTest::newRow("unknown method") << "larkspan/plugins/preferences" << "dropEverything";
}

void TestPluginRegistration::channelsWithoutNativeSideFail()
{
    QFETCH(QString, channel);
    QFETCH(QString, method);
    RecordingRegistry registry;
    RegisterGeneratedPlugins(&registry);
    // The channel uses the recording registry's messenger, the one the natives were registered on,
    // so a known call could be answered.
    const engine::MethodChannel ch(&registry.messenger, channel);
    const engine::MethodResult result = awaitSync(ch.invokeMethod(method));
    QCOMPARE(result.kind, engine::MethodResult::Kind::NotImplemented);
}

void TestPluginRegistration::appWideStoreOpensOnTheEngine()
{
    // Without a window there is no engine to answer: opening fails, and may be tried again.
    QVERIFY_THROWS_EXCEPTION(plugins::PluginException, awaitSync(plugins::PreferenceStore::getInstance()));
    // The failed attempt must leave no half-open store behind, or the retry below would get that
    // one.
    QVERIFY(!plugins::PreferenceStore::instance());

    // From here on there is an engine with the natives registered on it, so the same call that
    // failed above now succeeds.
    engine::ViewController vc;
    RegisterGeneratedPlugins(&vc);
    plugins::PreferenceStore *store = awaitSync(plugins::PreferenceStore::getInstance());
    QVERIFY(store && store->isOpen());
    QCOMPARE(plugins::PreferenceStore::instance(), store);
    // Asking again returns the same object, so the whole app shares one store.
    QCOMPARE(awaitSync(plugins::PreferenceStore::getInstance()), store);
}

LARK_TEST_MAIN(TestPluginRegistration)
#include "tst_plugin_registration.moc"
