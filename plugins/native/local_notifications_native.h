#pragma once
// Native side of local notifications: a client of the desktop notification service on the session bus.

#include "engine/method_channel.h"
#include "engine/plugin_registry.h"

#include <QHash>
#include <QObject>

namespace plugins {

class LocalNotificationsNative : public QObject {
    Q_OBJECT
public:
    static inline const QString kService = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

    explicit LocalNotificationsNative(engine::BinaryMessenger *messenger);
    static void registerWith(engine::PluginRegistrar *registrar);

private:
    void handle(const engine::MethodCall &call, engine::MethodChannel::ResultSink sink);

    engine::MethodChannel m_channel;
    QHash<qint64, uint> m_serverIds;  // the app's id -> the service's id
};

}  // namespace plugins
