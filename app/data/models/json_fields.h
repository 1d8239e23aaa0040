#pragma once
// The tolerant field readers every backend model shares: missing or null takes the default, a wrong type throws.

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace JsonFields {

// A string, or the fallback when absent or null; any other type throws FormatException.
QString text(const QJsonObject &json, const QString &key, const QString &fallback = {});
std::optional<QString> optionalText(const QJsonObject &json, const QString &key);
// A number truncated toward zero, or the fallback when absent or null.
qint64 count(const QJsonObject &json, const QString &key, qint64 fallback = 0);
// What count gives for a number: truncated toward zero, clamped to the qint64 range.
qint64 truncatedCount(double value);
std::optional<double> real(const QJsonObject &json, const QString &key);
bool flag(const QJsonObject &json, const QString &key, bool fallback);
// A string that must be there.
QString requiredId(const QJsonObject &json, const QString &key);
// An ISO 8601 date-time in local time; anything else gives none and never throws.
std::optional<QDateTime> date(const QJsonValue &value);
std::optional<QDateTime> parseDate(const QString &text);
// Only the form the app itself writes ("2025-12-14T16:05:30.250Z"); none for anything else, which
// parseDate may still read.
std::optional<QDateTime> storedDate(QStringView text);
// True when the key holds neither nothing nor null.
bool present(const QJsonObject &json, const QString &key);

}  // namespace JsonFields
