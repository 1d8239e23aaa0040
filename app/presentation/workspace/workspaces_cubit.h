#pragma once
// Holds the signed-in user's list of workspaces for the workspaces screen.

#include "presentation/workspace/workspaces_state.h"

#include <QObject>
#include <qcoro/qcorotask.h>

class WorkspaceService;

// Publishes only states that differ. A load supersedes any load still running, whose result is then
// dropped; nothing is published after close().
class WorkspacesCubit : public QObject {
    Q_OBJECT
public:
    // The service is not owned: the view that provides it disposes of it.
    explicit WorkspacesCubit(WorkspaceService *service, QObject *parent = nullptr);

    const WorkspacesState &state() const { return m_state; }

    // Never fails; the current state stays on screen while it runs.
    QCoro::Task<void> load();
    // Appends the new workspace and publishes ready; a failed call reaches the caller, state unchanged.
    QCoro::Task<Workspace> create(QString name);

    void close();
    bool isClosed() const { return m_closed; }

    // Publishes the given state without a load: previews of the views that follow a holder.
    void seed(WorkspacesState state) { emitState(std::move(state)); }

signals:
    void stateChanged(const WorkspacesState &state);

private:
    void emitState(WorkspacesState next);

    WorkspaceService *m_service;
    WorkspacesState m_state;
    int m_generation = 0;
    bool m_closed = false;
};
