/*
 * Loads the workspace list and adds new workspaces to it, passing each change through emitState()
 * to the listeners. After each wait the code checks that the holder still exists, and load() also
 * checks that no newer load has begun.
 */
#include "presentation/workspace/workspaces_cubit.h"

#include "core/debug_logger.h"
#include "data/services/workspace_exception.h"
#include "data/services/workspace_service.h"
#include "presentation/sales_common/load_failure.h"

#include <QPointer>

WorkspacesCubit::WorkspacesCubit(WorkspaceService *service, QObject *parent) : QObject(parent), m_service(service) {}

void WorkspacesCubit::emitState(WorkspacesState next)
{
    if (m_closed || next == m_state)
        return;
    // Stored before the signal, so a listener that calls state() already sees the new value.
    m_state = std::move(next);
    emit stateChanged(m_state);
}

void WorkspacesCubit::close() { m_closed = true; }

QCoro::Task<void> WorkspacesCubit::load()
{
    QPointer<WorkspacesCubit> self(this);
    // If a second load raises the number from 1 to 2, the first finds 1 != 2 and drops its result,
    // even a failure.
    const int generation = ++m_generation;
    try {
        QCoro::Task<QList<Workspace>> listing = m_service->list();
        QList<Workspace> list = co_await std::move(listing);
        if (!self || generation != m_generation)
            co_return;
        emitState(WorkspacesState{LoadStatus::ready, std::move(list), std::nullopt});
    } catch (const WorkspaceException &e) {
        if (!self || generation != m_generation)
            co_return;
        // A failed load replaces the list with an empty one.
        emitState(WorkspacesState{e.signedOut() ? LoadStatus::signedOut : LoadStatus::error, {}, e.message()});
    } catch (...) {
        const QString reason = LoadFailure::text(std::current_exception());
        if (!self || generation != m_generation)
            co_return;
        // The detailed reason goes only to the log; the state gets a general text.
        DebugLogger::cubitError(QStringLiteral("workspaces load failed: ") + reason);
        emitState(WorkspacesState{LoadStatus::error, {}, LoadFailure::unreachable()});
    }
}

QCoro::Task<Workspace> WorkspacesCubit::create(QString name)
{
    QPointer<WorkspacesCubit> self(this);
    QCoro::Task<Workspace> creating = m_service->create(std::move(name));
    Workspace created = co_await std::move(creating);
    if (self) {
        // Copied after the wait, so a list loaded in the meantime is kept and extended.
        WorkspacesState next = m_state;
        next.status = LoadStatus::ready;
        next.workspaces.append(created);
        next.error.reset();
        emitState(std::move(next));
    }
    co_return created;
}
