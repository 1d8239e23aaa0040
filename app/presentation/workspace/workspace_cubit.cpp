/*
 * Holds the state of one workspace and carries out the changes a user makes to it. load() fetches
 * the detail and events together and publishes the result through emitState(), the single gate to
 * stateChanged. Most changes go through then(), which awaits the service call and reloads before
 * handing back the result, so callers resume after the state has been refreshed. Deleting the
 * workspace and verifyPlay() skip that reload. Since the object may be destroyed during an await,
 * coroutines check a QPointer to it before touching members again.
 */
#include "presentation/workspace/workspace_cubit.h"

#include "core/debug_logger.h"
#include "data/services/account_sales_data.h"
#include "data/services/workspace_exception.h"
#include "data/services/workspace_service.h"
#include "plugins/client/preference_store.h"
#include "presentation/sales_common/load_failure.h"
#include "toolkit/all_of.h"

WorkspaceCubit::WorkspaceCubit(WorkspaceService *service, QString workspaceId, QObject *parent)
    : QObject(parent), m_service(service), m_workspaceId(std::move(workspaceId))
{
}

void WorkspaceCubit::emitState(WorkspaceState next)
{
    // After close() no state gets out, even from a load that is still running. An equal state is
    // dropped too, so listeners hear only real changes.
    if (m_closed || next == m_state)
        return;
    m_state = std::move(next);
    emit stateChanged(m_state);
}

void WorkspaceCubit::close() { m_closed = true; }

QCoro::Task<void> WorkspaceCubit::load()
{
    QPointer<WorkspaceCubit> self(this);
    // Each load takes a new number and gives up if a later one has started. If one load holds 4
    // and the next 5, the first finds 4 != 5 on resuming and leaves the state alone, whichever
    // finishes first.
    const int generation = ++m_generation;
    try {
        QCoro::Task<std::tuple<WorkspaceDetail, QList<AlertEvent>>> both =
            allOf(m_service->detail(m_workspaceId), m_service->events(m_workspaceId, 100));
        auto [detail, events] = co_await std::move(both);
        if (!self || generation != m_generation)
            co_return;
        emitState(WorkspaceState{LoadStatus::ready, std::move(detail), std::move(events), std::nullopt});
    } catch (const WorkspaceException &e) {
        // The same check guards the failure paths, so an outdated load cannot replace a newer
        // result with its error.
        if (!self || generation != m_generation)
            co_return;
        emitState(m_state.copyWith(e.signedOut() ? LoadStatus::signedOut : LoadStatus::error, e.message()));
    } catch (...) {
        const QString reason = LoadFailure::text(std::current_exception());
        if (!self || generation != m_generation)
            co_return;
        DebugLogger::cubitError(QStringLiteral("workspace load failed: ") + reason);
        emitState(m_state.copyWith(LoadStatus::error, LoadFailure::unreachable()));
    }
}

template <typename T>
QCoro::Task<T> WorkspaceCubit::then(QCoro::Task<T> call)
{
    QPointer<WorkspaceCubit> self(this);
    // If the call throws, the exception leaves here and reaches the caller without a reload.
    T result = co_await std::move(call);
    if (self && !m_closed) {
        QCoro::Task<void> reloading = load();
        co_await std::move(reloading);
    }
    // The result is returned even if the cubit was closed or destroyed meanwhile. A failed reload
    // does not turn a successful change into an error, as load() catches its exceptions and
    // reports them as state.
    co_return result;
}

QCoro::Task<void> WorkspaceCubit::then(QCoro::Task<QJsonObject> call)
{
    // The explicit template argument matters: a plain then() would choose this non-template
    // overload again and recurse without end. This version drops the JSON reply for callers that
    // return nothing.
    QCoro::Task<QJsonObject> done = then<QJsonObject>(std::move(call));
    co_await std::move(done);
}

QCoro::Task<void> WorkspaceCubit::rename(QString name)
{
    return then(m_service->rename(m_workspaceId, std::move(name)));
}

QCoro::Task<void> WorkspaceCubit::delete_()
{
    // The id and store are copied into locals because the cubit may be gone once the deletion has
    // been awaited; nothing after that point uses a member.
    const QString id = m_workspaceId;
    QPointer<plugins::PreferenceStore> store = m_store;
    const bool injected = !m_store.isNull();
    QCoro::Task<QJsonObject> deleting = m_service->delete_(id);
    // Awaited outside the try block, so a failed deletion reaches the caller and the local history
    // is kept.
    co_await std::move(deleting);
    try {
        // Tells a store that was set but has since been destroyed, where the clean-up is skipped,
        // from one never set, where a null pointer is passed on.
        if (injected && !store)
            co_return;
        QCoro::Task<void> forgetting = AccountSalesData::forgetWorkspace(id, store.data());
        co_await std::move(forgetting);
    } catch (const std::exception &e) {
        // The workspace is gone on the backend; a stale local copy is no reason to report a failure.
        DebugLogger::appError(QStringLiteral("Could not forget a deleted workspace's history"),
                              QString::fromUtf8(e.what()));
    }
}

QCoro::Task<AlertEvent> WorkspaceCubit::sendTest() { return then(m_service->sendTest(m_workspaceId)); }

QCoro::Task<void> WorkspaceCubit::setDeviceAlerts(QString deviceId, bool enabled)
{
    return then(m_service->setDeviceAlerts(std::move(deviceId), enabled));
}

QCoro::Task<WorkspaceWebhook> WorkspaceCubit::updateWebhook(QString webhookId, QJsonObject changes)
{
    return then(m_service->updateWebhook(m_workspaceId, std::move(webhookId), std::move(changes)));
}

QCoro::Task<void> WorkspaceCubit::deleteWebhook(QString webhookId)
{
    return then(m_service->deleteWebhook(m_workspaceId, std::move(webhookId)));
}

QCoro::Task<WorkspaceWebhook> WorkspaceCubit::rotateSecret(QString webhookId)
{
    return then(m_service->rotateSecret(m_workspaceId, std::move(webhookId)));
}

QCoro::Task<AlertEvent> WorkspaceCubit::testWebhook(QString webhookId)
{
    return then(m_service->testWebhook(m_workspaceId, std::move(webhookId)));
}

QCoro::Task<std::optional<QString>> WorkspaceCubit::verifyPlay(QString webhookId)
{
    // Returned directly without then(), so this check leaves the loaded state as it is.
    return m_service->verifyPlay(m_workspaceId, std::move(webhookId));
}
