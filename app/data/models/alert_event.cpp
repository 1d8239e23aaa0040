/*
 * Converts an event to JSON and back, and tells test events from real ones. There are two writers:
 * toJson() fills a QJsonObject, while toJsonText() appends bytes directly through the date and
 * string helpers. Both have to write the same fields, nulls and omissions, or an event would
 * depend on which of them stored it. Times leave as UTC, and microseconds are added only when
 * there are any.
 */
#include "data/models/alert_event.h"

#include "data/models/json_fields.h"

#include <QLocale>
#include <cmath>
#include <cstdio>
#include <QJsonValue>
#include <QTimeZone>

namespace {

// An absent text is written as null, which keeps it apart from an empty string.
QJsonValue optionalValue(const std::optional<QString> &v) { return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null); }

// Three more digits only when there are microseconds past the millisecond.
QString utcText(const PreciseDateTime &t)
{
    QString text = t.toUTC().toString(Qt::ISODateWithMs);
    // The digits go in front of the final Z; text without one, as from an invalid time, is left
    // alone.
    if (t.microsecond() && text.endsWith(u'Z'))
        text.insert(text.size() - 1, QStringLiteral("%1").arg(t.microsecond(), 3, 10, QLatin1Char('0')));
    return text;
}

// The stored form of a moment, as UTC with milliseconds ("2025-06-01T08:30:00.000Z", or
// "…00.000250Z" with microseconds), written straight from the instant: converting to a UTC
// date-time and formatting it cost most of a save.
void appendDate(QByteArray &out, const PreciseDateTime &t)
{
    constexpr qint64 kDay = 86400000;
    constexpr qint64 kEpochDay = 2440588;  // the Julian day of 1970-01-01
    const qint64 instant = t.toMSecsSinceEpoch();
    qint64 days = instant / kDay;
    qint64 inDay = instant % kDay;
    // Division truncates toward zero, so moments before 1970 need a step back: -1 ms gives day 0
    // and rest -1, corrected to day -1 and 86399999, which is 23:59:59.999 on 1969-12-31.
    if (inDay < 0) {
        inDay += kDay;
        --days;
    }
    const QDate day = QDate::fromJulianDay(days + kEpochDay);
    // The fixed layout below has room for four-digit years only. Other years and invalid times
    // take the slower way through Qt.
    if (!t.isValid() || !day.isValid() || day.year() < 1000 || day.year() > 9999) {
        out += '"';
        out += utcText(t).toLatin1();
        out += '"';
        return;
    }
    // The longest form takes 29 bytes: both quotes, 26 characters up to the microseconds, and the
    // Z.
    char text[30];
    // Fills the field from its last digit backwards, padding with zeros: put(6, 6, 2) writes "06".
    // A value wider than its field would lose its leading digits.
    auto put = [&text](int at, int value, int width) {
        for (int i = at + width - 1; i >= at; --i, value /= 10)
            text[i] = char('0' + value % 10);
    };
    // The rest of a day is below 86400000, so it fits an int.
    const int ms = int(inDay);
    text[0] = '"';
    put(1, day.year(), 4);
    text[5] = '-';
    put(6, day.month(), 2);
    text[8] = '-';
    put(9, day.day(), 2);
    text[11] = 'T';
    put(12, ms / 3600000, 2);
    text[14] = ':';
    // For 08:30 the rest is 30600000 ms: 510 whole minutes, and 510 % 60 gives 30.
    put(15, ms / 60000 % 60, 2);
    text[17] = ':';
    put(18, ms / 1000 % 60, 2);
    text[20] = '.';
    put(21, ms % 1000, 3);
    int end = 24;
    if (t.microsecond()) {
        put(24, t.microsecond(), 3);
        end = 27;
    }
    text[end] = 'Z';
    text[end + 1] = '"';
    out.append(text, end + 2);
}

void appendEscape(QByteArray &out, char16_t unit)
{
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(unit));
    out += escaped;
}

// Encodes one code point in one to four bytes: U+00E9 gives C3 A9. Surrogates must be joined or
// escaped by the caller, as they are not checked here.
void appendUtf8(QByteArray &out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

void appendJsonString(QByteArray &out, const QString &value)
{
    out += '"';
    const qsizetype n = value.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = value.at(i).unicode();
        switch (c) {
        // Each continue belongs to the for loop, so a character with a short escape skips the
        // tests below.
        case u'"': out += "\\\""; continue;
        case u'\\': out += "\\\\"; continue;
        case u'\n': out += "\\n"; continue;
        case u'\r': out += "\\r"; continue;
        case u'\t': out += "\\t"; continue;
        case u'\b': out += "\\b"; continue;
        case u'\f': out += "\\f"; continue;
        default: break;
        }
        if (c < 0x20) {
            appendEscape(out, c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && value.at(i + 1).isLowSurrogate()) {
            // The two halves make one code point, so D83D DE00 is U+1F600 and is written as F0 9F
            // 98 80. The low half is then stepped over, or it would be escaped as a lone one.
            appendUtf8(out, QChar::surrogateToUcs4(c, value.at(i + 1).unicode()));
            ++i;
        } else if (QChar::isSurrogate(c) || c == 0xFEFF) {
            // A lone half (a backend that cut an emoji) has no UTF-8 form, and Qt's reader drops a
            // raw byte-order mark that opens a string; as escapes both read back as themselves, so
            // the id still matches at the next merge.
            appendEscape(out, c);
        } else {
            appendUtf8(out, c);
        }
    }
    out += '"';
}

}  // namespace

bool AlertEvent::isTest() const
{
    // One mark is enough, whichever field carries it. These comparisons are case-sensitive, unlike
    // the one in isSandbox().
    return test || type == QLatin1String("TEST") || sourceId == QLatin1String("test")
        || (externalId && externalId->startsWith(QLatin1String("sample-"))) || label.endsWith(QStringLiteral("(thử)"));
}

// Upper-cased first, so "Sandbox" counts as well.
bool AlertEvent::isSandbox() const { return environment.toUpper() == QLatin1String("SANDBOX"); }

AlertEvent AlertEvent::fromJson(const QJsonObject &json)
{
    using namespace JsonFields;
    AlertEvent e;
    // Read first, so an element without a usable id throws before the other fields are looked at.
    e.id = requiredId(json, QStringLiteral("id"));
    e.at = date(json.value(QStringLiteral("at"))).value_or(QDateTime::currentDateTime());
    e.sourceId = text(json, QStringLiteral("sourceId"));
    e.sourceName = text(json, QStringLiteral("sourceName"));
    e.type = text(json, QStringLiteral("type"));
    e.label = text(json, QStringLiteral("label"));
    e.title = text(json, QStringLiteral("title"));
    e.body = text(json, QStringLiteral("body"));
    e.amount = real(json, QStringLiteral("amount"));
    e.currency = text(json, QStringLiteral("currency"));
    e.store = text(json, QStringLiteral("store"));
    e.country = text(json, QStringLiteral("country"));
    e.countryName = text(json, QStringLiteral("countryName"));
    e.product = text(json, QStringLiteral("product"));
    e.app = text(json, QStringLiteral("app"));
    e.appId = text(json, QStringLiteral("appId"));
    e.appIcon = text(json, QStringLiteral("appIcon"));
    e.environment = text(json, QStringLiteral("environment"));
    // Only the Boolean true counts; the text "true" or the number 1 reads as false and is no
    // error.
    e.test = json.value(QStringLiteral("test")) == QJsonValue(true);
    e.externalId = optionalText(json, QStringLiteral("externalId"));
    e.customer = text(json, QStringLiteral("customer"));
    e.expiresAt = date(json.value(QStringLiteral("expiresAt")));
    e.sent = count(json, QStringLiteral("sent"));
    e.failed = count(json, QStringLiteral("failed"));
    e.skipped = optionalText(json, QStringLiteral("skipped"));
    e.error = optionalText(json, QStringLiteral("error"));
    return e;
}

QJsonObject AlertEvent::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("id"), id);
    o.insert(QStringLiteral("at"), utcText(at));
    o.insert(QStringLiteral("sourceId"), sourceId);
    o.insert(QStringLiteral("sourceName"), sourceName);
    o.insert(QStringLiteral("type"), type);
    o.insert(QStringLiteral("label"), label);
    o.insert(QStringLiteral("title"), title);
    o.insert(QStringLiteral("body"), body);
    o.insert(QStringLiteral("amount"), amount ? QJsonValue(*amount) : QJsonValue(QJsonValue::Null));
    o.insert(QStringLiteral("currency"), currency);
    o.insert(QStringLiteral("store"), store);
    o.insert(QStringLiteral("country"), country);
    // The country name, customer, test flag and expiry are left out when empty, false or absent,
    // whereas the other optional fields are written as null. toJsonText() has to make the same
    // choices.
    if (!countryName.isEmpty())
        o.insert(QStringLiteral("countryName"), countryName);
    o.insert(QStringLiteral("product"), product);
    o.insert(QStringLiteral("app"), app);
    o.insert(QStringLiteral("appId"), appId);
    o.insert(QStringLiteral("appIcon"), appIcon);
    o.insert(QStringLiteral("environment"), environment);
    if (test)
        o.insert(QStringLiteral("test"), true);
    o.insert(QStringLiteral("externalId"), optionalValue(externalId));
    if (!customer.isEmpty())
        o.insert(QStringLiteral("customer"), customer);
    if (expiresAt)
        o.insert(QStringLiteral("expiresAt"), utcText(*expiresAt));
    o.insert(QStringLiteral("sent"), sent);
    o.insert(QStringLiteral("failed"), failed);
    o.insert(QStringLiteral("skipped"), optionalValue(skipped));
    o.insert(QStringLiteral("error"), optionalValue(error));
    return o;
}

QByteArray AlertEvent::toJsonText() const
{
    // Written by hand: QJsonObject sorts its keys, and a whole history is written at every merge.
    QByteArray out;
    // Room for a typical event, to save regrowing; longer ones still grow the buffer.
    out.reserve(512);
    bool first = true;
    // The first key opens the object and later ones put a comma before themselves, so a field that
    // is left out leaves no stray comma. Names are not escaped and must be plain literals.
    auto key = [&](const char *name) {
        out += first ? "{\"" : ",\"";
        first = false;
        out += name;
        out += "\":";
    };
    auto string = [&](const char *name, const QString &value) {
        key(name);
        appendJsonString(out, value);
    };
    auto optional = [&](const char *name, const std::optional<QString> &value) {
        key(name);
        if (value)
            appendJsonString(out, *value);
        else
            out += "null";
    };
    // This order matches the name table of AlertEventListReader, which tries the next expected key
    // first. Keys in another order still read, but need a further lookup. A field added here also
    // needs its place there, in toJson() and in fromJson().
    string("id", id);
    key("at");
    appendDate(out, at);
    string("sourceId", sourceId);
    string("sourceName", sourceName);
    string("type", type);
    string("label", label);
    string("title", title);
    string("body", body);
    key("amount");
    // JSON has no infinity or NaN, so those become null. The shortest form that reads back to the
    // same double is used: 0.1 stays "0.1".
    out += amount && std::isfinite(*amount) ? QByteArray::number(*amount, 'g', QLocale::FloatingPointShortest)
                                            : QByteArray("null");
    string("currency", currency);
    string("store", store);
    string("country", country);
    if (!countryName.isEmpty())
        string("countryName", countryName);
    string("product", product);
    string("app", app);
    string("appId", appId);
    string("appIcon", appIcon);
    string("environment", environment);
    if (test) {
        key("test");
        out += "true";
    }
    optional("externalId", externalId);
    if (!customer.isEmpty())
        string("customer", customer);
    // Without an expiry there is no key at all, which fromJson() takes as none.
    if (expiresAt) {
        key("expiresAt");
        appendDate(out, *expiresAt);
    }
    key("sent");
    out += QByteArray::number(sent);
    key("failed");
    out += QByteArray::number(failed);
    optional("skipped", skipped);
    optional("error", error);
    // The id is written unconditionally, so the opening brace is sure to be there.
    out += '}';
    return out;
}
