#pragma once
// The app's passkey authenticator; on this desktop it reports that passkeys are not supported.

#include "plugins/client/plugin_channel.h"

#include <QVariantMap>

namespace plugins {

class PasskeyAuthenticator {
public:
    explicit PasskeyAuthenticator(engine::BinaryMessenger *messenger = nullptr);

    QCoro::Task<bool> isSupported() const;
    // Both throw PluginException with the code "unsupported" here.
    QCoro::Task<QVariantMap> registerCredential(const QVariantMap &options) const;
    QCoro::Task<QVariantMap> authenticate(const QVariantMap &options) const;

private:
    PluginChannel m_channel;
};

}  // namespace plugins
