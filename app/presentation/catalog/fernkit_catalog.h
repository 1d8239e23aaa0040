#pragma once
// The component catalog: one CatalogItem per Fernkit component.

#include "presentation/catalog/catalog_item.h"

#include <QList>

class FernkitCatalog {
public:
    static const QList<CatalogItem> &items();
};
