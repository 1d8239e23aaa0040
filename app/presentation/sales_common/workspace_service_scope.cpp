/*
 * Keeps a bare service pointer in the widget tree's scope, wrapped in a file-local type so that
 * other files reach the entry only through these two functions.
 */
#include "presentation/sales_common/workspace_service_scope.h"

#include "toolkit/scope.h"

namespace {

struct ProvidedService {
    WorkspaceService *service = nullptr;
    bool operator==(const ProvidedService &) const = default;
};

}  // namespace

namespace WorkspaceServiceScope {

void provide(QWidget *widget, WorkspaceService *service)
{
    if (!service)
        Scope<ProvidedService>::detach(widget);
    else
        Scope<ProvidedService>::attach(widget, ProvidedService{service});
}

WorkspaceService *of(const QWidget *widget) { return Scope<ProvidedService>::of(widget).service; }

}  // namespace WorkspaceServiceScope
