/*
 * Answers the app's passkey calls where none can be carried out: the support query gets false, the
 * operations get an error, and unknown names get notImplemented. No state is kept between calls.
 */
#include "plugins/native/passkeys_native.h"

#include "plugins/plugin_channels.h"

#include <QPointer>

namespace plugins {

PasskeysNative::PasskeysNative(engine::BinaryMessenger *messenger) : m_channel(messenger, channels::passkeys)
{
    QPointer<PasskeysNative> self(this);
    m_channel.setSyncMethodCallHandler([self](const engine::MethodCall &call) {
        return self ? self->handle(call) : engine::MethodResult::notImplemented();
    });
}

void PasskeysNative::registerWith(engine::PluginRegistrar *registrar)
{
    registrar->keepAlive(std::make_shared<PasskeysNative>(registrar->messenger()));
}

engine::MethodResult PasskeysNative::handle(const engine::MethodCall &call)
{
    // A success that holds false, so the app can ask without handling an error.
    if (call.method == QLatin1String("isSupported"))
        return engine::MethodResult::success(false);
    // Known names, hence an error code the app can tell from notImplemented.
    if (call.method == QLatin1String("register") || call.method == QLatin1String("authenticate")
        || call.method == QLatin1String("cancel"))
        return engine::MethodResult::error(QStringLiteral("unsupported"),
                                           QStringLiteral("Passkeys are not supported on this device."));
    return engine::MethodResult::notImplemented();
}

}  // namespace plugins
