#pragma once
// One webhook of a workspace: where a store source posts, what it forwards and what it has received.

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

struct WorkspaceWebhook {
    QString id;
    QString name;
    QString kind = QStringLiteral("custom");  // "googleplay", "revenuecat" or "custom"
    QString secret;
    bool enabled = true;
    bool includeSandbox = false;
    QStringList events;  // empty: every event
    QString packageName;
    bool playServiceAccount = false;
    std::optional<QString> playServiceAccountEmail;
    QString url;
    QString pubsubUrl;
    qint64 eventCount = 0;
    std::optional<QDateTime> lastEventAt;
    qint64 liveEventCount = 0;
    std::optional<QDateTime> liveLastEventAt;

    bool operator==(const WorkspaceWebhook &) const = default;

    bool isGooglePlay() const { return kind == QLatin1String("googleplay"); }

    // Throws FormatException when "id" is missing or a field has the wrong type.
    static WorkspaceWebhook fromJson(const QJsonObject &json);
};

// The display name of a webhook kind, the same in every language.
QString kindLabel(const QString &kind);
