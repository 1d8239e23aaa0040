/*
 * Fills a device from JSON through the shared field readers, requiring only the id and giving the
 * other fields defaults.
 */
#include "data/models/owner_device.h"

#include "data/models/json_fields.h"

OwnerDevice OwnerDevice::fromJson(const QJsonObject &json)
{
    using namespace JsonFields;
    OwnerDevice d;
    d.id = requiredId(json, QStringLiteral("id"));
    d.code = text(json, QStringLiteral("code"));
    d.platform = text(json, QStringLiteral("platform"));
    d.label = text(json, QStringLiteral("label"));
    d.userAlerts = flag(json, QStringLiteral("userAlerts"), true);
    d.invalid = flag(json, QStringLiteral("invalid"), false);
    d.lastError = optionalText(json, QStringLiteral("lastError"));
    // An unreadable time becomes none instead of throwing, and microseconds are dropped by the
    // plain QDateTime field.
    d.lastSeenAt = date(json.value(QStringLiteral("lastSeenAt")));
    return d;
}
