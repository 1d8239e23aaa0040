/*
 * Turns each request into one method call with named arguments on the notifications channel and
 * waits for its answer. A failed call reaches the awaiting caller as the channel's
 * PluginException.
 */
#include "plugins/client/local_notifications_client.h"

#include "plugins/plugin_channels.h"

namespace plugins {

LocalNotificationsClient::LocalNotificationsClient(engine::BinaryMessenger *messenger)
    : m_channel(channels::localNotifications, messenger)
{
}

QCoro::Task<bool> LocalNotificationsClient::initialize() const
{
    const QVariant present = co_await m_channel.call(QStringLiteral("initialize"));
    // An answer without a value converts to false, so it counts as no notification service.
    co_return present.toBool();
}

QCoro::Task<void> LocalNotificationsClient::show(qint64 id, const QString &title, const QString &body) const
{
    const QVariantMap args{{QStringLiteral("id"), qlonglong(id)}, {QStringLiteral("title"), title}, {QStringLiteral("body"), body}};
    co_await m_channel.call(QStringLiteral("show"), args);
}

QCoro::Task<void> LocalNotificationsClient::cancel(qint64 id) const
{
    const QVariantMap args{{QStringLiteral("id"), qlonglong(id)}};
    co_await m_channel.call(QStringLiteral("cancel"), args);
}

}  // namespace plugins
