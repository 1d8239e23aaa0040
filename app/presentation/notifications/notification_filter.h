#pragma once
// Which rows the notifications inbox lists: all, the sales, or the other updates.

#include <QString>

enum class NotificationFilter { all, sales, updates };

// "NotificationFilter." followed by the value's name.
QString notificationFilterText(NotificationFilter filter);
