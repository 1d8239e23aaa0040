#pragma once
// Holds the notifications inbox: the device's pushes merged with every workspace's sale events,
// offline first (what the device stored, at once), then what the backend has, merged into the
// local histories. Also filters, follows the data mode, marks read and removes rows.

#include "data/models/alert_event.h"
#include "data/models/push_message.h"
#include "data/services/push_read_state.h"
#include "data/services/transaction_history_store.h"
#include "presentation/notifications/notifications_state.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <qcoro/qcorotask.h>

class WorkspaceService;
namespace plugins {
class PreferenceStore;
}

// Publishes only states that differ. A load supersedes any load still running, whose rows are then
// dropped; nothing is published after close().
class NotificationsCubit : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxRows = 300;
    static constexpr int kEventsPerWorkspace = 100;

    using Histories = QMap<QString, QList<AlertEvent>>;  // workspace id -> events
    using Names = QMap<QString, QString>;                 // workspace id -> name

    // The service is not owned. A null store means the app-wide one (tests give their own).
    explicit NotificationsCubit(WorkspaceService *service, QObject *parent = nullptr,
                                plugins::PreferenceStore *store = nullptr);
    ~NotificationsCubit() override;

    const NotificationsState &state() const { return m_state; }

    // The screen starts it at creation and on pull-to-refresh. Never fails.
    QCoro::Task<void> load();
    void setFilter(NotificationFilter filter);
    // Read-state failures reach the caller.
    QCoro::Task<void> markAllRead();
    QCoro::Task<void> remove(NotificationItem item);
    QCoro::Task<void> clearDeviceInbox();
    // The unread flags again from the push service's read state (after a detail page closed).
    void relabel();

    void close();
    bool isClosed() const { return m_closed; }

    // The account's workspace names as last fetched; empty when none are stored or unreadable.
    static QCoro::Task<Names> savedWorkspaces(plugins::PreferenceStore *store = nullptr);
    // The rows: every event not hidden, every push whose event none of the histories holds, newest
    // first, the first kMaxRows.
    static QList<NotificationItem> combine(const QList<PushMessage> &inbox, const Histories &events, const Names &names,
                                           const PushReadState &read);

signals:
    void stateChanged(const NotificationsState &state);

private:
    void emitState(NotificationsState next);
    void onMode();
    void takeInArrivals();
    bool superseded(int generation) const { return m_closed || generation != m_generation; }

    WorkspaceService *m_service;
    QPointer<plugins::PreferenceStore> m_store;
    bool m_injected;
    TransactionHistoryStore m_history;
    NotificationsState m_state;
    QMetaObject::Connection m_mode;
    QMetaObject::Connection m_arrivals;
    QSet<QString> m_seenPushes;  // the inbox's message ids as the last load read them
    bool m_seenValid = false;
    int m_generation = 0;
    bool m_closed = false;
};
