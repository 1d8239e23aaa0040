/*
 * Moves one push between its forms: the messaging layer's remote message, the inbox record, the
 * record's stored JSON and the sale event it describes. remoteFor packs an event into the message
 * data under fixed key names, fromRemote turns every data value into text, and sale reads the same
 * names back, so a key must change on both sides together. toJson and fromJson carry the finished
 * record to and from storage.
 */
#include "data/models/push_message.h"

#include "data/models/json_fields.h"
#include "plugins/client/remote_message.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <cmath>

namespace {

// Used when neither the notification nor the data has a title; a title that is present but empty
// stays empty.
const QString kDefaultTitle = QStringLiteral("Larkspan");

// Absent and null both give an empty text; without the check a null would pass through textOf and
// come out as the word "null".
QString field(const QJsonObject &json, const QString &key)
{
    const QJsonValue v = json.value(key);
    if (v.isUndefined() || v.isNull())
        return {};
    return PushMessage::textOf(v);
}

}  // namespace

QString PushMessage::textOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    // Numbers, flags, lists and objects keep their JSON spelling ("9.99", "true", "[1,2]").
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // QJsonDocument holds only an object or an array, so the value travels in a one-element array
    // and the brackets are cut off again: true becomes [true], then true.
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

PushMessage PushMessage::fromRemote(const plugins::RemoteMessage &message)
{
    PushMessage m;
    // A send time the stored form cannot hold (outside years 1 to 9999) counts as none: stored as
    // such it would read back as a new "now" at every start.
    const bool storable = message.sentTime && message.sentTime->isValid()
        && message.sentTime->toUTC().date().year() >= 1 && message.sentTime->toUTC().date().year() <= 9999;
    m.at = storable ? message.sentTime->toLocalTime() : QDateTime::currentDateTime();
    // Needs m.at from the line above: without a message id, a time of 1700000000123 ms gives
    // "local_1700000000123000".
    m.id = message.messageId ? *message.messageId
                             : QStringLiteral("local_") + QString::number(m.at.toMSecsSinceEpoch() * 1000);
    for (auto it = message.data.cbegin(); it != message.data.cend(); ++it) {
        // Texts as they are; anything else in its JSON spelling. In key order, so at the end.
        m.data.insert(m.data.cend(), it.key(),
                      it->typeId() == QMetaType::QString ? it->toString()
                                                         : textOf(QJsonValue::fromVariant(it.value())));
    }
    // Title and body fall back separately: a notification with only a body still takes its title
    // from the data.
    const std::optional<QString> title = message.notification ? message.notification->title : std::nullopt;
    const std::optional<QString> body = message.notification ? message.notification->body : std::nullopt;
    if (title)
        m.title = *title;
    else
        m.title = m.data.contains(QStringLiteral("title")) ? m.data.value(QStringLiteral("title")) : kDefaultTitle;
    m.body = body ? *body : m.data.value(QStringLiteral("body"));
    return m;
}

// Workspace "a:b" with event "c" gives "watch_a%3Ab:c", while "a" with "b:c" gives
// "watch_a:b%3Ac". The same pair gives the same id each time, so an event told twice carries one
// message id.
QString PushMessage::watchedId(const QString &workspaceId, const QString &eventId)
{
    // ":" is escaped inside both parts, so no two pairs share an id.
    return QStringLiteral("watch_") + QString::fromLatin1(QUrl::toPercentEncoding(workspaceId)) + u':'
        + QString::fromLatin1(QUrl::toPercentEncoding(eventId));
}

plugins::RemoteMessage PushMessage::remoteFor(const QString &workspaceId, const AlertEvent &e)
{
    plugins::RemoteMessage m;
    m.messageId = watchedId(workspaceId, e.id);
    m.sentTime = e.at;
    plugins::RemoteNotification n;
    // An empty title is left unset, since fromRemote would keep an empty one; unset, it ends in
    // the default title, as no title goes into the data either.
    if (!e.title.isEmpty())
        n.title = e.title;
    n.body = e.body;
    m.notification = n;
    // The data a sale alert's push carries, under the push's own key names. Given in key order and
    // put in at the end: a round of new sales builds a thousand of these.
    QVariantMap &d = m.data;
    // The end is only a hint to QMap: a key added out of alphabetical order still lands in its
    // place, but costs a full search.
    const auto put = [&d](const QString &key, const QVariant &value) { d.insert(d.cend(), key, value); };
    // Empty texts leave no key, and sale() reads a missing key as empty, so nothing is lost on the
    // way back.
    const auto text = [&put](const QString &key, const QString &value) {
        if (!value.isEmpty())
            put(key, value);
    };
    // JSON has no number for NaN or infinity, so such an amount is left out and sale() then
    // reports none.
    if (e.amount && std::isfinite(*e.amount))
        put(QStringLiteral("amount"), *e.amount);
    text(QStringLiteral("app"), e.app);
    text(QStringLiteral("appIcon"), e.appIcon);
    text(QStringLiteral("country"), e.country);
    text(QStringLiteral("countryName"), e.countryName);
    text(QStringLiteral("currency"), e.currency);
    put(QStringLiteral("delivery"), QStringLiteral("watch"));
    text(QStringLiteral("env"), e.environment);
    put(QStringLiteral("eventId"), e.id);
    put(QStringLiteral("kind"), QStringLiteral("owner_alert"));
    text(QStringLiteral("label"), e.label);
    text(QStringLiteral("product"), e.product);
    text(QStringLiteral("source"), e.sourceId);
    text(QStringLiteral("store"), e.store);
    if (e.isTest())
        put(QStringLiteral("test"), QStringLiteral("1"));
    text(QStringLiteral("type"), e.type);
    put(QStringLiteral("workspace"), workspaceId);
    return m;
}

PushMessage PushMessage::fromJson(const QJsonObject &json)
{
    PushMessage m;
    m.id = field(json, QStringLiteral("id"));
    m.title = field(json, QStringLiteral("title"));
    m.body = field(json, QStringLiteral("body"));
    m.at = JsonFields::date(json.value(QStringLiteral("at"))).value_or(QDateTime::currentDateTime());
    // Data that is absent or no object gives an empty map. Unlike the fields above, a null inside
    // it is kept as the text "null".
    const QJsonObject data = json.value(QStringLiteral("data")).toObject();
    for (auto it = data.constBegin(); it != data.constEnd(); ++it)
        m.data.insert(it.key(), textOf(it.value()));
    return m;
}

QJsonObject PushMessage::toJson() const
{
    // The time is written in UTC, so a later change of the device's time zone does not shift the
    // moment it stands for.
    QJsonObject o{{QStringLiteral("id"), id},
                  {QStringLiteral("title"), title},
                  {QStringLiteral("body"), body},
                  {QStringLiteral("at"), at.toUTC().toString(Qt::ISODateWithMs)}};
    if (!data.isEmpty()) {
        QJsonObject d;
        for (auto it = data.cbegin(); it != data.cend(); ++it)
            d.insert(it.key(), it.value());
        o.insert(QStringLiteral("data"), d);
    }
    return o;
}

// A key with an empty value counts as present, so sale() falls back to the push's own id only when
// the key is absent.
std::optional<QString> PushMessage::eventId() const
{
    const auto it = data.constFind(QStringLiteral("eventId"));
    if (it == data.cend())
        return std::nullopt;
    return *it;
}

bool PushMessage::isOwnerAlert() const { return data.value(QStringLiteral("kind")) == QLatin1String("owner_alert"); }

// One mark is enough. Only "env" ignores case: "sandbox" matches there, while a type of "test" in
// small letters does not.
bool PushMessage::isTestData() const
{
    return data.value(QStringLiteral("test")) == QLatin1String("1") || data.value(QStringLiteral("type")) == QLatin1String("TEST")
        || data.value(QStringLiteral("source")) == QLatin1String("test")
        || data.value(QStringLiteral("env")).toUpper() == QLatin1String("SANDBOX")
        || title.startsWith(QLatin1String("[Sandbox]"));
}

std::optional<AlertEvent> PushMessage::sale() const
{
    if (!isOwnerAlert())
        return std::nullopt;
    auto d = [this](const char *key) { return data.value(QLatin1String(key)); };
    AlertEvent e;
    e.id = eventId().value_or(id);
    e.at = at;
    e.sourceId = d("source");
    e.type = d("type");
    e.label = d("label");
    e.title = title;
    e.body = body;
    if (data.contains(QStringLiteral("amount"))) {
        bool ok = false;
        const double amount = d("amount").trimmed().toDouble(&ok);
        // An amount that is no finite number is treated as missing rather than shown as "nan".
        if (ok && std::isfinite(amount))
            e.amount = amount;
    }
    e.currency = d("currency");
    e.store = d("store");
    e.country = d("country");
    e.countryName = d("countryName");
    e.product = d("product");
    e.app = d("app");
    e.appIcon = d("appIcon");
    e.environment = d("env");
    e.test = d("test") == QLatin1String("1");
    return e;
}
