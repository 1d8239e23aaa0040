#pragma once
// What the notifications inbox shows: the rows, newest first, with the filter, the data-mode switch,
// the account and push situation, when it last synced and the last error.

#include "presentation/notifications/notification_filter.h"
#include "presentation/notifications/notification_item.h"
#include "presentation/sales_common/load_status.h"

#include <QDateTime>
#include <QList>
#include <optional>

struct NotificationsState {
    LoadStatus status = LoadStatus::loading;
    QList<NotificationItem> items;  // newest first
    NotificationFilter filter = NotificationFilter::all;
    bool showTest = false;  // the holder starts it from the data mode
    bool signedIn = true;
    bool pushEnabled = true;
    std::optional<QDateTime> syncedAt;
    std::optional<QString> error;

    bool operator==(const NotificationsState &) const = default;

    // The fields to change; every other one is kept, except the error, which is cleared unless given.
    struct Changes {
        std::optional<LoadStatus> status{};
        std::optional<QList<NotificationItem>> items{};
        std::optional<NotificationFilter> filter{};
        std::optional<bool> showTest{};
        std::optional<bool> signedIn{};
        std::optional<bool> pushEnabled{};
        std::optional<std::optional<QDateTime>> syncedAt{};
        std::optional<std::optional<QString>> error{};
    };
    NotificationsState copyWith(Changes changes) const;

    // Every row in test mode, else the rows that are no test data.
    QList<NotificationItem> shown() const;
    // Unread rows among the shown ones.
    int unread() const;
    // The shown rows that pass the filter.
    QList<NotificationItem> visible() const;
    // Rows kept out of view by live mode; 0 in test mode.
    int hiddenTest() const;
};
