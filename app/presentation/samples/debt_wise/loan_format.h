#pragma once
// Vietnamese display text for the loan sample's amounts, rates and dates, and parsing of what the user types.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// Grouping ".", decimal mark ",", money suffix " ₫"; big amounts shortened to tỷ, tr and nghìn.
// Every function that formats a number gives "—" for NaN or an infinity.
namespace LoanFormat {

// Rounded to the nearest integer (halves away from zero), "." every three digits; the sign comes from
// the value before rounding, so -0.4 gives "-0".
QString group(double value);

// A string of decimal digits with "." every three digits counted from the right; the digits are kept as
// typed, so no length loses precision.
QString groupDigits(const QString &digits);

// Fixed-point with a decimal comma and no trailing zeros, then "%". decimals is clamped to [0, 20].
QString pct(double value, int decimals = 2);

// Short money text: "2,4 tỷ", "650 tr", "950 nghìn", or group below 1,000 in magnitude.
QString compact(double value);

// group of the value followed by " ₫".
QString vnd(double value);

// Keeps only the digits and reads them as a whole amount ("12,5" gives 125). No digits at all is not an
// amount: nullopt, never 0.
std::optional<double> parseMoney(const QString &text);

// A decimal number with "," or "." as its decimal mark ("9,5" gives 9.5), white space trimmed; optional
// sign and exponent. Anything else (empty, a lone mark, two marks, letters, too large) gives nullopt.
std::optional<double> parseDecimal(const QString &text);

// "Tháng 3/2027", from the local calendar fields.
QString monthYear(const QDateTime &dateTime);
QString monthYear(QDate day);

// "05/03/2027", from the local calendar fields.
QString date(const QDateTime &dateTime);
QString date(QDate day);

} // namespace LoanFormat
