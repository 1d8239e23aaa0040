/*
 * Defines one shared string per plugin channel, and a second one where a plugin also has an events
 * channel. The variables are inline, so the header can be included in many sources and still yield
 * a single object for each name. Messages find their handler by these strings, so both ends must
 * use the same value.
 */
#pragma once
// The channel names that a plugin's native side and its client agree on.

#include <QString>

namespace plugins::channels {

inline const QString deepLinks = QStringLiteral("larkspan/plugins/deep_links");
inline const QString deepLinkEvents = QStringLiteral("larkspan/plugins/deep_links/events");
inline const QString deviceInfo = QStringLiteral("larkspan/plugins/device_info");
inline const QString analytics = QStringLiteral("larkspan/plugins/analytics");
inline const QString cloudCore = QStringLiteral("larkspan/plugins/cloud_core");
inline const QString crashReporting = QStringLiteral("larkspan/plugins/crash_reporting");
inline const QString cloudMessaging = QStringLiteral("larkspan/plugins/cloud_messaging");
inline const QString cloudMessagingEvents = QStringLiteral("larkspan/plugins/cloud_messaging/events");
inline const QString localNotifications = QStringLiteral("larkspan/plugins/local_notifications");
inline const QString dockBadge = QStringLiteral("larkspan/plugins/dock_badge");
inline const QString qrScanner = QStringLiteral("larkspan/plugins/qr_scanner");
// The scanner takes its calls on the name above and uses this one in the other direction, for
// onFrame, onDetect and onError.
inline const QString qrScannerEvents = QStringLiteral("larkspan/plugins/qr_scanner/events");
inline const QString packageInfo = QStringLiteral("larkspan/plugins/package_info");
inline const QString passkeys = QStringLiteral("larkspan/plugins/passkeys");
inline const QString shareSheet = QStringLiteral("larkspan/plugins/share_sheet");
inline const QString preferences = QStringLiteral("larkspan/plugins/preferences");
inline const QString urlOpener = QStringLiteral("larkspan/plugins/url_opener");

}  // namespace plugins::channels
