#pragma once
// Holds one workspace's sales history for the transactions screen: the stored history at once, then
// the newest events from the backend merged into it.

#include "data/services/transaction_history_store.h"
#include "presentation/transactions/transactions_state.h"

#include <QObject>
#include <qcoro/qcorotask.h>

class WorkspaceService;

namespace plugins {
class PreferenceStore;
}

// Publishes only states that differ. A load supersedes any load still running, whose result is then
// dropped; nothing is published after close().
class TransactionsCubit : public QObject {
    Q_OBJECT
public:
    static constexpr int kFetchLimit = 500;

    // The service is not owned. Without a store, the app-wide preference store is used.
    TransactionsCubit(WorkspaceService *service, QString workspaceId, QObject *parent = nullptr,
                      plugins::PreferenceStore *store = nullptr);
    ~TransactionsCubit() override;

    const TransactionsState &state() const { return m_state; }
    const QString &workspaceId() const { return m_workspaceId; }

    // Never fails; the shown history stays until the new one arrives.
    QCoro::Task<void> load();
    void setFilter(TransactionFilter filter);

    // The gallery's fixed looks: shows the state as given; load() then does nothing.
    void showFixture(TransactionsState state);

    void close();
    bool isClosed() const { return m_closed; }

signals:
    void stateChanged(const TransactionsState &state);

private:
    void emitState(TransactionsState next);
    void onMode();
    bool superseded(int generation) const { return m_closed || generation != m_generation; }

    WorkspaceService *m_service;
    QString m_workspaceId;
    TransactionHistoryStore m_history;
    TransactionsState m_state;
    QMetaObject::Connection m_mode;
    int m_generation = 0;
    bool m_closed = false;
    bool m_fixture = false;
};
