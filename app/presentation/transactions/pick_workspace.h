#pragma once
// Lets the user choose one of several workspaces in a bottom sheet.

#include "data/models/workspace.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

// One row per workspace, in the given order; none when the sheet is closed without a choice.
QCoro::Task<std::optional<Workspace>> pickWorkspace(QWidget *context, QList<Workspace> workspaces);

// The avatar's letter: the first grapheme of the name, or "?" for an empty name.
QString workspaceInitial(const QString &name);
