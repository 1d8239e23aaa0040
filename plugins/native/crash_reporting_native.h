#pragma once
// Native side of crash reporting: a local store of reports under the user's data folder; nothing is sent.

#include "engine/method_channel.h"
#include "engine/plugin_registry.h"

#include <QJsonObject>
#include <QObject>
#include <QStringList>

namespace plugins {

class CrashReportingNative : public QObject {
    Q_OBJECT
public:
    // Reports go to "crash_reports" in the user's data folder unless a folder is given.
    explicit CrashReportingNative(engine::BinaryMessenger *messenger, QString folder = {});
    static void registerWith(engine::PluginRegistrar *registrar);

    const QString &folder() const { return m_folder; }
    QString reportsFolder() const;

    static constexpr int kMaxLogLines = 64;
    static constexpr int kMaxReports = 50;
    static constexpr int kMaxCustomKeys = 64;

private:
    engine::MethodResult handle(const engine::MethodCall &call);
    engine::MethodResult record(const QVariantMap &args);
    void loadState();
    bool saveState();
    void pruneReports();

    engine::MethodChannel m_channel;
    QString m_folder;
    bool m_collectionEnabled = false;
    bool m_stateStored = false;  // state.json holds m_collectionEnabled
    QJsonObject m_customKeys;
    QString m_userId;
    QStringList m_log;  // newest last
    int m_sequence = 0;  // reports written by this process
};

}  // namespace plugins
