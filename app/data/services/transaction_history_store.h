#pragma once
// Each workspace's alert events kept on the device, newest first, so the sales views can show them offline.

#include "data/models/alert_event.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

namespace plugins {
class PreferenceStore;
}

class TransactionHistoryStore {
public:
    static constexpr int kCap = 2000;
    static inline const QString kKeyPrefix = QStringLiteral("ls_tx_history_");
    // Where a stored history that cannot be read is kept, followed by the workspace id.
    static inline const QString kAsidePrefix = QStringLiteral("ls_tx_unreadable_");

    // Without a store, the app-wide preference store is opened at each call.
    explicit TransactionHistoryStore(plugins::PreferenceStore *store = nullptr);

    // The stored events; never fails. An element that cannot be read is skipped, the rest are kept.
    // While the store holds the text an earlier load read, that load's events are given again.
    QCoro::Task<QList<AlertEvent>> load(QString workspaceId);
    // Merges by event id (the given copy wins), sorts newest first, keeps kCap, saves and gives the result.
    // A stored entry that is not a readable list is first copied under kAsidePrefix + workspace id
    // (with "~2", "~3", ... when taken), then replaced like any other.
    // Throws only when the preference store cannot be opened or written.
    QCoro::Task<QList<AlertEvent>> merge(QString workspaceId, QList<AlertEvent> events);

    // The steps of a merge without storage (the benchmark measures them too).
    struct Decoded {
        QList<AlertEvent> events;
        bool readable = true;  // false: the text is not a JSON array
    };
    static Decoded decode(const QString &text);
    static QList<AlertEvent> merged(const QList<AlertEvent> &stored, const QList<AlertEvent> &fetched);
    // The same, built in the stored list's own room.
    static QList<AlertEvent> merged(QList<AlertEvent> &&stored, const QList<AlertEvent> &fetched);
    static QByteArray encode(const QList<AlertEvent> &events);

private:
    static QString key(const QString &workspaceId) { return kKeyPrefix + workspaceId; }
    static QString asideKey(const plugins::PreferenceStore &store, const QString &workspaceId);
    static Decoded decode(const plugins::PreferenceStore &store, const QString &key);
    QCoro::Task<plugins::PreferenceStore *> obtain();

    QPointer<plugins::PreferenceStore> m_store;
    bool m_injected;
};
