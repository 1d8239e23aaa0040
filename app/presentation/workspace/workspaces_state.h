#pragma once
// What the workspaces list shows: the signed-in user's workspaces and how the last load went.

#include "data/models/workspace.h"
#include "presentation/sales_common/load_status.h"

#include <QList>
#include <QString>
#include <optional>

struct WorkspacesState {
    LoadStatus status = LoadStatus::loading;
    QList<Workspace> workspaces;
    std::optional<QString> error;  // the message of the last failure

    bool operator==(const WorkspacesState &) const = default;
};
