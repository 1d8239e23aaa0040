#pragma once
// A device paired to the owner's account that receives a workspace's alerts.

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

struct OwnerDevice {
    QString id;
    QString code;      // the short code the backend gave the device
    QString platform;  // "ios", "android", "web", ...
    QString label;
    bool userAlerts = true;
    bool invalid = false;  // its push token no longer works
    std::optional<QString> lastError;
    std::optional<QDateTime> lastSeenAt;

    bool operator==(const OwnerDevice &) const = default;

    // Throws FormatException when "id" is missing or a field has the wrong type.
    static OwnerDevice fromJson(const QJsonObject &json);
};
