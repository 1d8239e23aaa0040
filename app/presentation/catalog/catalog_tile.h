#pragma once
// One catalog row: the item's icon on a small rounded square, its title on one line, its summary on at
// most two, and a chevron; a tap (or Enter, Space) opens the item's detail page.

#include "core/design/lark_list_tile.h"
#include "presentation/catalog/catalog_item.h"

class CatalogTile : public LarkListTile {
    Q_OBJECT
public:
    // The item is a catalog entry: it outlives the tile.
    explicit CatalogTile(const CatalogItem &item, QWidget *parent = nullptr);

    const CatalogItem &item() const { return *m_item; }

private:
    const CatalogItem *m_item;
};
