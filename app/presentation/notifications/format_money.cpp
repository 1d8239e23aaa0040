/*
 * Writes an amount as money text: the absolute value is rounded to the currency's decimals, its
 * integer part is grouped in threes, and the sign and the symbol or code are put around it. The
 * separators do not follow the locale: a comma for thousands and a point for decimals.
 */
#include "presentation/notifications/format_money.h"

#include <cmath>

namespace {

QString grouped(const QString &digits)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes in when the digits left are a multiple of three: in "1234567" that is at
        // index 1 (6 left) and 4 (3 left), giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

QString symbolOf(const QString &code)
{
    if (code == QLatin1String("USD"))
        return QStringLiteral("US$");
    if (code == QLatin1String("EUR"))
        return QStringLiteral("€");
    if (code == QLatin1String("GBP"))
        return QStringLiteral("£");
    if (code == QLatin1String("JPY"))
        return QStringLiteral("¥");
    if (code == QLatin1String("KRW"))
        return QStringLiteral("₩");
    if (code == QLatin1String("INR"))
        return QStringLiteral("₹");
    return {};
}

}  // namespace

QString formatMoney(double amount, const QString &currency)
{
    const QString code = currency.toUpper();
    const bool whole = code == QLatin1String("VND") || code == QLatin1String("JPY") || code == QLatin1String("KRW")
        || code == QLatin1String("IDR");
    if (!std::isfinite(amount))
        return code.isEmpty() ? QStringLiteral("—") : QStringLiteral("— ") + code;
    // The sign comes off so that it can stand before the symbol: -1234.5 in USD reads
    // -US$1,234.50.
    const QString fixed = QString::number(std::fabs(amount), 'f', whole ? 0 : 2);
    const qsizetype dot = fixed.indexOf(u'.');
    QString number = grouped(dot < 0 ? fixed : fixed.left(dot));
    if (dot >= 0)
        number += fixed.mid(dot);
    const QString sign = amount < 0 ? QStringLiteral("-") : QString();
    if (code == QLatin1String("VND"))
        return sign + number + QStringLiteral("₫");
    const QString symbol = symbolOf(code);
    if (!symbol.isEmpty())
        return sign + symbol + number;
    return code.isEmpty() ? sign + number : sign + number + u' ' + code;
}
