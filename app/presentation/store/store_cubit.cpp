/*
 * Loads the product list and publishes each outcome through stateChanged. load() takes a new
 * generation number, shows loading, waits for the service, then publishes the products or the
 * error unless it has become stale. A null service takes the error path too.
 */
#include "presentation/store/store_cubit.h"

#include "core/debug_logger.h"
#include "core/error_hooks.h"
#include "data/services/store_service.h"
#include "toolkit/fire_and_forget.h"

#include <QPointer>
#include <stdexcept>

StoreCubit::StoreCubit(StoreService *service, QObject *parent) : QObject(parent), m_service(service)
{
    fireAndForget(load(), QStringLiteral("store products load"));
}

StoreCubit::~StoreCubit() { close(); }

void StoreCubit::emitState(StoreState next)
{
    if (m_closed || next == m_state)
        return;
    m_state = std::move(next);
    emit stateChanged(m_state);
}

QCoro::Task<void> StoreCubit::load()
{
    QPointer<StoreCubit> self(this);
    const int generation = ++m_generation;
    // The wait may outlive the cubit, so self is tested before a member is read through it. If
    // load 2 starts while load 1 waits, m_generation is 2 and load 1 ends silently.
    const auto stale = [&self, generation] { return !self || self->m_closed || generation != self->m_generation; };
    emitState(StoreState::loading);
    try {
        if (!m_service)
            throw std::runtime_error("no store client");
        QCoro::Task<QList<StoreProduct>> fetching = m_service->getProducts();
        QList<StoreProduct> products = co_await std::move(fetching);
        if (stale())
            co_return;
        emitState(StoreState{StoreStatus::loaded, std::move(products)});
    } catch (...) {
        const QString reason = ErrorHooks::describe(std::current_exception());
        if (stale())
            co_return;
        DebugLogger::cubitError(QStringLiteral("store products load failed: ") + reason);
        emitState(StoreState::error);
    }
}
