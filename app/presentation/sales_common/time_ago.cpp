/*
 * Picks a unit by testing rising limits in seconds, so each branch relies on the earlier ones
 * having returned.
 */
#include "presentation/sales_common/time_ago.h"

#include "l10n/app_localizations.h"

QString timeAgo(const AppLocalizations &texts, const std::optional<QDateTime> &time, const QDateTime &now)
{
    if (!time || !time->isValid())
        return texts.timeNever();
    const qint64 seconds = time->msecsTo(now) / 1000;
    if (seconds < 60)
        return texts.timeJustNow();
    if (seconds < 3600)
        return texts.timeMinutesAgo(int(seconds / 60));
    if (seconds < 86400)
        return texts.timeHoursAgo(int(seconds / 3600));
    if (seconds < 30 * 86400)
        return texts.timeDaysAgo(int(seconds / 86400));
    // Reached from exactly 30 days (2,592,000 seconds) on; the date is read in the time's own
    // zone, without conversion.
    const QDate day = time->date();
    return QStringLiteral("%1-%2-%3")
        .arg(day.year(), 4, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}
