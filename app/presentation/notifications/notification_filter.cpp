/*
 * Maps each filter value to a fixed dotted text; a value outside the enumeration falls through the
 * switch to an empty string.
 */
#include "presentation/notifications/notification_filter.h"

QString notificationFilterText(NotificationFilter filter)
{
    switch (filter) {
    case NotificationFilter::all:
        return QStringLiteral("NotificationFilter.all");
    case NotificationFilter::sales:
        return QStringLiteral("NotificationFilter.sales");
    case NotificationFilter::updates:
        return QStringLiteral("NotificationFilter.updates");
    }
    return {};
}
