/*
 * Sends the badge count over the channel unchanged, zero and negative numbers included, leaving
 * their meaning to the receiver.
 */
#include "plugins/client/dock_badge_client.h"

#include "plugins/plugin_channels.h"

namespace plugins {

DockBadgeClient::DockBadgeClient(engine::BinaryMessenger *messenger) : m_channel(channels::dockBadge, messenger) {}

QCoro::Task<void> DockBadgeClient::setCount(qint64 count) const
{
    const QVariantMap args{{QStringLiteral("count"), qlonglong(count)}};
    co_await m_channel.call(QStringLiteral("set"), args);
}

}  // namespace plugins
