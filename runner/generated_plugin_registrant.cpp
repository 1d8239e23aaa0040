/*
 * Connects each native plugin to the engine: for every plugin in turn it asks the registry for a
 * registrar under a fixed string key and passes that registrar to the plugin's registerWith. The
 * calls run one after another on the caller's thread, so a plugin further down registers after
 * those above it have returned.
 */
#include "runner/generated_plugin_registrant.h"

#include "plugins/native/analytics_native.h"
#include "plugins/native/cloud_core_native.h"
#include "plugins/native/cloud_messaging_native.h"
#include "plugins/native/crash_reporting_native.h"
#include "plugins/native/deep_links_native.h"
#include "plugins/native/device_info_native.h"
#include "plugins/native/dock_badge_native.h"
#include "plugins/native/local_notifications_native.h"
#include "plugins/native/package_info_native.h"
#include "plugins/native/passkeys_native.h"
#include "plugins/native/preference_store_native.h"
#include "plugins/native/qr_scanner_native.h"
#include "plugins/native/share_sheet_native.h"
#include "plugins/native/url_opener_native.h"

// REGISTRY is used unchecked and must not be null. MainWindow passes its view controller here as
// the last step of awakeFromNib, once the window channel and the event filters are in place.
void RegisterGeneratedPlugins(engine::PluginRegistry *registry)
{
    using namespace plugins;
    // The order is the one the app relies on; each key is the native class's name.
    DeepLinksNative::registerWith(registry->registrarForPlugin(QStringLiteral("DeepLinksNative")));
    DeviceInfoNative::registerWith(registry->registrarForPlugin(QStringLiteral("DeviceInfoNative")));
    AnalyticsNative::registerWith(registry->registrarForPlugin(QStringLiteral("AnalyticsNative")));
    // The key is a plain string that the compiler does not tie to the class, so renaming a class
    // means changing its literal as well.
    CloudCoreNative::registerWith(registry->registrarForPlugin(QStringLiteral("CloudCoreNative")));
    CrashReportingNative::registerWith(registry->registrarForPlugin(QStringLiteral("CrashReportingNative")));
    CloudMessagingNative::registerWith(registry->registrarForPlugin(QStringLiteral("CloudMessagingNative")));
    LocalNotificationsNative::registerWith(registry->registrarForPlugin(QStringLiteral("LocalNotificationsNative")));
    DockBadgeNative::registerWith(registry->registrarForPlugin(QStringLiteral("DockBadgeNative")));
    QrScannerNative::registerWith(registry->registrarForPlugin(QStringLiteral("QrScannerNative")));
    PackageInfoNative::registerWith(registry->registrarForPlugin(QStringLiteral("PackageInfoNative")));
    PasskeysNative::registerWith(registry->registrarForPlugin(QStringLiteral("PasskeysNative")));
    ShareSheetNative::registerWith(registry->registrarForPlugin(QStringLiteral("ShareSheetNative")));
    PreferenceStoreNative::registerWith(registry->registrarForPlugin(QStringLiteral("PreferenceStoreNative")));
    UrlOpenerNative::registerWith(registry->registrarForPlugin(QStringLiteral("UrlOpenerNative")));
}
