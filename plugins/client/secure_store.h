#pragma once
// Where secrets such as the account token live: never a plain file, never a log line.

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>

namespace plugins {

class SecureStoreException : public std::runtime_error {
public:
    explicit SecureStoreException(const QString &message) : std::runtime_error(message.toStdString()) {}
};

class SecureStore {
public:
    virtual ~SecureStore() = default;

    // None when nothing is stored under the key; throws SecureStoreException when the store fails.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<void> write(QString key, QString value) = 0;
    // Removing a missing entry is no failure.
    virtual QCoro::Task<void> remove(QString key) = 0;

    // The store the app shares: the desktop's Secret Service unless replaced (tests).
    static SecureStore &shared();
    static void setShared(std::unique_ptr<SecureStore> store);
};

}  // namespace plugins
