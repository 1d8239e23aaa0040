/*
 * Decides what counts as read, and loads and saves that state through the store PushPreferences
 * gives. Each key set pairs a list, which holds the order, with a hash index for lookups, and the
 * two change together. On save, the lists and watermark are copied first; a list over the cap is
 * then trimmed against the ids found in the given pushes, the stored inbox and the event
 * histories, before the three values are written in turn.
 */
#include "data/services/push_read_state.h"

#include "data/services/push_inbox_store.h"
#include "data/services/push_preferences.h"
#include "data/services/transaction_history_store.h"
#include "plugins/client/preference_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

PushKeySet::PushKeySet(const QStringList &keys)
{
    // Going through insert() drops duplicates: a key listed twice keeps its first place.
    for (const QString &key : keys)
        insert(key);
}

bool PushKeySet::insert(const QString &key)
{
    if (m_index.contains(key))
        return false;
    m_index.insert(key);
    m_order.append(key);
    return true;
}

bool PushKeySet::remove(const QString &key)
{
    if (!m_index.remove(key))
        return false;
    // One removal is enough, since insert() lets no key in twice; the index check above spares
    // this linear search for unknown keys.
    m_order.removeOne(key);
    return true;
}

void PushKeySet::removeIf(const std::function<bool(const QString &)> &test)
{
    m_order.removeIf([&](const QString &key) {
        if (!test(key))
            return false;
        // The index loses the key in the same pass, or contains() would still find it and insert()
        // would refuse to add it again.
        m_index.remove(key);
        return true;
    });
}

void PushKeySet::clear()
{
    m_order.clear();
    m_index.clear();
}

bool PushReadState::isRead(const QString &key, const QDateTime &at) const
{
    if (at > seenAt)
        return read.contains(key);
    return true;
}

bool PushReadState::isPushRead(const PushMessage &message) const
{
    if (isRead(pushKey(message.id), message.at))
        return true;
    // Reached only by a push newer than the watermark whose own key is unread. With "event:7" in
    // the read set, every push that carries event id 7 counts as read.
    if (const std::optional<QString> event = message.eventId())
        return read.contains(eventKey(*event));
    return false;
}

QCoro::Task<PushReadState> PushReadState::load()
{
    QCoro::Task<plugins::PreferenceStore *> obtaining = PushPreferences::obtain();
    plugins::PreferenceStore *store = co_await std::move(obtaining);
    QCoro::Task<void> reloading = store->reload();
    co_await std::move(reloading);
    PushReadState state;
    if (const std::optional<qint64> ms = store->getInt(kSeenAtKey))
        state.seenAt = QDateTime::fromMSecsSinceEpoch(*ms);
    state.read = PushKeySet(store->getStringList(kReadKey).value_or(QStringList()));
    state.hidden = PushKeySet(store->getStringList(kHiddenKey).value_or(QStringList()));
    co_return state;
}

bool PushReadState::Existing::has(const QString &key) const
{
    // The prefix picks the id set and is cut off before the lookup: "push:42" is looked up as
    // "42", 5 characters in. A key with neither prefix counts as gone, so capped() may drop it.
    if (key.startsWith(QLatin1String("push:")))
        return pushIds.contains(key.mid(5));
    if (key.startsWith(QLatin1String("event:")))
        return eventIds.contains(key.mid(6));
    return false;
}

QStringList PushReadState::capped(const QStringList &keys, const std::function<bool(const QString &)> &exists)
{
    // With 503 keys the excess is 3, so the first three keys that `exists` denies are dropped. If
    // it denies only one, 502 stay.
    qsizetype excess = keys.size() - kCap;
    if (excess <= 0)
        return keys;
    QStringList kept;
    kept.reserve(keys.size());
    for (const QString &key : keys) {
        if (excess > 0 && !exists(key)) {
            --excess;
            continue;
        }
        kept.append(key);
    }
    return kept;
}

namespace {

// Ids of the events kept in every workspace's local history; only "id" is read.
void addHistoryIds(const plugins::PreferenceStore &store, QSet<QString> &ids)
{
    for (const QString &key : store.keys()) {
        if (!key.startsWith(TransactionHistoryStore::kKeyPrefix))
            continue;
        const std::optional<QString> text = store.getString(key);
        if (!text)
            continue;
        // Text that does not parse, or holds no array, gives an empty array here and so adds no
        // ids.
        const QJsonDocument doc = QJsonDocument::fromJson(text->toUtf8());
        for (const QJsonValue &item : doc.array()) {
            const QJsonValue id = item.toObject().value(QStringLiteral("id"));
            if (id.isString())
                ids.insert(id.toString());
        }
    }
}

PushReadState::Existing existingItems(const plugins::PreferenceStore &store, const QList<PushMessage> &present)
{
    PushReadState::Existing out;
    QList<PushMessage> pushes = present;
    // Stored pushes join those in memory; an id found in both lands in the set once.
    if (const std::optional<QString> text = store.getString(PushInboxStore::kKey))
        pushes += PushInboxStore::decode(*text).messages;
    for (const PushMessage &m : std::as_const(pushes)) {
        out.pushIds.insert(m.id);
        if (const std::optional<QString> event = m.eventId())
            out.eventIds.insert(*event);
    }
    // An event can outlive its push, so ids from the histories also keep "event:" keys alive.
    addHistoryIds(store, out.eventIds);
    return out;
}

// The parameters are taken by value because the coroutine suspends: references to the caller's
// lists could dangle by the time it resumes.
QCoro::Task<void> writeState(QDateTime seenAt, QStringList read, QStringList hidden, QList<PushMessage> present)
{
    QCoro::Task<plugins::PreferenceStore *> obtaining = PushPreferences::obtain();
    plugins::PreferenceStore *store = co_await std::move(obtaining);
    // Only a list beyond the cap needs to know what still exists.
    if (read.size() > PushReadState::kCap || hidden.size() > PushReadState::kCap) {
        const PushReadState::Existing existing = existingItems(*store, present);
        auto exists = [&existing](const QString &key) { return existing.has(key); };
        read = PushReadState::capped(read, exists);
        hidden = PushReadState::capped(hidden, exists);
    }
    // Each write is awaited before the next starts, so a failure leaves the later values
    // unwritten: if the read list fails, the new watermark is already set and the hidden list is
    // untouched.
    QCoro::Task<void> writingSeen = store->setInt(PushReadState::kSeenAtKey, seenAt.toMSecsSinceEpoch());
    co_await std::move(writingSeen);
    QCoro::Task<void> writingRead = store->setStringList(PushReadState::kReadKey, read);
    co_await std::move(writingRead);
    QCoro::Task<void> writingHidden = store->setStringList(PushReadState::kHiddenKey, hidden);
    co_await std::move(writingHidden);
}

}  // namespace

// Not a coroutine itself: the members are copied into arguments before it returns, so the running
// task never touches this object.
QCoro::Task<void> PushReadState::save(QList<PushMessage> present) const
{
    // The state may change while the write waits: what is written is what it was at the call.
    return writeState(seenAt, read.keys(), hidden.keys(), std::move(present));
}
