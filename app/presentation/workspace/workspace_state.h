#pragma once
// What a workspace page shows: its detail, its newest events and how the last load went.

#include "data/models/alert_event.h"
#include "data/models/workspace_detail.h"
#include "data/models/workspace_webhook.h"
#include "presentation/sales_common/load_status.h"

#include <QList>
#include <QString>
#include <optional>

struct WorkspaceState {
    LoadStatus status = LoadStatus::loading;
    std::optional<WorkspaceDetail> detail;
    QList<AlertEvent> events;  // newest first, as the backend sends them
    std::optional<QString> error;

    bool operator==(const WorkspaceState &) const = default;

    // A failed reload keeps the detail and events on screen and changes only these two.
    WorkspaceState copyWith(LoadStatus newStatus, std::optional<QString> newError) const
    {
        WorkspaceState next = *this;
        next.status = newStatus;
        next.error = std::move(newError);
        return next;
    }

    // The detail's webhook with that id; none without a detail or such a webhook.
    std::optional<WorkspaceWebhook> webhook(const QString &webhookId) const
    {
        if (!detail)
            return std::nullopt;
        for (const WorkspaceWebhook &hook : detail->webhooks) {
            if (hook.id == webhookId)
                return hook;
        }
        return std::nullopt;
    }
};
