/*
 * Keeps the entries in a hash and finishes each operation without suspending, once check() has let
 * it through.
 */
#include "plugins/client/memory_secure_store.h"

namespace plugins {

void MemorySecureStore::check() const
{
    if (m_failing)
        throw SecureStoreException(QStringLiteral("The secure store is not available"));
}

QCoro::Task<std::optional<QString>> MemorySecureStore::read(QString key)
{
    // This throws inside the coroutine, so the caller meets the exception at co_await, not at the
    // call.
    check();
    const auto it = m_entries.constFind(key);
    if (it == m_entries.cend())
        co_return std::nullopt;
    co_return it.value();
}

QCoro::Task<void> MemorySecureStore::write(QString key, QString value)
{
    check();
    m_entries.insert(key, value);
    co_return;
}

QCoro::Task<void> MemorySecureStore::remove(QString key)
{
    check();
    m_entries.remove(key);
    co_return;
}

}  // namespace plugins
