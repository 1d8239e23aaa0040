/*
 * Puts a count-bearing heading over one rounded section of tiles, one tile per entry in the order
 * given. The entries themselves are not copied: the group keeps the pointers it was passed and
 * each tile refers to the same entry.
 */
#include "presentation/catalog/catalog_group.h"

#include "core/design/lark_grouped_section.h"
#include "core/design/lark_text.h"
#include "presentation/catalog/catalog_tile.h"

#include <QVBoxLayout>

CatalogGroup::CatalogGroup(QString name, QList<const CatalogItem *> items, QWidget *parent)
    : View(parent), m_name(std::move(name)), m_items(items)
{
    setObjectName(QStringLiteral("catalogGroup"));
    auto *column = new QVBoxLayout(this);
    // The space above the label parts a group from the one before it in its column.
    column->setContentsMargins(0, 20, 0, 0);
    column->setSpacing(8);
    // The count is that of the entries passed in, so with a search active the label counts the
    // matches, not the whole group.
    m_label = new LarkText(labelText(m_name, int(items.size())), larkTextStyle(12, 700, 0.8), &LarkColors::inkSubtle);
    m_label->setObjectName(QStringLiteral("groupLabel"));
    column->addWidget(m_label);
    QList<QWidget *> rows;
    for (const CatalogItem *item : items) {
        auto *tile = new CatalogTile(*item);
        m_tiles << tile;
        rows << tile;
    }
    m_section = new LarkGroupedSection(LarkGroupedSectionConfig{rows, {}});
    column->addWidget(m_section);
}

QString CatalogGroup::labelText(const QString &name, int count)
{
    return name.toUpper() + QStringLiteral(" · ") + QString::number(count);
}
