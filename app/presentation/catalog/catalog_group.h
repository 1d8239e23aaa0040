#pragma once
// A labelled group of catalog rows: "DISPLAY · 8" in the small section-label style, then the rows in one
// rounded group.

#include "presentation/catalog/catalog_item.h"
#include "toolkit/view.h"

#include <QList>

class CatalogTile;
class LarkGroupedSection;
class LarkText;

class CatalogGroup : public View {
    Q_OBJECT
public:
    // The items are catalog entries, which outlive the group.
    CatalogGroup(QString name, QList<const CatalogItem *> items, QWidget *parent = nullptr);

    const QString &name() const { return m_name; }
    // The name upper-cased, " · " and the count.
    static QString labelText(const QString &name, int count);
    LarkText *label() const { return m_label; }
    LarkGroupedSection *section() const { return m_section; }
    QList<CatalogTile *> tiles() const { return m_tiles; }
    const QList<const CatalogItem *> &items() const { return m_items; }

private:
    QString m_name;
    QList<const CatalogItem *> m_items;
    LarkText *m_label;
    LarkGroupedSection *m_section;
    QList<CatalogTile *> m_tiles;
};
