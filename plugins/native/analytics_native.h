#pragma once
// Native side of analytics: collection is off on this desktop, so every call is taken and dropped.

#include "engine/method_channel.h"
#include "engine/plugin_registry.h"

#include <QObject>

namespace plugins {

class AnalyticsNative : public QObject {
    Q_OBJECT
public:
    explicit AnalyticsNative(engine::BinaryMessenger *messenger);
    static void registerWith(engine::PluginRegistrar *registrar);

    // Calls that reached this side; the app's gate should keep it at zero.
    int callsReceived() const { return m_calls; }

private:
    engine::MethodResult handle(const engine::MethodCall &call);
    int m_calls = 0;
    engine::MethodChannel m_channel;
};

}  // namespace plugins
