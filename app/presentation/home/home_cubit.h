#pragma once
// The home tab's state: the section filter, the trending recipes, the catalog by section and the counts,
// and its holder.

#include "presentation/catalog/catalog_item.h"

#include <QList>
#include <QObject>
#include <optional>
#include <utility>

struct HomeState {
    std::optional<CatalogSection> selected;  // none: every section
    QList<const CatalogItem *> trending;
    // In section order, the component section left out; a section may have no items.
    QList<std::pair<CatalogSection, QList<const CatalogItem *>>> sections;
    int featureCount = 0;
    int componentCount = 0;
    int skillCount = 0;

    bool operator==(const HomeState &) const = default;
};

// Publishes only states that differ from the current one.
class HomeCubit : public QObject {
    Q_OBJECT
public:
    // The trending ids, in the order the row shows them.
    static QStringList trendingIds();

    // The catalog's entries outlive the holder. Publishes the state for no filter at once.
    HomeCubit(int componentCount, const QList<CatalogItem> &catalog, int skillCount, QObject *parent = nullptr);

    const HomeState &state() const { return m_state; }

    // The current filter again clears it; any other section (or none) becomes the filter.
    void selectSection(std::optional<CatalogSection> section);

    void close() { m_closed = true; }

signals:
    void stateChanged(const HomeState &state);

private:
    HomeState build(std::optional<CatalogSection> filter) const;
    void emitState(HomeState next);

    const QList<CatalogItem> *m_catalog;
    QList<const CatalogItem *> m_trending;
    int m_componentCount;
    int m_skillCount;
    HomeState m_state;
    bool m_closed = false;
};
