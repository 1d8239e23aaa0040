/*
 * Keeps the push inbox as one JSON list under a single key of the preference store. merge and
 * removeWhere read the stored list afresh, change it in memory and write the whole list back, so
 * two of them overlapping could lose a change: callers run them one after another. decode, encode
 * and merged hold the logic without storage, and the coroutines put the reading and writing around
 * them.
 */
#include "data/services/push_inbox_store.h"

#include "data/services/push_preferences.h"
#include "data/services/stored_json_list.h"
#include "plugins/client/preference_store.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <exception>
#include <vector>

namespace {

PushInboxStore::Decoded decodeStored(const plugins::PreferenceStore &store)
{
    return StoredJsonList::decodeEntry<PushInboxStore::Decoded>(
        store, PushInboxStore::kKey, [](const QString &text) { return PushInboxStore::decode(text); });
}

QCoro::Task<plugins::PreferenceStore *> reloaded()
{
    QCoro::Task<plugins::PreferenceStore *> obtaining = PushPreferences::obtain();
    plugins::PreferenceStore *store = co_await std::move(obtaining);
    QCoro::Task<void> reloading = store->reload();
    co_await std::move(reloading);
    co_return store;
}

// Inbox writes never fail their caller: the snapshot keeps the value for this run.
QCoro::Task<void> writeQuietly(plugins::PreferenceStore *store, QString text)
{
    try {
        QCoro::Task<void> writing = store->setString(PushInboxStore::kKey, text);
        co_await std::move(writing);
    } catch (const std::exception &) {
    }
}

}  // namespace

PushInboxStore::Decoded PushInboxStore::decode(const QString &text)
{
    return StoredJsonList::decode(text, &Decoded::messages, &PushMessage::fromJson);
}

QString PushInboxStore::encode(const QList<PushMessage> &messages)
{
    QJsonArray list;
    for (const PushMessage &m : messages)
        list.append(m.toJson());
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

QList<PushMessage> PushInboxStore::merged(const QList<PushMessage> &stored, const QList<PushMessage> &given)
{
    QList<PushMessage> all;
    // Maps an id to its index in the list, so a repeated id overwrites the earlier message in
    // place: stored A, B and given A, C become the new A, then B, then C, before the sort.
    QHash<QString, qsizetype> position;
    auto put = [&](const PushMessage &m) {
        const auto it = position.constFind(m.id);
        if (it != position.cend()) {
            all[*it] = m;
        } else {
            position.insert(m.id, all.size());
            all.append(m);
        }
    };
    for (const PushMessage &m : stored)
        put(m);
    for (const PushMessage &m : given)
        put(m);
    std::vector<std::pair<qint64, qsizetype>> order;
    order.reserve(all.size());
    for (qsizetype i = 0; i < all.size(); ++i)
        order.emplace_back(all[i].at.toMSecsSinceEpoch(), i);
    // Stable, so messages of the same millisecond keep the order they had before the sort, stored
    // ones ahead of newly given ones.
    std::stable_sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QList<PushMessage> kept;
    // Cut only after sorting, so it is the oldest that fall out: 200 stored messages and one newer
    // given one keep the new one and drop the last in the order.
    const qsizetype count = std::min<qsizetype>(order.size(), kCap);
    kept.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        kept.append(std::move(all[order[i].second]));
    return kept;
}

QCoro::Task<QList<PushMessage>> PushInboxStore::load()
{
    QCoro::Task<plugins::PreferenceStore *> reloading = reloaded();
    plugins::PreferenceStore *store = co_await std::move(reloading);
    co_return decodeStored(*store).messages;
}

QCoro::Task<QList<PushMessage>> PushInboxStore::merge(QList<PushMessage> messages)
{
    QCoro::Task<plugins::PreferenceStore *> reloading = reloaded();
    plugins::PreferenceStore *store = co_await std::move(reloading);
    const Decoded stored = decodeStored(*store);
    QList<PushMessage> result = merged(stored.messages, messages);
    // Something stored that is not ours to read stays for a later version or a repair.
    if (stored.readable) {
        QCoro::Task<void> writing = writeQuietly(store, encode(result));
        co_await std::move(writing);
    }
    co_return result;
}

QCoro::Task<QList<PushMessage>> PushInboxStore::add(PushMessage message)
{
    QCoro::Task<QList<PushMessage>> merging = merge(QList<PushMessage>{std::move(message)});
    co_return co_await std::move(merging);
}

QCoro::Task<void> PushInboxStore::removeWhere(std::function<bool(const PushMessage &)> test)
{
    QCoro::Task<plugins::PreferenceStore *> reloading = reloaded();
    plugins::PreferenceStore *store = co_await std::move(reloading);
    const Decoded stored = decodeStored(*store);
    // Without an entry there is nothing to drop, and going on would write an empty list under a
    // key that did not exist.
    if (!stored.readable || !store->containsKey(kKey))
        co_return;
    QList<PushMessage> rest = stored.messages;
    rest.removeIf(test);
    QCoro::Task<void> writing = writeQuietly(store, encode(rest));
    co_await std::move(writing);
}

QCoro::Task<void> PushInboxStore::clear()
{
    // Removing the key needs no look at its value, so nothing is reloaded first. Unlike
    // removeWhere, this also drops a stored value that cannot be read as a list.
    QCoro::Task<plugins::PreferenceStore *> obtaining = PushPreferences::obtain();
    plugins::PreferenceStore *store = co_await std::move(obtaining);
    try {
        QCoro::Task<void> removing = store->remove(kKey);
        co_await std::move(removing);
    } catch (const std::exception &) {
    }
}
