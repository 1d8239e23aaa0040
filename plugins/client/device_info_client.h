#pragma once
// The app's end of device information (present for completeness; the app does not use it).

#include "plugins/client/plugin_channel.h"

#include <QVariantMap>

namespace plugins {

class DeviceInfoClient {
public:
    explicit DeviceInfoClient(engine::BinaryMessenger *messenger = nullptr);
    // computerName, osName, osVersion, prettyName, kernelVersion, arch.
    QCoro::Task<QVariantMap> info() const;

private:
    PluginChannel m_channel;
};

}  // namespace plugins
