#include "plugins/native/qr_scanner_native.h"

#include "plugins/plugin_channels.h"

#include <QPointer>

namespace plugins {

QrScannerNative::QrScannerNative(engine::BinaryMessenger *messenger) : m_channel(messenger, channels::qrScanner)
{
    QPointer<QrScannerNative> self(this);
    m_channel.setSyncMethodCallHandler([self](const engine::MethodCall &call) {
        return self ? self->handle(call) : engine::MethodResult::notImplemented();
    });
}

void QrScannerNative::registerWith(engine::PluginRegistrar *registrar)
{
    registrar->keepAlive(std::make_shared<QrScannerNative>(registrar->messenger()));
}

engine::MethodResult QrScannerNative::handle(const engine::MethodCall &call)
{
    if (call.method == QLatin1String("state"))
        return engine::MethodResult::success(QVariantMap{{QStringLiteral("hasCamera"), false},
                                                         {QStringLiteral("hasTorch"), false},
                                                         {QStringLiteral("running"), false}});
    if (call.method == QLatin1String("start"))
        return engine::MethodResult::error(QStringLiteral("unsupported"),
                                           QStringLiteral("No camera is present on this device."));
    // Stopping or toggling the torch of a camera that never runs does nothing.
    if (call.method == QLatin1String("stop") || call.method == QLatin1String("toggleTorch"))
        return engine::MethodResult::success();
    return engine::MethodResult::notImplemented();
}

}  // namespace plugins
