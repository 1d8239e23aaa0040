#pragma once
// The backend's full view of one workspace: its webhooks, paired devices and what the user may do.

#include "data/models/owner_device.h"
#include "data/models/workspace.h"
#include "data/models/workspace_webhook.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

struct WorkspaceDetail {
    // Event key and display label, in the order the backend sent them.
    using Labels = QList<QPair<QString, QString>>;

    Workspace workspace;
    QString role = QStringLiteral("owner");
    bool canManage = true;
    QList<WorkspaceWebhook> webhooks;
    QList<OwnerDevice> devices;
    bool fcmConfigured = false;
    qint64 webhookLimit = 10;
    Labels googlePlayEvents;
    Labels revenueCatEvents;

    bool operator==(const WorkspaceDetail &) const = default;

    // Throws FormatException when "workspace" is missing or a field has the wrong type. The decoded
    // object forgets key order, so the label maps keep the order of rawJson when it is given.
    static WorkspaceDetail fromJson(const QJsonObject &json, const QByteArray &rawJson = {});
};
