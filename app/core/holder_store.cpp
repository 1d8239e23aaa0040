#include "core/holder_store.h"

namespace HolderStore {

QCoro::Task<plugins::PreferenceStore *> obtain(QPointer<plugins::PreferenceStore> loaded)
{
    if (loaded && loaded->isOpen())
        co_return loaded.data();
    co_return co_await plugins::PreferenceStore::getInstance();
}

QCoro::Task<void> writeQuietly(QPointer<plugins::PreferenceStore> loaded,
                               std::function<QCoro::Task<void>(plugins::PreferenceStore *)> write)
{
    try {
        // Named tasks: GCC 12 mishandles temporaries inside a co_await expression.
        QCoro::Task<plugins::PreferenceStore *> obtaining = obtain(loaded);
        plugins::PreferenceStore *store = co_await std::move(obtaining);
        QCoro::Task<void> writing = write(store);
        co_await std::move(writing);
    } catch (...) {
        // The value stays set for this run; the next start restores the old stored one.
    }
}

}  // namespace HolderStore
