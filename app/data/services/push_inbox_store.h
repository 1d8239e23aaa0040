#pragma once
// The device inbox in the preference store ("push_inbox"): stored pushes, newest first, at most 200.
//
// Every operation reads the store again from disk first: the background message handler may have
// written it. They do not serialise themselves; PushNotificationService runs each on its one queue.

#include "data/models/push_message.h"

#include <QList>
#include <functional>
#include <qcoro/qcorotask.h>

class PushInboxStore {
public:
    static inline const QString kKey = QStringLiteral("push_inbox");
    static constexpr int kCap = 200;

    // The stored inbox; empty when nothing is stored or it is not a JSON list. An element that
    // cannot be read is skipped and the rest kept. Throws only when the store cannot be reached.
    static QCoro::Task<QList<PushMessage>> load();
    // Stored and given messages by id (a given one wins), newest first, the first kCap kept and
    // stored. A stored value that is not a JSON list is left as it is: the result is in memory only.
    static QCoro::Task<QList<PushMessage>> merge(QList<PushMessage> messages);
    static QCoro::Task<QList<PushMessage>> add(PushMessage message);
    // Drops the stored messages that match; an unreadable stored value is left as it is.
    static QCoro::Task<void> removeWhere(std::function<bool(const PushMessage &)> test);
    static QCoro::Task<void> clear();

    // The pieces of the operations above, without storage.
    struct Decoded {
        QList<PushMessage> messages;
        bool readable = true;  // false: something is stored that is not a JSON list
    };
    static Decoded decode(const QString &text);
    static QString encode(const QList<PushMessage> &messages);
    static QList<PushMessage> merged(const QList<PushMessage> &stored, const QList<PushMessage> &given);
};
