#pragma once
// Holds the Store tab's product list: loading, then the products or the error state.

#include "presentation/store/store_state.h"

#include <QObject>
#include <qcoro/qcorotask.h>

class StoreService;

// Publishes only states that differ, and nothing after close(). Every load shows loading first; a
// load that a newer one overtook ends without publishing, so an older answer never overwrites a
// newer refresh.
class StoreCubit : public QObject {
    Q_OBJECT
public:
    // The service is not owned and must outlive the holder's loads or be disposed first. The first
    // load starts here.
    explicit StoreCubit(StoreService *service, QObject *parent = nullptr);
    ~StoreCubit() override;

    const StoreState &state() const { return m_state; }

    // Completes when this load has ended; never fails.
    QCoro::Task<void> load();

    void close() { m_closed = true; }
    bool isClosed() const { return m_closed; }

signals:
    void stateChanged(const StoreState &state);

private:
    void emitState(StoreState next);

    StoreService *m_service;
    StoreState m_state = StoreState::loading;
    int m_generation = 0;
    bool m_closed = false;
};
