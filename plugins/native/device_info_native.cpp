/*
 * Answers the app's "getInfo" call with a map describing the machine it runs on. Each call asks
 * QSysInfo again and nothing is stored; other method names get notImplemented.
 */
#include "plugins/native/device_info_native.h"

#include "plugins/plugin_channels.h"

#include <QPointer>
#include <QSysInfo>

namespace plugins {

DeviceInfoNative::DeviceInfoNative(engine::BinaryMessenger *messenger) : m_channel(messenger, channels::deviceInfo)
{
    QPointer<DeviceInfoNative> self(this);
    m_channel.setSyncMethodCallHandler([self](const engine::MethodCall &call) {
        return self ? self->handle(call) : engine::MethodResult::notImplemented();
    });
}

void DeviceInfoNative::registerWith(engine::PluginRegistrar *registrar)
{
    registrar->keepAlive(std::make_shared<DeviceInfoNative>(registrar->messenger()));
}

engine::MethodResult DeviceInfoNative::handle(const engine::MethodCall &call)
{
    if (call.method != QLatin1String("getInfo"))
        return engine::MethodResult::notImplemented();
    // osName is a short identifier, while prettyName is text meant for display; arch is the
    // processor the app runs on, which can differ from the one it was built for.
    return engine::MethodResult::success(QVariantMap{
        {QStringLiteral("computerName"), QSysInfo::machineHostName()},
        {QStringLiteral("osName"), QSysInfo::productType()},
        {QStringLiteral("osVersion"), QSysInfo::productVersion()},
        {QStringLiteral("prettyName"), QSysInfo::prettyProductName()},
        {QStringLiteral("kernelVersion"), QSysInfo::kernelVersion()},
        {QStringLiteral("arch"), QSysInfo::currentCpuArchitecture()},
    });
}

}  // namespace plugins
