#pragma once
// The app's alternative icons: which one is in use and switching it over the icon channel, and the
// net revenue in USD that unlocks them.

#include "data/models/alert_event.h"
#include "data/models/app_icon_tier.h"
#include "data/services/transaction_history_store.h"
#include "plugins/client/plugin_channel.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace engine {
class BinaryMessenger;
}
namespace plugins {
class PreferenceStore;
}

// Holds nothing beyond the channel and the history store; build one wherever it is needed. Calls in
// flight keep what they need, so the service may go away before they end.
class AppIconService {
public:
    static inline const QString kChannel = QStringLiteral("larkspan/app_icon");
    static constexpr int kHistoryCap = 2000;

    // Without a messenger the engine's one is used, without a store the app-wide preference store.
    explicit AppIconService(engine::BinaryMessenger *messenger = nullptr, plugins::PreferenceStore *store = nullptr);

    // The tier whose icon is in use; "default" when the answer names no tier or the call fails.
    QCoro::Task<AppIconTier> current() const;
    // Asks the native side to switch icons; a failure of the channel reaches the caller.
    QCoro::Task<void> select(AppIconTier tier) const;
    // Net revenue of every workspace's live sales, never below 0; 0 when signed out. None when it
    // could not be read (the workspace list, the configuration or the token failed): that is not
    // the same as no sales. Refreshes each workspace's local event history on the way.
    QCoro::Task<std::optional<double>> revenueUsd() const;

    // The USD value of the events: test, sample and sandbox events, events without an amount and
    // currencies outside the rate table count nothing; signs are kept.
    static double netUsd(const QList<AlertEvent> &events);
    // USD per unit of the upper-case code, or none outside the table.
    static std::optional<double> usdRate(const QString &currency);

private:
    plugins::PluginChannel m_channel;
    TransactionHistoryStore m_history;
};
