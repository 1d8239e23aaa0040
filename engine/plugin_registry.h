#pragma once
// Hands each plugin, by its registration key, a registrar that gives it the messenger.

#include "engine/binary_messenger.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace engine {

class PluginRegistrar {
public:
    PluginRegistrar(QString key, BinaryMessenger *messenger) : m_key(std::move(key)), m_messenger(messenger) {}
    const QString &key() const { return m_key; }
    BinaryMessenger *messenger() const { return m_messenger; }

    // Objects that must live as long as the plugin (its native side) are parked here.
    void keepAlive(std::shared_ptr<void> object) { m_owned.push_back(std::move(object)); }

private:
    QString m_key;
    BinaryMessenger *m_messenger;
    std::vector<std::shared_ptr<void>> m_owned;
};

class PluginRegistry {
public:
    virtual ~PluginRegistry() = default;
    // One registrar per key; asking again for a key returns the same registrar.
    virtual PluginRegistrar *registrarForPlugin(const QString &key) = 0;
    // Keys in the order they were first asked for.
    virtual QStringList registeredKeys() const = 0;
};

}  // namespace engine
