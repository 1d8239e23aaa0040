#pragma once
// The app's end of local notifications: the desktop notification service over the session bus.

#include "plugins/client/plugin_channel.h"

namespace plugins {

class LocalNotificationsClient {
public:
    explicit LocalNotificationsClient(engine::BinaryMessenger *messenger = nullptr);

    // True when the desktop has a notification service.
    QCoro::Task<bool> initialize() const;
    QCoro::Task<void> show(qint64 id, const QString &title, const QString &body) const;
    QCoro::Task<void> cancel(qint64 id) const;

private:
    PluginChannel m_channel;
};

}  // namespace plugins
