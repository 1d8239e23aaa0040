#pragma once
// The component catalog: one CatalogItem per Fernkit component, with its demo, prompt and source.

#include "presentation/catalog/catalog_item.h"

#include <QList>

class FernkitCatalog {
public:
    // The 16 components in the tab's order, each with its source link. Built once.
    static const QList<CatalogItem> &items();
    // The same entries as written down, without source links.
    static const QList<CatalogItem> &rawItems();

    // The link of an asset key in the library's source browser; none for a key outside the library.
    static std::optional<QString> sourceUrlFor(const QString &sourcePath);
    // The asset key of a component's own .cpp, beside its header.
    static QString implementationPath(const QString &headerPath);
};
