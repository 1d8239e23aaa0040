/*
 * Stores secrets in the system keyring through one QtKeychain job per operation, awaited until it
 * finishes.
 */
#include "plugins/client/keychain_secure_store.h"

#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

namespace plugins {

namespace {

// Never fall back to a plain settings file when no keyring answers.
template <typename Job>
void prepare(Job &job, const QString &key)
{
    // The jobs are locals of the coroutines below, so QtKeychain must not delete them itself when
    // they finish.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(key);
}

QCoro::Task<void> run(QKeychain::Job &job)
{
    // QtKeychain does the work from the event loop, so finished comes after the await is in place;
    // without a running loop this would not complete.
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
}

}  // namespace

KeychainSecureStore::KeychainSecureStore(QString service) : m_service(std::move(service)) {}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key)
{
    QKeychain::ReadPasswordJob job(m_service);
    prepare(job, key);
    co_await run(job);
    // A missing entry is a normal answer, distinct from a stored empty text; other errors throw.
    if (job.error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job.error() != QKeychain::NoError)
        throw SecureStoreException(QStringLiteral("Keyring read failed: ") + job.errorString());
    co_return job.textData();
}

QCoro::Task<void> KeychainSecureStore::write(QString key, QString value)
{
    QKeychain::WritePasswordJob job(m_service);
    prepare(job, key);
    job.setTextData(value);
    co_await run(job);
    if (job.error() != QKeychain::NoError)
        throw SecureStoreException(QStringLiteral("Keyring write failed: ") + job.errorString());
}

QCoro::Task<void> KeychainSecureStore::remove(QString key)
{
    QKeychain::DeletePasswordJob job(m_service);
    prepare(job, key);
    co_await run(job);
    // Removing a key that is not there counts as done, so a repeated remove succeeds.
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
        throw SecureStoreException(QStringLiteral("Keyring delete failed: ") + job.errorString());
}

}  // namespace plugins
