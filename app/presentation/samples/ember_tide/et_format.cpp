/*
 * Formats a number as a grouped whole number: it rounds, inserts commas from the right and adds
 * the sign last.
 */
#include "et_format.h"

#include <cmath>

QString etThousands(double x)
{
    if (!std::isfinite(x))
        return QStringLiteral("0");
    const double rounded = std::round(x);
    QString digits = QString::number(std::fabs(rounded), 'f', 0);
    // Stopping above 0 avoids a leading comma: "123" stays as it is, "1234567" becomes
    // "1,234,567".
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return rounded < 0 ? QStringLiteral("-") + digits : digits;
}
