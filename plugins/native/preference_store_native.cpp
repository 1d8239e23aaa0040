#include "plugins/native/preference_store_native.h"

#include "plugins/native/native_paths.h"
#include "plugins/plugin_channels.h"

#include <QJsonArray>
#include <QPointer>
#include <cmath>
#include <limits>

namespace plugins {

namespace {

// Only the four value kinds of the store may be written.
std::optional<QJsonValue> fromWire(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return QJsonValue(value.toString());
    case QMetaType::Bool:
        return QJsonValue(value.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QJsonValue(qint64(value.toLongLong()));
    case QMetaType::QStringList:
        return QJsonValue(QJsonArray::fromStringList(value.toStringList()));
    case QMetaType::QVariantList: {
        QJsonArray array;
        for (const QVariant &item : value.toList()) {
            if (item.typeId() != QMetaType::QString)
                return std::nullopt;
            array.append(item.toString());
        }
        return QJsonValue(array);
    }
    default:
        return std::nullopt;
    }
}

}  // namespace

PreferenceStoreNative::PreferenceStoreNative(engine::BinaryMessenger *messenger, QString filePath)
    : m_channel(messenger, channels::preferences),
      m_file(filePath.isEmpty() ? defaultFilePath() : std::move(filePath))
{
    m_values = m_file.load();
    QPointer<PreferenceStoreNative> self(this);
    m_channel.setSyncMethodCallHandler([self](const engine::MethodCall &call) {
        return self ? self->handle(call) : engine::MethodResult::notImplemented();
    });
}

void PreferenceStoreNative::registerWith(engine::PluginRegistrar *registrar)
{
    registrar->keepAlive(std::make_shared<PreferenceStoreNative>(registrar->messenger()));
}

QString PreferenceStoreNative::defaultFilePath()
{
    return NativePaths::configDir() + QStringLiteral("/preferences.json");
}

QVariant PreferenceStoreNative::toWire(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (std::floor(d) == d && std::abs(d) < 9.2e18)
            return QVariant(qlonglong(d));
        return QVariant(d);
    }
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        bool allStrings = true;
        for (const QJsonValue &item : array)
            allStrings = allStrings && item.isString();
        if (allStrings) {
            QStringList list;
            for (const QJsonValue &item : array)
                list.append(item.toString());
            return QVariant(list);
        }
    }
    return value.toVariant();
}

QVariantMap PreferenceStoreNative::snapshot() const
{
    QVariantMap map;
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it) {
        if (!it.value().isNull())
            map.insert(it.key(), toWire(it.value()));
    }
    return map;
}

engine::MethodResult PreferenceStoreNative::save(QJsonObject values)
{
    QString error;
    if (!m_file.save(values, &error)) {
        // What was reported as not saved must not ride along with a later write.
        return engine::MethodResult::error(QStringLiteral("write_failed"),
                                           QStringLiteral("Could not write the preferences: ") + error);
    }
    m_values = std::move(values);
    return engine::MethodResult::success(true);
}

engine::MethodResult PreferenceStoreNative::handle(const engine::MethodCall &call)
{
    const QVariantMap args = call.arguments.toMap();
    const QString key = args.value(QStringLiteral("key")).toString();
    if (call.method == QLatin1String("getAll"))
        return engine::MethodResult::success(snapshot());
    if (call.method == QLatin1String("reload")) {
        m_values = m_file.load();
        return engine::MethodResult::success(snapshot());
    }
    if (call.method == QLatin1String("set")) {
        if (key.isEmpty())
            return engine::MethodResult::error(QStringLiteral("invalid_key"), QStringLiteral("A key is required"));
        const std::optional<QJsonValue> value = fromWire(args.value(QStringLiteral("value")));
        if (!value)
            return engine::MethodResult::error(QStringLiteral("invalid_value"),
                                               QStringLiteral("Only strings, booleans, ints and string lists are stored"));
        QJsonObject values = m_values;
        values.insert(key, *value);
        return save(std::move(values));
    }
    if (call.method == QLatin1String("remove")) {
        if (!m_values.contains(key))
            return engine::MethodResult::success(true);
        QJsonObject values = m_values;
        values.remove(key);
        return save(std::move(values));
    }
    if (call.method == QLatin1String("clear")) {
        return save(QJsonObject());
    }
    return engine::MethodResult::notImplemented();
}

}  // namespace plugins
