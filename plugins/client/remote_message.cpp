/*
 * Converts a cloud message between a loosely typed map and a struct whose optional fields record
 * what was present. Reading drops a field of the wrong type instead of failing, and writing leaves
 * out what is unset, so an absent field stays absent through a round trip.
 */
#include "plugins/client/remote_message.h"

namespace plugins {

namespace {
std::optional<QString> text(const QVariantMap &map, const QString &key)
{
    const QVariant v = map.value(key);
    // Strict on purpose: toString() would turn a number such as 5 into "5" and a missing key into
    // an empty string.
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}
}  // namespace

RemoteMessage RemoteMessage::fromMap(const QVariantMap &map)
{
    RemoteMessage message;
    message.messageId = text(map, QStringLiteral("messageId"));
    const QVariant sent = map.value(QStringLiteral("sentTime"));
    // A double or a numeric string is not taken as milliseconds and leaves sentTime unset.
    if (sent.typeId() == QMetaType::Int || sent.typeId() == QMetaType::LongLong)
        message.sentTime = QDateTime::fromMSecsSinceEpoch(sent.toLongLong());
    const QVariant notification = map.value(QStringLiteral("notification"));
    if (notification.typeId() == QMetaType::QVariantMap) {
        const QVariantMap n = notification.toMap();
        message.notification = RemoteNotification{text(n, QStringLiteral("title")), text(n, QStringLiteral("body"))};
    }
    message.data = map.value(QStringLiteral("data")).toMap();
    return message;
}

QVariantMap RemoteMessage::toMap() const
{
    QVariantMap map;
    if (messageId)
        map.insert(QStringLiteral("messageId"), *messageId);
    if (sentTime)
        map.insert(QStringLiteral("sentTime"), qlonglong(sentTime->toMSecsSinceEpoch()));
    if (notification) {
        QVariantMap n;
        if (notification->title)
            n.insert(QStringLiteral("title"), *notification->title);
        if (notification->body)
            n.insert(QStringLiteral("body"), *notification->body);
        // Inserted even when n is empty, so a notification with neither title nor body still reads
        // back as present.
        map.insert(QStringLiteral("notification"), n);
    }
    if (!data.isEmpty())
        map.insert(QStringLiteral("data"), data);
    return map;
}

}  // namespace plugins
