/*
 * Keeps the collection switch, custom keys, user id and latest log lines in memory, and writes
 * each recorded error with a snapshot of them to a JSON file of its own. Calls from the app arrive
 * in handle(); recordError goes on to record(), which stores the report and then has
 * pruneReports() drop the oldest. Only the switch is carried from run to run, in state.json, and
 * loadState() reads it before the call handler is set. Keys, user id and log start empty.
 */
#include "plugins/native/crash_reporting_native.h"

#include "plugins/native/native_paths.h"
#include "plugins/native/private_file.h"
#include "plugins/plugin_channels.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSysInfo>

namespace plugins {

namespace {

// Crash records carry log lines and the user id: the user's alone.
bool writeJson(const QString &path, const QJsonObject &object)
{
    return PrivateFile::save(path, QJsonDocument(object).toJson(QJsonDocument::Indented));
}

}  // namespace

CrashReportingNative::CrashReportingNative(engine::BinaryMessenger *messenger, QString folder)
    : m_channel(messenger, channels::crashReporting),
      m_folder(folder.isEmpty() ? NativePaths::dataDir() + QStringLiteral("/crash_reports") : std::move(folder))
{
    loadState();
    QPointer<CrashReportingNative> self(this);
    m_channel.setSyncMethodCallHandler([self](const engine::MethodCall &call) {
        return self ? self->handle(call) : engine::MethodResult::notImplemented();
    });
}

void CrashReportingNative::registerWith(engine::PluginRegistrar *registrar)
{
    registrar->keepAlive(std::make_shared<CrashReportingNative>(registrar->messenger()));
}

QString CrashReportingNative::reportsFolder() const { return m_folder + QStringLiteral("/reports"); }

void CrashReportingNative::loadState()
{
    QFile file(m_folder + QStringLiteral("/state.json"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonObject state = QJsonDocument::fromJson(file.readAll()).object();
    // Only a real boolean counts as stored. A file that is missing, damaged or has another type
    // here leaves collection off and m_stateStored false, so the next setCollectionEnabled writes
    // the file whatever value it brings.
    const QJsonValue enabled = state.value(QStringLiteral("collectionEnabled"));
    m_collectionEnabled = enabled.toBool(false);
    m_stateStored = enabled.isBool();
}

bool CrashReportingNative::saveState()
{
    PrivateFile::makeFolder(m_folder);
    m_stateStored = writeJson(m_folder + QStringLiteral("/state.json"),
                              QJsonObject{{QStringLiteral("collectionEnabled"), m_collectionEnabled}});
    return m_stateStored;
}

engine::MethodResult CrashReportingNative::handle(const engine::MethodCall &call)
{
    const QVariantMap args = call.arguments.toMap();
    if (call.method == QLatin1String("setCollectionEnabled")) {
        const bool enabled = args.value(QStringLiteral("enabled")).toBool();
        // The app sets the switch at every start: a stored value that stands is not written (and
        // synced to disk) again.
        if (m_stateStored && enabled == m_collectionEnabled)
            return engine::MethodResult::success();
        // Changed in memory even when the write fails. m_stateStored is then false, so the same
        // call made again does not take the shortcut above but tries to write once more.
        m_collectionEnabled = enabled;
        if (!saveState())
            return engine::MethodResult::error(QStringLiteral("write_failed"),
                                               QStringLiteral("Could not store the collection switch"));
        return engine::MethodResult::success();
    }
    if (call.method == QLatin1String("isCollectionEnabled"))
        return engine::MethodResult::success(m_collectionEnabled);
    if (call.method == QLatin1String("setCustomKey")) {
        const QString key = args.value(QStringLiteral("key")).toString();
        if (key.isEmpty())
            return engine::MethodResult::error(QStringLiteral("invalid_key"), QStringLiteral("A key is required"));
        // The limit stops new keys only: with 64 stored, a 65th name is refused, while a known one
        // still gets its new value.
        if (!m_customKeys.contains(key) && m_customKeys.size() >= kMaxCustomKeys)
            return engine::MethodResult::error(QStringLiteral("too_many_keys"),
                                               QStringLiteral("At most 64 custom keys are kept"));
        m_customKeys.insert(key, QJsonValue::fromVariant(args.value(QStringLiteral("value"))));
        return engine::MethodResult::success();
    }
    if (call.method == QLatin1String("setUserIdentifier")) {
        m_userId = args.value(QStringLiteral("id")).toString();
        return engine::MethodResult::success();
    }
    if (call.method == QLatin1String("log")) {
        // Stamped in UTC like the reports, so lines can be set against a report's time. Lines are
        // kept even while collection is off, and the 65th pushes out the first.
        m_log.append(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs) + QLatin1Char(' ')
                     + args.value(QStringLiteral("message")).toString());
        while (m_log.size() > kMaxLogLines)
            m_log.removeFirst();
        return engine::MethodResult::success();
    }
    if (call.method == QLatin1String("recordError"))
        return record(args);
    if (call.method == QLatin1String("reports")) {
        // Names begin with the time, so the list runs from oldest to newest. A folder that does
        // not exist yet gives an empty list.
        const QStringList names =
            QDir(reportsFolder()).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
        return engine::MethodResult::success(QVariant(names));
    }
    return engine::MethodResult::notImplemented();
}

engine::MethodResult CrashReportingNative::record(const QVariantMap &args)
{
    // With collection off nothing is kept.
    if (!m_collectionEnabled)
        return engine::MethodResult::success(false);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const bool fatal = args.value(QStringLiteral("fatal")).toBool();
    // A snapshot: recording clears neither the log nor the keys, so the next report carries them
    // again.
    const QJsonObject report{
        {QStringLiteral("time"), now.toString(Qt::ISODateWithMs)},
        {QStringLiteral("fatal"), fatal},
        {QStringLiteral("exception"), args.value(QStringLiteral("exception")).toString()},
        {QStringLiteral("reason"), args.value(QStringLiteral("reason")).toString()},
        {QStringLiteral("stackTrace"), args.value(QStringLiteral("stackTrace")).toString()},
        {QStringLiteral("userId"), m_userId},
        {QStringLiteral("customKeys"), m_customKeys},
        {QStringLiteral("log"), QJsonArray::fromStringList(m_log)},
        {QStringLiteral("system"), QSysInfo::prettyProductName()},
    };
    PrivateFile::makeFolder(reportsFolder());
    // Reports of one millisecond keep their order (pruning drops the oldest by name); the random
    // part keeps two processes apart.
    const QString name = now.toString(QStringLiteral("yyyyMMdd-HHmmsszzz")) + QLatin1Char('-')
                         + QStringLiteral("%1").arg(++m_sequence, 6, 10, QLatin1Char('0')) + QLatin1Char('-')
                         + QString::number(QRandomGenerator::global()->generate() % 100000) + (fatal ? "-fatal" : "")
                         + QStringLiteral(".json");
    if (!writeJson(reportsFolder() + QLatin1Char('/') + name, report))
        return engine::MethodResult::error(QStringLiteral("write_failed"), QStringLiteral("Could not store the report"));
    // Runs only after a successful write, so a failed one costs no older report.
    pruneReports();
    return engine::MethodResult::success(true);
}

void CrashReportingNative::pruneReports()
{
    QDir dir(reportsFolder());
    // Sorting by name puts the oldest first because the time leads and the sequence number is
    // padded to six digits: 000009 comes before 000010, where a plain 9 would come after 10.
    const QStringList names = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    // Removes from the front until 50 are left: with 53 names, i takes 0, 1 and 2 and stops at 3,
    // as 3 + 50 is not below 53. With 50 or fewer the loop does not start.
    for (int i = 0; i + kMaxReports < names.size(); ++i)
        dir.remove(names.at(i));
}

}  // namespace plugins
