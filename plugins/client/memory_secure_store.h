#pragma once
// A secure store held in memory only, for tests; it can be told to fail.

#include "plugins/client/secure_store.h"

#include <QHash>

namespace plugins {

class MemorySecureStore : public SecureStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

    // While set, every operation throws SecureStoreException.
    void setFailing(bool failing) { m_failing = failing; }
    const QHash<QString, QString> &entries() const { return m_entries; }

private:
    void check() const;

    QHash<QString, QString> m_entries;
    bool m_failing = false;
};

}  // namespace plugins
