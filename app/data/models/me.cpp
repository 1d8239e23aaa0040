/*
 * Builds the signed-in user from a JSON object, throwing for an absent, null or non-string field
 * but accepting an empty string.
 */
#include "data/models/me.h"

namespace {
QString requiredText(const QJsonObject &json, const char *key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (!value.isString())
        throw MeFormatError(std::string("user: \"") + key + "\" missing or not text");
    return value.toString();
}
}  // namespace

Me Me::fromJson(const QJsonObject &json)
{
    return Me{requiredText(json, "id"), requiredText(json, "email")};
}
