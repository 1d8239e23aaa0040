/*
 * Forms the catalog's web addresses, taking the domain from DeepLink so that the links shared and
 * the links the app opens name the same host.
 */
#include "presentation/catalog/catalog_settings.h"

#include "core/deep_link.h"

namespace CatalogSettings {

QString webCatalog()
{
    return QStringLiteral("https://") + DeepLink::webDomain();
}

QString libraryRepository()
{
    return QStringLiteral("https://github.com/larkspan/fernkit");
}

QString sourceBrowser()
{
    return libraryRepository() + QStringLiteral("/blob/v1.0.0/lib/components/fernkit/src");
}

QString sourcePrefix()
{
    return QStringLiteral("lib/components/fernkit/src");
}

}  // namespace CatalogSettings
