/*
 * Builds inbox rows from their two sources, a workspace event or a device push. The id prefix
 * keeps an event and a push with the same raw id apart, and the source object stays in the row,
 * which asks it later for sale and test details.
 */
#include "presentation/notifications/notification_item.h"

NotificationItem NotificationItem::fromEvent(const AlertEvent &event, const QString &workspaceId,
                                             const QString &workspaceName, bool unread)
{
    NotificationItem item;
    item.id = QStringLiteral("event_") + event.id;
    item.at = event.at;
    item.title = !event.title.isEmpty() ? event.title : !event.label.isEmpty() ? event.label : event.type;
    item.body = event.body;
    item.event = event;
    item.workspaceId = workspaceId;
    item.workspaceName = workspaceName;
    item.unread = unread;
    return item;
}

NotificationItem NotificationItem::fromPush(const PushMessage &message, bool unread)
{
    NotificationItem item;
    item.id = QStringLiteral("push_") + message.id;
    item.at = message.at;
    item.title = message.title;
    item.body = message.body;
    item.push = message;
    item.unread = unread;
    return item;
}
