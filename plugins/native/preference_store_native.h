#pragma once
// Native side of the preference store: strings, booleans, ints and string lists in one JSON file.

#include "engine/method_channel.h"
#include "engine/plugin_registry.h"
#include "plugins/native/preference_file.h"

#include <QJsonObject>
#include <QObject>

namespace plugins {

class PreferenceStoreNative : public QObject {
    Q_OBJECT
public:
    // The file is "preferences.json" in the user's config folder unless a path is given.
    explicit PreferenceStoreNative(engine::BinaryMessenger *messenger, QString filePath = {});
    static void registerWith(engine::PluginRegistrar *registrar);
    static QString defaultFilePath();

    const PreferenceFile &file() const { return m_file; }

    // The wire form of a stored JSON value (ints as qlonglong, string lists as lists).
    static QVariant toWire(const QJsonValue &value);

private:
    engine::MethodResult handle(const engine::MethodCall &call);
    // Keeps values only once they are on disk.
    engine::MethodResult save(QJsonObject values);
    engine::MethodResult apply(const QVariantList &ops);
    QVariantMap snapshot() const;

    engine::MethodChannel m_channel;
    PreferenceFile m_file;
    QJsonObject m_values;
};

}  // namespace plugins
