#pragma once
// The secure store on the desktop's Secret Service (keyring), through QtKeychain.

#include "plugins/client/secure_store.h"

namespace plugins {

class KeychainSecureStore : public SecureStore {
public:
    static inline const QString kDefaultService = QStringLiteral("larkspan");

    explicit KeychainSecureStore(QString service = kDefaultService);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

private:
    QString m_service;
};

}  // namespace plugins
