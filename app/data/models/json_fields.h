#pragma once
// The tolerant field readers every backend model shares: missing or null takes the default, a wrong type throws.

#include "data/models/precise_date_time.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <cmath>
#include <limits>
#include <optional>

namespace JsonFields {

// A string, or the fallback when absent or null; any other type throws FormatException.
QString text(const QJsonObject &json, const QString &key, const QString &fallback = {});
std::optional<QString> optionalText(const QJsonObject &json, const QString &key);
// A number truncated toward zero, or the fallback when absent or null.
qint64 count(const QJsonObject &json, const QString &key, qint64 fallback = 0);
// What count gives for a number: truncated toward zero, clamped to the qint64 range. Inline: the
// history reader takes two for every stored event.
inline qint64 truncatedCount(double value)
{
    const double d = std::trunc(value);
    // Out-of-range counts are clamped rather than left to undefined conversion.
    if (d >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (d <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(d);
}
std::optional<double> real(const QJsonObject &json, const QString &key);
bool flag(const QJsonObject &json, const QString &key, bool fallback);
// A string that must be there.
QString requiredId(const QJsonObject &json, const QString &key);
// An ISO 8601 date-time in local time, to the microsecond (further digits are dropped); anything
// else gives none and never throws.
std::optional<PreciseDateTime> date(const QJsonValue &value);
std::optional<PreciseDateTime> parseDate(const QString &text);
// Only the forms the app itself writes ("2025-12-14T16:05:30.250Z", "2025-12-14T16:05:30.250001Z");
// none for anything else, which parseDate may still read.
std::optional<PreciseDateTime> storedDate(QStringView text);
// True when the key holds neither nothing nor null.
bool present(const QJsonObject &json, const QString &key);

}  // namespace JsonFields
