/*
 * Turns link text from the deep-links client into parsed links along two paths: a caller asks for
 * the launch link through takeInitial, while later links arrive by signal and are emitted again.
 * Both go through DeepLink::parse, so text that is not for the app is dropped either way.
 */
#include "core/deep_link_service.h"

#include "plugins/client/deep_links_client.h"

DeepLinkService &DeepLinkService::instance()
{
    static DeepLinkService *service = new DeepLinkService(plugins::DeepLinksClient::instance());
    return *service;
}

DeepLinkService::DeepLinkService(plugins::DeepLinksClient *client, QObject *parent)
    : QObject(parent), m_client(client)
{
    // With a null client the service still exists, but it emits nothing and takeInitial gives
    // none.
    if (!client)
        return;
    connect(client, &plugins::DeepLinksClient::linkReceived, this, [this](const QString &text) {
        if (const std::optional<DeepLink> link = DeepLink::parse(text))
            emit links(*link);
    });
}

QCoro::Task<std::optional<DeepLink>> DeepLinkService::takeInitial()
{
    QPointer<plugins::DeepLinksClient> client = m_client;
    if (!client)
        co_return std::nullopt;
    std::optional<QString> text;
    try {
        QCoro::Task<std::optional<QString>> asking = client->initialLink();
        text = co_await std::move(asking);
    } catch (...) {
        // No launch link rather than a failed start: the shell opens as usual.
        co_return std::nullopt;
    }
    if (!text)
        co_return std::nullopt;
    co_return DeepLink::parse(*text);
}
