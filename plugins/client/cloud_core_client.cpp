/*
 * Passes project start-up and the query for started projects to the cloud core channel, keeping no
 * record here of what has been started.
 */
#include "plugins/client/cloud_core_client.h"

#include "plugins/plugin_channels.h"

namespace plugins {

CloudCoreClient::CloudCoreClient(engine::BinaryMessenger *messenger) : m_channel(channels::cloudCore, messenger) {}

QCoro::Task<void> CloudCoreClient::initializeApp(const CloudOptions &options) const
{
    const QVariantMap args{{QStringLiteral("options"), options.toMap()}};
    co_await m_channel.call(QStringLiteral("initializeApp"), args);
}

QCoro::Task<QStringList> CloudCoreClient::apps() const
{
    // A null reply reads as an empty list.
    const QVariant names = co_await m_channel.call(QStringLiteral("apps"));
    co_return names.toStringList();
}

}  // namespace plugins
