/*
 * Reads one webhook from the backend's JSON and gives webhook kinds their display names. The
 * fallbacks passed for kind and the flags match the struct's defaults, and the live date comes
 * from the rule Workspace owns, so both types treat a backend without live counts alike.
 */
#include "data/models/workspace_webhook.h"

#include "data/models/format_exception.h"
#include "data/models/json_fields.h"
#include "data/models/workspace.h"

#include <QJsonArray>

WorkspaceWebhook WorkspaceWebhook::fromJson(const QJsonObject &json)
{
    using namespace JsonFields;
    WorkspaceWebhook w;
    w.id = requiredId(json, QStringLiteral("id"));
    w.name = text(json, QStringLiteral("name"));
    w.kind = text(json, QStringLiteral("kind"), QStringLiteral("custom"));
    w.secret = text(json, QStringLiteral("secret"));
    w.enabled = flag(json, QStringLiteral("enabled"), true);
    w.includeSandbox = flag(json, QStringLiteral("includeSandbox"), false);
    // Absent or null leaves the list empty, which stands for every event. Elements that are not
    // text are passed over, so ["a", 5] gives just "a", but a value that is no list throws.
    const QJsonValue events = json.value(QStringLiteral("events"));
    if (events.isArray()) {
        for (const QJsonValue &e : events.toArray()) {
            if (e.isString())
                w.events.append(e.toString());
        }
    } else if (!events.isUndefined() && !events.isNull()) {
        throw FormatException(QStringLiteral("\"events\" is not a list"));
    }
    w.packageName = text(json, QStringLiteral("packageName"));
    w.playServiceAccount = flag(json, QStringLiteral("playServiceAccount"), false);
    w.playServiceAccountEmail = optionalText(json, QStringLiteral("playServiceAccountEmail"));
    w.url = text(json, QStringLiteral("url"));
    w.pubsubUrl = text(json, QStringLiteral("pubsubUrl"));
    w.eventCount = count(json, QStringLiteral("eventCount"));
    w.lastEventAt = date(json.value(QStringLiteral("lastEventAt")));
    // Without a live count the total stands in: an "eventCount" of 12 alone gives 12 here too.
    w.liveEventCount = present(json, QStringLiteral("liveEventCount")) ? count(json, QStringLiteral("liveEventCount"))
                                                                        : count(json, QStringLiteral("eventCount"));
    w.liveLastEventAt = Workspace::liveLastEventAtOf(json);
    // Present in answers but not kept; it must still be a text.
    text(json, QStringLiteral("appName"));
    return w;
}

// Matching is exact, so any other kind, an empty one or "GooglePlay" included, reads as custom.
QString kindLabel(const QString &kind)
{
    if (kind == QLatin1String("googleplay"))
        return QStringLiteral("Google Play");
    if (kind == QLatin1String("revenuecat"))
        return QStringLiteral("RevenueCat");
    return QStringLiteral("Custom JSON");
}
