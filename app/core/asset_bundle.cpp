/*
 * Reads bundled text on a worker thread and keeps the future of each key, so a repeated request
 * joins the first read, running or finished. A missing asset is stored as nullopt and stays
 * missing. The cache has no lock, so loadString() and cachedString() must be called from one
 * thread.
 */
#include "core/asset_bundle.h"

#include <QFile>
#include <QHash>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

namespace {

QString resourcePath(const QString &key)
{
    return QStringLiteral(":/") + key;
}

QHash<QString, QFuture<std::optional<QString>>> &loads()
{
    static QHash<QString, QFuture<std::optional<QString>>> cache;
    return cache;
}

}  // namespace

AssetNotFound::AssetNotFound(const QString &key)
    : std::runtime_error("Asset not bundled: " + key.toStdString()), m_key(key)
{
}

QFuture<std::optional<QString>> AssetBundle::load(const QString &key)
{
    auto it = loads().constFind(key);
    if (it != loads().constEnd())
        return *it;
    QFuture<std::optional<QString>> future = QtConcurrent::run([key]() -> std::optional<QString> {
        QFile file(resourcePath(key));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return QString::fromUtf8(file.readAll());
    });
    loads().insert(key, future);
    return future;
}

// Takes key by value because it is used again after the await, when a caller's string may be gone.
QCoro::Task<QString> AssetBundle::loadString(QString key)
{
    QFuture<std::optional<QString>> future = load(key);
    const std::optional<QString> text = co_await future;
    if (!text)
        throw AssetNotFound(key);
    co_return *text;
}

std::optional<QString> AssetBundle::cachedString(const QString &key)
{
    auto it = loads().constFind(key);
    // result() would block on a running read, hence the isFinished() test first.
    if (it == loads().constEnd() || !it->isFinished())
        return std::nullopt;
    return it->result();
}

bool AssetBundle::contains(const QString &key)
{
    // An empty key would give ":/", the resource root, which exists.
    return !key.isEmpty() && QFile::exists(resourcePath(key));
}
