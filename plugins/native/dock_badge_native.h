#pragma once
// Native side of the dock badge: the launcher-entry count on the session bus; below 1 it is hidden.

#include "engine/method_channel.h"
#include "engine/plugin_registry.h"

#include <QObject>

namespace plugins {

class DockBadgeNative : public QObject {
    Q_OBJECT
public:
    static inline const QString kInterface = QStringLiteral("com.canonical.Unity.LauncherEntry");
    // The entry the badge belongs to: the installed .desktop file.
    static inline const QString kAppUri = QStringLiteral("application://larkspan.desktop");

    explicit DockBadgeNative(engine::BinaryMessenger *messenger);
    static void registerWith(engine::PluginRegistrar *registrar);

    // Emits the launcher-entry update; false when there is no session bus.
    static bool publish(qint64 count);

private:
    engine::MethodResult handle(const engine::MethodCall &call);

    engine::MethodChannel m_channel;
};

}  // namespace plugins
