/*
 * Keeps the started cloud projects in memory, by name, and serves them over the cloud-core
 * channel. An initializeApp call has its options checked and then recorded under its name, while
 * apps lists the names recorded so far. Both work on m_apps, which lives as long as this object.
 */
#include "plugins/native/cloud_core_native.h"

#include "plugins/plugin_channels.h"

#include <QPointer>

namespace plugins {

CloudCoreNative::CloudCoreNative(engine::BinaryMessenger *messenger) : m_channel(messenger, channels::cloudCore)
{
    // Guarded, so a call that outlives this object is answered with notImplemented.
    QPointer<CloudCoreNative> self(this);
    m_channel.setSyncMethodCallHandler([self](const engine::MethodCall &call) {
        return self ? self->handle(call) : engine::MethodResult::notImplemented();
    });
}

void CloudCoreNative::registerWith(engine::PluginRegistrar *registrar)
{
    registrar->keepAlive(std::make_shared<CloudCoreNative>(registrar->messenger()));
}

engine::MethodResult CloudCoreNative::handle(const engine::MethodCall &call)
{
    const QVariantMap args = call.arguments.toMap();
    if (call.method == QLatin1String("apps"))
        return engine::MethodResult::success(QVariant(QStringList(m_apps.keys())));
    if (call.method != QLatin1String("initializeApp"))
        return engine::MethodResult::notImplemented();

    QString name = args.value(QStringLiteral("name")).toString();
    // A call without a name and one naming "[DEFAULT]" therefore mean the same project.
    if (name.isEmpty())
        name = QStringLiteral("[DEFAULT]");
    const QVariantMap options = args.value(QStringLiteral("options")).toMap();
    // Checked in this order, so when both are missing the error names appId. A value of spaces
    // alone counts as missing, but accepted values are stored untrimmed.
    for (const char *required : {"appId", "projectId"}) {
        if (options.value(QLatin1String(required)).toString().trimmed().isEmpty())
            return engine::MethodResult::error(QStringLiteral("invalid_options"),
                                               QStringLiteral("The cloud project options lack ")
                                                   + QLatin1String(required));
    }
    // Starting a name again with equal options succeeds, so a repeated call does no harm. Any
    // difference, even one extra key, is refused and the first options stay.
    const auto existing = m_apps.constFind(name);
    if (existing != m_apps.cend() && existing.value() != options)
        return engine::MethodResult::error(QStringLiteral("duplicate_app"),
                                           QStringLiteral("The project ") + name
                                               + QStringLiteral(" is already started with other options"));
    m_apps.insert(name, options);
    return engine::MethodResult::success(QVariantMap{{QStringLiteral("name"), name},
                                                     {QStringLiteral("options"), options}});
}

}  // namespace plugins
