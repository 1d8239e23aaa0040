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

// The events each key's last load read, with the stored text they came from. The store keeps a text
// that no writer changed as the very same string across reloads, so a load that finds that string
// again gives those events again: nothing to read, and no fresh memory to fault in for another copy
// of a whole history, which cost more than the reading.
struct LastRead {
    QString text;
    QList<AlertEvent> events;
    AlertEventListReader::Places places;
};

QHash<QString, LastRead> &lastReads()
{
    static QHash<QString, LastRead> reads;
    return reads;
}

// The same string, not only equal text: a shared buffer stays as it is while both hold it.
bool sameString(const QString &a, const QString &b)
{
    return a.isSharedWith(b) && a.constData() == b.constData() && a.size() == b.size();
}

// A load's read of a stored history.
QList<AlertEvent> loaded(const plugins::PreferenceStore &store, const QString &key)
{
    QHash<QString, LastRead> &reads = lastReads();
    // A read whose key the store no longer holds is let go, the histories of an account signed out
    // of among them. One whose text has changed since stays until its key is read again: the new
    // text mostly repeats the old one, and its unchanged elements need no reading.
    for (auto it = reads.begin(); it != reads.end();) {
        if (store.getString(it.key()))
            ++it;
        else
            it = reads.erase(it);
    }
    QString text;
    if (StoredJsonList::read(store, key, text) != StoredJsonList::Entry::Text)
        return {};
    std::optional<LastRead> earlier;
    if (const auto last = reads.find(key); last != reads.end()) {
        if (sameString(text, last->text))
            return last->events;
        earlier = std::move(*last);
        reads.erase(last);
    }
    bool tookNow = false;
    AlertEventListReader::Places places;
    std::optional<AlertEventListReader::Earlier> before;
    if (earlier)
        before.emplace(AlertEventListReader::Earlier{earlier->text, earlier->events, earlier->places});
    std::optional<QList<AlertEvent>> events =
        AlertEventListReader::read(text, &tookNow, before ? &*before : nullptr, &places);
    if (!events)
        return StoredJsonList::decode(text, &TransactionHistoryStore::Decoded::events, &AlertEvent::fromJson).events;
    // An event given the moment of reading would keep an older moment at the next load.
    if (!tookNow)
        reads.insert(key, {text, *events, std::move(places)});
    return *std::move(events);
}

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
        co_return loaded(*store, key(workspaceId));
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
    Decoded stored = decode(*store, entry);
    const QList<AlertEvent> result = merged(std::move(stored.events), events);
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

namespace {

// One event of a merge's result: where it comes from, newest first, at most kCap.
struct Pick {
    bool stored;
    qsizetype index;
};

std::vector<Pick> picks(const QList<AlertEvent> &stored, const QList<AlertEvent> &fetched, qsizetype cap)
{
    // The winners are picked and sorted by position; each kept event is placed once, at the end.
    std::vector<Pick> winners;
    winners.reserve(size_t(stored.size() + fetched.size()));
    QHash<QString, qsizetype> position;
    position.reserve(stored.size() + fetched.size());
    auto put = [&](const AlertEvent &e, Pick pick) {
        const auto it = position.constFind(e.id);
        if (it != position.cend()) {
            winners[size_t(*it)] = pick;  // the newer copy wins
        } else {
            position.insert(e.id, qsizetype(winners.size()));
            winners.push_back(pick);
        }
    };
    for (qsizetype i = 0; i < stored.size(); ++i)
        put(stored[i], {true, i});
    for (qsizetype i = 0; i < fetched.size(); ++i)
        put(fetched[i], {false, i});
    // Sort on instants taken once: comparing local date-times converts them at every step.
    std::vector<std::pair<qint64, Pick>> order;
    order.reserve(winners.size());
    for (const Pick &p : winners)
        order.emplace_back((p.stored ? stored : fetched)[p.index].at.toMicrosecondsSinceEpoch(), p);
    std::stable_sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    const size_t kept = std::min<size_t>(order.size(), size_t(cap));
    std::vector<Pick> result;
    result.reserve(kept);
    for (size_t i = 0; i < kept; ++i)
        result.push_back(order[i].second);
    return result;
}

}  // namespace

QList<AlertEvent> TransactionHistoryStore::merged(const QList<AlertEvent> &stored, const QList<AlertEvent> &fetched)
{
    const std::vector<Pick> kept = picks(stored, fetched, kCap);
    QList<AlertEvent> sorted;
    sorted.reserve(qsizetype(kept.size()));
    for (const Pick &p : kept)
        sorted.append((p.stored ? stored : fetched)[p.index]);
    return sorted;
}

QList<AlertEvent> TransactionHistoryStore::merged(QList<AlertEvent> &&stored, const QList<AlertEvent> &fetched)
{
    // The result is built inside the stored list: a second list of a whole history would be
    // fresh memory to fault in at every merge, and each event's texts copied once more.
    const std::vector<Pick> kept = picks(stored, fetched, kCap);
    const qsizetype count = qsizetype(kept.size());
    if (stored.size() < count)
        stored.resize(count);  // room for the fetched events, filled below
    const qsizetype room = stored.size();
    // source[i]: the slot whose event ends at position i. Positions taking a fetched event or
    // past the result take the slots no kept event needs.
    std::vector<qsizetype> source(size_t(room), -1);
    std::vector<bool> taken(size_t(room), false);
    for (qsizetype i = 0; i < count; ++i) {
        if (kept[size_t(i)].stored) {
            source[size_t(i)] = kept[size_t(i)].index;
            taken[size_t(kept[size_t(i)].index)] = true;
        }
    }
    qsizetype spare = 0;
    for (qsizetype i = 0; i < room; ++i) {
        if (source[size_t(i)] >= 0)
            continue;
        while (taken[size_t(spare)])
            ++spare;
        source[size_t(i)] = spare;
        taken[size_t(spare)] = true;
    }
    // Each cycle of the permutation moves its events one step, through one held aside.
    AlertEvent *events = stored.data();
    std::vector<bool> placed(size_t(room), false);
    for (qsizetype start = 0; start < room; ++start) {
        if (placed[size_t(start)])
            continue;
        placed[size_t(start)] = true;
        if (source[size_t(start)] == start)
            continue;
        AlertEvent held = std::move(events[start]);
        qsizetype at = start;
        while (source[size_t(at)] != start) {
            const qsizetype from = source[size_t(at)];
            events[at] = std::move(events[from]);
            placed[size_t(from)] = true;
            at = from;
        }
        events[at] = std::move(held);
    }
    for (qsizetype i = 0; i < count; ++i) {
        if (!kept[size_t(i)].stored)
            events[i] = fetched[kept[size_t(i)].index];
    }
    stored.resize(count);
    return std::move(stored);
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
