#include "data/services/gcloud/gcloud_tree_cache.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QMap>
#include <QPromise>

namespace {

using CompleterPtr = std::shared_ptr<const GcloudCompleter>;

struct Entry {
    QFuture<CompleterPtr> loading;
    quint64 id = 0; // tells a reloaded entry from the one a waiter saw fail
};

QMap<QString, Entry> &entries()
{
    static QMap<QString, Entry> cache;
    return cache;
}

quint64 nextId()
{
    static quint64 id = 0;
    return ++id;
}

QCoro::Task<> fill(QPromise<CompleterPtr> promise, QCoro::Task<std::optional<QString>> readingTree)
{
    try {
        const std::optional<QString> text = co_await std::move(readingTree);
        CompleterPtr completer;
        if (text)
            completer = co_await GcloudCompleter::parse(*text);
        promise.addResult(completer);
    } catch (...) {
        promise.setException(std::current_exception());
    }
    promise.finish();
}

// Waits for one entry; a failed entry is dropped unless a newer load has replaced it meanwhile.
QCoro::Task<CompleterPtr> waitForEntry(QString cliPath, Entry entry)
{
    try {
        co_return co_await entry.loading;
    } catch (...) {
        if (entries().contains(cliPath) && entries().value(cliPath).id == entry.id)
            entries().remove(cliPath);
        throw;
    }
}

} // namespace

QCoro::Task<CompleterPtr> GcloudTreeCache::load(const QString &cliPath, const TreeReader &readTree)
{
    // Not a coroutine itself: the reader runs now, while its owner is surely alive, and is not kept.
    if (!entries().contains(cliPath)) {
        QPromise<CompleterPtr> promise;
        promise.start();
        entries().insert(cliPath, Entry{promise.future(), nextId()});
        fill(std::move(promise), readTree());
    }
    return waitForEntry(cliPath, entries().value(cliPath));
}

bool GcloudTreeCache::contains(const QString &cliPath) { return entries().contains(cliPath); }

void GcloudTreeCache::clear() { entries().clear(); }
