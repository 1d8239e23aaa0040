#pragma once
// The recipe catalog: a fixed list of CatalogItem, built once.

#include "presentation/catalog/catalog_item.h"

#include <QList>
#include <optional>

class RecipeCatalog {
public:
    static const QList<CatalogItem> &items();
    // The first entry with the id, or none.
    static std::optional<CatalogItem> find(const QString &id);

    // Tests put a list of their own in place of the built one; none restores it.
    static void overrideItemsForTests(std::optional<QList<CatalogItem>> items);
};
