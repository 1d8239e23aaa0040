/*
 * Packs analytics events into a method name and an argument map; the public helpers all end in
 * send, the one place that reads the collection switch and reaches the channel.
 */
#include "plugins/client/analytics_client.h"

#include "plugins/plugin_channels.h"

namespace plugins {

AnalyticsClient::AnalyticsClient(engine::BinaryMessenger *messenger) : m_channel(channels::analytics, messenger) {}

// Takes its arguments by value, so the coroutine owns them although logEvent hands back the task
// without awaiting it.
QCoro::Task<void> AnalyticsClient::send(QString method, QVariantMap arguments) const
{
    if (!m_enabled)
        co_return;
    co_await m_channel.call(method, arguments);
}

QCoro::Task<void> AnalyticsClient::logEvent(const QString &name, const QVariantMap &parameters) const
{
    return send(QStringLiteral("logEvent"),
                {{QStringLiteral("name"), name}, {QStringLiteral("parameters"), parameters}});
}

QCoro::Task<void> AnalyticsClient::logScreenView(const std::optional<QString> &screenName) const
{
    // Without a name the event still goes out, with empty parameters; "Home" gives {"screen_name":
    // "Home"}.
    QVariantMap parameters;
    if (screenName)
        parameters.insert(QStringLiteral("screen_name"), *screenName);
    return logEvent(QStringLiteral("screen_view"), parameters);
}

QCoro::Task<void> AnalyticsClient::logLogin(const QString &method) const
{
    return logEvent(QStringLiteral("login"), {{QStringLiteral("method"), method}});
}

QCoro::Task<void> AnalyticsClient::logSignUp(const QString &method) const
{
    return logEvent(QStringLiteral("sign_up"), {{QStringLiteral("method"), method}});
}

QCoro::Task<void> AnalyticsClient::setUserId(const std::optional<QString> &id) const
{
    // No id is sent as a null value under "id", not as a missing key.
    return send(QStringLiteral("setUserId"), {{QStringLiteral("id"), id ? QVariant(*id) : QVariant()}});
}

}  // namespace plugins
