#pragma once
// The growth recipes: AI, account and engagement building blocks, with their live demos.

#include "presentation/catalog/catalog_item.h"

#include <QList>

class GrowthRecipes {
public:
    // The 13 recipes, built once; the listing-check command is computed then.
    static const QList<CatalogItem> &items();
};
