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

engine::MethodResult PreferenceStoreNative::apply(const QVariantList &ops)
{
    // Several writes saved in one piece; a write refused on its own is answered with its error and
    // the rest still go. A failed save fails them all and keeps none.
    QJsonObject values = m_values;
    QVariantList answers;
    answers.reserve(ops.size());
    auto refuse = [&answers](const QString &code, const QString &message) {
        answers.append(QVariantMap{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}});
    };
    for (const QVariant &item : ops) {
        const QVariantMap op = item.toMap();
        const QString method = op.value(QStringLiteral("method")).toString();
        const QString key = op.value(QStringLiteral("key")).toString();
        if (method == QLatin1String("clear")) {
            values = QJsonObject();
        } else if (method == QLatin1String("remove")) {
            values.remove(key);
        } else if (method == QLatin1String("set")) {
            if (key.isEmpty()) {
                refuse(QStringLiteral("invalid_key"), QStringLiteral("A key is required"));
                continue;
            }
            const std::optional<QJsonValue> value = fromWire(op.value(QStringLiteral("value")));
            if (!value) {
                refuse(QStringLiteral("invalid_value"), QStringLiteral("Only strings, booleans, ints and string lists are stored"));
                continue;
            }
            values.insert(key, *value);
        } else {
            refuse(QStringLiteral("not_implemented"), QStringLiteral("Unknown write ") + method);
            continue;
        }
        answers.append(QVariantMap{});
    }
    const engine::MethodResult saved = save(std::move(values));
    if (saved.kind != engine::MethodResult::Kind::Success)
        return saved;
    return engine::MethodResult::success(answers);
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
    if (call.method == QLatin1String("apply"))
        return apply(args.value(QStringLiteral("ops")).toList());
    return engine::MethodResult::notImplemented();
}

}  // namespace plugins
