/*
 * Fetches the device facts as one map over the channel; a reply that is not a map comes back
 * empty.
 */
#include "plugins/client/device_info_client.h"

#include "plugins/plugin_channels.h"

namespace plugins {

DeviceInfoClient::DeviceInfoClient(engine::BinaryMessenger *messenger) : m_channel(channels::deviceInfo, messenger) {}

QCoro::Task<QVariantMap> DeviceInfoClient::info() const
{
    const QVariant value = co_await m_channel.call(QStringLiteral("getInfo"));
    co_return value.toMap();
}

}  // namespace plugins
