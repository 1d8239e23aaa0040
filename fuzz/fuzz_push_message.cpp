// A push as the messaging layer hands it over (the input as a JSON object: messageId, sentTime,
// notification, data) becomes an inbox message: the cloud's id or a made one, the title from the
// notification, else the data, else the app's name; its stored form reads back as itself; a tap
// carries its id; an owner alert gives a sale with no amount that is not a finite number.
#include "data/models/push_message.h"
#include "data/services/push_notification_service.h"
#include "fuzz_support.h"
#include "plugins/client/remote_message.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace {

QString shown(const PushMessage &m) { return QString::fromUtf8(QJsonDocument(m.toJson()).toJson(QJsonDocument::Compact)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    larkfuzz::app();
    const QByteArray raw = larkfuzz::bytes(data, size);
    const QJsonDocument doc = QJsonDocument::fromJson(raw);
    if (!doc.isObject())
        return 0;
    const QJsonObject object = doc.object();
    QVariantMap map = object.toVariantMap();
    // The platform layer gives a send time as a whole number of milliseconds.
    const QJsonValue sent = object.value(QStringLiteral("sentTime"));
    if (sent.isDouble()) {
        const double ms = sent.toDouble();
        if (std::trunc(ms) == ms && std::abs(ms) < 9.2e18)
            map.insert(QStringLiteral("sentTime"), qlonglong(ms));
    }
    const plugins::RemoteMessage remote = plugins::RemoteMessage::fromMap(map);
    const PushMessage m = PushMessage::fromRemote(remote);

    // The cloud's own id when it gives one, else one made from the time.
    if (remote.messageId)
        FUZZ_CHECK(m.id == *remote.messageId, QString::fromUtf8(raw));
    else
        FUZZ_CHECK(m.id.startsWith(QStringLiteral("local_")), QString::fromUtf8(raw));
    const std::optional<QString> title = remote.notification ? remote.notification->title : std::nullopt;
    if (title)
        FUZZ_CHECK(m.title == *title, QString::fromUtf8(raw));
    else if (!m.data.contains(QStringLiteral("title")))
        FUZZ_CHECK(m.title == QStringLiteral("Larkspan"), QString::fromUtf8(raw));

    // Kept in the inbox and read at the next start: the same message, as long as its time has a
    // stored form at all.
    if (m.at.isValid() && m.at.date().year() >= 1 && m.at.date().year() <= 9999) {
        const PushMessage back = PushMessage::fromJson(m.toJson());
        FUZZ_CHECK(back == m, shown(m) + QStringLiteral(" | ") + shown(back));
    }
    const QVariantMap tap = PushNotificationService::tapData(m);
    FUZZ_CHECK(tap.value(QStringLiteral("_messageId")).toString() == m.id, QString::fromUtf8(raw));

    if (const std::optional<AlertEvent> sale = m.sale()) {
        FUZZ_CHECK(m.isOwnerAlert(), QString::fromUtf8(raw));
        if (sale->amount)
            FUZZ_CHECK(std::isfinite(*sale->amount), QString::fromUtf8(raw));
    } else {
        FUZZ_CHECK(!m.isOwnerAlert(), QString::fromUtf8(raw));
    }
    return 0;
}
