#pragma once
// One push as the device stores it in its inbox: id, title, body, local time and text data.

#include "data/models/alert_event.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <optional>

namespace plugins {
struct RemoteMessage;
}

struct PushMessage {
    using Data = QMap<QString, QString>;

    QString id;     // the cloud message id, else "local_" and the time in microseconds
    QString title;
    QString body;
    QDateTime at;   // local time, to the millisecond
    Data data;      // every value as text

    bool operator==(const PushMessage &) const = default;

    // A message as the messaging layer delivers it; a missing send time is now.
    static PushMessage fromRemote(const plugins::RemoteMessage &message);
    // The push that a sale alert of a workspace brings, for an event the desktop found itself: its
    // id names workspace and event (event ids are unique only within a workspace), "test" follows
    // the event's own test rules, and a missing title falls back as a push's does.
    static plugins::RemoteMessage remoteFor(const QString &workspaceId, const AlertEvent &event);
    static QString watchedId(const QString &workspaceId, const QString &eventId);
    // The stored form; never fails: missing texts are empty, a missing or unreadable "at" is now.
    static PushMessage fromJson(const QJsonObject &json);
    // "id", "title", "body", "at" (UTC, ISO 8601 with milliseconds) and "data" when there is any.
    QJsonObject toJson() const;

    // data "eventId", none when absent.
    std::optional<QString> eventId() const;
    // A sale alert from a workspace.
    bool isOwnerAlert() const;
    // Test and sandbox pushes: shown and counted only in test mode.
    bool isTestData() const;
    // The event an owner alert describes; none for any other push.
    std::optional<AlertEvent> sale() const;

    // A JSON value as the text the data map keeps: a string as it is, anything else as its JSON text.
    static QString textOf(const QJsonValue &value);
};
