#pragma once
// Native side of the URL opener: hands http, https and mailto links to the desktop, refuses the rest.

#include "engine/method_channel.h"
#include "engine/plugin_registry.h"

#include <QObject>
#include <QUrl>

namespace plugins {

class UrlOpenerNative : public QObject {
    Q_OBJECT
public:
    explicit UrlOpenerNative(engine::BinaryMessenger *messenger);
    static void registerWith(engine::PluginRegistrar *registrar);

    // Only web and mail links leave the app; file:, custom schemes and the like never do.
    static bool isAllowed(const QUrl &url);

private:
    engine::MethodResult handle(const engine::MethodCall &call);

    engine::MethodChannel m_channel;
};

}  // namespace plugins
