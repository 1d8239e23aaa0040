#pragma once
// Native side of the share sheet: this desktop has none, so the text goes to the clipboard.

#include "engine/method_channel.h"
#include "engine/plugin_registry.h"

#include <QObject>

namespace plugins {

class ShareSheetNative : public QObject {
    Q_OBJECT
public:
    explicit ShareSheetNative(engine::BinaryMessenger *messenger);
    static void registerWith(engine::PluginRegistrar *registrar);

private:
    engine::MethodResult handle(const engine::MethodCall &call);

    engine::MethodChannel m_channel;
};

}  // namespace plugins
