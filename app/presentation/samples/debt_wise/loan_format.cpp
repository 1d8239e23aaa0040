#include "loan_format.h"

#include <QRegularExpression>
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

const QString kNoValue = QStringLiteral("—");
constexpr int kMaxDecimals = 20;

// Plain fixed-point digits of a finite, non-negative value; to_chars is exact and ignores the C locale.
std::string fixedText(double magnitude, int decimals)
{
    char buffer[400]; // DBL_MAX has 309 integer digits
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

// True when the exact binary value lies halfway between two texts of `decimals` decimals. Only then does
// the standard conversion (ties to even) differ from rounding ties away from zero.
bool isTie(double magnitude, int decimals)
{
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);
    if (fraction == 0)
        return false;
    // magnitude = mantissa * 2^(exponent - 53); times 10^decimals it is mantissa * 5^decimals / 2^shift.
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = -(decimals + exponent - 53);
    return shift >= 1 && std::countr_zero(mantissa) == shift - 1;
}

// A tie has an exact text with one more decimal ending in 5: drop the 5 and count the rest up by one unit.
std::string tieRoundedUp(double magnitude, int decimals)
{
    std::string text = fixedText(magnitude, decimals + 1);
    text.pop_back();
    if (decimals == 0)
        text.pop_back(); // the point
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        if (*it == '.')
            continue;
        if (*it != '9') {
            ++*it;
            return text;
        }
        *it = '0';
    }
    text.insert(text.begin(), '1');
    return text;
}

QString dec(int decimals, double value)
{
    if (!std::isfinite(value))
        return kNoValue;
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    const double magnitude = std::fabs(value);
    std::string text = isTie(magnitude, decimals) ? tieRoundedUp(magnitude, decimals) : fixedText(magnitude, decimals);
    if (value < 0)
        text.insert(text.begin(), '-');
    // Only decimals lose their trailing zeros; 100 with no decimals stays 100.
    if (text.find('.') != std::string::npos) {
        const auto lastKept = text.find_last_not_of('0');
        if (lastKept + 1 < text.size()) {
            text.erase(lastKept + 1);
            if (text.back() == '.')
                text.pop_back();
        }
    }
    std::replace(text.begin(), text.end(), '.', ',');
    return QString::fromLatin1(text);
}

std::optional<double> readDouble(const std::string &text)
{
    double value = 0;
    const char *first = text.data();
    const char *last = first + text.size();
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

namespace LoanFormat {

QString groupDigits(const QString &digits)
{
    const qsizetype length = digits.size();
    QString out;
    out.reserve(length + length / 3);
    for (qsizetype i = 0; i < length; ++i) {
        if (i > 0 && (length - i) % 3 == 0)
            out += u'.';
        out += digits.at(i);
    }
    return out;
}

QString group(double value)
{
    if (!std::isfinite(value))
        return kNoValue;
    // std::round takes halves away from zero; working on the magnitude keeps it exact for any size.
    const QString digits = QString::fromLatin1(fixedText(std::round(std::fabs(value)), 0));
    QString text = groupDigits(digits);
    if (value < 0)
        text.prepend(u'-');
    return text;
}

QString pct(double value, int decimals)
{
    if (!std::isfinite(value))
        return kNoValue;
    return dec(decimals, value) + u'%';
}

QString compact(double value)
{
    const double magnitude = std::fabs(value); // NaN fails every test and ends in group
    if (magnitude >= 1e9)
        return dec(2, value / 1e9) + QStringLiteral(" tỷ");
    if (magnitude >= 1e6)
        return dec(magnitude >= 1e8 ? 0 : 1, value / 1e6) + QStringLiteral(" tr");
    if (magnitude >= 1e3)
        return dec(0, value / 1e3) + QStringLiteral(" nghìn");
    return group(value);
}

QString vnd(double value)
{
    if (!std::isfinite(value))
        return kNoValue;
    return group(value) + QStringLiteral(" ₫");
}

std::optional<double> parseMoney(const QString &text)
{
    std::string digits;
    digits.reserve(text.size());
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits += char(c.unicode());
    }
    if (digits.empty())
        return std::nullopt;
    return readDouble(digits);
}

std::optional<double> parseDecimal(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    QString normalized = text.trimmed();
    normalized.replace(u',', u'.');
    if (!number.match(normalized).hasMatch())
        return std::nullopt;
    if (normalized.startsWith(u'+'))
        normalized.remove(0, 1);
    return readDouble(normalized.toStdString());
}

QString monthYear(const QDateTime &dateTime)
{
    return monthYear(dateTime.toLocalTime().date());
}

QString monthYear(QDate day)
{
    if (!day.isValid())
        return kNoValue;
    return QStringLiteral("Tháng %1/%2").arg(day.month()).arg(day.year());
}

QString date(const QDateTime &dateTime)
{
    return date(dateTime.toLocalTime().date());
}

QString date(QDate day)
{
    if (!day.isValid())
        return kNoValue;
    return QStringLiteral("%1/%2/%3")
        .arg(day.day(), 2, 10, QChar(u'0'))
        .arg(day.month(), 2, 10, QChar(u'0'))
        .arg(day.year());
}

} // namespace LoanFormat
