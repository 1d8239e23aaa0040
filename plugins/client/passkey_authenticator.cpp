/*
 * Passes each passkey request to the native side with the caller's options unchanged and converts
 * the answer to a plain bool or map. Refusals are not translated here: they leave as the exception
 * that the channel's call() throws.
 */
#include "plugins/client/passkey_authenticator.h"

#include "plugins/plugin_channels.h"

namespace plugins {

PasskeyAuthenticator::PasskeyAuthenticator(engine::BinaryMessenger *messenger) : m_channel(channels::passkeys, messenger) {}

QCoro::Task<bool> PasskeyAuthenticator::isSupported() const
{
    const QVariant supported = co_await m_channel.call(QStringLiteral("isSupported"));
    co_return supported.toBool();
}

QCoro::Task<QVariantMap> PasskeyAuthenticator::registerCredential(const QVariantMap &options) const
{
    const QVariant result = co_await m_channel.call(QStringLiteral("register"), options);
    co_return result.toMap();
}

QCoro::Task<QVariantMap> PasskeyAuthenticator::authenticate(const QVariantMap &options) const
{
    const QVariant result = co_await m_channel.call(QStringLiteral("authenticate"), options);
    // An answer that is not a map comes out as an empty map.
    co_return result.toMap();
}

}  // namespace plugins
