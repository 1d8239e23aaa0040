/*
 * Loads a workspace's events in two stages: if nothing is shown yet, what the history store holds
 * is published first, then a fetch from the service is merged into the store and the merged list
 * takes its place. After construction every change of state goes through emitState, be it from a
 * load, a filter choice or a switch of data mode. A generation counter ties each load to the
 * latest call, and it is checked again after each suspension.
 */
#include "presentation/transactions/transactions_cubit.h"

#include "core/data_mode_controller.h"
#include "core/debug_logger.h"
#include "data/services/workspace_exception.h"
#include "data/services/workspace_service.h"
#include "presentation/sales_common/load_failure.h"

#include <QPointer>
#include <stdexcept>

TransactionsCubit::TransactionsCubit(WorkspaceService *service, QString workspaceId, QObject *parent,
                                     plugins::PreferenceStore *store)
    : QObject(parent), m_service(service), m_workspaceId(std::move(workspaceId)), m_history(store)
{
    m_state.showTest = DataModeController::isTest();
    m_mode = connect(&DataModeController::mode(), &ChangeNotifier::changed, this, &TransactionsCubit::onMode);
}

TransactionsCubit::~TransactionsCubit() { close(); }

void TransactionsCubit::close()
{
    m_closed = true;
    disconnect(m_mode);
}

void TransactionsCubit::emitState(TransactionsState next)
{
    if (m_closed || next == m_state)
        return;
    // Replaced before the signal goes out, so a slot that calls state() already reads the new
    // value.
    m_state = std::move(next);
    emit stateChanged(m_state);
}

void TransactionsCubit::onMode()
{
    // The current error is handed on by name so that a mode switch keeps the failure on show;
    // setFilter does the same.
    emitState(m_state.copyWith({.showTest = DataModeController::isTest(), .error = m_state.error}));
}

void TransactionsCubit::setFilter(TransactionFilter filter)
{
    emitState(m_state.copyWith({.filter = filter, .error = m_state.error}));
}

void TransactionsCubit::showFixture(TransactionsState state)
{
    m_fixture = true;
    // Drops the result of a load already under way, which would otherwise replace the fixture;
    // m_fixture only stops later calls.
    ++m_generation;
    emitState(std::move(state));
}

QCoro::Task<void> TransactionsCubit::load()
{
    if (m_fixture)
        co_return;
    // The object can be destroyed while the coroutine is suspended, so what is needed later is
    // held in locals, and self is tested before superseded() reads a member.
    QPointer<TransactionsCubit> self(this);
    // If one load takes 1 and the next takes 2, the first resumes with 1 != 2 and stops.
    const int generation = ++m_generation;
    TransactionHistoryStore history = m_history;
    const QString workspaceId = m_workspaceId;

    if (m_state.history.isEmpty()) {
        QCoro::Task<QList<AlertEvent>> reading = history.load(workspaceId);
        QList<AlertEvent> stored = co_await std::move(reading);
        if (!self || superseded(generation))
            co_return;
        if (!stored.isEmpty())
            emitState(m_state.copyWith({.status = LoadStatus::ready, .history = std::move(stored)}));
    }

    try {
        // Thrown to share the catch-all below, so history read above stays on screen and only the
        // error is added.
        if (!m_service)
            throw std::runtime_error("no workspace client");
        QCoro::Task<QList<AlertEvent>> fetching = m_service->events(workspaceId, kFetchLimit);
        QList<AlertEvent> fresh = co_await std::move(fetching);
        if (!self || superseded(generation))
            co_return;
        QCoro::Task<QList<AlertEvent>> merging = history.merge(workspaceId, std::move(fresh));
        QList<AlertEvent> merged = co_await std::move(merging);
        if (!self || superseded(generation))
            co_return;
        emitState(m_state.copyWith({.status = LoadStatus::ready,
                                    .history = std::move(merged),
                                    .syncedAt = std::optional<QDateTime>(QDateTime::currentDateTimeUtc())}));
    } catch (const WorkspaceException &e) {
        if (!self || superseded(generation))
            co_return;
        // Shown history outranks the failure: signedOut is reached only when there is nothing to
        // show.
        const LoadStatus status = !m_state.history.isEmpty() ? LoadStatus::ready
                                  : e.signedOut()               ? LoadStatus::signedOut
                                                                : LoadStatus::error;
        emitState(m_state.copyWith({.status = status, .error = std::optional<QString>(e.message())}));
    } catch (...) {
        const QString reason = LoadFailure::text(std::current_exception());
        if (!self || superseded(generation))
            co_return;
        DebugLogger::cubitError(QStringLiteral("transactions load failed: ") + reason);
        const LoadStatus status = m_state.history.isEmpty() ? LoadStatus::error : LoadStatus::ready;
        emitState(m_state.copyWith({.status = status, .error = std::optional<QString>(LoadFailure::unreachable())}));
    }
}
