#pragma once
// Hands a WorkspaceService down a widget subtree without giving it away: the view that provides it
// keeps owning it, and pages opened from there reuse it.

class QWidget;
class WorkspaceService;

namespace WorkspaceServiceScope {

// The service stays its owner's; detach by providing null.
void provide(QWidget *widget, WorkspaceService *service);
// The nearest provided service at or above the widget, or null.
WorkspaceService *of(const QWidget *widget);

}  // namespace WorkspaceServiceScope
