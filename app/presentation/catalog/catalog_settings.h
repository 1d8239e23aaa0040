#pragma once
// The addresses the catalog links to, in one place.

#include <QString>

namespace CatalogSettings {

// The web catalog whose "/?item=" links the app opens as deep links: the app's own web domain.
QString webCatalog();
// The component library's repository.
QString libraryRepository();
// The library's source tree at the released tag, where "lib/components/fernkit/src" lives.
QString sourceBrowser();
// The prefix every component's asset key starts with.
QString sourcePrefix();

}  // namespace CatalogSettings
