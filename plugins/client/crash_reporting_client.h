#pragma once
// The app's end of crash reporting: collection switch, custom keys, user id, log lines and error records.

#include "plugins/client/plugin_channel.h"

#include <optional>

namespace plugins {

class CrashReportingClient {
public:
    explicit CrashReportingClient(engine::BinaryMessenger *messenger = nullptr);

    QCoro::Task<void> setCollectionEnabled(bool enabled) const;
    QCoro::Task<bool> isCollectionEnabled() const;
    QCoro::Task<void> setCustomKey(const QString &key, const QVariant &value) const;
    QCoro::Task<void> setUserIdentifier(const QString &id) const;
    // A breadcrumb for the next report.
    QCoro::Task<void> log(const QString &message) const;
    // True when the record was kept (collection on).
    QCoro::Task<bool> recordError(const QString &exception, const QString &reason,
                                  const std::optional<QString> &stackTrace, bool fatal) const;

private:
    PluginChannel m_channel;
};

}  // namespace plugins
