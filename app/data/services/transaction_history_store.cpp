#include "data/services/transaction_history_store.h"

#include "core/debug_logger.h"
#include "data/models/alert_event_list_reader.h"
#include "data/services/stored_json_list.h"
#include "plugins/client/plugin_exception.h"
#include "plugins/client/preference_store.h"

#include <QHash>
#include <algorithm>
#include <vector>

TransactionHistoryStore::TransactionHistoryStore(plugins::PreferenceStore *store)
    : m_store(store), m_injected(store != nullptr)
{
}

QCoro::Task<plugins::PreferenceStore *> TransactionHistoryStore::obtain()
{
    if (m_injected) {
        if (!m_store)
            throw plugins::PluginException(QStringLiteral("unavailable"), QStringLiteral("The preference store is gone"));
        co_return m_store.data();
    }
    QCoro::Task<plugins::PreferenceStore *> opening = plugins::PreferenceStore::getInstance();
    plugins::PreferenceStore *store = co_await std::move(opening);
    co_return store;
}

TransactionHistoryStore::Decoded TransactionHistoryStore::decode(const plugins::PreferenceStore &store,
                                                                 const QString &key)
{
    return StoredJsonList::decodeEntry<Decoded>(store, key, [](const QString &text) { return decode(text); });
}

TransactionHistoryStore::Decoded TransactionHistoryStore::decode(const QString &text)
{
    // The stored form goes the quick way; whatever that reader leaves goes through a JSON document.
    if (std::optional<QList<AlertEvent>> events = AlertEventListReader::read(text))
        return {std::move(*events), true};
    return StoredJsonList::decode(text, &Decoded::events, &AlertEvent::fromJson);
}

namespace {

QCoro::Task<void> nothing() { co_return; }

// Copies a stored value under another key, whatever its kind. The copy reaches the snapshot before
// this first suspends, like any write.
QCoro::Task<void> copyValue(plugins::PreferenceStore *store, QString from, QString to)
{
    QCoro::Task<void> writing = [&]() -> QCoro::Task<void> {
        if (const std::optional<QString> text = store->getString(from))
            return store->setString(to, *text);
        if (const std::optional<QStringList> list = store->getStringList(from))
            return store->setStringList(to, *list);
        if (const std::optional<qint64> number = store->getInt(from))
            return store->setInt(to, *number);
        if (const std::optional<bool> flag = store->getBool(from))
            return store->setBool(to, *flag);
        return nothing();
    }();
    co_await std::move(writing);
}

}  // namespace

QString TransactionHistoryStore::asideKey(const plugins::PreferenceStore &store, const QString &workspaceId)
{
    const QString first = kAsidePrefix + workspaceId;
    QString key = first;
    for (int n = 2; store.containsKey(key); ++n)
        key = first + QLatin1Char('~') + QString::number(n);
    return key;
}

QCoro::Task<QList<AlertEvent>> TransactionHistoryStore::load(QString workspaceId)
{
    try {
        QCoro::Task<plugins::PreferenceStore *> opening = obtain();
        plugins::PreferenceStore *store = co_await std::move(opening);
        co_return decode(*store, key(workspaceId)).events;
    } catch (const std::exception &e) {
        DebugLogger::appError(QStringLiteral("Event history unavailable"), QString::fromUtf8(e.what()));
    }
    co_return QList<AlertEvent>();
}

QCoro::Task<QList<AlertEvent>> TransactionHistoryStore::merge(QString workspaceId, QList<AlertEvent> events)
{
    QCoro::Task<plugins::PreferenceStore *> opening = obtain();
    plugins::PreferenceStore *store = co_await std::move(opening);
    // From the read to the write nothing suspends: a write changes the store's snapshot at once, so
    // overlapping merges of one workspace each see what the other added.
    const QString entry = key(workspaceId);
    const Decoded stored = decode(*store, entry);
    const QList<AlertEvent> result = merged(stored.events, events);
    if (!stored.readable) {
        // Kept once under a key of its own for a repair; the workspace's history goes on from here,
        // or its events older than the backend's window would be lost at every restart.
        const QString aside = asideKey(*store, workspaceId);
        DebugLogger::appError(QStringLiteral("Event history of a workspace is unreadable; kept as ") + aside,
                              std::nullopt);
        QCoro::Task<void> keeping = copyValue(store, entry, aside);
        QCoro::Task<void> writing = store->setString(entry, QString::fromUtf8(encode(result)));
        co_await std::move(keeping);
        co_await std::move(writing);
        co_return result;
    }
    QCoro::Task<void> writing = store->setString(entry, QString::fromUtf8(encode(result)));
    co_await std::move(writing);
    co_return result;
}

QList<AlertEvent> TransactionHistoryStore::merged(const QList<AlertEvent> &stored, const QList<AlertEvent> &fetched)
{
    // The winners are picked and sorted by address; each kept event is copied once, at the end.
    std::vector<const AlertEvent *> winners;
    winners.reserve(stored.size() + fetched.size());
    QHash<QString, qsizetype> position;
    position.reserve(stored.size() + fetched.size());
    auto put = [&](const AlertEvent &e) {
        const auto it = position.constFind(e.id);
        if (it != position.cend()) {
            winners[*it] = &e;  // the newer copy wins
        } else {
            position.insert(e.id, qsizetype(winners.size()));
            winners.push_back(&e);
        }
    };
    for (const AlertEvent &e : stored)
        put(e);
    for (const AlertEvent &e : fetched)
        put(e);
    // Sort on instants taken once: comparing local date-times converts them at every step.
    std::vector<std::pair<qint64, const AlertEvent *>> order;
    order.reserve(winners.size());
    for (const AlertEvent *e : winners)
        order.emplace_back(e->at.toMicrosecondsSinceEpoch(), e);
    std::stable_sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    const qsizetype kept = std::min<qsizetype>(qsizetype(order.size()), kCap);
    QList<AlertEvent> sorted;
    sorted.reserve(kept);
    for (qsizetype i = 0; i < kept; ++i)
        sorted.append(*order[i].second);
    return sorted;
}

QByteArray TransactionHistoryStore::encode(const QList<AlertEvent> &events)
{
    QByteArray out;
    if (events.isEmpty())
        return QByteArrayLiteral("[]");
    // Room for the whole list at once, judged by its first event: growing a megabyte text step by
    // step moves it again and again.
    const QByteArray first = events.first().toJsonText();
    out.reserve(2 + (first.size() + 1) * events.size() * 5 / 4);
    out += '[';
    out += first;
    for (qsizetype i = 1; i < events.size(); ++i) {
        out += ',';
        out += events[i].toJsonText();
    }
    out += ']';
    return out;
}
