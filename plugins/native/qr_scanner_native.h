#pragma once
// Native side of the camera QR scanner: until a camera layer exists it reports that no camera is present.

#include "engine/method_channel.h"
#include "engine/plugin_registry.h"

#include <QObject>

namespace plugins {

class QrScannerNative : public QObject {
    Q_OBJECT
public:
    explicit QrScannerNative(engine::BinaryMessenger *messenger);
    static void registerWith(engine::PluginRegistrar *registrar);

private:
    engine::MethodResult handle(const engine::MethodCall &call);

    engine::MethodChannel m_channel;
};

}  // namespace plugins
