#pragma once
// The backend's summary of one workspace, as the workspace list gives it.

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

struct Workspace {
    QString id;
    QString name;
    qint64 webhookCount = 0;
    std::optional<QDateTime> lastEventAt;      // newest event of any kind
    std::optional<QDateTime> liveLastEventAt;  // newest live event

    bool operator==(const Workspace &) const = default;

    // Throws FormatException when "id" is missing or a field has the wrong type.
    static Workspace fromJson(const QJsonObject &json);
    // The live date's rule shared with webhooks: "liveLastEventAt" once the backend counts live events.
    static std::optional<QDateTime> liveLastEventAtOf(const QJsonObject &json);
};
