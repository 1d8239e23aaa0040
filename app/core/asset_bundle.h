#pragma once
// The app's bundled assets, read as text by key ("lib/components/fernkit/src/...", "assets/...").
// Each key is read once; later loads share that read and its outcome.

#include <QFuture>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>

class AssetNotFound : public std::runtime_error {
public:
    explicit AssetNotFound(const QString &key);
    QString key() const { return m_key; }

private:
    QString m_key;
};

class AssetBundle {
public:
    // The UTF-8 text of the asset; throws AssetNotFound when the bundle has no such key.
    static QCoro::Task<QString> loadString(QString key);
    // The text of a load that has finished, if it found the asset; none while it runs or never ran.
    static std::optional<QString> cachedString(const QString &key);
    // Whether the bundle holds the key, without reading it.
    static bool contains(const QString &key);

private:
    static QFuture<std::optional<QString>> load(const QString &key);
};
