#pragma once
// The app's end of the cloud project's analytics; while collection is off no call leaves the app.

#include "plugins/client/plugin_channel.h"

#include <QVariantMap>
#include <optional>

namespace plugins {

class AnalyticsClient {
public:
    explicit AnalyticsClient(engine::BinaryMessenger *messenger = nullptr);

    // Off on the desktop; every call below completes at once while it is off.
    bool collectionEnabled() const { return m_enabled; }
    void setCollectionEnabled(bool enabled) { m_enabled = enabled; }

    QCoro::Task<void> logEvent(const QString &name, const QVariantMap &parameters = {}) const;
    QCoro::Task<void> logScreenView(const std::optional<QString> &screenName) const;
    QCoro::Task<void> logLogin(const QString &method) const;
    QCoro::Task<void> logSignUp(const QString &method) const;
    QCoro::Task<void> setUserId(const std::optional<QString> &id) const;

private:
    QCoro::Task<void> send(QString method, QVariantMap arguments) const;

    PluginChannel m_channel;
    bool m_enabled = false;
};

}  // namespace plugins
