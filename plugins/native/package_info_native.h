#pragma once
// Native side of package information: name, version and build number fixed by the build.

#include "engine/method_channel.h"
#include "engine/plugin_registry.h"

#include <QObject>

namespace plugins {

class PackageInfoNative : public QObject {
    Q_OBJECT
public:
    explicit PackageInfoNative(engine::BinaryMessenger *messenger);
    static void registerWith(engine::PluginRegistrar *registrar);

private:
    engine::MethodResult handle(const engine::MethodCall &call);

    engine::MethodChannel m_channel;
};

}  // namespace plugins
