#pragma once
// Native side of the cloud project's initialisation: checks the options and keeps the started projects.

#include "engine/method_channel.h"
#include "engine/plugin_registry.h"

#include <QObject>
#include <QVariantMap>

namespace plugins {

class CloudCoreNative : public QObject {
    Q_OBJECT
public:
    explicit CloudCoreNative(engine::BinaryMessenger *messenger);
    static void registerWith(engine::PluginRegistrar *registrar);

private:
    engine::MethodResult handle(const engine::MethodCall &call);

    engine::MethodChannel m_channel;
    QMap<QString, QVariantMap> m_apps;  // name -> options
};

}  // namespace plugins
