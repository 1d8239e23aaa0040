#pragma once
// What the user has opened or removed: read and hidden keys ("push:" + message id, "event:" + event id)
// and the seen-at watermark before which every push and event counts as read.

#include "data/models/push_message.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QStringList>
#include <functional>
#include <qcoro/qcorotask.h>

// A set of keys that remembers the order they were added in.
class PushKeySet {
public:
    PushKeySet() = default;
    explicit PushKeySet(const QStringList &keys);

    bool contains(const QString &key) const { return m_index.contains(key); }
    // True when the key was not there yet.
    bool insert(const QString &key);
    bool remove(const QString &key);
    void removeIf(const std::function<bool(const QString &)> &test);
    void clear();
    qsizetype size() const { return m_order.size(); }
    bool isEmpty() const { return m_order.isEmpty(); }
    // Oldest first.
    const QStringList &keys() const { return m_order; }

    bool operator==(const PushKeySet &other) const { return m_order == other.m_order; }

private:
    QStringList m_order;
    QSet<QString> m_index;
};

struct PushReadState {
    static inline const QString kSeenAtKey = QStringLiteral("push_inbox_seen_at");
    static inline const QString kReadKey = QStringLiteral("push_inbox_read");
    static inline const QString kHiddenKey = QStringLiteral("push_inbox_hidden");
    static constexpr int kCap = 500;

    QDateTime seenAt = QDateTime::fromMSecsSinceEpoch(0);
    PushKeySet read;
    PushKeySet hidden;

    bool operator==(const PushReadState &) const = default;

    static QString pushKey(const QString &messageId) { return QStringLiteral("push:") + messageId; }
    static QString eventKey(const QString &eventId) { return QStringLiteral("event:") + eventId; }

    // After the watermark only the read set counts; at or before it everything is read.
    bool isRead(const QString &key, const QDateTime &at) const;
    // Read through its push key, or through its event's key whatever the watermark says.
    bool isPushRead(const PushMessage &message) const;

    // Reads the store again from disk first. Absent values give the epoch and empty sets.
    static QCoro::Task<PushReadState> load();
    // Writes the watermark, then the read list, then the hidden list. Beyond kCap keys, keys whose
    // item is gone go first (oldest first); a key whose item still exists is never dropped, so a
    // list can stay longer than kCap. `present` adds pushes that are in memory but not stored.
    // Failures of the store reach the caller.
    QCoro::Task<void> save(QList<PushMessage> present = {}) const;

    // Which stored or present items still exist, for capped().
    struct Existing {
        QSet<QString> pushIds;
        QSet<QString> eventIds;
        bool has(const QString &key) const;
    };
    // Keys in insertion order, cut towards kCap by dropping the oldest keys that `exists` denies.
    static QStringList capped(const QStringList &keys, const std::function<bool(const QString &)> &exists);
};
