/*
 * Reads a workspace summary and picks the date of its newest live event, by a rule
 * WorkspaceWebhook::fromJson uses too.
 */
#include "data/models/workspace.h"

#include "data/models/json_fields.h"

Workspace Workspace::fromJson(const QJsonObject &json)
{
    Workspace w;
    w.id = JsonFields::requiredId(json, QStringLiteral("id"));
    w.name = JsonFields::text(json, QStringLiteral("name"));
    w.webhookCount = JsonFields::count(json, QStringLiteral("webhookCount"));
    w.lastEventAt = JsonFields::date(json.value(QStringLiteral("lastEventAt")));
    w.liveLastEventAt = liveLastEventAtOf(json);
    return w;
}

// The count's key decides, not the date: with "liveEventCount" there but no live date the result
// is none, even if "lastEventAt" is set.
std::optional<QDateTime> Workspace::liveLastEventAtOf(const QJsonObject &json)
{
    // An older backend without live counts has only the one date.
    const QString key = json.contains(QStringLiteral("liveEventCount")) ? QStringLiteral("liveLastEventAt")
                                                                        : QStringLiteral("lastEventAt");
    return JsonFields::date(json.value(key));
}
