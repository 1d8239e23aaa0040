/*
 * Builds the full view of a workspace from the decoded answer, handing each nested record to its
 * own type's fromJson and letting exceptions pass, so a caller gets a whole detail or none. The
 * two label maps need more: QJsonObject sorts its keys, so labels takes the backend's order from
 * the raw text where that agrees with the object, and the sorted order otherwise.
 */
#include "data/models/workspace_detail.h"

#include "data/models/format_exception.h"
#include "data/models/json_fields.h"
#include "data/models/json_key_order.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>

namespace {

// An absent or null list is empty, but another type throws, and so does a single element that is
// no object: bad elements are not skipped.
template <typename T>
QList<T> records(const QJsonObject &json, const QString &key)
{
    QList<T> out;
    const QJsonValue v = json.value(key);
    if (v.isUndefined() || v.isNull())
        return out;
    if (!v.isArray())
        throw FormatException(QStringLiteral("\"%1\" is not a list").arg(key));
    for (const QJsonValue &item : v.toArray()) {
        if (!item.isObject())
            throw FormatException(QStringLiteral("an element of \"%1\" is not an object").arg(key));
        out.append(T::fromJson(item.toObject()));
    }
    return out;
}

QString textForm(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::String: return v.toString();
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        // Below 9e15 a double holds whole numbers exactly, so 3.0 gives "3" without loss, while
        // 2.5 goes on to the line after.
        const double d = v.toDouble();
        // Whole numbers read as integers, as the backend wrote them. The range comes first: casting a
        // number beyond qint64 is undefined.
        if (std::abs(d) < 9e15 && d == static_cast<double>(static_cast<qint64>(d)))
            return QString::number(static_cast<qint64>(d));
        // 17 significant digits identify any double exactly, at the price of 0.1 reading
        // "0.10000000000000001".
        return QString::number(d, 'g', 17);
    }
    case QJsonValue::Null: return QStringLiteral("null");
    default: return {};
    }
}

WorkspaceDetail::Labels labels(const QJsonObject &json, const QString &key, const QByteArray &raw)
{
    WorkspaceDetail::Labels out;
    const QJsonValue v = json.value(key);
    // Unlike a bad list in records, a value that is no object gives no labels instead of an
    // exception.
    if (!v.isObject())
        return out;
    const QJsonObject map = v.toObject();
    // For {"b":"x","a":"y"} the scanned order gives b, a and the fallback a, b. Without raw text
    // the order is empty, so any map with entries takes the fallback.
    const QStringList order = raw.isEmpty() ? QStringList() : JsonKeyOrder::keysOf(raw, {key});
    // The scanner reads keys its own way; its order counts only when it names exactly the object's keys.
    const bool scanned = order.size() == map.size()
                         && std::all_of(order.cbegin(), order.cend(), [&](const QString &k) { return map.contains(k); });
    if (scanned) {
        for (const QString &k : order)
            out.append({k, textForm(map.value(k))});
        return out;
    }
    // Walked, not looked up by keys(): a key that QJsonObject gives back altered (a leading
    // byte-order mark is dropped) would find no value.
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        out.append({it.key(), textForm(it.value())});
    return out;
}

}  // namespace

WorkspaceDetail WorkspaceDetail::fromJson(const QJsonObject &json, const QByteArray &rawJson)
{
    using namespace JsonFields;
    WorkspaceDetail d;
    const QJsonValue workspace = json.value(QStringLiteral("workspace"));
    if (!workspace.isObject())
        throw FormatException(QStringLiteral("\"workspace\" is missing or not an object"));
    d.workspace = Workspace::fromJson(workspace.toObject());
    // The fallbacks from here down repeat the struct's default values; change both together.
    d.role = text(json, QStringLiteral("role"), QStringLiteral("owner"));
    d.canManage = flag(json, QStringLiteral("canManage"), true);
    d.webhooks = records<WorkspaceWebhook>(json, QStringLiteral("webhooks"));
    d.devices = records<OwnerDevice>(json, QStringLiteral("devices"));
    d.fcmConfigured = flag(json, QStringLiteral("fcmConfigured"), false);
    d.webhookLimit = count(json, QStringLiteral("webhookLimit"), 10);
    d.googlePlayEvents = labels(json, QStringLiteral("googlePlayEvents"), rawJson);
    d.revenueCatEvents = labels(json, QStringLiteral("revenueCatEvents"), rawJson);
    return d;
}
