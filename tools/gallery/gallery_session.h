#pragma once
// Sections that show the refused-session state: the state belongs to the app's one push service,
// so it is set while the section is built and shown, and taken back when the section goes.

#include "data/services/push_notification_service.h"

#include <QObject>
#include <QSignalBlocker>
#include <QWidget>

template <typename Build>
QWidget *whileSessionExpired(Build build)
{
    PushNotificationService::instance().setSessionExpired(true);
    QWidget *section = build();
    QObject::connect(section, &QObject::destroyed, [] {
        // Quietly: the section's views are on their way out.
        const QSignalBlocker quiet(&PushNotificationService::instance());
        PushNotificationService::instance().setSessionExpired(false);
    });
    return section;
}
