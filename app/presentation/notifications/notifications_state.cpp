/*
 * Derives the inbox's lists and counts from one stored row list, so every query recomputes from
 * items, showTest and filter and nothing is cached. Updates go through copyWith, which leaves the
 * source state untouched.
 */
#include "presentation/notifications/notifications_state.h"

NotificationsState NotificationsState::copyWith(Changes c) const
{
    NotificationsState next = *this;
    if (c.status)
        next.status = *c.status;
    if (c.items)
        next.items = std::move(*c.items);
    if (c.filter)
        next.filter = *c.filter;
    if (c.showTest)
        next.showTest = *c.showTest;
    if (c.signedIn)
        next.signedIn = *c.signedIn;
    if (c.pushEnabled)
        next.pushEnabled = *c.pushEnabled;
    // The outer optional says whether to change the value and the inner one is the new value, so a
    // present but empty inner optional clears the sync time.
    if (c.syncedAt)
        next.syncedAt = *c.syncedAt;
    next.error = c.error ? *c.error : std::nullopt;
    return next;
}

QList<NotificationItem> NotificationsState::shown() const
{
    if (showTest)
        return items;
    QList<NotificationItem> out;
    out.reserve(items.size());
    for (const NotificationItem &item : items) {
        if (!item.isTestData())
            out.append(item);
    }
    return out;
}

int NotificationsState::unread() const
{
    int n = 0;
    for (const NotificationItem &item : items) {
        if (item.unread && (showTest || !item.isTestData()))
            ++n;
    }
    return n;
}

QList<NotificationItem> NotificationsState::visible() const
{
    if (filter == NotificationFilter::all)
        return shown();
    QList<NotificationItem> out;
    for (const NotificationItem &item : items) {
        if (!showTest && item.isTestData())
            continue;
        // Any filter other than all and sales keeps the rows that are not sales. Both sides are
        // compared as booleans, so each row passes exactly one of the two cases.
        if (item.isSale() == (filter == NotificationFilter::sales))
            out.append(item);
    }
    return out;
}

int NotificationsState::hiddenTest() const
{
    if (showTest)
        return 0;
    int n = 0;
    for (const NotificationItem &item : items) {
        if (item.isTestData())
            ++n;
    }
    return n;
}
