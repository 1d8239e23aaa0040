/*
 * Receives links on an event channel and re-emits them as linkReceived, while the launch link is
 * fetched on request through m_channel. The constructor installs the event handler before it posts
 * "listen", since that post releases the waiting links.
 */
#include "plugins/client/deep_links_client.h"

#include "engine/method_channel.h"
#include "plugins/plugin_channels.h"

#include <QPointer>

namespace plugins {

DeepLinksClient *DeepLinksClient::instance()
{
    static DeepLinksClient *client = new DeepLinksClient();  // lives as long as the app
    return client;
}

DeepLinksClient::DeepLinksClient(engine::BinaryMessenger *messenger, QObject *parent)
    : QObject(parent), m_channel(channels::deepLinks, messenger)
{
    // The handler may outlive the client. A well-formed link that arrives afterwards is dropped
    // but still answered with success.
    QPointer<DeepLinksClient> self(this);
    engine::MethodChannel(m_channel.messenger(), channels::deepLinkEvents)
        .setSyncMethodCallHandler([self](const engine::MethodCall &call) {
            if (call.method != QLatin1String("onLink") || call.arguments.typeId() != QMetaType::QString)
                return engine::MethodResult::notImplemented();
            if (self)
                emit self->linkReceived(call.arguments.toString());
            return engine::MethodResult::success();
        });
    // Links that came in before anyone listened are sent now.
    m_channel.post(QStringLiteral("listen"));
}

QCoro::Task<std::optional<QString>> DeepLinksClient::initialLink() const
{
    const QVariant link = co_await m_channel.call(QStringLiteral("getInitialLink"));
    // A reply that is not a string means no launch link, which keeps none distinct from an empty
    // one.
    if (link.typeId() != QMetaType::QString)
        co_return std::nullopt;
    co_return link.toString();
}

}  // namespace plugins
