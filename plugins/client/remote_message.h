#pragma once
// One cloud message as the messaging layer hands it to the app.

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace plugins {

struct RemoteNotification {
    std::optional<QString> title;
    std::optional<QString> body;
};

struct RemoteMessage {
    std::optional<QString> messageId;
    std::optional<QDateTime> sentTime;
    std::optional<RemoteNotification> notification;
    QVariantMap data;  // values as sent; not necessarily text

    static RemoteMessage fromMap(const QVariantMap &map);
    QVariantMap toMap() const;
};

}  // namespace plugins

Q_DECLARE_METATYPE(plugins::RemoteMessage)
