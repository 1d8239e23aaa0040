/*
 * Reads single fields out of decoded JSON and turns date texts into local date-times with
 * microseconds. The field readers treat null like an absent key and report a wrong type through
 * wrongType, which throws, while the date readers answer none for whatever they cannot read. Dates
 * take two routes: parseDate first tries storedDate, a quick reader of the app's own fixed layout,
 * and falls back to a regular expression for other ISO forms. The functions share no changing
 * state, so they can be called in any order.
 */
#include "data/models/json_fields.h"

#include "data/models/format_exception.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>
#include <limits>

namespace JsonFields {

namespace {
// Never returns, so the readers can carry on after the call as if the type were right.
[[noreturn]] void wrongType(const QString &key, const char *expected)
{
    throw FormatException(QStringLiteral("\"%1\" is not %2").arg(key, QLatin1String(expected)));
}
}  // namespace

bool present(const QJsonObject &json, const QString &key)
{
    const QJsonValue v = json.value(key);
    return !v.isUndefined() && !v.isNull();
}

QString text(const QJsonObject &json, const QString &key, const QString &fallback)
{
    const QJsonValue v = json.value(key);
    if (v.isUndefined() || v.isNull())
        return fallback;
    if (!v.isString())
        wrongType(key, "a string");
    return v.toString();
}

std::optional<QString> optionalText(const QJsonObject &json, const QString &key)
{
    // An empty string is present and comes back as an empty text, not as none.
    if (!present(json, key))
        return std::nullopt;
    return text(json, key);
}

qint64 count(const QJsonObject &json, const QString &key, qint64 fallback)
{
    const QJsonValue v = json.value(key);
    if (v.isUndefined() || v.isNull())
        return fallback;
    if (!v.isDouble())
        wrongType(key, "a number");
    return truncatedCount(v.toDouble());
}

std::optional<double> real(const QJsonObject &json, const QString &key)
{
    const QJsonValue v = json.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isDouble())
        wrongType(key, "a number");
    return v.toDouble();
}

bool flag(const QJsonObject &json, const QString &key, bool fallback)
{
    const QJsonValue v = json.value(key);
    if (v.isUndefined() || v.isNull())
        return fallback;
    if (!v.isBool())
        wrongType(key, "a boolean");
    return v.toBool();
}

QString requiredId(const QJsonObject &json, const QString &key)
{
    const QJsonValue v = json.value(key);
    // Null and absent both fail this test, as there is no fallback here; an empty string passes.
    if (!v.isString())
        throw FormatException(QStringLiteral("\"%1\" is missing or not a string").arg(key));
    return v.toString();
}

std::optional<PreciseDateTime> date(const QJsonValue &value)
{
    // Unlike the readers above, a number or an object here gives none instead of throwing.
    if (!value.isString())
        return std::nullopt;
    return parseDate(value.toString());
}

namespace {

// The stored form has four-digit years: an instant whose UTC year lies outside 1 to 9999 could be
// written but would never read back.
std::optional<PreciseDateTime> writable(const QDateTime &instant, int microsecond)
{
    // The year is taken in UTC because the stored form is UTC: 9999-12-31T23:00-02:00 is already
    // in year 10000 there and is refused.
    const int year = instant.toUTC().date().year();
    if (year < 1 || year > 9999)
        return std::nullopt;
    return PreciseDateTime(instant.toLocalTime(), microsecond);
}

}  // namespace

std::optional<PreciseDateTime> storedDate(QStringView text)
{
    // 24 characters end in milliseconds, 27 in microseconds. The size test must come first, as the
    // fixed positions after it are read without further bounds checks.
    const bool micro = text.size() == 27;
    if ((text.size() != 24 && !micro) || text[4] != u'-' || text[7] != u'-' || text[10] != u'T'
        || text[13] != u':' || text[16] != u':' || text[19] != u'.' || text.back() != u'Z')
        return std::nullopt;
    // Read field by field without a calendar object: a history holds thousands of these.
    const char16_t *units = text.utf16();
    unsigned bad = 0;
    // Bad digits are gathered in one flag and tested once after all fields are read. A character
    // below '0' wraps round to a huge unsigned value, so the single comparison with 9 catches both
    // sides.
    auto number = [units, &bad](int from, int length) __attribute__((always_inline)) {
        int value = 0;
        for (int i = from; i < from + length; ++i) {
            const unsigned digit = unsigned(units[i]) - u'0';
            bad |= digit > 9 ? 1u : 0u;
            value = value * 10 + int(digit);
        }
        return value;
    };
    const int y = number(0, 4), mo = number(5, 2), d = number(8, 2), h = number(11, 2), mi = number(14, 2),
              sec = number(17, 2), ms = number(20, 3), us = micro ? number(23, 3) : 0;
    if (bad || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || sec > 59)
        return std::nullopt;
    // A four-digit year from 1 on is always writable; year 0 has no day in the stored form.
    if (y < 1)
        return std::nullopt;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    static constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 29 February passes for 2024 but not for 2023; 1900 has none, while 2000 does, by the
    // 400-year rule.
    if (d > kMonthDays[mo - 1] + (mo == 2 && leap ? 1 : 0))
        return std::nullopt;
    // Days since 1970-01-01 of a proleptic Gregorian date (the year counted from March).
    const int yy = y - (mo <= 2 ? 1 : 0);
    const int era = yy / 400;
    const int yoe = yy - era * 400;
    const int doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const qint64 days = qint64(era) * 146097 + doe - 719468;
    // Straight from the instant: going through a UTC date-time costs a second zone conversion.
    const qint64 instant = days * 86400000 + ((h * 60 + mi) * 60 + sec) * 1000LL + ms;
    return PreciseDateTime(QDateTime::fromMSecsSinceEpoch(instant, Qt::LocalTime), us);
}

std::optional<PreciseDateTime> parseDate(const QString &text)
{
    // None here is not final: the text may be in another form, and an impossible date is turned
    // down again below.
    if (std::optional<PreciseDateTime> fast = storedDate(text))
        return fast;
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[Tt ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?)?\s*(Z|z|[+-]\d{2}(?::?\d{2})?)?$)"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // The pattern only checks the number of digits; month 13 or hour 25 gets through it and is
    // caught by the isValid test. A text without a time means midnight.
    const QDate day(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const int hour = m.captured(4).isEmpty() ? 0 : m.captured(4).toInt();
    const int minute = m.captured(5).isEmpty() ? 0 : m.captured(5).toInt();
    const int second = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
    // The fraction to the microsecond: "5" is 500 ms, "1234567" is 123 ms and 456 µs.
    const QString fraction = (m.captured(7) + QStringLiteral("000000")).left(6);
    const int ms = fraction.left(3).toInt();
    const int us = fraction.mid(3).toInt();
    const QTime time(hour, minute, second, ms);
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    const QString zone = m.captured(8);
    QDateTime result;
    // Without a zone the text is taken as local time.
    if (zone.isEmpty()) {
        result = QDateTime(day, time, Qt::LocalTime);
    } else if (zone.compare(QLatin1String("Z"), Qt::CaseInsensitive) == 0) {
        result = QDateTime(day, time, QTimeZone::utc());
    } else {
        const int sign = zone.startsWith(u'-') ? -1 : 1;
        // "+05:30" becomes "0530" and 5 * 3600 + 30 * 60 = 19800 seconds; "+05" has no minutes and
        // gives 18000. The sign is applied to the whole offset, so "-03:30" is -12600.
        const QString digits = zone.mid(1).remove(u':');
        const int offset = digits.left(2).toInt() * 3600 + (digits.size() > 2 ? digits.mid(2, 2).toInt() * 60 : 0);
        result = QDateTime(day, time, QTimeZone(sign * offset));
    }
    if (!result.isValid())
        return std::nullopt;
    return writable(result, us);
}

}  // namespace JsonFields
