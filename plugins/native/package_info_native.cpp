/*
 * Answers "getAll" with the app's identity as a map of four texts. All four are compiled in, so
 * the answer stays the same for the life of the binary; other methods get notImplemented.
 */
#include "plugins/native/package_info_native.h"

#include "plugins/plugin_channels.h"

#include <QPointer>

namespace plugins {

PackageInfoNative::PackageInfoNative(engine::BinaryMessenger *messenger) : m_channel(messenger, channels::packageInfo)
{
    QPointer<PackageInfoNative> self(this);
    m_channel.setSyncMethodCallHandler([self](const engine::MethodCall &call) {
        return self ? self->handle(call) : engine::MethodResult::notImplemented();
    });
}

void PackageInfoNative::registerWith(engine::PluginRegistrar *registrar)
{
    registrar->keepAlive(std::make_shared<PackageInfoNative>(registrar->messenger()));
}

engine::MethodResult PackageInfoNative::handle(const engine::MethodCall &call)
{
    if (call.method != QLatin1String("getAll"))
        return engine::MethodResult::notImplemented();
    // QStringLiteral takes only string literals, so the build must define these macros as quoted
    // text, the build number included.
    return engine::MethodResult::success(QVariantMap{
        {QStringLiteral("appName"), QStringLiteral(LARKSPAN_APP_NAME)},
        {QStringLiteral("packageName"), QStringLiteral(LARKSPAN_PACKAGE_NAME)},
        {QStringLiteral("version"), QStringLiteral(LARKSPAN_VERSION)},
        {QStringLiteral("buildNumber"), QStringLiteral(LARKSPAN_BUILD_NUMBER)},
    });
}

}  // namespace plugins
