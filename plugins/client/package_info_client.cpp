/*
 * Fetches all package fields with one call and copies them by name into a PackageInfo.
 */
#include "plugins/client/package_info_client.h"

#include "plugins/plugin_channels.h"

namespace plugins {

PackageInfoClient::PackageInfoClient(engine::BinaryMessenger *messenger) : m_channel(channels::packageInfo, messenger) {}

QCoro::Task<PackageInfo> PackageInfoClient::fromPlatform() const
{
    const QVariantMap info = (co_await m_channel.call(QStringLiteral("getAll"))).toMap();
    // The order must follow the fields of PackageInfo. A key the answer leaves out gives an empty
    // string.
    co_return PackageInfo{info.value(QStringLiteral("appName")).toString(),
                          info.value(QStringLiteral("packageName")).toString(),
                          info.value(QStringLiteral("version")).toString(),
                          info.value(QStringLiteral("buildNumber")).toString()};
}

}  // namespace plugins
