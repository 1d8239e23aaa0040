#pragma once
// Native side of passkeys: this desktop has no platform authenticator, and says so.

#include "engine/method_channel.h"
#include "engine/plugin_registry.h"

#include <QObject>

namespace plugins {

class PasskeysNative : public QObject {
    Q_OBJECT
public:
    explicit PasskeysNative(engine::BinaryMessenger *messenger);
    static void registerWith(engine::PluginRegistrar *registrar);

private:
    engine::MethodResult handle(const engine::MethodCall &call);

    engine::MethodChannel m_channel;
};

}  // namespace plugins
