/*
 * Works out what the components tab shows from a query and a group index, and publishes changes to
 * that pair. No result is stored: visibleGroups and itemsIn filter the catalog anew through items,
 * so they fit the state they are asked on. The cubit's setters build a changed copy and hand it to
 * emitState, the one place that replaces the state and signals.
 */
#include "presentation/catalog/components_state.h"

#include "presentation/catalog/fernkit_catalog.h"

QStringList ComponentsState::filters()
{
    return {QStringLiteral("All"), QStringLiteral("Display"), QStringLiteral("Feedback"), QStringLiteral("Input")};
}

QList<const CatalogItem *> ComponentsState::items() const
{
    QList<const CatalogItem *> found;
    for (const CatalogItem &item : FernkitCatalog::items())
        if (item.matches(query))
            found << &item;
    return found;
}

QStringList ComponentsState::visibleGroups() const
{
    const QStringList all = filters();
    QStringList candidates;
    // Index 0 drops "All", which is no group of its own; index 2 leaves just "Feedback". An index
    // out of range leaves no candidates, hence no groups.
    if (groupIndex == 0)
        candidates = all.mid(1);
    else if (groupIndex > 0 && groupIndex < all.size())
        candidates = {all.at(groupIndex)};
    const QList<const CatalogItem *> found = items();
    QStringList visible;
    for (const QString &group : candidates)
        for (const CatalogItem *item : found)
            if (item->group && *item->group == group) {
                visible << group;
                break;
            }
    return visible;
}

QList<const CatalogItem *> ComponentsState::itemsIn(const QString &group) const
{
    QList<const CatalogItem *> inGroup;
    for (const CatalogItem *item : items())
        if (item->group && *item->group == group)
            inGroup << item;
    return inGroup;
}

ComponentsCubit::ComponentsCubit(QObject *parent) : QObject(parent) {}

void ComponentsCubit::setQuery(const QString &query)
{
    emitState(m_state.withQuery(query));
}

void ComponentsCubit::selectGroup(int index)
{
    if (index < 0 || index >= ComponentsState::filters().size())
        return;
    emitState(m_state.withGroup(index));
}

void ComponentsCubit::emitState(ComponentsState next)
{
    if (m_closed || next == m_state)
        return;
    // Stored before the signal, so a listener that calls state() already gets the new one.
    m_state = std::move(next);
    emit stateChanged(m_state);
}
