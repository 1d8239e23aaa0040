#pragma once
// One sale or alert event of a workspace; its JSON is also how the device stores events.

#include "data/models/precise_date_time.h"

#include <QJsonObject>
#include <QString>
#include <optional>

struct AlertEvent {
    QString id;
    PreciseDateTime at;  // local time
    QString sourceId;
    QString sourceName;
    QString type;
    QString label;
    QString title;
    QString body;
    std::optional<double> amount;
    QString currency;
    QString store;
    QString country;
    QString countryName;
    QString product;
    QString app;
    QString appId;
    QString appIcon;
    QString environment;
    bool test = false;
    std::optional<QString> externalId;
    QString customer;
    std::optional<PreciseDateTime> expiresAt;
    qint64 sent = 0;
    qint64 failed = 0;
    std::optional<QString> skipped;
    std::optional<QString> error;

    bool operator==(const AlertEvent &) const = default;

    bool isTest() const;
    bool isSandbox() const;
    bool isTestData() const { return isTest() || isSandbox(); }

    // Throws FormatException when "id" is missing or a field has the wrong type; a missing or
    // unreadable "at" becomes the moment of reading.
    static AlertEvent fromJson(const QJsonObject &json);
    // The one stored form; fromJson reads it back to an equal event (times kept to the microsecond).
    QJsonObject toJson() const;
    // The same, as compact text with the keys in their declared order.
    QByteArray toJsonText() const;
};
