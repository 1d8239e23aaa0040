#pragma once
// One row of the notifications inbox, made from a workspace event or from a push of the device inbox.

#include "data/models/alert_event.h"
#include "data/models/push_message.h"

#include <QDateTime>
#include <QString>
#include <optional>

struct NotificationItem {
    QString id;  // "event_" + the event id, or "push_" + the message id
    QDateTime at;
    QString title;
    QString body;
    std::optional<AlertEvent> event;
    std::optional<PushMessage> push;
    std::optional<QString> workspaceId;  // none for a push row
    QString workspaceName;  // empty when unknown and for a push row
    bool unread = false;

    // Over id, time, title, body, workspace name and the unread flag: what a row shows.
    bool operator==(const NotificationItem &other) const
    {
        return id == other.id && at == other.at && title == other.title && body == other.body
               && workspaceName == other.workspaceName && unread == other.unread;
    }

    // This item when the flag is the same, else a copy with the new flag.
    NotificationItem withUnread(bool value) const
    {
        if (value == unread)
            return *this;
        NotificationItem copy = *this;
        copy.unread = value;
        return copy;
    }

    // An event row, or a push that is a workspace's sale alert.
    bool isSale() const { return event.has_value() || (push && push->isOwnerAlert()); }
    // Test and sandbox data: shown and counted only in test mode.
    bool isTestData() const
    {
        if (event)
            return event->isTestData();
        return push && push->isTestData();
    }

    // The row of a workspace event; its title falls back to the label, then the type.
    static NotificationItem fromEvent(const AlertEvent &event, const QString &workspaceId, const QString &workspaceName,
                                      bool unread);
    static NotificationItem fromPush(const PushMessage &message, bool unread);
};
