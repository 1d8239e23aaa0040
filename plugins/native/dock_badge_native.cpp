/*
 * Turns a count from the app into a launcher-entry signal on the session bus. handle unpacks the
 * "set" call and publish does the sending; publish is static and keeps no state, so it also works
 * without a plugin object.
 */
#include "plugins/native/dock_badge_native.h"

#include "plugins/plugin_channels.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QPointer>

namespace plugins {

DockBadgeNative::DockBadgeNative(engine::BinaryMessenger *messenger) : m_channel(messenger, channels::dockBadge)
{
    QPointer<DockBadgeNative> self(this);
    m_channel.setSyncMethodCallHandler([self](const engine::MethodCall &call) {
        return self ? self->handle(call) : engine::MethodResult::notImplemented();
    });
}

void DockBadgeNative::registerWith(engine::PluginRegistrar *registrar)
{
    registrar->keepAlive(std::make_shared<DockBadgeNative>(registrar->messenger()));
}

bool DockBadgeNative::publish(qint64 count)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    const bool visible = count >= 1;
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/dev/larkspan/LauncherEntry"), kInterface,
                                                     QStringLiteral("Update"));
    // A count of 5 goes out as 5 and visible; 0 or -3 goes out as 0 and hidden.
    signal << kAppUri
           << QVariantMap{{QStringLiteral("count"), qint64(visible ? count : 0)},
                          {QStringLiteral("count-visible"), visible}};
    // True means only that the signal was queued; signals have no reply, so whether a launcher
    // took it stays unknown.
    return bus.send(signal);
}

engine::MethodResult DockBadgeNative::handle(const engine::MethodCall &call)
{
    if (call.method != QLatin1String("set"))
        return engine::MethodResult::notImplemented();
    // A missing or non-numeric count converts to 0, which hides the badge.
    const qint64 count = call.arguments.toMap().value(QStringLiteral("count")).toLongLong();
    if (!publish(count))
        return engine::MethodResult::error(QStringLiteral("unavailable"), QStringLiteral("No session bus"));
    return engine::MethodResult::success();
}

}  // namespace plugins
