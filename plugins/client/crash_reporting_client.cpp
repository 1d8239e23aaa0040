/*
 * Forwards crash reporting calls to their channel as named arguments. The collection switch is not
 * cached here: both setting and reading it go through the channel, and unlike the analytics client
 * nothing is held back locally while it is off.
 */
#include "plugins/client/crash_reporting_client.h"

#include "plugins/plugin_channels.h"

namespace plugins {

CrashReportingClient::CrashReportingClient(engine::BinaryMessenger *messenger)
    : m_channel(channels::crashReporting, messenger)
{
}

QCoro::Task<void> CrashReportingClient::setCollectionEnabled(bool enabled) const
{
    const QVariantMap args{{QStringLiteral("enabled"), enabled}};
    co_await m_channel.call(QStringLiteral("setCollectionEnabled"), args);
}

QCoro::Task<bool> CrashReportingClient::isCollectionEnabled() const
{
    // A null reply reads as false, that is, collection off.
    const QVariant on = co_await m_channel.call(QStringLiteral("isCollectionEnabled"));
    co_return on.toBool();
}

QCoro::Task<void> CrashReportingClient::setCustomKey(const QString &key, const QVariant &value) const
{
    // The value goes into the map as the variant it came in, with no conversion to text.
    const QVariantMap args{{QStringLiteral("key"), key}, {QStringLiteral("value"), value}};
    co_await m_channel.call(QStringLiteral("setCustomKey"),
                            args);
}

QCoro::Task<void> CrashReportingClient::setUserIdentifier(const QString &id) const
{
    const QVariantMap args{{QStringLiteral("id"), id}};
    co_await m_channel.call(QStringLiteral("setUserIdentifier"), args);
}

QCoro::Task<void> CrashReportingClient::log(const QString &message) const
{
    const QVariantMap args{{QStringLiteral("message"), message}};
    co_await m_channel.call(QStringLiteral("log"), args);
}

QCoro::Task<bool> CrashReportingClient::recordError(const QString &exception, const QString &reason,
                                                    const std::optional<QString> &stackTrace, bool fatal) const
{
    QVariantMap args{{QStringLiteral("exception"), exception},
                     {QStringLiteral("reason"), reason},
                     {QStringLiteral("fatal"), fatal}};
    // Without a trace the key is left out altogether; an empty trace is still sent as an empty
    // string.
    if (stackTrace)
        args.insert(QStringLiteral("stackTrace"), *stackTrace);
    // The reply tells whether the record was kept; a null one counts as not kept.
    const QVariant kept = co_await m_channel.call(QStringLiteral("recordError"), args);
    co_return kept.toBool();
}

}  // namespace plugins
