/*
 * Asks the URL-opener channel whether a link can be opened, or to open it, and hands the reply
 * back as a bool.
 */
#include "plugins/client/url_opener_client.h"

#include "plugins/plugin_channels.h"

namespace plugins {

UrlOpenerClient::UrlOpenerClient(engine::BinaryMessenger *messenger) : m_channel(channels::urlOpener, messenger) {}

QCoro::Task<bool> UrlOpenerClient::canLaunch(const QUrl &url) const
{
    // Fully encoded, so a space in the path travels as %20 and the other side receives plain
    // ASCII.
    const QVariantMap args{{QStringLiteral("url"), url.toString(QUrl::FullyEncoded)}};
    const QVariant ok = co_await m_channel.call(QStringLiteral("canLaunch"),
                                                args);
    // A null reply reads as false.
    co_return ok.toBool();
}

QCoro::Task<bool> UrlOpenerClient::launch(const QUrl &url) const
{
    const QVariantMap args{{QStringLiteral("url"), url.toString(QUrl::FullyEncoded)}};
    const QVariant ok = co_await m_channel.call(QStringLiteral("launch"),
                                                args);
    co_return ok.toBool();
}

}  // namespace plugins
