#pragma once
// Native side of the preference store: strings, booleans, ints and string lists in one JSON file,
// with the large texts (sales histories) each in a file of its own beside it.

#include "engine/method_channel.h"
#include "engine/plugin_registry.h"
#include "plugins/native/preference_entry_files.h"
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
    const PreferenceEntryFiles &entryFiles() const { return m_entryFiles; }

    // The wire form of a stored JSON value (ints as qlonglong, string lists as lists).
    static QVariant toWire(const QJsonValue &value);

    // Every value a start would read from the files of path, with nothing moved or written.
    static QJsonObject stored(const QString &filePath);

private:
    engine::MethodResult handle(const engine::MethodCall &call);
    // Reads the files; what the shared file still holds of the large texts moves to their own files.
    void load();
    void moveOut(QJsonObject shared);
    // Writes in one piece: each op's own answer ({} or its tag, or the reason it was refused), or
    // the failure of the save, which keeps none of them.
    struct Written {
        QVariantList answers;
        std::optional<engine::MethodResult> failure;
    };
    Written write(const QVariantList &ops);
    engine::MethodResult single(const QString &method, const QString &key, const QVariant &value);
    // The values with the tags of the large texts; a text the client already holds under the same
    // tag is left out.
    QVariantMap snapshot(const QVariantMap &known) const;
    qint64 newTag() { return ++m_lastTag; }

    engine::MethodChannel m_channel;
    PreferenceFile m_file;
    PreferenceEntryFiles m_entryFiles;
    QJsonObject m_values;  // what the shared file holds
    PreferenceEntryFiles::Entries m_entries;
    qint64 m_lastTag;
};

}  // namespace plugins
