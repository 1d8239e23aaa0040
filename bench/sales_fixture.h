#pragma once
// The sale the history benchmarks store and read: a renewal with every field the backend fills.

#include "data/models/alert_event.h"

#include <QDateTime>
#include <QTimeZone>

namespace SalesFixture {

// Where the stored histories start, going back in time: 2025-06-01 00:00 UTC, as a local time.
inline QDateTime start() { return QDateTime(QDate(2025, 6, 1), QTime(0, 0), QTimeZone::utc()).toLocalTime(); }

inline AlertEvent sale(int workspace, int n, const QDateTime &at)
{
    AlertEvent e;
    e.id = QStringLiteral("evt_%1_%2").arg(workspace).arg(n);
    e.at = at;
    e.sourceId = QStringLiteral("wh_play");
    e.sourceName = QStringLiteral("Google Play");
    e.type = QStringLiteral("SUBSCRIPTION_RENEWED");
    e.label = QStringLiteral("Renewal");
    e.title = QStringLiteral("Renewal · Pro yearly");
    e.body = QStringLiteral("A customer renewed Pro yearly");
    e.amount = 29.99;
    e.currency = QStringLiteral("USD");
    e.store = QStringLiteral("Google Play");
    e.country = QStringLiteral("VN");
    e.countryName = QStringLiteral("Vietnam");
    e.product = QStringLiteral("pro_yearly");
    e.app = QStringLiteral("Example");
    e.appId = QStringLiteral("com.example.app");
    e.environment = QStringLiteral("PRODUCTION");
    e.externalId = QStringLiteral("GPA.3300-%1").arg(n);
    e.customer = QStringLiteral("cust_%1").arg(n % 300);
    e.expiresAt = at.addDays(365);
    e.sent = 2;
    return e;
}

}  // namespace SalesFixture
