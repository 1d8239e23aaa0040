/*
 * Holds the home tab's filter and derives a whole new HomeState from it on each request.
 * selectSection settles the filter, build gathers the matching items, and emitState stores and
 * announces the result. States carry pointers into the catalog list given to the constructor, so
 * that list must stay in place and unmodified while states are in use.
 */
#include "presentation/home/home_cubit.h"

QStringList HomeCubit::trendingIds()
{
    return {QStringLiteral("ai-chat"), QStringLiteral("revenuecat-paywall"), QStringLiteral("social-login"),
            QStringLiteral("referral"), QStringLiteral("theme-switcher"), QStringLiteral("rate-app"),
            QStringLiteral("streaks"), QStringLiteral("ai-writer")};
}

HomeCubit::HomeCubit(int componentCount, const QList<CatalogItem> &catalog, int skillCount, QObject *parent)
    : QObject(parent), m_catalog(&catalog), m_componentCount(componentCount), m_skillCount(skillCount)
{
    // The outer loop over the ids sets the order; an id that the catalog lacks adds nothing.
    for (const QString &id : trendingIds())
        for (const CatalogItem &item : catalog)
            if (item.id == id)
                m_trending << &item;
    // Set directly, without a signal, since nothing can be connected yet.
    m_state = build(std::nullopt);
}

HomeState HomeCubit::build(std::optional<CatalogSection> filter) const
{
    HomeState next;
    next.selected = filter;
    next.trending = m_trending;
    for (CatalogSection section : catalogSections()) {
        if (section == CatalogSection::component)
            continue;
        if (filter && *filter != section)
            continue;
        QList<const CatalogItem *> items;
        for (const CatalogItem &item : *m_catalog)
            if (item.section == section)
                items << &item;
        next.sections.append({section, items});
    }
    // Counts the whole catalog, whatever the filter.
    next.featureCount = int(m_catalog->size());
    next.componentCount = m_componentCount;
    next.skillCount = m_skillCount;
    return next;
}

void HomeCubit::selectSection(std::optional<CatalogSection> section)
{
    // An empty request skips the comparison and stays empty, so asking twice for no filter gives
    // an equal state and no signal.
    const std::optional<CatalogSection> filter = section && section == m_state.selected ? std::nullopt : section;
    emitState(build(filter));
}

void HomeCubit::emitState(HomeState next)
{
    if (m_closed || next == m_state)
        return;
    // Stored before the signal, so a slot that calls state() sees the new value.
    m_state = std::move(next);
    emit stateChanged(m_state);
}
