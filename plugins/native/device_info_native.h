#pragma once
// Native side of device information: host name, system and processor of this machine.

#include "engine/method_channel.h"
#include "engine/plugin_registry.h"

#include <QObject>

namespace plugins {

class DeviceInfoNative : public QObject {
    Q_OBJECT
public:
    explicit DeviceInfoNative(engine::BinaryMessenger *messenger);
    static void registerWith(engine::PluginRegistrar *registrar);

private:
    engine::MethodResult handle(const engine::MethodCall &call);

    engine::MethodChannel m_channel;
};

}  // namespace plugins
