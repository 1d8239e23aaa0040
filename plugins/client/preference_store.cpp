#include "plugins/client/preference_store.h"

#include "plugins/client/plugin_exception.h"
#include "plugins/plugin_channels.h"

#include <QPointer>
#include <qcoro/qcorosignal.h>

namespace plugins {

namespace {
PreferenceStore *g_instance = nullptr;
}

PreferenceStore::PreferenceStore(engine::BinaryMessenger *messenger, QObject *parent)
    : QObject(parent), m_channel(channels::preferences, messenger)
{
}

QCoro::Task<PreferenceStore *> PreferenceStore::getInstance()
{
    if (!g_instance)
        g_instance = new PreferenceStore();  // lives as long as the process
    PreferenceStore *store = g_instance;
    if (!store->isOpen())
        co_await store->open();
    co_return store;
}

PreferenceStore *PreferenceStore::instance()
{
    return g_instance && g_instance->isOpen() ? g_instance : nullptr;
}

QCoro::Task<void> PreferenceStore::open()
{
    if (m_open)
        co_return;
    QPointer<PreferenceStore> self(this);
    if (m_opening) {
        // Another caller is opening: share its outcome instead of asking twice.
        const bool ok = co_await qCoro(this, &PreferenceStore::openFinished);
        if (!ok)
            throw PluginException(QStringLiteral("unavailable"), QStringLiteral("The preference store did not open"));
        co_return;
    }
    m_opening = true;
    QVariant snapshot;
    try {
        snapshot = co_await m_channel.call(QStringLiteral("getAll"));
    } catch (...) {
        if (self) {
            self->m_opening = false;
            emit self->openFinished(false);
        }
        throw;
    }
    if (!self)
        co_return;
    adopt(snapshot);
    m_open = true;
    m_opening = false;
    emit openFinished(true);
}

QCoro::Task<void> PreferenceStore::reload()
{
    QPointer<PreferenceStore> self(this);
    const QVariant snapshot = co_await m_channel.call(QStringLiteral("reload"));
    if (self) {
        self->adopt(snapshot);
        self->m_open = true;
    }
}

void PreferenceStore::adopt(const QVariant &snapshot) { m_values = snapshot.toMap(); }

std::optional<QString> PreferenceStore::getString(const QString &key) const
{
    const QVariant v = m_values.value(key);
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

std::optional<bool> PreferenceStore::getBool(const QString &key) const
{
    const QVariant v = m_values.value(key);
    if (v.typeId() != QMetaType::Bool)
        return std::nullopt;
    return v.toBool();
}

std::optional<qint64> PreferenceStore::getInt(const QString &key) const
{
    const QVariant v = m_values.value(key);
    if (v.typeId() != QMetaType::Int && v.typeId() != QMetaType::LongLong)
        return std::nullopt;
    return v.toLongLong();
}

std::optional<QStringList> PreferenceStore::getStringList(const QString &key) const
{
    const QVariant v = m_values.value(key);
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList();
    if (v.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QStringList list;
    for (const QVariant &item : v.toList()) {
        if (item.typeId() != QMetaType::QString)
            return std::nullopt;
        list.append(item.toString());
    }
    return list;
}

QCoro::Task<void> PreferenceStore::write(QString key, QVariant value)
{
    m_values.insert(key, value);
    const QVariantMap args{{QStringLiteral("key"), key}, {QStringLiteral("value"), value}};
    co_await m_channel.call(QStringLiteral("set"), args);
}

QCoro::Task<void> PreferenceStore::setString(const QString &key, const QString &value)
{
    return write(key, QVariant(value));
}

QCoro::Task<void> PreferenceStore::setBool(const QString &key, bool value) { return write(key, QVariant(value)); }

QCoro::Task<void> PreferenceStore::setInt(const QString &key, qint64 value)
{
    return write(key, QVariant(qlonglong(value)));
}

QCoro::Task<void> PreferenceStore::setStringList(const QString &key, const QStringList &value)
{
    return write(key, QVariant(value));
}

QCoro::Task<void> PreferenceStore::remove(const QString &key)
{
    m_values.remove(key);
    const QVariantMap args{{QStringLiteral("key"), key}};
    co_await m_channel.call(QStringLiteral("remove"), args);
}

QCoro::Task<void> PreferenceStore::clear()
{
    m_values.clear();
    co_await m_channel.call(QStringLiteral("clear"));
}

}  // namespace plugins
