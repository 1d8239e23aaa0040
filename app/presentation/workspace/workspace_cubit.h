#pragma once
// Holds one workspace's detail and newest events, and carries every change to it and its webhooks.

#include "presentation/workspace/workspace_state.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

#include "plugins/client/preference_store.h"

class WorkspaceService;

// Publishes only states that differ. A load supersedes any load still running (a mutation's reload
// is a load too); nothing is published after close(). Mutations pass their failures to the caller;
// the reloading ones give their result only once the reload has ended.
class WorkspaceCubit : public QObject {
    Q_OBJECT
public:
    // The service is not owned: the view that provides it disposes of it.
    WorkspaceCubit(WorkspaceService *service, QString workspaceId, QObject *parent = nullptr);

    const WorkspaceState &state() const { return m_state; }
    const QString &workspaceId() const { return m_workspaceId; }

    // Detail and events together; never fails. The current state stays on screen while it runs.
    QCoro::Task<void> load();

    QCoro::Task<void> rename(QString name);
    // No reload: the screen leaves the workspace. Also forgets its history and saved name here.
    QCoro::Task<void> delete_();
    QCoro::Task<AlertEvent> sendTest();
    QCoro::Task<void> setDeviceAlerts(QString deviceId, bool enabled);
    QCoro::Task<WorkspaceWebhook> updateWebhook(QString webhookId, QJsonObject changes);
    QCoro::Task<void> deleteWebhook(QString webhookId);
    QCoro::Task<WorkspaceWebhook> rotateSecret(QString webhookId);
    QCoro::Task<AlertEvent> testWebhook(QString webhookId);
    // No reload: none when verified, else the reason; a failed call still throws.
    QCoro::Task<std::optional<QString>> verifyPlay(QString webhookId);

    void close();
    bool isClosed() const { return m_closed; }

    // Publishes the given state without a load: previews of the views that follow a holder.
    void seed(WorkspaceState state) { emitState(std::move(state)); }

    // Where delete_ forgets the workspace's local data (tests); null: the app-wide store.
    void setPreferenceStore(plugins::PreferenceStore *store) { m_store = store; }

signals:
    void stateChanged(const WorkspaceState &state);

private:
    void emitState(WorkspaceState next);
    // Waits for the call, then for a reload, then gives the call's result. A failed call skips the reload.
    template <typename T>
    QCoro::Task<T> then(QCoro::Task<T> call);
    QCoro::Task<void> then(QCoro::Task<QJsonObject> call);

    WorkspaceService *m_service;
    QString m_workspaceId;
    WorkspaceState m_state;
    int m_generation = 0;
    bool m_closed = false;
    QPointer<plugins::PreferenceStore> m_store;
};
