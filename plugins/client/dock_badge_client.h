#pragma once
// The app's end of the dock badge: the number on the launcher entry; below 1 removes it.

#include "plugins/client/plugin_channel.h"

namespace plugins {

class DockBadgeClient {
public:
    explicit DockBadgeClient(engine::BinaryMessenger *messenger = nullptr);
    QCoro::Task<void> setCount(qint64 count) const;

private:
    PluginChannel m_channel;
};

}  // namespace plugins
