#pragma once
// The app's preference store: opened once, read synchronously from a snapshot, written asynchronously.

#include "plugins/client/plugin_channel.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace plugins {

struct PreferenceWriteBatch;

class PreferenceStore : public QObject {
    Q_OBJECT
public:
    // The app-wide store on the engine's messenger; getInstance() opens it on first use and
    // throws PluginException when it cannot be opened (a later call tries again).
    static QCoro::Task<PreferenceStore *> getInstance();
    // The app-wide store once getInstance() has opened it, else null.
    static PreferenceStore *instance();

    // A store of its own on the given messenger (tests); call open() before reading.
    explicit PreferenceStore(engine::BinaryMessenger *messenger = nullptr, QObject *parent = nullptr);
    ~PreferenceStore() override;

    QCoro::Task<void> open();
    bool isOpen() const { return m_open; }
    // Reads the file again; other writers (the background message handler) may have changed it.
    QCoro::Task<void> reload();

    // Reads come from the snapshot; a missing key or a value of another type gives none.
    std::optional<QString> getString(const QString &key) const;
    std::optional<bool> getBool(const QString &key) const;
    std::optional<qint64> getInt(const QString &key) const;
    std::optional<QStringList> getStringList(const QString &key) const;
    bool containsKey(const QString &key) const { return m_values.contains(key); }
    QStringList keys() const { return m_values.keys(); }

    // Writes change the snapshot first, then the file; a failed write throws PluginException
    // and the new value stays in the snapshot for this run. A text already saved as it is costs
    // nothing.
    QCoro::Task<void> setString(const QString &key, const QString &value);
    QCoro::Task<void> setBool(const QString &key, bool value);
    QCoro::Task<void> setInt(const QString &key, qint64 value);
    QCoro::Task<void> setStringList(const QString &key, const QStringList &value);
    QCoro::Task<void> remove(const QString &key);
    QCoro::Task<void> clear();

signals:
    void openFinished(bool ok);

private:
    QCoro::Task<void> write(QString key, QVariant value);
    // Sends the write at once, or with the others made while one is on its way (one file write for all).
    QCoro::Task<void> enqueue(QString method, QString key, QVariant value = {});
    void flush();
    // Takes the native side's values; a large text it left out is the one held under the same tag.
    void adopt(const QVariant &answer, const QHash<QString, QVariant> &held);
    QVariantMap knownTags() const;
    void learnTags(const PreferenceWriteBatch &batch);

    PluginChannel m_channel;
    std::shared_ptr<PreferenceWriteBatch> m_queued;
    bool m_writing = false;
    QVariantMap m_values;
    // The large texts (sales histories) this snapshot holds as saved, by the native side's tag for
    // them: a reload leaves those out, and writing one unchanged is skipped.
    QHash<QString, qint64> m_tags;
    bool m_open = false;
    bool m_opening = false;
};

}  // namespace plugins
